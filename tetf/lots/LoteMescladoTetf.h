#pragma once

#include "lots/LoteMesclado.h"

// Merged TETF lots in the table of merged-lot kinds.
extern const TipoMesclado kMescladoTetf;

// One merged TETF lot (row of tb_lotes_mesclados_tetf).
using TRecordLoteMescladoTetf = TRecordLoteMesclado;
inline const TRecordLoteMescladoTetf &LoteMescladoTetfVazio = LoteMescladoVazio;

class TLoteMescladoTetf : public TLoteMesclado
{
public:
    TLoteMescladoTetf() : TLoteMesclado(kMescladoTetf) {}
};
