/*
 * Holds the TETF upload queue and the TETF description of round actions. Both are plain data read
 * by the shared round code.
 */
#include "tetf/rounds/AcoesRodadaTetf.h"

#include "lots/ProtocoloPadrao.h"
#include "tetf/lots/PreLoteTetf.h"

// Eight operations in queue order, each round's DG after its TETF; rows of tb_tetf count as TETF
// and rows of tb_tedg as DG.
const TFilaUpload kFilaTetf{
    "tb_uploads_tetf",
    {"TETF1", "DG1", "TETF2", "DG2", "TETF3", "DG3", "TETF4", "DG4"},
    {{"tb_tetf", "TETF"}, {"tb_tedg", "DG"}},
    "tb_tetf_generico",
    "tipo_tetf",
    "TETF",
    "tb_animais_dg_generico_tetf",
};

// Built once, on the first call, and shared by every caller. It maps phase codes 12 to 15 and 21
// to their round tables and lists the tables and protocol tables the shared actions touch.
const TTipoAcoesRodada &AcoesRodadaTetf()
{
    static const TTipoAcoesRodada tipo{
        kFilaTetf,
        "TETF",
        "id_animal_tetf",
        "numero_receptora",
        "obs_tetf",
        "tb_lotes_tetf",
        "tb_animais_tetf_generico",
        "tipo_tetf",
        // The record's own insert gives a generic row TETF1 when nothing says otherwise.
        "TETF1",
        {{ftTetf1, "tb_tetf1"},
         {ftTetf2, "tb_tetf2"},
         {ftTetf3, "tb_tetf3"},
         {ftTetf4, "tb_tetf4"},
         {ftTetfGenerico, "tb_tetf_generico"}},
        ftTetfGenerico,
        {"tb_tetf1", "tb_tetf2", "tb_tetf3", "tb_tetf4", "tb_tedg1", "tb_tedg2", "tb_tedg3", "tb_tedg4",
         "tb_animais_tetf_generico", "tb_tetf_generico", "tb_animais_dg_generico_tetf"},
        {"tb_protocolos_tetf1", "tb_protocolos_tetf2", "tb_protocolos_tetf3", "tb_protocolos_tetf4",
         "tb_protocolos_tetf_generico", "tb_protocolos_tetf_mesclado"},
        {"tb_tetf1", "tb_tetf2", "tb_tetf3", "tb_tetf4", "tb_tetf_generico"},
        ProtocoloTetfGenerico,
        "data_transferencia",
        "hora_transferencia",
        "* É necessário informar a data da transferência. ",
        nullptr,
        true,
        "Protocolo - TETF",
        "frmProtocoloTetfCadastro",
        "frmProtocoloTetfSelecionados",
        "edDataTransferencia",
        "edHoraTransferencia",
        "Data Transferência:",
        "Hora Transferência:",
        "É necessário informar a data da transferência.",
        &CarregarProtocoloPadraoTetf,
    };
    return tipo;
}
