#pragma once

#include "tetf/lots/LoteMescladoTetf.h"

// What the operations window of a merged TETF lot asks about its member lots: the
// questions of the merged TETF lots themselves, under the names the window knows.
class TTetfUtils
{
public:
    // The member lot has recipients in the generic diagnosis, in the generic TETF.
    bool PossuiDgGenerico(qint32 IdLote) { return m_mesclado.PossuiDgGenerico(IdLote); }
    bool PossuiTetfGenerico(qint32 IdLote) { return m_mesclado.PossuiGenerico(IdLote); }
    // The latest date of the merged lot's generic diagnosis, or now when it has none.
    TDateTime UltimaDataDgMesclado(qint32 IdLoteMesclado) { return m_mesclado.UltimaDataDgMesclado(IdLoteMesclado); }

private:
    TLoteMescladoTetf m_mesclado;
};
