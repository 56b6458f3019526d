#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One kind's pending-upload queue: its table, its operations in queue order and the
// tables whose rows name the round a change of one animal queues. One row per kind
// (kFilaIatf in iatf/rounds, kFilaTetf in tetf/rounds, kFilaApenasDg in dg_only).
struct TFilaUpload
{
    const char *tabela; // "tb_uploads_iatf"
    QStringList operacoes; // IATF "IATF1", "DG1", "IATF2" ... "DG5"
    // Round tables by prefix and the operation name their number follows:
    // {"tb_iatf", "IATF"} queues tb_iatf3 as "IATF3". None: no change of one animal
    // queues a round by its table.
    QList<QPair<const char *, const char *>> rodadas;
    // The generic tables of a merged lot and the columns their rows name the member
    // round in; nullptr where the kind has no merged lots.
    const char *generico; // "tb_iatf_generico", its round in colunaGenerico
    const char *colunaGenerico; // "tipo_iatf"
    const char *prefixoGenerico; // "IATF": a generic row's round starts with it
    const char *dgGenerico; // "tb_animais_dg_generico_iatf", its round in tipo_dg
};

QString TabelaFilaUpload(const TFilaUpload &fila);
const QStringList &OperacoesFilaUpload(const TFilaUpload &fila);
// 1 + the position of the trimmed name in the list; 0 when it is not there.
int NumeroOperacaoUpload(const TFilaUpload &fila, const QString &nomeOperacao);

// Queues the operation of the lot unless the lot already has a row of it; a row
// already queued is left as it is. Raises for a name outside the kind's list.
// Callers write it inside the unit that wrote the round's rows.
void RegistrarUploadPendente(const TFilaUpload &fila, qint32 idLote, const QString &nomeOperacao);

// Queues, inside the caller's unit, the round of a lot of the kind of `fila` that
// holds the animal's row in `tabela`: a round table by its prefix and number
// (tb_iatf1..5 "IATF1".."IATF5", tb_dg1..5 "DG1".."DG5"; tb_tetf1..4, tb_tedg1..4 as
// "TETF1".."TETF4", "DG1".."DG4") for the row's lot; the generic tables of a merged
// lot queue the member lot's round their row names (tipo_iatf / tipo_tetf, tipo_dg),
// as their own saves do. Nothing when the table has no row of the animal, or is not
// a round that is sent.
void RegistrarUploadAnimal(const TFilaUpload &fila, const QString &tabela, qint32 idAnimal);
