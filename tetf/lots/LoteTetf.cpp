/*
 * Describes TETF lots to the shared lot code: the lot and protocol tables, the transfer date and
 * time columns, and the missing-date message.
 */
#include "tetf/lots/LoteTetf.h"

const TipoRegistroLote &TRecordLoteTetf::Tipo()
{
    static const TipoRegistroLote tipo{"tb_lotes_tetf", "tb_protocolos_tetf1", "data_transferencia",
                                       "hora_transferencia", "* É necessário informar a data da transferência.",
                                       true, false};
    return tipo;
}
