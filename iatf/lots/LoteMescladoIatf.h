#pragma once

#include "lots/LoteMesclado.h"

// Merged IATF lots in the table of merged-lot kinds.
extern const TipoMesclado kMescladoIatf;

// One merged IATF lot (row of tb_lotes_mesclados_iatf).
using TRecordLoteMescladoIatf = TRecordLoteMesclado;
inline const TRecordLoteMescladoIatf &LoteMescladoIatfVazio = LoteMescladoVazio;

class TLoteMescladoIatf : public TLoteMesclado
{
public:
    TLoteMescladoIatf() : TLoteMesclado(kMescladoIatf) {}
};
