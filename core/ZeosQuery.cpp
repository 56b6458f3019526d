/*
 * Runs SQL on dmMain's connection and keeps the rows of the last read. Writes go through execute,
 * which splits the text into statements, makes sure a transaction is live, and then either commits
 * or leaves the work pending. Reads go through walk, which runs forward-only and hands over the
 * columns, then each row. fetch keeps those in m_columns and m_rows, with m_pos as the cursor;
 * Percorrer, GetArrIntegers and Count keep nothing. Every entry calls Close first, so a failed
 * call leaves no rows from an earlier one, and every failure leaves as an Exception.
 */
#include "core/ZeosQuery.h"

#include "core/DataModuleMain.h"
#include "platform/ErrosBanco.h"
#include "platform/Exceptions.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace {
QSqlDatabase connection()
{
    // Raises before dmMain is dereferenced when the data module does not exist.
    if (!dmMain)
        Raise(QStringLiteral("Erro ao conectar na base de dados"));
    return dmMain->ZConnection();
}
} // namespace

TZeosQuery::TZeosQuery() { Init(); }
TZeosQuery::~TZeosQuery() { Done(); }

void TZeosQuery::Init()
{
    // Init and Done clear the same state and differ only in m_initialised.
    Close();
    SQL.clear();
    m_initialised = true;
}

void TZeosQuery::Done()
{
    Close();
    SQL.clear();
    m_initialised = false;
}

void TZeosQuery::Close()
{
    m_active = false;
    m_rows.clear();
    m_columns = QSqlRecord();
    m_pos = 0;
}

QStringList TZeosQuery::SplitStatements(const QString &sql)
{
    QStringList out;
    QString current;
    QChar quote;
    bool lineComment = false, blockComment = false;
    // At most one of the three modes (line comment, block comment, quote) is active, and inside
    // any of them ';' is kept as text. "INSERT INTO t VALUES ('a;b'); -- x;y" yields "INSERT INTO
    // t VALUES ('a;b')" and "-- x;y".
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (lineComment) {
            if (c == QLatin1Char('\n'))
                lineComment = false;
            current += c;
            continue;
        }
        if (blockComment) {
            current += c;
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                current += next;
                ++i;
                blockComment = false;
            }
            continue;
        }
        if (!quote.isNull()) {
            current += c;
            // '[' closes at ']', and any other quote closes at the same character. A doubled quote
            // such as '' closes and reopens at once, so the text stays quoted.
            const QChar closing = quote == QLatin1Char('[') ? QLatin1Char(']') : quote;
            if (c == closing)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            quote = c;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            lineComment = true;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            blockComment = true;
        } else if (c == QLatin1Char(';')) {
            // Empty pieces, as between ";;", are dropped.
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

void TZeosQuery::execute(bool commit)
{
    Close();
    try {
        QSqlDatabase db = connection();
        dmMain->RequireLiveTransaction();
        const QStringList statements = SplitStatements(SQL);
        if (commit)
            dmMain->ForgetLostPending();
        else
            dmMain->EnsurePendingTransaction();
        // A call whose failure could leave part of it behind runs under a savepoint
        // of its own: several statements, or work that stays pending.
        const bool ownSavepoint = !commit || statements.size() > 1;
        if (ownSavepoint)
            dmMain->BeginCall();
        try {
            for (const QString &s : statements) {
                QSqlQuery q(db);
                if (!q.exec(s))
                    RaiseErroBanco(q.lastError(), AcaoDoComando(s));
            }
        } catch (const Exception &e) {
            // With its own savepoint the call is undone; otherwise the transaction is checked. A
            // true result appends the lost-transaction text after "\r" to the message.
            const bool ended = ownSavepoint ? dmMain->UndoCall() : dmMain->CheckTransaction();
            if (ended)
                Raise(e.Message() + QLatin1Char('\r') + TdmMain::TransactionLostMessage());
            // Rethrows the original when the transaction survived.
            throw;
        }
        if (ownSavepoint)
            dmMain->EndCall();
        if (commit)
            dmMain->Commit();
    } catch (const Exception &e) {
        // Any Exception, or a std::exception, leaves as a plain Exception with its message, so
        // callers catch one type.
        throw Exception(e.Message());
    } catch (const std::exception &e) {
        Raise(QString::fromUtf8(e.what()));
    }
}

void TZeosQuery::ExecSQL() { execute(true); }
void TZeosQuery::ExecSQLNoCommit() { execute(false); }

void TZeosQuery::Commit()
{
    try {
        // Called only to raise when dmMain is missing, before Commit is used.
        connection();
        dmMain->Commit();
    } catch (const Exception &e) {
        throw Exception(e.Message());
    }
}

namespace {
// Runs a query forward only, handing over its columns and then each row; every
// failure, also one while reading, comes out as an Exception.
void walk(const QString &sql, const std::function<void(const QSqlRecord &)> &columns,
          const std::function<void(const QSqlQuery &)> &row)
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    // An I/O error while reading can end the open transaction too.
    auto fail = [&q, &sql] {
        // The error is taken before finish releases the result, and the transaction is checked
        // before raising.
        const QSqlError e = q.lastError();
        q.finish();
        dmMain->CheckTransaction();
        RaiseErroBanco(e, AcaoDoComando(sql));
    };
    if (!q.exec(sql))
        fail();
    columns(q.record());
    while (q.next())
        row(q);
    // next() returning false means either the end or a failure; only a valid lastError tells them
    // apart.
    if (q.lastError().isValid())
        fail();
}
} // namespace

void TZeosQuery::fetch()
{
    Close();
    walk(
        SQL, [this](const QSqlRecord &columns) { m_columns = columns; },
        [this](const QSqlQuery &q) { m_rows.append(q.record()); });
    // Marked active only after walk succeeds; a failure leaves the query closed and empty.
    m_active = true;
    m_pos = 0;
}

void TZeosQuery::Percorrer(const std::function<void(const QSqlRecord &)> &colunas,
                           const std::function<void(const QSqlQuery &)> &linha)
{
    Close();
    walk(SQL, colunas, linha);
}

void TZeosQuery::Open() { fetch(); }

ArrIntegers TZeosQuery::GetArrIntegers(const QString &fieldName)
{
    // Walked, not fetched: a record per row would cost far more than the ids on a large lot.
    ArrIntegers out;
    int indice = -1;
    Percorrer(
        [&](const QSqlRecord &colunas) {
            // The column is looked up once, and each row is then read by that index.
            indice = colunas.indexOf(fieldName);
            if (indice < 0 && colunas.count() > 0)
                Raise(QStringLiteral("%1: Field not found").arg(fieldName));
        },
        [&](const QSqlQuery &q) { out.append(TField(fieldName, q.value(indice)).AsInteger()); });
    return out;
}

int TZeosQuery::Count()
{
    int n = 0;
    // Walks the whole result to count it, so a previous Open's rows are cleared by Close and not
    // reused.
    Percorrer([](const QSqlRecord &) {}, [&n](const QSqlQuery &) { ++n; });
    return n;
}

bool TZeosQuery::HasField(const QString &name) const { return m_columns.indexOf(name) >= 0; }

QStringList TZeosQuery::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_columns.count(); ++i)
        names << m_columns.fieldName(i);
    return names;
}

TField TZeosQuery::FieldByName(const QString &name) const
{
    const int idx = m_columns.indexOf(name);
    if (idx < 0)
        Raise(QStringLiteral("%1: Field not found").arg(name));
    // Past the last row, a known field gives a null value instead of raising.
    if (m_pos >= m_rows.size())
        return TField(name, QVariant());
    return TField(m_columns.fieldName(idx), m_rows[m_pos].value(idx));
}

void TSqlRunnable::Run(const QString &sql)
{
    // Each Run overwrites the same Query's SQL and commits at once.
    Query.SQL = sql;
    Query.ExecSQL();
}
