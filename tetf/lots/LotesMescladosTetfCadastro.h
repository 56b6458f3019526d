#pragma once

#include "lots/CadastroLoteMesclado.h"
#include "tetf/lots/LoteMescladoTetf.h"

// "Lote Mesclado - TETF": the merged-lot register over the TETF kind.
class TfrmLotesMescladosTetfCadastro : public TfrmLotesMescladosCadastro
{
    Q_OBJECT
public:
    explicit TfrmLotesMescladosTetfCadastro(QWidget *parent = nullptr)
        : TfrmLotesMescladosCadastro(kMescladoTetf, parent)
    {
    }
};
