#pragma once

#include "lots/ProtocoloPadrao.h"
#include "tetf/lots/LoteTetf.h"

// One TETF pre-lot (row of tb_pre_lotes_tetf): the plan of a lot with its protocol.
struct TRecordPreLoteTetf : TRecordCabecalhoLote
{
    qint32 informar_touro = 0; // 1 when the bull is given per animal
    TRecordProtocoloTetf protocolo; // its dias_lib_touro is the pre-lot's

    static const TipoRegistroLote &Tipo();
    static const TRecordPreLoteTetf &Vazio();
};

// Every field zero or empty, the protocol's too (there uso_implante is 0).
inline const TRecordPreLoteTetf PreLoteTetfVazio{};
inline const TRecordPreLoteTetf &TRecordPreLoteTetf::Vazio() { return PreLoteTetfVazio; }

// Validates, writes and reads TETF pre-lots: one row each, the protocol included.
class TPreLoteTetf : public TRegistroLote<TRecordPreLoteTetf>
{
};

// The standard protocol with that id, its final stimulus without surrounding blanks;
// zeros and empty texts when there is none.
TRecordProtocoloPadrao CarregarProtocoloPadraoTetf(qint32 id);
