/*
 * Defines the IATF entry of the lot-kind table that TValidadorOperacoesIatf checks its rounds
 * against.
 */
#include "iatf/lots/ValidadorOperacoesIatf.h"

#include "iatf/Iatf.h"

// Holds the IATF names, the upload table, the generic animal and diagnosis tables, the two refusal
// texts, the summary and upload views, the operations window name and the round opening
// descriptor.
const TipoLote kIatf{"IATF",
                     "Iatf",
                     5,
                     "tb_uploads_iatf",
                     "tb_animais_iatf_generico",
                     "tb_animais_dg_generico_iatf",
                     "* O Lote já possui IATF Genérico.",
                     "* O DG2 só é permitida paro lotes importados.",
                     nullptr,
                     "view_resumo_lotes_iatf",
                     "view_lista_uploads_iatf",
                     "frmOperacoesLotesIatf",
                     false,
                     &kAberturaRodadasIatf};
