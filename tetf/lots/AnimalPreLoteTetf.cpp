/*
 * Describes TETF pre-lot recipients to the shared pre-lot code. It gives the tables, view, key and
 * number columns, prompts, window names and captions. It also names the lot, protocol and
 * round-one tables, with kRodada1Tetf as the round-one column list.
 */
#include "tetf/lots/AnimalPreLoteTetf.h"
#include "tetf/Tetf.h"

namespace {
// Each entry whose second name is null has the flag false. obs_tetf pairs with obs, and the others
// pair with their own names.
const ColunaRodada1PreLote kRodada1Tetf[] = {
    {"numero_receptora", "numero_receptora", true},
    {"numero_registro", "numero_registro", true},
    {"id_doadora", nullptr, false},
    {"temperatura_retal", nullptr, false},
    {"descongelador_embriao", nullptr, false},
    {"obs_tetf", "obs", true},
};
} // namespace

const TipoPreLote kPreLoteTetf{
    "tb_pre_lotes_tetf",
    "tb_animais_pre_lote_tetf",
    "tb_memo_pre_lote_tetf",
    "view_lista_animais_pre_lote_tetf",
    "id_animal_tetf",
    "numero_receptora",
    false,
    true,
    "",
    "* É necessário informar o número da receptora.",
    "Número Duplicado\rJá existe um animal com este número no lote.\r\rDeseja prosseguir?",
    "Chip Duplicado\rJá existe um animal com este número de chip no lote.\r\rDeseja prosseguir?",
    "frmAnimalPreLoteTetfCadastro",
    "Dados do Animal - Pré-Lote TETF",
    "edNumeroReceptora",
    "Nº Receptora:",
    true,
    true,
    "frmControlePreLotesTetf",
    "Receptora",
    "tb_lotes_tetf",
    "tb_protocolos_tetf1",
    "tb_tetf1",
    "data_transferencia",
    "hora_transferencia",
    kRodada1Tetf,
    "Uso do Implante",
    true,
};
