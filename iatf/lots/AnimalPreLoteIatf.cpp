/*
 * Describes the IATF pre-lot for the shared pre-lot code: its tables, list view, key and number
 * columns, messages and window names, and the lot, protocol and round-1 tables it names.
 */
#include "iatf/lots/AnimalPreLoteIatf.h"
#include "iatf/Iatf.h"

namespace {
// Round-1 columns; only numero_animal, ciclicidade and obs_iatf carry a second name, and
// obs_iatf's is obs.
const ColunaRodada1PreLote kRodada1Iatf[] = {
    {"numero_animal", "numero_animal", true},
    {"id_inseminador", nullptr, false},
    {"manejo", nullptr, false},
    {"partida_touro", nullptr, false},
    {"descongelador_semen", nullptr, false},
    {"ciclicidade", "ciclicidade", false},
    {"tipo_saida_brete", nullptr, false},
    {"obs_iatf", "obs", true},
};
} // namespace

const TipoPreLote kPreLoteIatf{
    "tb_pre_lotes_iatf",
    "tb_animais_pre_lote_iatf",
    "tb_memo_pre_lote_iatf",
    "view_lista_animais_pre_lote_iatf",
    "id_animal_iatf",
    "numero_animal",
    true,
    false,
    " ",
    "* É necessário informar o número do animal.",
    "Número Duplicado\r\rJá existe um animal com este número no lote.\r\rDeseja prosseguir?",
    "Chip Duplicado\r\rJá existe um animal com este número de chip no lote.\r\rDeseja prosseguir?",
    "frmAnimalPreLoteIatfCadastro",
    "Dados do Animal - Pré-Lote IATF",
    "edNumeroAnimal",
    "Nº Animal:",
    false,
    false,
    "frmControlePreLotesIatf",
    "Nº Animal",
    "tb_lotes_iatf",
    "tb_protocolos_iatf1",
    "tb_iatf1",
    "data_inseminacao",
    "hora_inseminacao",
    kRodada1Iatf,
};
