#pragma once

#include "prelots/UpdateSelecionadosPreLote.h"
#include "tetf/lots/AnimalPreLoteTetf.h"

// The bulk change of TETF pre-lot animals (tb_animais_pre_lote_tetf).
class TUpdateSelecionadosPreLoteTetf : public TUpdateSelecionadosPreLote
{
public:
    TUpdateSelecionadosPreLoteTetf() : TUpdateSelecionadosPreLote(kPreLoteTetf) {}
};
