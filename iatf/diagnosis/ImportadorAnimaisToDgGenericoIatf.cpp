/*
 * Describes the generic diagnosis of merged IATF lots for the shared generic importer and
 * exporter. It gives the columns opened into tb_animais_dg_generico_iatf and how each is rendered,
 * and the columns written back to the round tables. It also names the table, view, queue and name
 * patterns involved. kDgGenericoIatf gathers all of it.
 */
#include "iatf/diagnosis/ImportadorAnimaisToDgGenericoIatf.h"
#include "iatf/Iatf.h"

#include "iatf/rounds/AcoesRodadaIatf.h"

namespace {
using R = TRenderDg;

// Each entry carries two source expressions. The previous round's data_dg, dg_prenhez,
// origem_prenhez and dias_gestacao fill the columns ending in _anterior. "{origem}" is not a
// column reference.
const ColunaAberturaDg kAberturaIatf[] = {
    {"numero_animal", R::Texto, "a.numero_animal", "a.numero_animal"},
    {"numero_chip", R::Texto, "a.numero_chip", "a.numero_chip"},
    {"numero_sisbov", R::Texto, "a.numero_sisbov", "a.numero_sisbov"},
    {"id_raca", R::Id, "a.id_raca", "a.id_raca"},
    {"id_categoria_partos", R::Id, "a.id_categoria_partos", "a.id_categoria_partos"},
    {"data_dg_anterior", R::Dia, "p.data_dg", "a.data_dg"},
    {"dg_prenhez_anterior", R::Texto, "p.dg_prenhez", "a.dg_prenhez"},
    {"id_touro", R::Id, "a.id_touro", "a.id_touro"},
    {"partida_touro", R::Texto, "a.partida_touro", "a.partida_touro"},
    {"data_ultima_inseminacao", R::Dia, "a.data_inseminacao", "a.data_ultima_inseminacao"},
    {"origem_animal", R::Texto, "{origem}", "a.origem_animal"},
    {"origem_prenhez_anterior", R::Texto, "p.origem_prenhez", "a.origem_prenhez"},
    {"dias_gestacao_anterior", R::Id, "p.dias_gestacao", "a.dias_gestacao"},
    {"ecc_iatf", R::Escore, "a.ecc", "a.ecc_iatf"},
    {"obs", R::Texto, "a.obs_iatf", "a.obs"},
};

// In statement order.
const ColunaExportacaoDg kExportacaoIatf[] = {
    {"numero_animal", R::Texto},
    {"numero_chip", R::Texto},
    {"numero_sisbov", R::Texto},
    {"id_raca", R::Id},
    {"id_categoria_partos", R::Id},
    {"data_dg", R::Dia},
    {"dg_prenhez", R::Texto},
    {"dg_prenhez_anterior", R::Texto, true},
    {"dias_inseminacao", R::Id},
    {"id_touro", R::Id},
    {"partida_touro", R::Texto},
    {"ecc_iatf", R::Escore},
    {"data_ultima_inseminacao", R::Dia},
    {"origem_animal", R::Texto},
    {"dias_gestacao", R::Id},
    {"origem_prenhez", R::Texto},
    {"data_prev_parto", R::Dia},
    {"ecc_dg", R::Escore},
    {"peso_animal_kg", R::Escore},
    {"obs", R::Texto},
    {"alt_dados", R::Id},
    {"data_hora_op", R::DiaHora},
    {"id_tecnico_us", R::Id},
};
} // namespace

// Five rounds. The table, operation and progress text patterns take a round number in place of %1,
// and only dg_prenhez_anterior is flagged in the export list.
const TipoDgGenerico kDgGenericoIatf{"tb_animais_dg_generico_iatf",
                                     "view_lista_dg_generico_iatf",
                                     "tb_lotes_iatf",
                                     kFilaIatf,
                                     5,
                                     "tb_iatf%1",
                                     "tb_dg%1",
                                     "IATF%1",
                                     "Importando dados da Iatf%1",
                                     "numero_animal",
                                     "dias_inseminacao",
                                     "data_ultima_inseminacao",
                                     kAberturaIatf,
                                     kExportacaoIatf};
