/*
 * Defines the TETF lot report as constant tables passed to TRelatorioLotes. It has eight sheets: a
 * transfer sheet for each of TETF1 to TETF4 and a diagnosis sheet for each of DG1 to DG4. Transfer
 * sheets share kTetf, which joins kTetfInicio, the shared Protocolo columns and kTetfFim.
 * Diagnosis sheets share kDg. Each sheet reads exactly one entry of kEtapas through a one-element
 * span.
 */
#include "reports/RelatorioLotesTetf.h"

#include "reports/ColunasRelatorio.h"

namespace {

using namespace ColunasRelatorio;

// These twenty-one columns come before the protocol block. The animal is the recipient
// (numero_receptora), and the donor and bull details follow it.
constexpr ColunaRelatorio kTetfInicio[] = {
    {"Data Transf.", 15, C, "data_transferencia", Data, C},
    {"Nº Receptora", 20, C, "numero_receptora", Texto, C},
    {"Nº Chip", 20, C, "numero_chip", Texto, C},
    {"Raça", 25, N, "nome_raca_receptora", Texto, N},
    {"Categ. Partos", 25, N, "nome_categoria", Texto, N},
    {"Ecc", 10, R, "ecc", Decimal, R},
    {"Peso Kg", 15, R, "peso_animal_kg", Decimal, R},
    {"Temp. Retal", 15, R, "temperatura_retal", Decimal, R},
    {"Técnico", 25, N, "nome_tecnico", Texto, N},
    {"Doadora", 20, C, "nome_doadora", Texto, C},
    {"RGD", 20, C, "rgd", Texto, C},
    {"Raça Doadora", 25, N, "nome_raca_doadora", Texto, N},
    {"Touro", 25, N, "nome_touro", Texto, N},
    {"Raça Touro", 25, N, "nome_raca_touro", Texto, N},
    {"Status Implante", 25, N, "status_implante", Codigo, N, &Codigos::StatusImplante},
    {"P. Bezerro", 15, C, "presenca_bezerro", Flag, C},
    {"Descongelador", 15, C, "descongelador_embriao", Flag, C},
    {"Sup. P4", 15, C, "suplemento_p4", Flag, C},
    {"Vacina Rep.", 15, C, "vacina_reprodutiva", Flag, C},
    {"Sup. Gordura", 15, C, "suplemento_gordura", Flag, C},
    {"Sup. Vitaminico", 15, C, "suplemento_vitaminico", Flag, C},
};

// These fourteen columns come after the protocol block and cover GnRH, embryo and implant removal
// data.
constexpr ColunaRelatorio kTetfFim[] = {
    {"Data GNRH", 20, C, "data_gnrh", Data, C},
    {"Produto GNRH", 20, N, "nome_produto_gnrh", Texto, N},
    {"Dose GNRH", 20, R, "dose_gnrh", Decimal, R},
    {"Tipo Embrião", 20, C, "classe_embriao", Codigo, C, &Codigos::ClasseEmbriao},
    {"Estágio Embrião", 20, C, "estagio_embriao", Codigo, C, &Codigos::EstagioEmbriao},
    {"Qualidade Embrião", 20, C, "qualidade_embriao", Texto, C},
    {"Data Aspiração", 20, C, "data_aspiracao", Data, C},
    {"Corpo Lúteo", 20, C, "corpo_luteo", Texto, C},
    {"Data Ret. Implante", 20, C, "data_retirada_implante", Data, C},
    {"Uso Implante", 15, C, "uso_implante", Codigo, C, &Codigos::UsoImplanteLote},
    {"Experimento", 20, N, "nome_experimento", Texto, N},
    {"Tratamento", 20, N, "nome_tratamento", Texto, N},
    {"Observação", 30, N, "obs_tetf", Texto, N},
    {"Data/Hora Op.", 20, C, "data_hora_op", DataHora, C},
};

constexpr auto kTetf = Juntar(kTetfInicio, Protocolo, kTetfFim);
// kTetfInicio has 21 columns and kTetfFim has 14, so this check holds only while Protocolo
// supplies 20. Adding or removing a column in any of the three stops compilation until the number
// is updated.
static_assert(kTetf.size() == 55);

// All four DG sheets use these columns. Weight reads peso_animal_dg rather than the transfer
// sheets' peso_animal_kg, and Sexo Prenhez carries Codigos::SexoPrenhez.
const ColunaRelatorio kDg[] = {
    {"Data DG", 15, C, "data_dg", Data, C},
    {"Nº Receptora", 20, C, "numero_receptora", Texto, C},
    {"Nº Chip", 20, C, "numero_chip", Texto, C},
    {"Diagnóstico Anterior", 20, C, "nome_prenhez_anterior", Texto, C},
    {"Diagnóstico", 20, C, "nome_prenhez", Texto, C},
    {"Sexo Prenhez", 20, C, "sexo_prenhez", Codigo, C, &Codigos::SexoPrenhez},
    {"Dias Transf.", 20, C, "dias_transferencia", Contagem, C},
    {"Data Ult. Transf.", 20, C, "data_ultima_transferencia", Data, C},
    {"Origem Animal", 20, C, "origem_animal", Texto, C},
    {"Dias Gestação", 20, C, "dias_gestacao", Contagem, C},
    {"Origem Prenhez", 20, C, "origem_prenhez", Texto, C},
    {"Data Prev. Parto", 20, C, "data_prev_parto", Data, C},
    {"Peso Kg", 15, R, "peso_animal_dg", Decimal, R},
    {"Ecc Dg", 15, R, "ecc_dg", Decimal, R},
    {"Touro", 25, N, "nome_touro", Texto, N},
    {"Doadora", 25, N, "nome_doadora", Texto, N},
    {"RGD", 25, N, "rgd", Texto, N},
    {"Observação", 30, N, "obs", Texto, N},
    {"Data/Hora Op.", 20, C, "data_hora_op", DataHora, C},
};

// The diagnosis rounds are named DG1 to DG4 but pass tedg1 to tedg4. ETAPA("DG1", "tedg1")
// therefore reads tb_tedg1 and view_planilha_tedg1, not the IATF lot's tb_dg1.
#define ETAPA(nome, tabela) {nome, "tb_" tabela, "id_animal", "view_planilha_" tabela}
// kAbas picks rounds by index: 0 to 3 for transfers and 4 to 7 for diagnoses.
const EtapaRelatorio kEtapas[] = {
    ETAPA("TETF1", "tetf1"), ETAPA("TETF2", "tetf2"), ETAPA("TETF3", "tetf3"), ETAPA("TETF4", "tetf4"),
    ETAPA("DG1", "tedg1"),   ETAPA("DG2", "tedg2"),   ETAPA("DG3", "tedg3"),   ETAPA("DG4", "tedg4"),
};
#undef ETAPA

// Filled transfer rounds first, then the diagnoses; each round sits before its
// diagnosis in the workbook.
const AbaRelatorio kAbas[] = {
    {"Tetf1", 0, "Fase: TETF1", kTetf, {&kEtapas[0], 1}, false},
    {"Tetf2", 2, "Fase: TETF2", kTetf, {&kEtapas[1], 1}, false},
    {"Tetf3", 4, "Fase: TETF3", kTetf, {&kEtapas[2], 1}, false},
    {"Tetf4", 6, "Fase: TETF4", kTetf, {&kEtapas[3], 1}, false},
    {"Dg1", 1, "Fase: DG1", kDg, {&kEtapas[4], 1}, false},
    {"Dg2", 3, "Fase: DG2", kDg, {&kEtapas[5], 1}, false},
    {"Dg3", 5, "Fase: DG3", kDg, {&kEtapas[6], 1}, false},
    {"Dg4", 7, "Fase: DG4", kDg, {&kEtapas[7], 1}, false},
};

const DefinicaoRelatorio kLotesTetf{"tb_lotes_tetf", "lote",   "lote-tetf-", "view_lista_lotes_tetf",
                                    "Lote: ",        true,     true,         kAbas};

} // namespace

TRelatorioLotesTetf::TRelatorioLotesTetf() : TRelatorioLotes(kLotesTetf) {}
