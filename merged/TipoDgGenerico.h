#pragma once

#include "rounds/UploadsPendentes.h"

#include <QString>
#include <span>

// How a value moves between a round table and the generic table of a merged lot:
// as the literal helpers render a value read from the column (an id 0 and an empty
// text become null, a score keeps 0, a date keeps its day only).
enum class TRenderDg { Texto, Id, Escore, Dia, DiaHora };
QString RenderDg(TRenderDg render, const QString &expressao);

// A column of the generic row that the opening fills: its source in a round stage
// (alias a; its previous diagnosis p) and in a diagnosis stage (alias a). "{origem}"
// is the round's own origin text ("IATF3"); null gives null.
struct ColunaAberturaDg
{
    const char *coluna;
    TRenderDg render;
    const char *daRodada;
    const char *doDg;
};

// A column the export writes back into the member's round table from the generic
// column of the same name.
struct ColunaExportacaoDg
{
    const char *coluna;
    TRenderDg render;
    bool desdeDg2 = false; // the first round's table has no such column
    // Never filled by the generic diagnosis: brought by the opening for a new round
    // row, left as it is in a row the member lot already has.
    bool soNaInclusao = false;
};

// What the generic diagnosis of merged IATF and TETF lots differ in; one row per
// kind (kDgGenericoIatf in iatf/diagnosis, kDgGenericoTetf in tetf/diagnosis).
struct TipoDgGenerico
{
    const char *tabela; // "tb_animais_dg_generico_iatf"
    const char *visao; // its list with the member lot: "view_lista_dg_generico_iatf"
    const char *tabelaLotes; // the member lots: "tb_lotes_iatf"
    const TFilaUpload &fila;
    int rodadas; // 5 diagnoses of IATF lots, 4 of TETF lots
    const char *tabelaRodada; // "tb_iatf%1"
    const char *tabelaDg; // "tb_dg%1"
    const char *origem; // "IATF%1"
    const char *tituloRodada; // "Importando dados da Iatf%1"
    const char *colunaNumero; // "numero_animal"
    const char *colunaDias; // days from the last insemination or transfer to the diagnosis
    const char *colunaUltima; // the last insemination or transfer
    std::span<const ColunaAberturaDg> abertura;
    std::span<const ColunaExportacaoDg> exportacao;

    QString TipoDg(int n) const { return QStringLiteral("DG%1").arg(n); }
    // 1..rodadas for "DG1".."DGn"; 0 for anything else.
    int RodadaDe(const QString &tipoDg) const;
};

