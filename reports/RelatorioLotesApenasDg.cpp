/*
 * Builds the diagnosis-only lot report from constant tables and passes the result to the
 * TRelatorioLotes constructor. kColunas lists the sheet's columns. kRodadas lists the four rounds
 * DG1 to DG4, each with its table, key column and view. kAbas is the single sheet, and it reads
 * kColunas and all of kRodadas. kLotesApenasDg ties that sheet to tb_lotes_apenas_dg, its list
 * view and the lote_apenas-dg- file prefix.
 */
#include "reports/RelatorioLotesApenasDg.h"

namespace {

using enum TipoCelula;
constexpr HAlign N = HAlign::General, L = HAlign::Left, C = HAlign::Center, R = HAlign::Right;

// The Fase column reads no field (nullptr) and has type Etapa. Dias Gestação is ContagemOuVazio
// here, where the IATF and TETF lot sheets use Contagem.
const ColunaRelatorio kColunas[] = {
    {"Fase", 15, C, nullptr, Etapa, C},
    {"Data DG", 15, C, "data_dg", Data, C},
    {"Nº Animal", 20, C, "numero_animal", Texto, C},
    {"Nº Chip", 20, C, "numero_chip", Texto, C},
    {"Ecc", 15, R, "ecc_dg", Decimal, R},
    {"Peso Kg", 15, R, "peso_animal_kg", Decimal, R},
    {"Raça", 25, N, "nome_raca", Texto, L},
    {"Categ. Partos", 25, N, "nome_categoria", Texto, L},
    // DG1 has no previous diagnosis: its view lacks the column.
    {"Dg Anterior", 25, N, "nome_prenhez_anterior", Texto, L, nullptr, true},
    {"Dg Prenhez", 25, N, "nome_prenhez", Texto, L},
    {"Dias Gestação", 20, C, "dias_gestacao", ContagemOuVazio, C},
    {"Data Prev. Parto", 15, C, "data_prev_parto", Data, C},
    {"Obs", 30, N, "obs", Texto, L},
    {"Experimento", 30, N, "nome_experimento", Texto, L},
    {"Tratamento", 30, N, "nome_tratamento", Texto, L},
};

const EtapaRelatorio kRodadas[] = {
    {"DG1", "tb_ap_dg1", "id_animal", "view_lista_apenas_dg1"},
    {"DG2", "tb_ap_dg2", "id_animal", "view_lista_apenas_dg2"},
    {"DG3", "tb_ap_dg3", "id_animal", "view_lista_apenas_dg3"},
    {"DG4", "tb_ap_dg4", "id_animal", "view_lista_apenas_dg4"},
};

const AbaRelatorio kAbas[] = {{"Diagnosticos", 0, nullptr, kColunas, kRodadas, true}};

// The one member whose header row has neither fill nor borders.
const DefinicaoRelatorio kLotesApenasDg{"tb_lotes_apenas_dg", "lote", "lote_apenas-dg-", "view_lista_lotes_apenas_dg",
                                        "Lote: ",             false,  true,              kAbas};

} // namespace

TRelatorioLotesApenasDg::TRelatorioLotesApenasDg() : TRelatorioLotes(kLotesApenasDg) {}
