#pragma once

#include "iatf/rounds/ControleIatfRodada.h"

struct TipoGenerico;

// "<IATF|TETF> - Lote Mesclado": the generic round of a merged lot, the round work
// window over the generic records of all its member lots. It copies them into the
// member lots' rounds on request and every time it closes.
class TfrmControleGenerico : public TfrmControleIatfRodada
{
    Q_OBJECT
public:
    TfrmControleGenerico(const TipoGenerico &generico, const TipoControleRodada &tipo, const RodadaIatf &rodada,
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
    // The copy the export made of the record in its member lot's round goes with it,
    // and that round is queued, so the deleted round row is not sent. A row the
    // lot had before (its pre-lot's first-round animal) is not a copy and stays.
    void AntesDeExcluir(qint32 idAnimal) override;
    // Copies the records into the member lots; a failure is shown, not raised.
    void Exportar();

    const TipoGenerico &m_generico;
    bool m_exportando = false;
};
