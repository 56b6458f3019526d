#pragma once

#include "platform/Exceptions.h"
#include "support/FreshDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>

// Making a unit of work fail for real, and reading what it raised: the helpers the
// suites of every lot kind share.

// The message f raised; empty when it raised nothing.
inline QString erroDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

// Runs one statement straight on the connection: a trigger's body holds ';', which
// the fixture's statement splitter would cut. RAISE(ABORT, ...) in the trigger makes
// the statement it watches fail, as a full disk or a locked table would.
inline void criarGatilho(const FreshDatabase &db, const QString &sql)
{
    QSqlQuery q(db.db());
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

// What the user reads when a test's trigger refuses a row with RAISE(..., texto): the
// database layer's own sentence, then the trigger's text kept for support.
inline QString recusaDoGatilho(const QString &texto, bool exclusao = false)
{
    return QStringLiteral("O registro não pôde ser %1 porque uma regra do banco de dados o recusou. Confira os dados "
                          "e tente novamente.\r\rMensagem do banco de dados: %2")
        .arg(exclusao ? QStringLiteral("excluído") : QStringLiteral("gravado"), texto);
}
