#include "tetf/merged/TetfGenerico.h"
#include "tetf/Tetf.h"

#include "merged/TipoGenerico.h"
#include "tetf/rounds/AcoesRodadaTetf.h"

#include <iterator>

namespace {
using E = EscritaEtapa;

// The columns of a transfer round row besides the ones every kind's rows share, in
// statement order.
constexpr ColunaEtapa kColunasTetf[] = {
    {"numero_receptora", E::Texto, false},
    {"numero_registro", E::Texto, false},
    {"id_doadora", E::Id, false},
    {"data_transferencia", E::Dia, false},
    {"hora_transferencia", E::Hora, false},
    {"descongelador_embriao", E::Numero, false},
    {"classe_embriao", E::Id, false},
    {"estagio_embriao", E::Id, false},
    {"qualidade_embriao", E::Texto, false},
    {"data_aspiracao", E::Dia, false},
    {"corpo_luteo", E::Texto, false},
    {"doppler", E::Numero, false},
    {"id_programa_fomento", E::Id, false},
    {"obs_tetf", E::Texto, false},
};
} // namespace

// A row naming no transfer round is left out of the export and reported, so one bad
// row does not keep every other recipient from reaching her lot on every close.
const TipoGenerico kGenericoTetf{"TETF",
                                 4,
                                 kFilaTetf,
                                 "tb_lotes_tetf",
                                 "tb_tetf_generico",
                                 "tb_animais_tetf_generico",
                                 "tipo_tetf",
                                 "tb_tetf",
                                 "tb_tedg",
                                 "numero_receptora, numero_chip, numero_sisbov, numero_registro",
                                 "obs_tetf",
                                 "tb_protocolos_tetf_generico",
                                 "tb_protocolos_tetf_mesclado",
                                 kColunasTetf,
                                 int(std::size(kColunasTetf)),
                                 true,
                                 true,
                                 "Confirma a atualização das TETFs para os lotes?",
                                 "É necessário atualizar as TETFs para os lotes."};
