#pragma once

#include <QtGlobal>

#include <memory>

class QWidget;
class TfrmControleDg;
class TfrmControleRodada;
struct TDateTime;

// How the operations window opens a kind's rounds and diagnoses: the kind's own windows
// and steps, one row per kind (kAberturaRodadasIatf, kAberturaRodadasTetf), filled in the
// kind's folder. The operations window hands them the lot and shows them.
struct AberturaRodadas
{
    // The work window of round N (1-based), owned by dono.
    std::unique_ptr<TfrmControleRodada> (*criarRodada)(QWidget *dono, int rodada);
    // Opens diagnosis N dated dataDg (copies, date, days, queue row) as one unit; failures are raised.
    void (*importarDg)(int rodada, qint32 idLote, TDateTime dataDg);
    // The work form of diagnosis N (1-based), owned by dono.
    std::unique_ptr<TfrmControleDg> (*criarDg)(QWidget *dono, int rodada);
};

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
    const AberturaRodadas *abertura; // the windows and steps the operations window opens
};
