/*
 * Describes where IATF pre-lots are stored: their table, the insemination date and time columns,
 * and the missing-date message.
 */
#include "iatf/lots/PreLoteIatf.h"

const TipoRegistroLote &TRecordPreLoteIatf::Tipo()
{
    static const TipoRegistroLote tipo{"tb_pre_lotes_iatf", nullptr, "data_inseminacao", "hora_inseminacao",
                                       "* É necessário informar a data da inseminação.", false, false};
    return tipo;
}
