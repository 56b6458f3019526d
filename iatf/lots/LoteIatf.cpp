/*
 * Describes the IATF lot kind once, on first call: tb_lotes_iatf, tb_protocolos_iatf1, and the
 * insemination date and time.
 */
#include "iatf/lots/LoteIatf.h"

const TipoRegistroLote &TRecordLoteIatf::Tipo()
{
    static const TipoRegistroLote tipo{"tb_lotes_iatf", "tb_protocolos_iatf1", "data_inseminacao", "hora_inseminacao",
                                       "* É necessário informar a data da inseminação. ", true, true};
    return tipo;
}
