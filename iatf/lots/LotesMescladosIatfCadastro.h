#pragma once

#include "iatf/lots/LoteMescladoIatf.h"
#include "lots/CadastroLoteMesclado.h"

// "Lote Mesclado - IATF": the merged-lot register over the IATF kind.
class TfrmLotesMescladosIatfCadastro : public TfrmLotesMescladosCadastro
{
    Q_OBJECT
public:
    explicit TfrmLotesMescladosIatfCadastro(QWidget *parent = nullptr)
        : TfrmLotesMescladosCadastro(kMescladoIatf, parent)
    {
    }
};
