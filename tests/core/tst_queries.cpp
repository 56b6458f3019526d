/*
 * Tests the SQL text builders (literals for text, numbers and dates, search conditions, text
 * cleanup, fixed code lists) and how TZeosQuery, TTransaction and TSqlRunnable run statements on a
 * fresh SQLite database per test. To tell committed work from pending work, the tests use a second
 * connection on the same file that sees only committed rows, and a reconnect through dmMain that
 * drops uncommitted ones. A read lock held on that second connection makes COMMIT fail, and a
 * temporary trigger with RAISE(ROLLBACK) ends a transaction from inside the engine. Each failure
 * test ends by checking that the next save still commits.
 */
#include "core/DataModuleMain.h"
#include "core/Gerais.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "platform/Exceptions.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"

#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>

// Statements in these tests work on a scratch table of their own.
static const char *kScratch = "CREATE TABLE IF NOT EXISTS tst_itens (id INTEGER PRIMARY KEY, nome TEXT, peso REAL, "
                              "data TEXT)";

namespace {
// One helper covers both modes, so the data-driven tests switch between committing at once and
// leaving work pending just by the flag.
void run(TZeosQuery &q, const QString &sql, bool commit = true)
{
    q.SQL = sql;
    if (commit)
        q.ExecSQL();
    else
        q.ExecSQLNoCommit();
}

// Returns the message of the Exception the call throws, or a marker text if it throws nothing, so
// a missing failure shows as a mismatch in QCOMPARE. Exceptions of other types pass through.
QString failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<no failure>");
}

// A second connection on the same file: what it reads is what was committed.
class OtherConnection
{
public:
    // A separately named QSQLITE connection on the same file reads through its own SQLite
    // connection, so it sees only what the tests' connection has committed.
    explicit OtherConnection(const QString &path)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_other"));
        m_db.setDatabaseName(path);
        if (!m_db.open())
            qFatal("second connection: %s", qPrintable(m_db.lastError().text()));
    }
    // The member handle is reset before removeDatabase, since Qt warns that a connection is still
    // in use while any QSqlDatabase copy refers to it.
    ~OtherConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("tst_other"));
    }
    bool exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        // Success means the statement ran and, for a SELECT, at least one row was fetched.
        // Stepping the SELECT inside BEGIN is what takes SQLite's shared lock.
        return q.exec(sql) && (!q.isSelect() || q.next());
    }
    int count(const QString &table)
    {
        QSqlQuery q(m_db);
        // A failed count stops the whole run rather than returning a number a test could compare.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM ") + table) || !q.next())
            qFatal("second connection: %s", qPrintable(q.lastError().text()));
        return q.value(0).toInt();
    }
    // Reading inside an open transaction keeps a shared lock on the file, so the
    // other connection's COMMIT cannot take it.
    void holdReadLock()
    {
        // sqlite_master exists in every database, so the read works before any user table is made.
        if (!exec(QStringLiteral("BEGIN")) || !exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            qFatal("second connection: cannot hold a read lock");
    }
    // Rolling back ends the read transaction and drops its shared lock; the result is not checked.
    void releaseReadLock() { exec(QStringLiteral("ROLLBACK")); }

private:
    QSqlDatabase m_db;
};
} // namespace

class TestQueries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textLiteral_data();
    void textLiteral();
    void intLiteral_data();
    void intLiteral();
    void floatLiteral_data();
    void floatLiteral();
    void floatLiteralIgnoresTheLocale();
    void dateLiterals_data();
    void dateLiterals();
    void searchMatchesWhatWasTyped_data();
    void searchMatchesWhatWasTyped();
    void textWithNulIsStoredAsTyped();
    void halfCharacterNeverOpensTheLiteral();
    void sanitize_data();
    void sanitize();
    void codeLists_data();
    void codeLists();

    void queryOperations();
    void queryErrorsCarryTheDriverMessage();
    void execWithoutCommitWaitsForCommit();
    void transactionRollsBackUnlessCommitted();
    void severalStatementsInOneCallStandOrFallTogether();
    void failedCommitRollsBackAndTheNextSaveWorks_data();
    void failedCommitRollsBackAndTheNextSaveWorks();
    void pendingWorkWaitsForCommitWhateverTheStatements();
    void transactionEndedByTheEngineFailsTheWholeUnit_data();
    void transactionEndedByTheEngineFailsTheWholeUnit();
    void sqlRunnableRunsAndCommits();
    void splitStatementsKeepsQuotedSemicolons();
};

// SqlTextLiteral quotes its input and doubles each apostrophe. It gives null for an empty string
// but quotes a single blank. Each NUL becomes char(0) joined with || between quoted pieces, for
// example a, NUL, b'c gives ('a' || char(0) || 'b''c'). A lone surrogate half becomes U+FFFD.
void TestQueries::textLiteral_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("apostrophe") << "O'Brien" << "'O''Brien'";
    QTest::newRow("empty") << "" << "null";
    QTest::newRow("blank") << " " << "' '";
    // The apostrophe is doubled, so the whole input, semicolon and comment marker included, stays
    // inside one literal.
    QTest::newRow("injection") << "x'); DROP TABLE tb_lotes_iatf; --" << "'x''); DROP TABLE tb_lotes_iatf; --'";
    QTest::newRow("accents") << "Ação" << "'Ação'";
    QTest::newRow("nul inside") << QString::fromUtf16(u"a\0b'c", 5) << "('a' || char(0) || 'b''c')";
    // A lone NUL still gives both empty quoted pieces around char(0).
    QTest::newRow("nul only") << QString(QChar(0)) << "('' || char(0) || '')";
    // Half a character would take the closing quote with it: it is marked U+FFFD.
    const QString e = QStringLiteral("\U0001F600");
    QTest::newRow("whole emoji") << QStringLiteral("a") + e << QStringLiteral("'a") + e + u'\'';
    QTest::newRow("high half at the end") << QStringLiteral("ab") + e.at(0) << QStringLiteral("'ab\uFFFD'");
    // The lone low half becomes U+FFFD and the apostrophe after it is doubled: opening quote,
    // replacement, two quotes, closing quote.
    QTest::newRow("low half, quote after") << e.at(1) + QStringLiteral("'") << QStringLiteral("'\uFFFD'''");
}

void TestQueries::textLiteral()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(SqlTextLiteral(in), out);
}

// Zero maps to null; any other value, negatives included, is written as plain digits.
void TestQueries::intLiteral_data()
{
    QTest::addColumn<int>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("zero") << 0 << "null";
    QTest::newRow("minus three") << -3 << "-3";
    QTest::newRow("positive") << 42 << "42";
}

void TestQueries::intLiteral()
{
    QFETCH(int, in);
    QFETCH(QString, out);
    QCOMPARE(SqlIntLiteral(in), out);
}

// SqlFloatLiteral always writes two decimals with a point. Zero of either sign gives null unless
// zeroAsNumber is set, and then it prints as plain "0" while -2.0 prints "-2.00". Infinity gives
// null even with the flag.
void TestQueries::floatLiteral_data()
{
    QTest::addColumn<double>("in");
    QTest::addColumn<bool>("zeroAsNumber");
    QTest::addColumn<QString>("out");
    QTest::newRow("zero") << 0.0 << false << "null";
    QTest::newRow("zero as number") << 0.0 << true << "0";
    QTest::newRow("negative zero") << -0.0 << false << "null";
    QTest::newRow("two and a half") << 2.5 << false << "2.50";
    QTest::newRow("tiny") << 0.004 << false << "0.00";
    QTest::newRow("minus two") << -2.0 << true << "-2.00";
    QTest::newRow("large") << 1234567.891 << false << "1234567.89";
    // Rounded as the display rounds them, not from the binary value just below.
    QTest::newRow("2.675") << 2.675 << false << "2.68";
    QTest::newRow("1.005") << 1.005 << false << "1.01";
    QTest::newRow("-2.675") << -2.675 << false << "-2.68";
    // -0.004 is not zero, so it prints, but it rounds to "0.00" without a minus sign.
    QTest::newRow("tiny negative") << -0.004 << false << "0.00";
    QTest::newRow("infinite") << qInf() << true << "null";
}

void TestQueries::floatLiteral()
{
    QFETCH(double, in);
    QFETCH(bool, zeroAsNumber);
    QFETCH(QString, out);
    QCOMPARE(SqlFloatLiteral(in, zeroAsNumber), out);
}

void TestQueries::floatLiteralIgnoresTheLocale()
{
    const QLocale previous;
    // Brazilian Portuguese uses a comma as its decimal separator; the literal must keep the point
    // whatever the default locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCOMPARE(SqlFloatLiteral(2.5), QStringLiteral("2.50"));
    QLocale::setDefault(previous);
}

// day 0 is 1899-12-30, the date a time-only value shows, and the time of day is the fraction of
// the value. Values at or below zero count as empty dates and give null in all three literals. The
// EncodeTime value on its own is positive, so it gives day 0's date.
void TestQueries::dateLiterals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("time");
    const double d = TDateTime::EncodeDate(2026, 3, 4).Value;
    const double t = TDateTime::EncodeTime(8, 5, 9).Value;
    QTest::newRow("day 0") << 0.0 << "null" << "null" << "null";
    QTest::newRow("before day 0") << -10.5 << "null" << "null" << "null";
    QTest::newRow("date") << d << "'2026-03-04'" << "'2026-03-04 00:00:00'" << "'00:00:00'";
    QTest::newRow("date and time") << d + t << "'2026-03-04'" << "'2026-03-04 08:05:09'" << "'08:05:09'";
    QTest::newRow("time only") << t << "'1899-12-30'" << "'1899-12-30 08:05:09'" << "'08:05:09'";
}

void TestQueries::dateLiterals()
{
    QFETCH(double, value);
    QFETCH(QString, date);
    QFETCH(QString, dateTime);
    QFETCH(QString, time);
    QCOMPARE(SqlDateLiteral(TDateTime(value)), date);
    QCOMPARE(SqlDateTimeLiteral(TDateTime(value)), dateTime);
    QCOMPARE(SqlTimeLiteral(TDateTime(value)), time);
    QCOMPARE(IsEmptyDate(TDateTime(value)), value <= 0);
}

// Each row lists the ids the contains and starts-with conditions must find among seven rows. Typed
// % and _ match only themselves, an apostrophe is quoted, "AXB" finds "axb", no text finds every
// row, and a NUL finds only the row that holds one.
void TestQueries::searchMatchesWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("contains"); // ids, in order
    QTest::addColumn<QString>("startsWith");
    QTest::newRow("percent") << "0%" << "1" << "";
    QTest::newRow("underscore") << "a_" << "3" << "3";
    QTest::newRow("apostrophe") << "d'" << "5" << "5";
    QTest::newRow("either case") << "AXB" << "4" << "4";
    QTest::newRow("nothing typed") << "" << "1,2,3,4,5,6,7" << "1,2,3,4,5,6,7";
    // The rows hold "chip" and "chip\0 9'1": only the second holds the typed text.
    QTest::newRow("nul") << QString::fromUtf16(u"chip\0 9", 7) << "7" << "7";
    // A lone NUL is inside row 7's value, but no row starts with it.
    QTest::newRow("nul alone") << QString(QChar(0)) << "7" << "";
}

void TestQueries::searchMatchesWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, contains);
    QFETCH(QString, startsWith);
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    // Row 7's value holds a NUL, so it is built with SqlTextLiteral like the searched text.
    fx.exec(QStringLiteral("INSERT INTO tst_itens (id, nome) VALUES (1, '50% off'), (2, '500 off'), (3, 'a_b'), (4, 'axb'),"
                           " (5, 'd''x'), (6, 'chip'), (7, %1)")
                .arg(SqlTextLiteral(QString::fromUtf16(u"chip\0 9'1", 9))));
    TZeosQuery q;
    // Runs the condition through GetArrIntegers and joins the ids with commas; ORDER BY keeps them
    // in the same order as the expected text.
    auto hits = [&](const QString &condition) {
        q.SQL = QStringLiteral("SELECT id FROM tst_itens WHERE ") + condition + QStringLiteral(" ORDER BY id");
        QStringList ids;
        for (const qint32 id : q.GetArrIntegers(QStringLiteral("id")))
            ids << QString::number(id);
        return ids.join(QLatin1Char(','));
    };
    QCOMPARE(hits(SqlContainsText(QStringLiteral("nome"), typed)), contains);
    QCOMPARE(hits(SqlStartsWithText(QStringLiteral("nome"), typed)), startsWith);
}

// Inserting and matching by equality both go through SqlTextLiteral; the value read back must be
// the same nine characters, NUL included.
void TestQueries::textWithNulIsStoredAsTyped()
{
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    const QString typed = QString::fromUtf16(u"chip\0 9'1", 9);
    TZeosQuery q;
    run(q, QStringLiteral("INSERT INTO tst_itens (id, nome) VALUES (1, %1)").arg(SqlTextLiteral(typed)));
    q.SQL = QStringLiteral("SELECT nome FROM tst_itens WHERE nome = %1").arg(SqlTextLiteral(typed));
    q.Open();
    QCOMPARE(q.RecordCount(), 1);
    QCOMPARE(q.FieldByName(QStringLiteral("nome")).AsString(), typed);
}

// A text cut by a box between the halves of an emoji: the statement runs and stores a valid text.
void TestQueries::halfCharacterNeverOpensTheLiteral()
{
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    const QString e = QStringLiteral("\U0001F600");
    TZeosQuery q;
    // The second column's literal follows the first in the same statement, so reading "x" back
    // from data shows that the first literal ended where it should.
    run(q, QStringLiteral("INSERT INTO tst_itens (id, nome, data) VALUES (1, %1, %2)")
               .arg(SqlTextLiteral(QString(99, u'N') + e.at(0)), SqlTextLiteral(QStringLiteral("x"))));
    q.SQL = QStringLiteral("SELECT nome, data FROM tst_itens WHERE id = 1");
    q.Open();
    QCOMPARE(q.FieldByName(QStringLiteral("nome")).AsString(), QString(99, u'N') + QChar::ReplacementCharacter);
    QCOMPARE(q.FieldByName(QStringLiteral("data")).AsString(), QStringLiteral("x"));
}

// SanitizeText strips accents and always drops apostrophes. With removeSpecials it also drops
// parentheses, commas, # and º. SanitizeWebText keeps the parentheses and commas but drops # and
// º. Letters such as ë, ï and î, digits, . - / and the backslash pass unchanged.
void TestQueries::sanitize_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<bool>("removeSpecials");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("web");
    QTest::newRow("specials on") << QStringLiteral("Ação (nº 1), lote #2") << true << QStringLiteral("Acao n 1 lote 2")
                                 << QStringLiteral("Acao (n 1), lote 2");
    QTest::newRow("specials off") << QStringLiteral("Ação (nº 1), lote #2") << false
                                  << QStringLiteral("Acao (nº 1), lote #2") << QStringLiteral("Acao (nº 1), lote #2");
    QTest::newRow("accented capital") << QStringLiteral("ÚLTIMO") << true << QStringLiteral("ULTIMO")
                                      << QStringLiteral("ULTIMO");
    QTest::newRow("apostrophe always") << QStringLiteral("d'Ávila") << false << QStringLiteral("dAvila")
                                       << QStringLiteral("dAvila");
    QTest::newRow("kept") << QStringLiteral("ëïî 1.5-2/3\\x") << true << QStringLiteral("ëïî 1.5-2/3\\x")
                          << QStringLiteral("ëïî 1.5-2/3\\x");
    QTest::newRow("empty") << QString() << true << QString() << QString();
}

void TestQueries::sanitize()
{
    QFETCH(QString, in);
    QFETCH(bool, removeSpecials);
    QFETCH(QString, out);
    QFETCH(QString, web);
    QCOMPARE(SanitizeText(in, removeSpecials), out);
    QCOMPARE(SanitizeWebText(in, removeSpecials), web);
}

// IsEccValido accepts only the spellings in its list: "2.5" and "5" pass, while a comma, a
// trailing or leading zero, or "5.25" fail. The checks after it do not depend on the row: ArrEcc
// has 21 entries, IndexOfText is case-sensitive, and IsDgVazia holds for "VS" but not for "SD".
void TestQueries::codeLists_data()
{
    QTest::addColumn<QString>("ecc");
    QTest::addColumn<bool>("valid");
    QTest::newRow("2.5") << "2.5" << true;
    QTest::newRow("5") << "5" << true;
    QTest::newRow("comma") << "2,5" << false;
    QTest::newRow("trailing zero") << "2.50" << false;
    QTest::newRow("leading zero") << "02.5" << false;
    QTest::newRow("5.25") << "5.25" << false;
}

void TestQueries::codeLists()
{
    QFETCH(QString, ecc);
    QFETCH(bool, valid);
    QCOMPARE(IsEccValido(ecc), valid);
    QCOMPARE(ArrEcc().size(), 21);
    QCOMPARE(IndexOfText(ArrDgPrenha(), QStringLiteral("PN")), 2);
    QCOMPARE(IndexOfText(ArrDgPrenha(), QStringLiteral("pn")), -1);
    QVERIFY(IsDgVazia(QStringLiteral("VS")));
    QVERIFY(!IsDgVazia(QStringLiteral("SD")));
}

// Three rows with ids 10, 20 and 30 are inserted through the literal builders. Open reads a row,
// and FieldByName ignores case, as "NOME" shows. GetArrIntegers opens, collects and closes the
// query, giving an empty list when no row matches. Count gives the row count. On an empty result a
// field still reads as 0.
void TestQueries::queryOperations()
{
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    TZeosQuery q;
    for (int i = 1; i <= 3; ++i) {
        q.SQL = QStringLiteral("INSERT INTO tst_itens (id, nome, peso, data) VALUES (%1, %2, %3, %4);")
                    .arg(SqlIntLiteral(i * 10), SqlTextLiteral(QStringLiteral("Item %1").arg(i)),
                         SqlFloatLiteral(i * 1.5), SqlDateLiteral(TDateTime::EncodeDate(2026, 1, i)));
        q.ExecSQL();
    }
    q.SQL = QStringLiteral("SELECT * FROM tst_itens WHERE id = 20 LIMIT 1;");
    q.Open();
    QCOMPARE(q.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Item 2"));
    // The row with id 20 was inserted with i = 2, so peso is 2 × 1.5 = 3.0.
    QCOMPARE(q.FieldByName(QStringLiteral("peso")).AsFloat(), 3.0);
    QCOMPARE(q.FieldByName(QStringLiteral("data")).AsDateTime().ToDate(), QDate(2026, 1, 2));

    q.SQL = QStringLiteral("SELECT id FROM tst_itens ORDER BY id DESC");
    QCOMPARE(q.GetArrIntegers(QStringLiteral("id")), ArrIntegers({30, 20, 10}));
    QVERIFY(!q.Active());
    q.SQL = QStringLiteral("SELECT id FROM tst_itens WHERE id < 0");
    QVERIFY(q.GetArrIntegers(QStringLiteral("id")).isEmpty());
    QVERIFY(!q.Active());
    q.SQL = QStringLiteral("SELECT * FROM tst_itens");
    QCOMPARE(q.Count(), 3);

    q.SQL = QStringLiteral("SELECT nome, peso FROM tst_itens WHERE id = -1");
    q.Open();
    QVERIFY(q.IsEmpty());
    QCOMPARE(q.FieldByName(QStringLiteral("peso")).AsInteger(), 0); // no row reads as empty
}

// A missing table, an unknown field name in GetArrIntegers and a duplicate key each throw; the
// first carries SQLite's own text. The same query object still works afterwards.
void TestQueries::queryErrorsCarryTheDriverMessage()
{
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    TZeosQuery q;
    q.SQL = QStringLiteral("SELECT * FROM tb_que_nao_existe");
    try {
        q.Open();
        QFAIL("no exception");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("no such table: tb_que_nao_existe")), qPrintable(e.Message()));
    }
    q.SQL = QStringLiteral("SELECT id FROM tst_itens");
    QVERIFY_THROWS_EXCEPTION(Exception, q.GetArrIntegers(QStringLiteral("nao_tem")));
    q.SQL = QStringLiteral("INSERT INTO tst_itens (id) VALUES (1)");
    q.ExecSQL();
    QVERIFY_THROWS_EXCEPTION(Exception, q.ExecSQL()); // duplicate key
    q.SQL = QStringLiteral("SELECT * FROM tst_itens");
    QCOMPARE(q.Count(), 1); // still usable after a failure
}

void TestQueries::execWithoutCommitWaitsForCommit()
{
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    TZeosQuery q;
    for (int i = 1; i <= 3; ++i) {
        q.SQL = QStringLiteral("INSERT INTO tst_itens (id) VALUES (%1)").arg(i);
        q.ExecSQLNoCommit();
    }
    // Holding work back until Commit relies on the driver's transactions, so the test first checks
    // that the driver has them.
    QVERIFY(fx.db().driver()->hasFeature(QSqlDriver::Transactions));
    dmMain->RollbackTransaction(); // no unit open: does nothing
    q.Commit();
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 3);

    q.SQL = QStringLiteral("INSERT INTO tst_itens (id) VALUES (4)");
    q.ExecSQLNoCommit();
    // Reopening the connection drops what was never committed.
    dmMain->Disconnect();
    dmMain->Connect();
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 3);
}

// Inside a TTransaction, ExecSQL does not commit by itself. The duplicate insert throws before
// tx.Commit, and leaving the scope by that exception rolls back the first insert too, so no rows
// remain. An inner unit destroyed without Commit undoes only its own insert, so only id 2 survives
// the outer commit, and the depth is back to 0.
void TestQueries::transactionRollsBackUnlessCommitted()
{
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    TZeosQuery q;
    try {
        TTransaction tx;
        q.SQL = QStringLiteral("INSERT INTO tst_itens (id) VALUES (1)");
        q.ExecSQL(); // inside a unit the unit decides
        q.SQL = QStringLiteral("INSERT INTO tst_itens (id) VALUES (1)");
        q.ExecSQL();
        tx.Commit();
        QFAIL("no exception");
    } catch (const Exception &) {
    }
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 0);
    {
        TTransaction tx;
        q.SQL = QStringLiteral("INSERT INTO tst_itens (id) VALUES (2)");
        q.ExecSQL();
        {
            TTransaction inner; // rolled back alone
            q.SQL = QStringLiteral("INSERT INTO tst_itens (id) VALUES (3)");
            q.ExecSQL();
        }
        tx.Commit();
    }
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 1);
    QCOMPARE(dmMain->TransactionDepth(), 0);
}

// Several statements in one SQL string run as one unit. The semicolon inside 'a;b' does not split
// the first one. When a later statement fails, the earlier DELETE is undone, so both rows remain.
void TestQueries::severalStatementsInOneCallStandOrFallTogether()
{
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    TZeosQuery q;
    q.SQL = QStringLiteral("INSERT INTO tst_itens (id, nome) VALUES (1, 'a;b'); INSERT INTO tst_itens (id) VALUES (2);");
    q.ExecSQL();
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 2);
    q.SQL = QStringLiteral("DELETE FROM tst_itens; INSERT INTO nao_existe VALUES (1);");
    QVERIFY_THROWS_EXCEPTION(Exception, q.ExecSQL());
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 2);
}

void TestQueries::failedCommitRollsBackAndTheNextSaveWorks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("unit") << "unit";
    QTest::newRow("nested units") << "nested";
    QTest::newRow("several statements") << "several";
    QTest::newRow("pending work") << "pending";
}

// Each kind reaches a commit in a different way while the other connection holds a shared lock, so
// the commit fails with "database is locked". Afterwards the depth must be 0 and the rows gone.
// Once the lock is released, a plain save and a unit both commit; the reconnect then finds ids 10
// and 11.
void TestQueries::failedCommitRollsBackAndTheNextSaveWorks()
{
    QFETCH(QString, kind);
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    // With a zero busy timeout, a lock conflict fails at once instead of waiting for the reader to
    // let go.
    fx.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    TZeosQuery q;
    const QString insert = QStringLiteral("INSERT INTO tst_itens (id) VALUES (%1)");
    {
        OtherConnection reader(fx.path());
        reader.holdReadLock();
        const QString message = failureOf([&] {
            if (kind == QLatin1String("unit") || kind == QLatin1String("nested")) {
                TTransaction tx;
                run(q, insert.arg(1));
                if (kind == QLatin1String("nested")) {
                    TTransaction inner;
                    run(q, insert.arg(2));
                    inner.Commit();
                }
                tx.Commit();
            } else if (kind == QLatin1String("several")) {
                run(q, insert.arg(1) + QLatin1Char(';') + insert.arg(2));
            } else {
                run(q, insert.arg(1), false);
                run(q, insert.arg(2), false);
                q.Commit();
            }
        });
        QVERIFY2(message.contains(QStringLiteral("database is locked")), qPrintable(message));
        QCOMPARE(dmMain->TransactionDepth(), 0);
        // Nothing of the failed save shows, not even on its own connection.
        QCOMPARE(fx.count(QStringLiteral("tst_itens")), 0);
        reader.releaseReadLock();
    }
    // The connection is in autocommit again: the next saves are committed for good.
    run(q, insert.arg(10));
    {
        TTransaction tx;
        run(q, insert.arg(11));
        tx.Commit();
    }
    // Commit with nothing pending must not throw.
    q.Commit(); // nothing left pending
    dmMain->Disconnect();
    dmMain->Connect();
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 2);
}

// Work left pending by ExecSQLNoCommit, one statement or several per call, stays invisible to the
// other connection until Commit. A failing pending call undoes only its own statements, not
// earlier pending ones.
void TestQueries::pendingWorkWaitsForCommitWhateverTheStatements()
{
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    OtherConnection other(fx.path());
    TZeosQuery q;
    run(q, QStringLiteral("INSERT INTO tst_itens (id) VALUES (1)"), false);
    run(q, QStringLiteral("INSERT INTO tst_itens (id) VALUES (2); INSERT INTO tst_itens (id) VALUES (3);"), false);
    QCOMPARE(other.count(QStringLiteral("tst_itens")), 0);

    // A failing call undoes what it did, and only that.
    QVERIFY_THROWS_EXCEPTION(Exception, run(q, QStringLiteral("INSERT INTO tst_itens (id) VALUES (4); "
                                                              "INSERT INTO nao_existe VALUES (1);"), false));
    // OR FAIL keeps the rows a statement wrote before its failure; the call's savepoint does not.
    QVERIFY_THROWS_EXCEPTION(Exception,
                             run(q, QStringLiteral("INSERT OR FAIL INTO tst_itens (id) VALUES (5), (1)"), false));
    // Ids 4 and 5 are gone, while 1, 2 and 3 from the earlier pending calls remain, seen on this
    // connection only.
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 3);
    QCOMPARE(other.count(QStringLiteral("tst_itens")), 0);

    q.Commit();
    QCOMPARE(other.count(QStringLiteral("tst_itens")), 3);
    // The condition shows the three committed rows are exactly ids 1, 2 and 3, so neither 4 nor 5
    // was kept.
    QCOMPARE(fx.count(QStringLiteral("tst_itens"), QStringLiteral("id IN (1, 2, 3)")), 3);
}

void TestQueries::transactionEndedByTheEngineFailsTheWholeUnit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("inner unit") << "inner";
    QTest::newRow("statement of the unit") << "statement";
    QTest::newRow("several statements in the unit") << "several";
    QTest::newRow("pending work") << "pending";
}

// The trigger's RAISE(ROLLBACK) ends SQLite's whole transaction when id 99 is inserted. The first
// failure carries the trigger's message; in pending mode TransactionLostMessage is appended. After
// that, every save, every new unit and every Commit of the lost unit fails with exactly
// TransactionLostMessage, instead of writing in autocommit. Once the lost unit ends (the outer
// scope closes, or Commit fails in pending mode), saves work again.
void TestQueries::transactionEndedByTheEngineFailsTheWholeUnit()
{
    QFETCH(QString, kind);
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    // A TEMP trigger belongs only to the connection that creates it and needs no change to the
    // schema in the file.
    QVERIFY(QSqlQuery(fx.db()).exec(QStringLiteral("CREATE TEMP TRIGGER tst_desfaz BEFORE INSERT ON tst_itens "
                                                   "WHEN NEW.id = 99 BEGIN SELECT RAISE(ROLLBACK, 'desfeito pelo gatilho'); END")));
    TZeosQuery q;
    const QString insert = QStringLiteral("INSERT INTO tst_itens (id) VALUES (%1)");
    const QString lost = TdmMain::TransactionLostMessage();
    if (kind == QLatin1String("pending")) {
        run(q, insert.arg(1), false);
        const QString message = failureOf([&] { run(q, insert.arg(99), false); });
        QVERIFY2(message.startsWith(recusaDoGatilho(QStringLiteral("desfeito pelo gatilho"))) && message.endsWith(lost),
                 qPrintable(message));
        // The caller goes on: nothing more is written in autocommit.
        QCOMPARE(failureOf([&] { run(q, insert.arg(2), false); }), lost);
        QCOMPARE(failureOf([&] { q.Commit(); }), lost);
    } else {
        TTransaction outer;
        run(q, insert.arg(1));
        const QString message = failureOf([&] {
            if (kind == QLatin1String("inner")) {
                TTransaction inner;
                run(q, insert.arg(99));
                inner.Commit();
            } else if (kind == QLatin1String("statement")) {
                run(q, insert.arg(99));
            } else {
                run(q, insert.arg(3) + QLatin1Char(';') + insert.arg(99));
            }
        });
        QVERIFY2(message.startsWith(recusaDoGatilho(QStringLiteral("desfeito pelo gatilho"))), qPrintable(message));
        QCOMPARE(failureOf([&] { run(q, insert.arg(2)); }), lost);
        // Even opening a new unit is refused while the lost one is still open.
        QCOMPARE(failureOf([&] { TTransaction another; }), lost);
        QCOMPARE(failureOf([&] { outer.Commit(); }), lost);
    }
    // The insert of id 1 made before the trigger fired is gone as well, because the engine rolled
    // back the whole transaction.
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 0);

    // Once the failed unit has ended, the next save works.
    run(q, insert.arg(10));
    {
        TTransaction tx;
        run(q, insert.arg(11));
        tx.Commit();
    }
    QCOMPARE(dmMain->TransactionDepth(), 0);
    dmMain->Disconnect();
    dmMain->Connect();
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 2);
}

// Run executes and commits, so the reconnect still finds one row. A failing statement throws.
void TestQueries::sqlRunnableRunsAndCommits()
{
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    fx.exec(QStringLiteral("INSERT INTO tst_itens (id) VALUES (5), (6)"));
    {
        TSqlRunnable r;
        r.Run(QStringLiteral("DELETE FROM tst_itens WHERE id = %1;").arg(5));
    }
    dmMain->Disconnect();
    dmMain->Connect();
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 1);
    TSqlRunnable r;
    QVERIFY_THROWS_EXCEPTION(Exception, r.Run(QStringLiteral("DELETE FROM nada")));
}

void TestQueries::splitStatementsKeepsQuotedSemicolons()
{
    const QStringList parts = TZeosQuery::SplitStatements(
        QStringLiteral("UPDATE t SET a = 'x;y'; -- c;omment\nDELETE FROM \"q;\" /* ; */ ; ;"));
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0], QStringLiteral("UPDATE t SET a = 'x;y'"));
}

QTEST_MAIN(TestQueries)
#include "tst_queries.moc"
