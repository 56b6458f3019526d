#pragma once

#include "rounds/LocalizarAnimaisRodada.h"

#include <functional>

// "Localizar Animal": the recipients of a TETF1 lot by number, chip or
// traceability number; the chosen one opens in the TETF1 animal window for her transfer.
class TfrmLocalizarAnimaisTetf1 : public TfrmLocalizarAnimaisRodada
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisTetf1(QWidget *parent = nullptr);

    // Set by the TETF1 work window: the lot row, and what refreshes it after a save.
    TFields DadosLote;
    std::function<void()> AoGravar;

    QPushButton *const btnTetf = btnRodada;
    SqlDataSet *const tbBuscaAnimaisTetf1 = tbBusca;

    void btnTetfClick() { btnRodadaClick(); }

protected:
    void AbrirAnimal(qint32 idAnimal) override;
};

// The search in a TETF1 lot, owned by dono, then closed.
void AbrirLocalizarAnimaisTetf1(QWidget *dono, qint32 idLote, const TFields &lote,
                                const std::function<void()> &aoGravar = {});
