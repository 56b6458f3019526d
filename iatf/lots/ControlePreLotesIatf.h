#pragma once

#include "prelots/ListaAnimaisPreLote.h"

// "Animais do Pré-Lote" of an IATF pre-lot.
class TfrmControlePreLotesIatf : public TfrmListaAnimaisPreLote
{
    Q_OBJECT
public:
    explicit TfrmControlePreLotesIatf(QWidget *parent = nullptr);

protected:
    void AbrirJanelaAnimal(int operacao, qint32 idAnimal, qint32 idFazenda, qint32 idPessoa) override;
};
