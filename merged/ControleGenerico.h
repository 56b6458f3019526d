#pragma once

#include "rounds/ControleRodada.h"

struct TipoGenerico;

// "<IATF|TETF> - Lote Mesclado": the generic round of a merged lot, the round work
// window over the generic records of all its member lots. It copies them into the
// member lots' rounds on request and every time it closes.
class TfrmControleGenerico : public TfrmControleRodada
{
    Q_OBJECT
public:
    TfrmControleGenerico(const TipoGenerico &generico, const TipoControleRodada &tipo, const RodadaControle &rodada,
                         QWidget *parent);

    // The merged lot; set by the opener before CarregarLote.
    qint32 &IdLoteMesclado = IdLote;

    QPushButton *btnAtualizarLotes;

    void btnAtualizarLotesClick();

protected:
    // Every way of closing (Esc, the close box, ModalResult) writes the records into
    // the member lots first; a failed export is reported and does not keep the
    // window open. No close while an export runs.
    bool FormCloseQuery() override;

private:
    // Only the generic record goes: a member lot's round row may be its own (typed
    // or downloaded there) as well as the export's copy, and the rows cannot tell
    // which, so the member lot keeps it and nothing of it is queued.
    void RegistrarExclusao(qint32) override {}
    // Copies the records into the member lots; a failure is shown, not raised.
    void Exportar();

    const TipoGenerico &m_generico;
    bool m_exportando = false;
};

// What the operations window of a merged lot calls after the opening: the kind's work
// window owned by dono, on the merged lot, shown modally.
template <class Controle>
void AbrirControleGenerico(QWidget *dono, qint32 IdLoteMesclado, const TFields &DadosLote)
{
    Controle frm(dono);
    frm.IdLoteMesclado = IdLoteMesclado;
    frm.CarregarLote(DadosLote);
    frm.ShowModal();
}
