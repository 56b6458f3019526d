#pragma once

#include "iatf/rounds/ControleIatfRodada.h"

// "IATF - Lote Mesclado": the generic IATF of a merged lot, the IATF round work
// window over the generic records of all its member lots. It copies them into the
// member lots' rounds on request and every time it closes.
class TfrmControleIatfGenerico : public TfrmControleIatfRodada
{
    Q_OBJECT
public:
    explicit TfrmControleIatfGenerico(QWidget *parent = nullptr);

    // The merged lot; set by the opener before CarregarLote.
    qint32 &IdLoteMesclado = IdLote;

    QPushButton *btnAtualizarLotes;

    void btnAtualizarLotesClick();

protected:
    bool FormCloseQuery() override;

private:
    void AbrirAnimal(int operacao, qint32 idAnimal) override;
    // The copy the export made of the record in its member lot's round goes with it,
    // and that round is queued, so the deleted insemination is not sent. A row the
    // lot had before (its pre-lot's IATF1 animal) is not a copy and stays.
    void AntesDeExcluir(qint32 idAnimal) override;
    // Copies the records into the member lots; a failure is shown, not raised.
    void Exportar();
};
