/*
 * Defines the IATF lot report as constant tables passed to TRelatorioLotes. It has eleven sheets:
 * one for each insemination round IATF1 to IATF5, one for each diagnosis round DG1 to DG5, and one
 * for animals without origin. Insemination sheets share kIatf, which joins kIatfInicio, the shared
 * Protocolo columns and kIatfFim. Diagnosis sheets share kDg. Every sheet gets exactly one round
 * through a one-element span, so no sheet mixes rounds.
 */
#include "reports/RelatorioLotesIatf.h"

#include "reports/ColunasRelatorio.h"

namespace {

using namespace ColunasRelatorio;

// These sixteen columns come before the protocol block. Codigo columns carry their Codigos table
// as the seventh member, and Flag columns carry none.
constexpr ColunaRelatorio kIatfInicio[] = {
    {"Data IATF", 15, C, "data_inseminacao", Data, C},
    {"Nº Animal", 20, C, "numero_animal", Texto, C},
    {"Nº Chip", 20, C, "numero_chip", Texto, C},
    {"Raça", 25, N, "nome_raca", Texto, N},
    {"Categ. Partos", 25, N, "nome_categoria_partos", Texto, N},
    {"Ecc", 10, R, "ecc", Decimal, R},
    {"Touro", 25, N, "nome_touro", Texto, N},
    {"Partida", 15, C, "partida_touro", Texto, C},
    {"Status Implante", 25, N, "status_implante", Codigo, N, &Codigos::StatusImplante},
    {"P. Bezerro", 15, C, "presenca_bezerro", Flag, C},
    {"Desc. Semem", 15, C, "descongelador_semen", Flag, C},
    {"Sup. P4", 15, C, "suplemento_p4", Flag, C},
    {"Vacina Rep.", 15, C, "vacina_reprodutiva", Flag, C},
    {"Sup. Gordura", 15, C, "suplemento_gordura", Flag, C},
    {"Sup. Vitaminico", 15, C, "suplemento_vitaminico", Flag, C},
    {"Ciclicidade", 15, C, "ciclicidade", Codigo, C, &Codigos::Ciclicidade},
};

constexpr ColunaRelatorio kIatfFim[] = {
    {"Data Ret. Implante", 20, C, "data_retirada_implante", Data, C},
    {"Uso Implante", 15, C, "uso_implante", Codigo, C, &Codigos::UsoImplanteLote},
    {"Peso Kg", 15, R, "peso_animal_kg", Decimal, R},
    {"Temp. Retal", 15, R, "temperatura_retal", Decimal, R},
    {"Tipo Saída Brete", 15, C, "tipo_saida_brete", Codigo, C, &Codigos::TipoSaidaBrete},
    {"Escore Cio", 15, C, "escore_cio", Codigo, C, &Codigos::EscoreCio},
    {"Experimento", 20, N, "nome_experimento", Texto, N},
    {"Tratamento", 20, N, "nome_tratamento", Texto, N},
    {"Técnico", 20, N, "nome_tecnico", Texto, N},
    {"Inseminador", 20, N, "nome_inseminador", Texto, N},
    {"Observação", 30, N, "obs_iatf", Texto, N},
    {"Data/Hora Op.", 20, C, "data_hora_op", DataHora, C},
};

// The arguments are given in the order start, Protocolo, end. Moving a column from kIatfInicio to
// kIatfFim therefore moves it across the protocol block.
constexpr auto kIatf = ColunasRelatorio::Juntar(kIatfInicio, ColunasRelatorio::Protocolo, kIatfFim);

// All five DG sheets use these columns. Unlike kIatf there is no protocol block, and both day
// counts are Contagem cells.
const ColunaRelatorio kDg[] = {
    {"Data DG", 15, C, "data_dg", Data, C},
    {"Nº Animal", 20, C, "numero_animal", Texto, C},
    {"Nº Chip", 20, C, "numero_chip", Texto, C},
    {"Diagnóstico Anterior", 20, C, "nome_prenhez_anterior", Texto, C},
    {"Diagnóstico", 20, C, "nome_prenhez", Texto, C},
    {"Dias Inseminada", 20, C, "dias_inseminacao", Contagem, C},
    {"Data Ult. Inseminação", 20, C, "data_ultima_inseminacao", Data, C},
    {"Origem Animal", 20, C, "origem_animal", Texto, C},
    {"Dias Gestação", 20, C, "dias_gestacao", Contagem, C},
    {"Origem Prenhez", 20, C, "origem_prenhez", Texto, C},
    {"Data Prev. Parto", 20, C, "data_prev_parto", Data, C},
    {"Peso Kg", 15, R, "peso_animal_kg", Decimal, R},
    {"Ecc Dg", 15, R, "ecc_dg", Decimal, R},
    {"Touro", 25, N, "nome_touro", Texto, N},
    {"Observação", 30, N, "obs", Texto, N},
    {"Data/Hora Op.", 20, C, "data_hora_op", DataHora, C},
};

// These columns read their own fields, such as data, inseminada and evento, from
// view_lista_animais_sem_origem rather than from a round view.
const ColunaRelatorio kSemOrigem[] = {
    {"Data", 15, C, "data", Data, C},
    {"Nº Animal", 20, C, "numero_animal", Texto, C},
    {"Nº Chip", 20, C, "numero_chip", Texto, C},
    {"Inseminada", 20, C, "inseminada", Flag, C},
    {"Raça", 25, N, "nome_raca", Texto, N},
    {"Categ. Partos", 30, N, "nome_categoria_partos", Texto, N},
    {"Diag Dg1", 15, C, "diag_dg1", Texto, C},
    {"Diag Dg2", 15, C, "diag_dg2", Texto, C},
    {"Diag Dg3", 15, C, "diag_dg3", Texto, C},
    {"Diag Dg4", 15, C, "diag_dg4", Texto, C},
    {"Dias Gestação", 20, C, "dias_gestacao", Contagem, C},
    {"Evento", 15, C, "evento", Texto, C},
    {"Data Prev.Parto", 15, C, "data_prev_parto", Data, C},
};

// Builds a round by string literal concatenation. For example, ETAPA("DG2", "dg2") becomes {"DG2",
// "tb_dg2", "id_animal", "view_planilha_dg2"}, so the table and the view always share the second
// argument.
#define ETAPA(nome, tabela) {nome, "tb_" tabela, "id_animal", "view_planilha_" tabela}
// kAbas picks rounds by position: entries 0 to 4 feed the IATF sheets and 5 to 9 the DG sheets.
// Inserting a round here shifts the round of every later sheet.
const EtapaRelatorio kEtapas[] = {
    ETAPA("IATF1", "iatf1"), ETAPA("IATF2", "iatf2"), ETAPA("IATF3", "iatf3"), ETAPA("IATF4", "iatf4"),
    ETAPA("IATF5", "iatf5"), ETAPA("DG1", "dg1"),     ETAPA("DG2", "dg2"),     ETAPA("DG3", "dg3"),
    ETAPA("DG4", "dg4"),     ETAPA("DG5", "dg5"),
};
#undef ETAPA
// This is the only round keyed by id instead of id_animal.
const EtapaRelatorio kSemOrigemEtapa[] = {
    {"Sem Origem", "tb_animais_sem_origem", "id", "view_lista_animais_sem_origem"}};

// Filled insemination rounds first, then the diagnoses; each round sits before its
// diagnosis in the workbook.
const AbaRelatorio kAbas[] = {
    {"Iatf1", 0, "Fase: IATF1", kIatf, {&kEtapas[0], 1}, false},
    {"Iatf2", 2, "Fase: IATF2", kIatf, {&kEtapas[1], 1}, false},
    {"Iatf3", 4, "Fase: IATF3", kIatf, {&kEtapas[2], 1}, false},
    {"Iatf4", 6, "Fase: IATF4", kIatf, {&kEtapas[3], 1}, false},
    {"Iatf5", 8, "Fase: IATF5", kIatf, {&kEtapas[4], 1}, false},
    {"Dg1", 1, "Fase: DG1", kDg, {&kEtapas[5], 1}, false},
    {"Dg2", 3, "Fase: DG2", kDg, {&kEtapas[6], 1}, false},
    {"Dg3", 5, "Fase: DG3", kDg, {&kEtapas[7], 1}, false},
    {"Dg4", 7, "Fase: DG4", kDg, {&kEtapas[8], 1}, false},
    {"Dg5", 9, "Fase: DG5", kDg, {&kEtapas[9], 1}, false},
    {"Animais Sem Origem", 10, "Animais sem Origem", kSemOrigem, kSemOrigemEtapa, false},
};

// kResumo in the IATF/DG summary names this same lot table and list view.
const DefinicaoRelatorio kLotesIatf{"tb_lotes_iatf", "lote",   "lote-iatf-", "view_lista_lotes_iatf",
                                    "Lote: ",        true,     true,         kAbas};

} // namespace

TRelatorioLotesIatf::TRelatorioLotesIatf() : TRelatorioLotes(kLotesIatf) {}
