/*
 * Exercises SqlDataSet, a query-backed list of rows with a cursor, against a database that init
 * builds fresh and cleanup drops around every test slot, so each slot starts from the same rows of
 * t and grupos. The slots cover named parameters, errors, reading fields and Locate, display
 * hooks, Refresh keeping the row number, sorting and filtering done on the list, master-detail
 * binding, and shared opening counted per user. Data-driven slots pair a _data function with
 * QFETCH, and the ids helper reads one column row by row through FieldAt.
 */
#include "platform/Exceptions.h"
#include "platform/SqlDataSet.h"
#include "support/FreshDatabase.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

class tst_SqlDataSet : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> db;

    // Five rows in two groups; row 3 has NULLs.
    void createTables()
    {
        // Row 3 holds NULLs where row 4 holds an empty date, so both the NULL and the empty-text
        // paths are reached; ids 3 and 4 tie on seq 20; 'alfa' and 'Beta' differ in case; grupos
        // row 4 has no rows in t, which gives the master-detail test an empty detail.
        db->exec(QStringLiteral(
            "CREATE TABLE t(id INTEGER PRIMARY KEY, nome TEXT, seq INTEGER, grupo INTEGER, data TEXT, valor REAL);"
            "INSERT INTO t VALUES(1, 'Beta', 30, 1, '2024-03-05', 1.5);"
            "INSERT INTO t VALUES(2, 'alfa', 10, 1, '2024-03-06 08:05:09', 2.25);"
            "INSERT INTO t VALUES(3, NULL, 20, 2, NULL, NULL);"
            "INSERT INTO t VALUES(4, 'Gama', 20, 2, '', 4);"
            "INSERT INTO t VALUES(5, 'delta', 50, 3, '2023-12-31', -1);"
            "CREATE TABLE grupos(id INTEGER PRIMARY KEY, nome TEXT);"
            "INSERT INTO grupos VALUES(1, 'G1'), (2, 'G2'), (3, 'G3'), (4, 'G4');"));
    }

    // Indexes rows 0 to RecordCount()-1, so with a filter on it sees only the rows that pass, and
    // an empty result gives an empty list.
    static QList<int> ids(SqlDataSet &ds, const QString &field = QStringLiteral("id"))
    {
        QList<int> out;
        for (int r = 0; r < ds.RecordCount(); ++r)
            out << ds.FieldAt(r, field).AsInteger();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // A new database per slot keeps the inserts and deletes of one test from reaching the
        // next.
        db = std::make_unique<FreshDatabase>();
        createTables();
    }
    void cleanup() { db.reset(); }

    void namedParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("paramNames");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("integer") << "SELECT * FROM t WHERE grupo = :ip_grupo ORDER BY id;" << "ip_grupo"
                                 << QVariant(1) << QStringList{"ip_grupo"} << QList<int>{1, 2};
        // Parameter lookup ignores case, while ParamNames keeps the spelling found in the SQL.
        QTest::newRow("name in other case") << "SELECT * FROM t WHERE grupo = :ip_grupo ORDER BY id" << "IP_GRUPO"
                                            << QVariant(2) << QStringList{"ip_grupo"} << QList<int>{3, 4};
        // A name used twice is listed once; grupo = 3 gives id 5 and id = 3 gives id 3.
        QTest::newRow("used twice") << "SELECT * FROM t WHERE grupo = :g OR id = :g ORDER BY id" << "g"
                                    << QVariant(3) << QStringList{"g"} << QList<int>{3, 5};
        // Colons inside a line comment, a quoted string or a block comment are not parameters, so
        // only g is listed.
        QTest::newRow("colon inside quotes and comments")
            << "SELECT * FROM t -- :nao\nWHERE nome <> ':x' /* :y */ AND grupo = :g ORDER BY id" << "g" << QVariant(1)
            << QStringList{"g"} << QList<int>{1, 2};
        // The value is bound rather than spliced into the SQL, so the quote inside it matches no
        // name and no row comes back.
        QTest::newRow("quote in value stays a value")
            << "SELECT * FROM t WHERE nome = :nome" << "nome" << QVariant(QStringLiteral("x' OR '1'='1"))
            << QStringList{"nome"} << QList<int>{};
        // An unset value compares as SQL NULL, and grupo = NULL is never true, so no row matches.
        QTest::newRow("null value") << "SELECT * FROM t WHERE grupo = :g" << "g" << QVariant() << QStringList{"g"}
                                    << QList<int>{};
    }
    void namedParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, param);
        QFETCH(QVariant, value);
        QFETCH(QStringList, paramNames);
        QFETCH(QList<int>, expected);
        SqlDataSet ds(sql);
        QCOMPARE(ds.ParamNames(), paramNames);
        ds.SetParam(param, value);
        ds.Open();
        QCOMPARE(ids(ds), expected);
        // After Open the cursor is on row 1, counted from 1, or 0 when there are no rows.
        QCOMPARE(ds.RecNo(), expected.isEmpty() ? 0 : 1);
        QCOMPARE(ds.IsEmpty(), expected.isEmpty());
    }

    void errorsRaise()
    {
        SqlDataSet ds(QStringLiteral("SELECT * FROM t WHERE grupo = :g"));
        // Setting a name the SQL does not use raises instead of being ignored.
        QVERIFY_THROWS_EXCEPTION(Exception, ds.SetParam(QStringLiteral("h"), 1));
        ds.SetSQL(QStringLiteral("SELECT * FROM tabela_que_nao_existe"));
        try {
            ds.Open();
            QFAIL("no exception");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(QLatin1String("tabela_que_nao_existe")), qPrintable(e.Message()));
        }
        // A failed Open leaves the set closed.
        QVERIFY(!ds.Active());
        ds.SetSQL(QStringLiteral("SELECT * FROM t"));
        ds.Open();
        QVERIFY_THROWS_EXCEPTION(Exception, ds.FieldByName(QStringLiteral("nao_existe")));
        QVERIFY_THROWS_EXCEPTION(Exception, ds.SetSortedFields(QStringLiteral("nao_existe")));
        // The refused sort raised before the open list was touched, so all 5 rows are still there.
        QCOMPARE(ds.RecordCount(), 5); // a refused sort leaves the list as it was
    }

    void fieldsAndCursor()
    {
        SqlDataSet ds(QStringLiteral("SELECT * FROM t ORDER BY id"));
        QVERIFY(ds.FieldByName(QStringLiteral("id")).IsNull()); // closed: reads as NULL
        ds.Open();
        QList<int> walked;
        for (ds.First(); !ds.Eof(); ds.Next())
            walked << ds.FieldByName(QStringLiteral("ID")).AsInteger();
        QCOMPARE(walked, (QList<int>{1, 2, 3, 4, 5}));
        // Next on the last row sets Eof but leaves RecNo at 5, not past it.
        QCOMPARE(ds.RecNo(), 5);

        QVERIFY(ds.Locate(QStringLiteral("id"), 3));
        // NULL reads as an empty string, 0.0 and an empty date.
        QCOMPARE(ds.FieldByName(QStringLiteral("nome")).AsString(), QString());
        QCOMPARE(ds.FieldByName(QStringLiteral("valor")).AsFloat(), 0.0);
        QVERIFY(ds.FieldByName(QStringLiteral("data")).AsDateTime().IsEmpty());

        QVERIFY(ds.Locate(QStringLiteral("nome"), QStringLiteral("ALFA"), SqlDataSet::loCaseInsensitive));
        QCOMPARE(ds.RecNo(), 2);
        QCOMPARE(ds.FieldByName(QStringLiteral("data")).AsDateTime().Format(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 QStringLiteral("2024-03-06 08:05:09"));
        // Display text puts dates as day/month/year and uses a decimal comma, as in 2,25.
        QCOMPARE(ds.DisplayText(QStringLiteral("data")), QStringLiteral("06/03/2024 08:05:09"));
        QCOMPARE(ds.DisplayText(QStringLiteral("valor")), QStringLiteral("2,25"));
        // Without loCaseInsensitive the match is exact, so 'alfa' does not match "ALFA".
        QVERIFY(!ds.Locate(QStringLiteral("nome"), QStringLiteral("ALFA")));
        QCOMPARE(ds.RecNo(), 2); // a failed search leaves the cursor
        // loPartialKey matches a prefix: only 'delta', id 5, starts with "de".
        QVERIFY(ds.Locate(QStringLiteral("nome"), QStringLiteral("de"), SqlDataSet::loPartialKey));
        QCOMPARE(ds.RecNo(), 5);
        // Several fields are joined with ';' and take a list of values; ids 3 and 4 both match (2,
        // 20), and the first in order, id 3, wins.
        QVERIFY(ds.Locate(QStringLiteral("grupo;seq"), QVariantList{2, 20}));
        QCOMPARE(ds.RecNo(), 3);

        const TFields row = ds.Fields();
        ds.First();
        QCOMPARE(row.FieldByName(QStringLiteral("id")).AsInteger(), 3); // a copy, not the live row
        QVERIFY_THROWS_EXCEPTION(Exception, row.FieldByName(QStringLiteral("nao_existe")));
        // Fewer values than names: the second field has no value and reads as NULL.
        const TFields byHand({QStringLiteral("id_lote"), QStringLiteral("nome_lote")}, {QVariant(-4)});
        QCOMPARE(byHand.FieldByName(QStringLiteral("ID_LOTE")).AsInteger(), -4);
        QVERIFY(byHand.FieldByName(QStringLiteral("nome_lote")).IsNull());

        ds.SetSQL(QStringLiteral("SELECT * FROM t WHERE id < 0"));
        ds.Open();
        ds.First();
        QVERIFY(ds.Eof());
        QCOMPARE(ds.RecNo(), 0);
        QVERIFY(ds.FieldByName(QStringLiteral("id")).IsNull());
    }

    void displayHooks()
    {
        // qtd is seq - 20, so 10, -10, 0, 0, 30 for ids 1 to 5; CountOrDash shows a dash for -10
        // and 0 alike, and TextOrDash shows one for both the NULL and the empty date.
        SqlDataSet ds(QStringLiteral("SELECT id, seq - 20 AS qtd, data FROM t ORDER BY id"));
        ds.SetOnGetText(QStringLiteral("qtd"), &SqlDataSet::CountOrDash);
        ds.SetOnGetText(QStringLiteral("data"), &SqlDataSet::TextOrDash);
        ds.Open();
        QStringList qtd, data;
        for (int r = 0; r < ds.RecordCount(); ++r) {
            qtd << ds.DisplayTextAt(r, QStringLiteral("qtd"));
            // The item model's data for column 2 goes through the same hook, and a date with no
            // time shows the date only.
            data << ds.data(ds.index(r, 2)).toString();
        }
        QCOMPARE(qtd, (QStringList{"10", "-", "-", "-", "30"}));
        QCOMPARE(data, (QStringList{"05/03/2024", "06/03/2024 08:05:09", "-", "-", "31/12/2023"}));
    }

    void refreshKeepsRowNumber_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("expectedRecNo");
        QTest::addColumn<int>("expectedId");

        QTest::newRow("nothing changed") << 3 << QString() << 3 << 3;
        // Refresh keeps the row number, not the row: with id 0 inserted first, row 3 is now id 2.
        QTest::newRow("row inserted before") << 3 << "INSERT INTO t(id, nome) VALUES(0, 'zero')" << 3 << 2;
        QTest::newRow("current row deleted") << 3 << "DELETE FROM t WHERE id = 3" << 3 << 4;
        // Only 2 rows are left, so RecNo 5 is clamped to 2.
        QTest::newRow("rows after it gone: clamped") << 5 << "DELETE FROM t WHERE id >= 3" << 2 << 2;
        // With no rows RecNo is 0 and the id reads as NULL, which AsInteger gives as 0.
        QTest::newRow("all gone") << 2 << "DELETE FROM t" << 0 << 0;
    }
    void refreshKeepsRowNumber()
    {
        QFETCH(int, recNo);
        QFETCH(QString, change);
        QFETCH(int, expectedRecNo);
        QFETCH(int, expectedId);
        SqlDataSet ds(QStringLiteral("SELECT * FROM t ORDER BY id"));
        ds.Open();
        ds.SetRecNo(recNo);
        if (!change.isEmpty())
            db->exec(change);
        ds.Refresh();
        QCOMPARE(ds.RecNo(), expectedRecNo);
        QCOMPARE(ds.FieldByName(QStringLiteral("id")).AsInteger(), expectedId);
    }

    void sortSurvivesRefreshAndReopen()
    {
        SqlDataSet ds(QStringLiteral("SELECT * FROM t"));
        // A sort set before Open applies when rows arrive: seq 50, 30, then ids 3 and 4 on 20 by
        // id, then 10.
        ds.SetSortedFields(QStringLiteral("seq DESC, id"));
        ds.Open();
        QCOMPARE(ids(ds), (QList<int>{5, 1, 3, 4, 2}));
        ds.SetRecNo(3); // id 3
        // Changing the sort on an open set reorders it at once, and the cursor follows its row,
        // not its number.
        ds.SetSortedFields(QStringLiteral("nome"));
        QCOMPARE(ids(ds), (QList<int>{3, 2, 1, 5, 4})); // NULL first, text without regard to case
        QCOMPARE(ds.FieldByName(QStringLiteral("id")).AsInteger(), 3); // the cursor stays on its row
        db->exec(QStringLiteral("INSERT INTO t(id, nome) VALUES(6, 'Alfa')"));
        ds.Refresh();
        // Sort ties on text that differs only in case put uppercase first, so 'Alfa' (6) comes
        // before 'alfa' (2); Refresh sorts the new row in.
        QCOMPARE(ids(ds), (QList<int>{3, 6, 2, 1, 5, 4}));
        ds.Close();
        ds.Open();
        QCOMPARE(ids(ds), (QList<int>{3, 6, 2, 1, 5, 4}));
        // An empty sort gives the rows back in the order the query returned them.
        ds.SetSortedFields(QString());
        QCOMPARE(ids(ds), (QList<int>{1, 2, 3, 4, 5, 6}));
    }

    // Rows that arrive in order, in reverse, or with ties: ties keep the order they came in.
    void sortArrivalOrders_data()
    {
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("already in order") << "id" << "k" << QList<int>{1, 2, 3, 4, 5, 6};
        // Rows arrive as 6..1; k groups them, and within k = 2 id 3 stays before id 2 because it
        // came first.
        QTest::newRow("reversed, ties keep arrival") << "id DESC" << "k" << QList<int>{1, 3, 2, 5, 4, 6};
        QTest::newRow("descending, ties keep arrival") << "id" << "k DESC" << QList<int>{6, 4, 5, 2, 3, 1};
        QTest::newRow("second field breaks ties") << "id" << "k DESC, id DESC" << QList<int>{6, 5, 4, 3, 2, 1};
        // ';' separates sort fields as well as ','.
        QTest::newRow("already in order on two fields") << "k DESC, id" << "k DESC; id" << QList<int>{6, 4, 5, 2, 3, 1};
        // Equal text ignoring case is ordered uppercase first, so B (2) comes before b (3) and C
        // (5) before c (4), whatever their arrival order.
        QTest::newRow("text, reversed, case decides last") << "id DESC" << "nome" << QList<int>{1, 2, 3, 5, 4, 6};
        // Accented names come after the plain ones ('Beto' before 'Ágata'), and uppercase still
        // comes first among equals: 'Ágata' before 'ágata'.
        QTest::newRow("accented text") << "id" << "acento" << QList<int>{6, 3, 2, 1, 5, 4};
    }

    void sortArrivalOrders()
    {
        QFETCH(QString, arrival);
        QFETCH(QString, fields);
        QFETCH(QList<int>, expected);
        db->exec(QStringLiteral("CREATE TABLE s(id INTEGER PRIMARY KEY, k INTEGER, nome TEXT, acento TEXT);"
                                "INSERT INTO s VALUES(1, 1, 'a', 'ágata'), (2, 2, 'B', 'Ágata'), (3, 2, 'b', 'Beto'),"
                                " (4, 3, 'c', 'água'), (5, 3, 'C', 'ÁGUA'), (6, 4, 'd', 'abc');"));
        SqlDataSet ds(QStringLiteral("SELECT * FROM s ORDER BY ") + arrival);
        ds.SetSortedFields(fields);
        ds.Open();
        QCOMPARE(ids(ds), expected);
        ds.Refresh();
        QCOMPARE(ids(ds), expected);
    }

    void filterOnAndOff()
    {
        SqlDataSet ds(QStringLiteral("SELECT * FROM t ORDER BY id"));
        ds.SetOnFilterRecord([](const TFields &row) { return row.FieldByName(QStringLiteral("grupo")).AsInteger() == 2; });
        ds.Open();
        // Setting the hook changes nothing until SetFiltered(true).
        QCOMPARE(ds.RecordCount(), 5); // a hook alone filters nothing
        ds.SetRecNo(4);
        // The cursor was on id 4, which passes the filter, so it stays on id 4.
        ds.SetFiltered(true);
        QCOMPARE(ids(ds), (QList<int>{3, 4}));
        QCOMPARE(ds.FieldByName(QStringLiteral("id")).AsInteger(), 4);
        ds.Refresh();
        QCOMPARE(ids(ds), (QList<int>{3, 4}));
        // Turning the filter off brings back all rows and leaves the cursor on id 4.
        ds.SetFiltered(false);
        QCOMPARE(ds.RecordCount(), 5);
        QCOMPARE(ds.FieldByName(QStringLiteral("id")).AsInteger(), 4);
    }

    void masterDetailFollowsCurrentRow()
    {
        SqlDataSet master(QStringLiteral("SELECT * FROM grupos ORDER BY id"));
        SqlDataSet detail(QStringLiteral("SELECT * FROM t WHERE grupo = :id ORDER BY id"));
        // Binds the detail's :id parameter to the master's id field; the detail re-reads whenever
        // the master's current row changes.
        detail.SetMaster(&master, QStringLiteral("id"), QStringLiteral("id"));
        master.Open();
        detail.Open();
        QCOMPARE(ids(detail), (QList<int>{1, 2}));
        master.Next();
        QCOMPARE(ids(detail), (QList<int>{3, 4}));
        QVERIFY(master.Locate(QStringLiteral("nome"), QStringLiteral("G3")));
        QCOMPARE(ids(detail), (QList<int>{5}));
        // G4 has no rows in t: the detail stays open but empty.
        master.Last();
        QVERIFY(detail.IsEmpty());
        QVERIFY(detail.Active());

        // Walking the master with the controls off leaves the detail alone until they come back.
        master.First();
        QSignalSpy scrolls(&master, &SqlDataSet::AfterScroll);
        // With controls disabled, moving the master emits no AfterScroll, so the detail keeps the
        // rows for group 1.
        master.DisableControls();
        for (master.First(); !master.Eof(); master.Next()) {
        }
        master.SetRecNo(2);
        QCOMPARE(ids(detail), (QList<int>{1, 2}));
        QCOMPARE(scrolls.count(), 0);
        // Re-enabling emits a single AfterScroll for the current row (2), and the detail catches
        // up to group 2.
        master.EnableControls();
        QCOMPARE(scrolls.count(), 1);
        QCOMPARE(ids(detail), (QList<int>{3, 4}));

        // Closing the master empties the detail but leaves it open, and reopening the master fills
        // it again.
        master.Close();
        QVERIFY(detail.Active());
        QVERIFY(detail.IsEmpty());
        master.Open();
        QCOMPARE(ids(detail), (QList<int>{1, 2}));
    }

    void sharedLookupIsCountedPerUser()
    {
        SqlDataSet lookup(QStringLiteral("SELECT * FROM grupos ORDER BY id"));
        // Shared sets count each user that opens them and close only when the last one lets go.
        lookup.SetShared(true);
        QObject windowA;
        auto *windowB = new QObject;
        lookup.Open(&windowA);
        QCOMPARE(lookup.RecordCount(), 4);
        db->exec(QStringLiteral("INSERT INTO grupos VALUES(5, 'G5')"));
        // Opening an open shared set re-reads it, which shows the row inserted above.
        lookup.Open(windowB); // already open: re-read
        QCOMPARE(lookup.RecordCount(), 5);
        lookup.Open(windowB); // the same user counts once
        QCOMPARE(lookup.UserCount(), 2);

        lookup.Close(&windowA);
        QVERIFY(lookup.Active());
        QCOMPARE(lookup.RecordCount(), 5);
        lookup.Close(&windowA); // a second close by the same window changes nothing
        QVERIFY(lookup.Active());
        // Close with no user does not release the users that opened it by name.
        lookup.Close(); // nor does a close by nobody in particular
        QVERIFY(lookup.Active());

        // Destroying a user that still holds the set releases it; here it was the last one.
        delete windowB; // a window that never closed releases it when destroyed
        QVERIFY(!lookup.Active());

        lookup.Open();
        lookup.Open(&windowA);
        // Close() with no user releases the Open() made with none, while windowA still keeps the
        // set open.
        lookup.Close();
        QVERIFY(lookup.Active());
        lookup.Close(&windowA);
        QVERIFY(!lookup.Active());
    }
};

QTEST_MAIN(tst_SqlDataSet)
#include "tst_SqlDataSet.moc"
