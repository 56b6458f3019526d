#pragma once

#include "merged/ControleGenerico.h"

// "TETF - Lote Mesclado": the generic TETF of a merged lot.
class TfrmControleTetfGenerico : public TfrmControleGenerico
{
    Q_OBJECT
public:
    explicit TfrmControleTetfGenerico(QWidget *parent = nullptr);

private:
    void AbrirAnimal(int edicao, qint32 idAnimal) override;
};
