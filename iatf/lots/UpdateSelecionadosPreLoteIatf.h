#pragma once

#include "iatf/lots/AnimalPreLoteIatf.h"
#include "prelots/UpdateSelecionadosPreLote.h"

// The bulk change of IATF pre-lot animals (tb_animais_pre_lote_iatf).
class TUpdateSelecionadosPreLoteIatf : public TUpdateSelecionadosPreLote
{
public:
    TUpdateSelecionadosPreLoteIatf() : TUpdateSelecionadosPreLote(kPreLoteIatf) {}
};
