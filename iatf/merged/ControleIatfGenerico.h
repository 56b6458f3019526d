#pragma once

#include "merged/ControleGenerico.h"

// "IATF - Lote Mesclado": the generic IATF of a merged lot.
class TfrmControleIatfGenerico : public TfrmControleGenerico
{
    Q_OBJECT
public:
    explicit TfrmControleIatfGenerico(QWidget *parent = nullptr);

private:
    void AbrirAnimal(int operacao, qint32 idAnimal) override;
};
