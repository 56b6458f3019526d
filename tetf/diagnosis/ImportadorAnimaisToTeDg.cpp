/*
 * Tells the shared diagnosis importer how to open a TETF diagnosis round. It names each column
 * taken from the round's transfer table tb_tetfN or from the previous diagnosis tb_tedgN, and how
 * each is rendered.
 */
#include "tetf/diagnosis/ImportadorAnimaisToTeDg.h"

#include "tetf/rounds/AcoesRodadaTetf.h"

namespace {
using F = TFormaColunaDg;
// Each entry holds the target column, its form, the transfer-table source and the
// previous-diagnosis source. id_raca_doadora and sexo_prenhez_anterior have no transfer-table
// source, so only recipients carried from the previous diagnosis bring them. The transfer row's
// obs_tetf becomes obs.
const TColunaAberturaDg kColunasTeDg[]{
    {"id_animal", F::Igual, "id_animal", "id_animal"},
    {"id_lote", F::Igual, "id_lote", "id_lote"},
    {"numero_receptora", F::Texto, "numero_receptora", "numero_receptora"},
    {"numero_chip", F::Texto, "numero_chip", "numero_chip"},
    {"numero_sisbov", F::Texto, "numero_sisbov", "numero_sisbov"},
    {"numero_registro", F::Texto, "numero_registro", "numero_registro"},
    {"id_raca", F::Id, "id_raca", "id_raca"},
    {"id_categoria_partos", F::Id, "id_categoria_partos", "id_categoria_partos"},
    {"id_touro", F::Id, "id_touro", "id_touro"},
    {"id_doadora", F::Id, "id_doadora", "id_doadora"},
    {"id_raca_doadora", F::Id, nullptr, "id_raca_doadora"},
    {"id_tecnico", F::Id, "id_tecnico", "id_tecnico"},
    {"data_dg", F::DataDg, "", ""},
    {"dias_transferencia", F::Zero, "", ""},
    {"dg_prenhez_anterior", F::Anterior, "dg_prenhez", "dg_prenhez"},
    {"data_ultima_transferencia", F::Dia, "data_transferencia", "data_ultima_transferencia"},
    {"origem_animal", F::Origem, "", "origem_animal"},
    // The foetal sex as stored, the service's letters too ("F", "m"); 0 stays 0.
    {"sexo_prenhez_anterior", F::Texto, nullptr, "sexo_prenhez"},
    {"ecc_te", F::Escore, "ecc", "ecc_te"},
    {"peso_animal_te", F::Escore, "peso_animal_kg", "peso_animal_te"},
    {"obs", F::Texto, "obs_tetf", "obs"},
};
// Table patterns filled with the round number, then the days and last-transfer column names. The 4
// and kFilaTetf are the same as in kDgTetf.
const TipoAberturaDg kAberturaDgTetf{"tb_tetf%1", "tb_tedg%1", "TETF", "dias_transferencia",
                                     "data_ultima_transferencia", 4, kFilaTetf, kColunasTeDg};
} // namespace

TImportadorAnimaisToTeDg::TImportadorAnimaisToTeDg(int rodada) : TImportadorDg(kAberturaDgTetf, rodada) {}
