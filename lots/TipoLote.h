#pragma once

// What the IATF and TETF lots differ in for their operation rules and operations
// window; one row per kind (kIatf in iatf/lots, kTetf in tetf/lots).
struct TipoLote
{
    const char *rodada; // the rounds' name: "IATF", "TETF"
    const char *rotulo; // in buttons, grid titles and summary columns: "Iatf", "Tetf"
    int rodadas; // 5 insemination rounds, 4 transfer rounds (and as many diagnoses)
    const char *tabelaUploads; // "tb_uploads_iatf"
    const char *tabelaGenerico; // the animals of the generic round of merged lots
    const char *tabelaDgGenerico; // the animals of the generic diagnosis of merged lots
    const char *textoGenerico; // "* O Lote já possui IATF Genérico."
    // The DG2 rule on imported lots where its text is not the one of the other diagnoses.
    const char *textoDg2Importados;
    // The last round's missing-diagnosis line where it differs from the others.
    const char *textoUltimaSemDg;
    const char *viewResumo; // "view_resumo_lotes_iatf"
    const char *viewUploads; // "view_lista_uploads_iatf"
    const char *nomeOperacoes; // objectName of the operations window
    // TETF shows every round and diagnosis in one summary grid, IATF in two.
    bool resumoUnico;
};
