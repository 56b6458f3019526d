#pragma once

#include "iatf/lots/ProtocoloIatf.h"
#include "lots/ProtocoloPadrao.h"
#include "lots/RegistroLote.h"

// One IATF pre-lot (row of tb_pre_lotes_iatf): the plan of a lot with its protocol.
struct TRecordPreLoteIatf : TRecordCabecalhoLote
{
    qint32 informar_touro = 0; // 1 when the bull is given per animal
    TRecordProtocoloIatf protocolo; // its dias_lib_touro is the pre-lot's

    static const TipoRegistroLote &Tipo();
    static const TRecordPreLoteIatf &Vazio();
};

// Every field zero or empty, the protocol's too (there uso_implante is 0).
inline const TRecordPreLoteIatf PreLoteIatfVazio{};
inline const TRecordPreLoteIatf &TRecordPreLoteIatf::Vazio() { return PreLoteIatfVazio; }

// The IATF loader of a standard protocol: the shared one, its texts as stored.
inline TRecordProtocoloPadrao CarregarProtocoloPadraoIatf(qint32 id) { return CarregarProtocoloPadrao(id); }

// Validates, writes and reads IATF pre-lots: one row each, the protocol included.
class TPreLoteIatf : public TRegistroLote<TRecordPreLoteIatf>
{
};
