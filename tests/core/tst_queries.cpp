#include "core/DataModuleMain.h"
#include "core/Gerais.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "platform/Exceptions.h"
#include "support/FreshDatabase.h"

#include <QLocale>
#include <QSqlDriver>
#include <QTest>

// Statements in these tests work on a scratch table of their own.
static const char *kScratch = "CREATE TABLE IF NOT EXISTS tst_itens (id INTEGER PRIMARY KEY, nome TEXT, peso REAL, "
                              "data TEXT)";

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
    void likePatternMatchesTypedWildcardsLiterally();
    void sanitize_data();
    void sanitize();
    void codeLists_data();
    void codeLists();

    void queryOperations();
    void queryErrorsCarryTheDriverMessage();
    void execWithoutCommitWaitsForCommit();
    void transactionRollsBackUnlessCommitted();
    void severalStatementsInOneCallStandOrFallTogether();
    void sqlRunnableRunsAndCommits();
    void splitStatementsKeepsQuotedSemicolons();
};

void TestQueries::textLiteral_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("apostrophe") << "O'Brien" << "'O''Brien'";
    QTest::newRow("empty") << "" << "null";
    QTest::newRow("blank") << " " << "' '";
    QTest::newRow("injection") << "x'); DROP TABLE tb_lotes_iatf; --" << "'x''); DROP TABLE tb_lotes_iatf; --'";
    QTest::newRow("accents") << "Ação" << "'Ação'";
}

void TestQueries::textLiteral()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(SqlTextLiteral(in), out);
}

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
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCOMPARE(SqlFloatLiteral(2.5), QStringLiteral("2.50"));
    QLocale::setDefault(previous);
}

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

void TestQueries::likePatternMatchesTypedWildcardsLiterally()
{
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kScratch));
    fx.exec(QStringLiteral("INSERT INTO tst_itens (nome) VALUES ('50% off'), ('500 off'), ('a_b'), ('axb'), ('d''x')"));
    TZeosQuery q;
    auto hits = [&](const QString &typed) {
        q.SQL = QStringLiteral("SELECT id FROM tst_itens WHERE nome LIKE %1%2").arg(SqlLikeContains(typed), SqlLikeEscape());
        return q.Count();
    };
    QCOMPARE(hits(QStringLiteral("0%")), 1);
    QCOMPARE(hits(QStringLiteral("a_")), 1);
    QCOMPARE(hits(QStringLiteral("d'")), 1);
    QCOMPARE(hits(QString()), 5);
}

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
