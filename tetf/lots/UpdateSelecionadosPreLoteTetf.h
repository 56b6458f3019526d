#pragma once

#include "lots/UpdateSelecionadosPreLote.h"

// The bulk change of the ticked animals of a TETF pre-lot.
class TUpdateSelecionadosPreLoteTetf : public TUpdateSelecionadosPreLote
{
public:
    TUpdateSelecionadosPreLoteTetf() : TUpdateSelecionadosPreLote("tb_animais_pre_lote_tetf") {}
};
