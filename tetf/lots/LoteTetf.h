#pragma once

#include "lots/RegistroLote.h"

// The hormone protocol of a TETF lot, pre-lot or round: the stages (GnRH included)
// lead up to the embryo transfer.
struct TRecordProtocoloTetf : TRecordProtocoloEtapas, TEtapaGnrh
{
    TDateTime data_transferencia;
    TDateTime hora_transferencia; // time of day
};

// Every new protocol starts from this: nothing chosen yet.
inline const TRecordProtocoloTetf ProtocoloTetfVazio = [] {
    TRecordProtocoloTetf p;
    p.uso_implante = -1;
    p.estimulo_folicular_final = QStringLiteral("N");
    return p;
}();

// One TETF lot (row of tb_lotes_tetf) with its TETF1 protocol, whose transfer date
// and time are also the lot's.
struct TRecordLoteTetf : TRecordCabecalhoLote
{
    qint32 dias_lib_touro = 0;
    TRecordProtocoloTetf protocolo;

    static const TipoRegistroLote &Tipo();
    static const TRecordLoteTetf &Vazio();
};

inline const TRecordLoteTetf LoteTetfVazio{};
inline const TRecordLoteTetf &TRecordLoteTetf::Vazio() { return LoteTetfVazio; }

// Validates, writes and reads TETF lots created on this computer; the lot and its
// protocol row are one unit.
class TLoteTetf : public TRegistroLote<TRecordLoteTetf>
{
};
