#pragma once

#include "rounds/UploadsPendentes.h"

#include <QString>
#include <QStringList>

// How a column of a generic row is written into its member lot's round row: as the
// literal helpers write the value read from it.
enum class EscritaEtapa {
    Numero,   // the plain integer, 0 when null
    Id,       // null when 0
    Texto,    // null when empty
    Decimal0, // two decimals, 0 kept
    DecimalN, // two decimals, null when 0 (the rounds' doses)
    Dia,
    Hora,
    DiaHora,
    Nulo,
};

struct ColunaEtapa
{
    const char *nome;
    EscritaEtapa escrita;
    bool soNaInsercao; // an update keeps the round row's lot and what the generic row has not
};

// What the generic round of merged IATF and merged TETF lots differ in: tables,
// columns and texts. One row per kind (kGenericoIatf in iatf/merged,
// kGenericoTetf in tetf/merged); the importer, record, work window and exporter
// of the generic round are written once over it.
struct TipoGenerico
{
    const char *sigla; // "IATF", "TETF": the rounds are sigla + 1..rodadas
    int rodadas;       // 5 insemination rounds, 4 transfer rounds
    const TFilaUpload &fila;
    const char *tabelaLotes;      // the members: "tb_lotes_iatf"
    const char *tabelaGenerico;   // the generic rows: "tb_iatf_generico"
    const char *tabelaCandidatos; // the candidates: "tb_animais_iatf_generico"
    const char *colunaTipo;       // the row's round: "tipo_iatf"
    const char *prefixoRodada;    // the member rounds' tables: "tb_iatf" + n
    const char *prefixoDg;        // the member diagnoses' tables: "tb_dg" + n
    // The identification a candidate copies from its source row, in statement order.
    const char *numeros;    // "numero_animal, numero_chip, numero_sisbov"
    const char *obsRodada1; // the first round's observation: "obs_iatf"
    const char *tabelaProtocoloGenerico; // a member lot's own generic protocol
    const char *tabelaProtocoloMesclado; // the merged lot's standard protocol
    // The columns of a member round row the export writes besides those every kind
    // has and the lot protocol's.
    const ColunaEtapa *colunas;
    int quantidadeColunas;
    bool gnrh; // the protocol has the GnRH stage
    // A generic row naming no round: false stops the whole export before anything
    // is written; true leaves that row out and reports it.
    bool ignoraRodadaDesconhecida;
    const char *perguntaExportar; // "Confirma a atualização das IATFs para os lotes?"
    const char *avisoFechar;      // "É necessário atualizar as IATFs para os lotes."

    QString Rodada(int n) const { return QLatin1String(sigla) + QString::number(n); }
    // 1..rodadas for a round of the kind, else 0.
    int NumeroRodada(const QString &tipo) const
    {
        for (int n = 1; n <= rodadas; ++n)
            if (tipo == Rodada(n))
                return n;
        return 0;
    }
    // The SQL list of the kind's rounds: "'IATF1', 'IATF2', ...".
    QString ListaRodadas() const
    {
        QStringList r;
        for (int n = 1; n <= rodadas; ++n)
            r << QLatin1Char('\'') + Rodada(n) + QLatin1Char('\'');
        return r.join(QStringLiteral(", "));
    }
};
