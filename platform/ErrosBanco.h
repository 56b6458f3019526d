#pragma once

#include <QString>

class QSqlError;

// What a failed statement was doing: the message says what could not be done.
enum class AcaoBanco { Ler, Gravar, Excluir, Abrir };

// The action of a statement, from its first word (SELECT reads, DELETE deletes, the rest writes).
AcaoBanco AcaoDoComando(const QString &sql);

// The one translation of the database's errors for the user: what could not be done
// and what to do, in Portuguese, with the database's own text kept at the end for support.
QString MensagemErroBanco(const QSqlError &erro, AcaoBanco acao);

// Raises the project's exception with that message.
[[noreturn]] void RaiseErroBanco(const QSqlError &erro, AcaoBanco acao);
