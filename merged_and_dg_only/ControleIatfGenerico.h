#pragma once

#include "merged_and_dg_only/ControleGenerico.h"

// "IATF - Lote Mesclado": the generic IATF of a merged lot.
class TfrmControleIatfGenerico : public TfrmControleGenerico
{
    Q_OBJECT
public:
    explicit TfrmControleIatfGenerico(QWidget *parent = nullptr);

private:
    void AbrirAnimal(int operacao, qint32 idAnimal) override;
};
