/*
 * Describes TETF pre-lots to the shared lot code and loads standard protocols for the TETF
 * registers.
 */
#include "tetf/lots/PreLoteTetf.h"

const TipoRegistroLote &TRecordPreLoteTetf::Tipo()
{
    // There is no protocol table because the protocol is stored in the pre-lot row itself.
    static const TipoRegistroLote tipo{"tb_pre_lotes_tetf", nullptr, "data_transferencia", "hora_transferencia",
                                       "* É necessário informar a data da transferência.", false, false};
    return tipo;
}

TRecordProtocoloPadrao CarregarProtocoloPadraoTetf(qint32 id)
{
    TRecordProtocoloPadrao p = CarregarProtocoloPadrao(id);
    p.estimulo_folicular_final = p.estimulo_folicular_final.trimmed();
    return p;
}
