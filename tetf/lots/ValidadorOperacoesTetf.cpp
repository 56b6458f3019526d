/*
 * Supplies the TETF entry of the table of lot kinds, which TValidadorOperacoesTetf hands to its
 * base to judge a TETF lot's operations.
 */
#include "tetf/lots/ValidadorOperacoesTetf.h"

#include "tetf/Tetf.h"

// The texts are the warnings the operations window shows; the last member links the TETF
// round-opening rules.
const TipoLote kTetf{"TETF",
                     "Tetf",
                     4,
                     "tb_uploads_tetf",
                     "tb_animais_tetf_generico",
                     "tb_animais_dg_generico_tetf",
                     "* O Lote já possui TETF Genérico.",
                     nullptr,
                     "* O Lote ainda não já possui DG3.",
                     "view_resumo_lotes_tetf",
                     "view_lista_uploads_tetf",
                     "frmOperacoesLotesTetf",
                     true,
                     &kAberturaRodadasTetf};
