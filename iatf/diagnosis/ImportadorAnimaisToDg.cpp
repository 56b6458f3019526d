/*
 * Describes how an IATF diagnosis round is opened from its insemination round, and binds that
 * description to TImportadorDg.
 */
#include "iatf/diagnosis/ImportadorAnimaisToDg.h"

#include "iatf/rounds/AcoesRodadaIatf.h"

namespace {
using F = TFormaColunaDg;
// Each row gives a target column, how it is filled and two source column names. data_dg and
// dias_inseminacao have no source name, and dg_prenhez_anterior is read from dg_prenhez.
const TColunaAberturaDg kColunasDgIatf[]{
    {"id_animal", F::Igual, "id_animal", "id_animal"},
    {"id_lote", F::Igual, "id_lote", "id_lote"},
    {"numero_animal", F::Texto, "numero_animal", "numero_animal"},
    {"numero_chip", F::Texto, "numero_chip", "numero_chip"},
    {"numero_sisbov", F::Texto, "numero_sisbov", "numero_sisbov"},
    {"id_raca", F::Id, "id_raca", "id_raca"},
    {"id_categoria_partos", F::Id, "id_categoria_partos", "id_categoria_partos"},
    {"data_dg", F::DataDg, "", ""},
    {"dg_prenhez_anterior", F::Anterior, "dg_prenhez", "dg_prenhez"},
    {"dias_inseminacao", F::Zero, "", ""},
    {"id_touro", F::Id, "id_touro", "id_touro"},
    {"partida_touro", F::Texto, "partida_touro", "partida_touro"},
    {"ecc_iatf", F::Escore, "ecc", "ecc_iatf"},
    {"data_ultima_inseminacao", F::Dia, "data_inseminacao", "data_ultima_inseminacao"},
    {"origem_animal", F::Origem, "", "origem_animal"},
    {"id_programa_fomento", F::Id, "id_programa_fomento", "id_programa_fomento"},
    {"obs", F::Texto, "obs_iatf", "obs"},
};
// The table names hold %1 for a number to be filled in, and the listed columns are passed as the
// opening's column set.
const TipoAberturaDg kAberturaDgIatf{"tb_iatf%1", "tb_dg%1", "IATF", "dias_inseminacao", "data_ultima_inseminacao",
                                     5, kFilaIatf, kColunasDgIatf};
} // namespace

TImportadorAnimaisToDg::TImportadorAnimaisToDg(int rodada) : TImportadorDg(kAberturaDgIatf, rodada) {}
