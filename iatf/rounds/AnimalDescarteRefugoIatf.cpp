/*
 * Thin IATF bindings over the generic round actions: the round table of a round code, the next
 * animal id from AcoesRodadaIatf's counter, and a discard saved through the base Gravar.
 */
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"

QString TabelaRodadaIatf(qint32 TipoIatf) { return AcoesRodadaIatf().TabelaFase(TipoIatf); }

qint32 ProximoIdAnimalIatf(TZeosQuery &Query) { return ProximoIdAnimalRodada(Query, AcoesRodadaIatf().contador); }

void TAnimalDescarteRefugoIatf::Gravar()
{
    const TRecordDescarteRefugoIatf &r = Registro;
    TDescarteRefugoRodada::Gravar({r.id_animal, r.id_lote, r.numero_animal, r.id_raca, r.id_categoria_partos,
                                   r.tipo_descarte, r.id_motivo_descarte, r.obs_descarte});
}
