/*
 * Holds the report column blocks that the IATF and TETF sheets share, and Juntar, which
 * concatenates blocks into one std::array at compile time. Each entry pairs a title and a width
 * with a field name, a cell kind and alignments, plus a code table for Codigo cells.
 */
#pragma once

#include "reports/RelatorioLote.h"

#include <algorithm>
#include <array>
#include <cstddef>

// Column blocks that the IATF and TETF reports share, and the joining of blocks into
// one sheet's columns at compile time.
namespace ColunasRelatorio {

using enum TipoCelula;
// One-letter alignment names keep every column entry on one line.
inline constexpr HAlign N = HAlign::General, C = HAlign::Center, R = HAlign::Right;

// The result's size is the sum of the block sizes, and the blocks keep their argument order.
// Juntar(Protocolo, PreLote) gives 20 + 17 = 37 columns, with the protocol columns first.
template <std::size_t... Ns>
constexpr auto Juntar(const ColunaRelatorio (&...partes)[Ns])
{
    // The array is value-initialised so that every element is set before the copies, as constant
    // evaluation requires.
    std::array<ColunaRelatorio, (Ns + ...)> todas{};
    std::size_t i = 0;
    ((std::copy(std::begin(partes), std::end(partes), todas.begin() + i), i += Ns), ...);
    return todas;
}

// The protocol of a round, from its start to the ovulatory stimulus.
inline constexpr ColunaRelatorio Protocolo[] = {
    {"Inicio Prot.", 15, C, "data_inicio_protocolo", Data, C},
    {"Implante", 15, N, "nome_implante", Texto, N},
    {"Estrogênio", 15, N, "nome_estrogeno", Texto, N},
    {"Dose Estrogênio", 15, R, "dose_estrogeno", Decimal, R},
    {"Data Lut1", 15, C, "data_luteolise1", Data, C},
    {"Produto Lut1", 15, N, "nome_produto_lut1", Texto, N},
    {"Dose Lut1", 15, R, "dose_luteolise1", Decimal, R},
    {"Data Lut2", 15, C, "data_luteolise2", Data, C},
    {"Produto Lut2", 15, N, "nome_produto_lut2", Texto, N},
    {"Dose Lut2", 15, R, "dose_luteolise2", Decimal, R},
    {"Data Est. Folicular1", 20, C, "data_estimulo_folicular1", Data, C},
    {"Produto Est. Folicular1", 20, N, "nome_produto_folicular1", Texto, N},
    {"Dose Est. Folicular1", 20, R, "dose_estimulo_folicular1", Decimal, R},
    {"Data Est. Folicular2", 20, C, "data_estimulo_folicular2", Data, C},
    {"Produto Est. Folicular2", 20, N, "nome_produto_folicular2", Texto, N},
    {"Dose Est. Folicular2", 20, R, "dose_estimulo_folicular2", Decimal, R},
    {"Estimulo Folicular Final", 20, C, "estimulo_folicular_final", Codigo, C, &Codigos::EstimuloFolicularFinal},
    {"Data Est. Ovulatorio", 20, C, "data_estimulo_ovulatorio", Data, C},
    {"Produto Est. Ovulatorio", 20, N, "nome_produto_ovulatorio", Texto, N},
    {"Dose Est. Ovulatorio", 20, R, "dose_estimulo_ovulatorio", Decimal, R},
};

// A pre-lot animal after its number: as it was prepared for the protocol.
inline constexpr ColunaRelatorio PreLote[] = {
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

} // namespace ColunasRelatorio
