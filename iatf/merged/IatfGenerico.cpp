/*
 * Defines the IATF kind of the merged-lot generic round: the shared tables, the IATF-only columns
 * with how each is written, and the confirmation texts. The generic exporter, importer, control
 * window and record classes all take their tables and columns from this one constant.
 */
#include "iatf/merged/IatfGenerico.h"
#include "iatf/Iatf.h"

#include "iatf/rounds/AcoesRodadaIatf.h"
#include "merged/TipoGenerico.h"

#include <iterator>

namespace {
using E = EscritaEtapa;

// The columns of an IATF round row besides the ones every kind's rows share, in statement order.
constexpr ColunaEtapa kColunasIatf[] = {
    {"numero_animal", E::Texto, false},
    {"id_inseminador", E::Id, false},
    {"data_inseminacao", E::Dia, false},
    {"hora_inseminacao", E::Hora, false},
    {"manejo", E::Nulo, true},
    {"partida_touro", E::Texto, false},
    {"escore_cio", E::Id, false},
    {"descongelador_semen", E::Numero, false},
    {"ciclicidade", E::Numero, false},
    {"tipo_saida_brete", E::Numero, false},
    {"id_programa_fomento", E::Nulo, true},
    {"obs_iatf", E::Texto, false},
    {"alt_dados", E::Id, false},
};
} // namespace

// Passes the round name and count, the upload queue, the lot, generic and animal tables, the round
// and diagnosis prefixes, the identity columns, the observation column and both protocol tables.
// The column count comes from std::size (here 13), so adding a row to kColunasIatf keeps it right.
const TipoGenerico kGenericoIatf{"IATF",
                                 5,
                                 kFilaIatf,
                                 "tb_lotes_iatf",
                                 "tb_iatf_generico",
                                 "tb_animais_iatf_generico",
                                 "tipo_iatf",
                                 "tb_iatf",
                                 "tb_dg",
                                 "numero_animal, numero_chip, numero_sisbov",
                                 "obs_iatf",
                                 "tb_protocolos_iatf_generico",
                                 "tb_protocolos_iatf_mesclado",
                                 kColunasIatf,
                                 int(std::size(kColunasIatf)),
                                 false,
                                 false,
                                 "Confirma a atualização das IATFs para os lotes?",
                                 "É necessário atualizar as IATFs para os lotes."};
