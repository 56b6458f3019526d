#pragma once

#include "iatf/lots/ProtocoloIatf.h"
#include "lots/RegistroLote.h"

// One IATF lot (row of tb_lotes_iatf) with its IATF1 protocol.
struct TRecordLoteIatf : TRecordCabecalhoLote
{
    qint32 dias_lib_touro = 0;
    qint32 origem_pre_lote = 0;
    TRecordProtocoloIatf protocolo;

    static const TipoRegistroLote &Tipo();
    static const TRecordLoteIatf &Vazio();
};

inline const TRecordLoteIatf LoteIatfVazio{};
inline const TRecordLoteIatf &TRecordLoteIatf::Vazio() { return LoteIatfVazio; }

// Validates, writes and reads IATF lots created on this computer.
class TLoteIatf : public TRegistroLote<TRecordLoteIatf>
{
};
