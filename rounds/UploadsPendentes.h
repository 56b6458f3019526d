#pragma once

#include <QString>
#include <QStringList>

// The three pending-upload queues and the fixed list of operations of each lot kind.
enum class TFilaUpload { Iatf, Tetf, ApenasDg };

// "tb_uploads_iatf", "tb_uploads_tetf", "tb_uploads_apenas_dg".
QString TabelaFilaUpload(TFilaUpload fila);
// The operations of the kind in queue order: IATF "IATF1", "DG1", "IATF2" ... "DG5".
const QStringList &OperacoesFilaUpload(TFilaUpload fila);
// 1 + the position of the trimmed name in the list; 0 when it is not there.
int NumeroOperacaoUpload(TFilaUpload fila, const QString &nomeOperacao);

// Queues the operation of the lot unless the lot already has a row of it; a row
// already queued is left as it is. Raises for a name outside the kind's list.
// Callers write it inside the unit that wrote the round's rows.
void RegistrarUploadPendente(TFilaUpload fila, qint32 idLote, const QString &nomeOperacao);

// Queues, inside the caller's unit, the round of a lot of the kind of `fila` that
// holds the animal's row in `tabela`: tb_iatf1..5 queue "IATF1".."IATF5" and
// tb_dg1..5 "DG1".."DG5" for the row's lot; TETF lots queue tb_tetf1..4 as
// "TETF1".."TETF4" and tb_tedg1..4 as "DG1".."DG4"; the generic tables of a merged
// lot queue the member lot's round their row names (tipo_iatf / tipo_tetf, tipo_dg),
// as their own saves do. Nothing when the table has no row of the animal, or is not
// a round that is sent.
void RegistrarUploadAnimal(TFilaUpload fila, const QString &tabela, qint32 idAnimal);
