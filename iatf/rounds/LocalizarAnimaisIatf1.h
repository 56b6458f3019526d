#pragma once

#include "rounds/LocalizarAnimaisRodada.h"

// "Localizar Animal": the lot's own IATF1 animals by number, chip or
// traceability number; the chosen one opens in the animal window for a change.
class TfrmLocalizarAnimaisIatf1 : public TfrmLocalizarAnimaisRodada
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisIatf1(QWidget *parent = nullptr);

    // Set by the IATF1 work window.
    qint32 IdPessoa = 0;
    qint32 IdFazenda = 0;
    int AbrirInventario = 0;
    TFields DadosLote;

    QPushButton *const btnIatf = btnRodada;
    SqlDataSet *const tbBuscaAnimaisIatf1 = tbBusca;

    void btnIatfClick() { btnRodadaClick(); }

protected:
    void AbrirAnimal(qint32 idAnimal) override;
};
