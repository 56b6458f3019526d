/*
 * Defines the IATF pre-lot report as constant tables passed to TRelatorioLotes. Its single sheet,
 * Pre-Lote, lists a pre-lot's animals from view_lista_animais_pre_lote_iatf using kColunas.
 * kPreLotesIatf ties it to tb_pre_lotes_iatf and the pre-lote-iatf- file prefix. Its second flag
 * is false, where the lot reports set it true.
 */
#include "reports/RelatorioPreLotesIatf.h"

namespace {

using enum TipoCelula;
constexpr HAlign N = HAlign::General, C = HAlign::Center, R = HAlign::Right;

// Uso Implante takes Codigos::UsoImplantePreLote, not the UsoImplanteLote used by the lot reports.
const ColunaRelatorio kColunas[] = {
    {"Nº Animal", 20, C, "numero_animal", Texto, C},
    {"Nº Chip", 20, C, "numero_chip", Texto, C},
    {"Raça", 25, N, "nome_raca", Texto, N},
    {"Categ. Partos", 25, N, "nome_categoria", Texto, N},
    {"Ecc", 15, R, "ecc", Decimal, R},
    {"P. Bezerro", 20, C, "presenca_bezerro", Flag, C},
    {"Sup. P4", 20, C, "suplemento_p4", Flag, C},
    {"Vacina Rep.", 20, C, "vacina_reprodutiva", Flag, C},
    {"Sup. Gordura", 20, C, "suplemento_gordura", Flag, C},
    {"Sup. Vitaminico", 20, C, "suplemento_vitaminico", Flag, C},
    {"Ciclicidade", 20, C, "ciclicidade", Codigo, C, &Codigos::Ciclicidade},
    {"Inicio Prot.", 20, C, "data_inicio_protocolo", Data, C},
    {"Uso Implante", 20, C, "uso_implante", Codigo, C, &Codigos::UsoImplantePreLote},
    {"Peso Kg", 15, R, "peso_animal_kg", Decimal, R},
    {"Touro", 25, N, "nome_touro", Texto, N},
    {"Experimento", 25, N, "nome_experimento", Texto, N},
    {"Tratamento", 25, N, "nome_tratamento", Texto, N},
    {"Observação", 25, N, "obs", Texto, N},
};

// The round is named Pré-Lote with the accent, while the sheet in kAbas is Pre-Lote without it.
const EtapaRelatorio kAnimais[] = {
    {"Pré-Lote", "tb_animais_pre_lote_iatf", "id_animal", "view_lista_animais_pre_lote_iatf"}};

const AbaRelatorio kAbas[] = {{"Pre-Lote", 0, nullptr, kColunas, kAnimais, true}};

const DefinicaoRelatorio kPreLotesIatf{"tb_pre_lotes_iatf", "pré-lote", "pre-lote-iatf-", "view_lista_pre_lotes_iatf",
                                       "Pré-Lote: ",        true,       false,            kAbas};

} // namespace

TRelatorioPreLotesIatf::TRelatorioPreLotesIatf() : TRelatorioLotes(kPreLotesIatf) {}
