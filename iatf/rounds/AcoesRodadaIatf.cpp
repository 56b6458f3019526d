/*
 * Defines the IATF upload queue and the IATF descriptor for the tools that act on animals already
 * in a round. The queue lists operations with each IATF round followed by its diagnosis. The
 * descriptor pairs phase codes with the animal, round and protocol tables, together with the IATF
 * captions, editors and messages.
 */
#include "iatf/rounds/AcoesRodadaIatf.h"

#include "lots/ProtocoloPadrao.h"

// Operation names alternate round and diagnosis, ten in all: IATF1, DG1, IATF2 and so on. The
// tb_iatf and tb_dg prefixes map to IATF and DG.
const TFilaUpload kFilaIatf{
    "tb_uploads_iatf",
    {"IATF1", "DG1", "IATF2", "DG2", "IATF3", "DG3", "IATF4", "DG4", "IATF5", "DG5"},
    {{"tb_iatf", "IATF"}, {"tb_dg", "DG"}},
    "tb_iatf_generico",
    "tipo_iatf",
    "IATF",
    "tb_animais_dg_generico_iatf",
};

// A function-local static is built once on the first call, so callers from other files'
// initializers get a finished object.
const TTipoAcoesRodada &AcoesRodadaIatf()
{
    // The protocol tables follow the enum order, so ProtocoloIatfGenerico (5) reaches
    // tb_protocolos_iatf_generico and ProtocoloIatfMesclado (6) reaches
    // tb_protocolos_iatf_mesclado. Phase codes 2..6 pair with tb_iatf1..5 and 20 with the generic
    // table. Both missing-value texts end with a space.
    static const TTipoAcoesRodada tipo{
        kFilaIatf,
        "IATF",
        "id_animal_iatf",
        "numero_animal",
        "obs_iatf",
        "tb_lotes_iatf",
        "tb_animais_iatf_generico",
        "tipo_iatf",
        "IATF1",
        {{2, "tb_iatf1"}, {3, "tb_iatf2"}, {4, "tb_iatf3"}, {5, "tb_iatf4"}, {6, "tb_iatf5"}, {20, "tb_iatf_generico"}},
        20,
        {"tb_iatf1", "tb_iatf2", "tb_iatf3", "tb_iatf4", "tb_iatf5", "tb_dg1", "tb_dg2", "tb_dg3", "tb_dg4", "tb_dg5",
         "tb_animais_iatf_generico", "tb_iatf_generico", "tb_animais_dg_generico_iatf"},
        {"tb_protocolos_iatf1", "tb_protocolos_iatf2", "tb_protocolos_iatf3", "tb_protocolos_iatf4",
         "tb_protocolos_iatf5", "tb_protocolos_iatf_generico", "tb_protocolos_iatf_mesclado"},
        {"tb_iatf1", "tb_iatf2", "tb_iatf3", "tb_iatf4", "tb_iatf5", "tb_iatf_generico"},
        5,
        "data_inseminacao",
        "hora_inseminacao",
        "* É necessário informar a data da inseminação. ",
        "* É necessário informar a hora da inseminação. ",
        false,
        "Protocolo - IATF",
        "frmProtocoloIatfCadastro",
        "frmProtocoloIatfSelecionados",
        "edDataInseminacao",
        "edHoraInseminacao",
        "Data Inseminação:",
        "Hora Inseminação:",
        "É necessário informar a data da inseminação.",
        // The shared loader itself (IATF reads the texts as stored): the pre-lot's alias
        // would include the pre-lot here, which includes this row.
        &CarregarProtocoloPadrao,
    };
    return tipo;
}
