// The statements the program runs for ids, queues and memories, the summary
// and counter views on small lots, and the rows that go with a deleted parent.
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "platform/Exceptions.h"
#include "platform/SqlDataSet.h"
#include "support/FreshDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Opens the statement and returns the named field of the row the query stands on after Open, which
// is the first one. Callers alias their one computed column, such as "AS id_lote", so the field
// name they pass always matches.
QVariant value(const QString &sql, const QString &field)
{
    // Like run below, this works through the same query classes the program uses, while the checks
    // read back through fresh; the expectations only hold if both reach the database the current
    // FreshDatabase set up.
    TZeosQuery q;
    q.SQL = sql;
    q.Open();
    return q.FieldByName(field).Value();
}

// Runs a statement that returns no rows, through the same runner the program uses for inserts,
// updates and deletes.
void run(const QString &sql)
{
    TSqlRunnable r;
    r.Run(sql);
}

// New local id: "the smallest negative id of the table minus 1, or -1".
int nextLocalId(const QString &table, const QString &alias)
{
    // Only negative ids are local, so downloaded positive rows never take part. With no negative
    // row MIN is NULL and COALESCE turns it into 0. For example, ids {7} give 0, and ids {-1, 7}
    // give -1.
    const int v = value(QStringLiteral("SELECT COALESCE(MIN(id), 0) AS %1 FROM %2 WHERE id < 0;").arg(alias, table), alias)
                      .toInt();
    // 0 is the "no local id yet" case and starts the series at -1. Otherwise the result goes one
    // below the smallest: -1 gives -2, then -2 gives -3.
    return v < 0 ? v - 1 : -1;
}

int nextMergedLotId(const QString &table)
{
    // Merged lots count upward from the largest positive id. An empty table gives COALESCE 0, so
    // the next id is 1. Ids {1} give 2, and negative ids are left out by the WHERE.
    const int v = value(QStringLiteral("SELECT COALESCE(MAX(id), 0) AS id_lote FROM %1 WHERE id > 0;").arg(table),
                        QStringLiteral("id_lote"))
                      .toInt();
    // Any result that is not above 0, which in practice is only the COALESCE 0, starts the series
    // at 1.
    return v > 0 ? v + 1 : 1;
}

int nextAnimalId(const QString &counter)
{
    // The counter is a column of the single row with id 1 in tb_sequencia_animais; the column name
    // is pasted into the statement. It is read before the decrement below, so v holds the value
    // from before this call.
    const int v = value(QStringLiteral("SELECT COALESCE(%1, 0) AS id_animal FROM tb_sequencia_animais WHERE id = 1 LIMIT 1;")
                            .arg(counter),
                        QStringLiteral("id_animal"))
                      .toInt();
    // The stored counter moves down by one, so after the call it equals the id this function
    // returns. Starting from 0: the read gives 0, the stored value becomes -1, and -1 is returned.
    // The next call reads -1, stores -2 and returns -2.
    run(QStringLiteral("UPDATE tb_sequencia_animais SET %1 = (%1 - 1) WHERE id = 1;").arg(counter));
    // Mirrors the stored value after the decrement. Any v that is not negative, such as the
    // starting 0, yields -1.
    return v < 0 ? v - 1 : -1;
}

// Adds a pending upload row for a lot's operation unless one is already queued. The match is on
// id_lote and nome_operacao only, so the same name queued again with another id_operacao is still
// skipped. New rows always start with status_upload 0.
void queueOperation(const QString &table, int lot, int operation, const QString &name)
{
    TZeosQuery q;
    // The operation name goes through SqlTextLiteral so it is written as an SQL text value. The
    // tab before WHERE is only whitespace.
    q.SQL = QStringLiteral("SELECT * FROM %1\tWHERE (id_lote = %2 AND nome_operacao = %3);")
                .arg(table, QString::number(lot), SqlTextLiteral(name));
    // Count() is used as an existence test on the SELECT above. Only when no row matches is the
    // insert run, which makes a second save of the same round a no-op.
    if (q.Count() == 0)
        run(QStringLiteral("INSERT INTO %1(id_lote, id_operacao, nome_operacao, status_upload) VALUES(%2, %3, %4, %5);")
                .arg(table, QString::number(lot), QString::number(operation), SqlTextLiteral(name),
                     QStringLiteral("0")));
}

// Gives the first row of a statement run straight on fresh's connection. A failed statement or one
// with no rows yields an empty QSqlRecord, whose value() for any name is an invalid QVariant; the
// checks then see 0 or an empty text and fail on the comparison instead of crashing.
QSqlRecord row(const FreshDatabase &fresh, const QString &sql)
{
    QSqlQuery q(fresh.db());
    if (!q.exec(sql) || !q.next())
        return {};
    return q.record();
}

// Every row of a statement, in its order, as the named fields' texts joined by "|".
QStringList lines(const QString &sql, const QString &fields)
{
    TZeosQuery q;
    q.SQL = sql;
    q.Open();
    QStringList out;
    // Walks from the first row until Eof, moving with Next, so a statement with no rows returns an
    // empty list.
    for (; !q.Eof(); q.Next()) {
        QStringList values;
        // The field list is split on spaces with empty parts dropped, so doubled spaces do no
        // harm. Each value is read as text, and the blank-name expectations such as "|2" rely on a
        // missing name reading as empty text.
        for (const QString &f : fields.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            values << q.FieldByName(f).AsString();
        // The bar separator keeps a blank first field visible as a leading "|".
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// Rows that name a parent (key X) and rows of another parent (key Y) in each child table.
void insertChildren(const FreshDatabase &fresh, const QStringList &children, int x, int y)
{
    for (const QString &c : children) {
        // tc[0] is the table and tc[1] the column holding the parent key.
        const QStringList tc = c.split(QLatin1Char(':'));
        for (int key : {x, y})
            fresh.exec(QStringLiteral("INSERT INTO %1(%2) VALUES(%3);").arg(tc[0], tc[1]).arg(key));
    }
}

} // namespace

// QtTest runs each slot after filling its rows from the matching _data slot. Every test builds its
// own FreshDatabase, so its inserts and counts never meet another row's data.
class TestDados : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each _data slot declares the columns its test reads with QFETCH. The names and types must
    // match there, or QtTest stops the row.
    void localIds_data();
    void localIds();
    void mergedLotIds_data();
    void mergedLotIds();
    void animalCounters_data();
    void animalCounters();
    void databaseAssignedIds_data();
    void databaseAssignedIds();
    void queueInsertIfAbsent_data();
    void queueInsertIfAbsent();
    void memoryUpsert_data();
    void memoryUpsert();
    void inventoryMemoryReplace();
    void lotWithoutRounds_data();
    void lotWithoutRounds();
    void summaryAndCounters();
    void handedRows_data();
    void handedRows();
    void lotRowsCarryDiagnosisDates_data();
    void lotRowsCarryDiagnosisDates();
    void eccSummary_data();
    void eccSummary();
    void mergedLotCount_data();
    void mergedLotCount();
    void ageBracketOrder();
    void summaryOneRowPerName_data();
    void summaryOneRowPerName();
    void genericRowsBelongToMembers_data();
    void genericRowsBelongToMembers();
    void previousDiagnosis_data();
    void previousDiagnosis();
    void emptyLookupsKeepRows_data();
    void emptyLookupsKeepRows();
    void deleteCascade_data();
    void deleteCascade();
    void inventoryCount();
};

// One row per table whose local ids come from nextLocalId. The alias only names the computed
// column.
void TestDados::localIds_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("alias");
    for (const char *t : {"tb_pre_lotes_iatf", "tb_lotes_iatf", "tb_lotes_apenas_dg", "tb_pre_lotes_tetf", "tb_lotes_tetf"})
        QTest::newRow(t) << t << "id_lote";
    QTest::newRow("tb_touros") << "tb_touros" << "id_touro";
    QTest::newRow("tb_partidas_touro") << "tb_partidas_touro" << "id_partida";
    QTest::newRow("tb_doadoras") << "tb_doadoras" << "id_doadora";
    QTest::newRow("tb_coleta_ovulos") << "tb_coleta_ovulos" << "id_coleta";
    QTest::newRow("tb_coleta_ovulos_animais") << "tb_coleta_ovulos_animais" << "id_coleta";
    QTest::newRow("tb_animais_sem_origem") << "tb_animais_sem_origem" << "id_animal";
}

// Traces the id series against an empty table that later holds one downloaded row.
void TestDados::localIds()
{
    QFETCH(QString, table);
    QFETCH(QString, alias);
    FreshDatabase fresh;
    // Empty table: MIN over negatives is NULL, COALESCE gives 0, so the id is -1.
    QCOMPARE(nextLocalId(table, alias), -1);
    // A positive id leaves the negative series where it was, which is why the next check is still
    // -1.
    run(QStringLiteral("INSERT INTO %1(id) VALUES(7);").arg(table)); // downloaded rows are positive
    QCOMPARE(nextLocalId(table, alias), -1);
    // Inserts -1, so the next computed id becomes -2.
    run(QStringLiteral("INSERT INTO %1(id) VALUES(%2);").arg(table).arg(nextLocalId(table, alias)));
    QCOMPARE(nextLocalId(table, alias), -2);
    run(QStringLiteral("INSERT INTO %1(id) VALUES(%2);").arg(table).arg(nextLocalId(table, alias)));
    // Ordered by id, group_concat gives "-2,-1,7": two local ids counting down and the downloaded
    // 7 left as it was.
    QCOMPARE(fresh.scalar(QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM %1 ORDER BY id)").arg(table))
                 .toString(),
             QStringLiteral("-2,-1,7"));
}

// The two merged-lot tables use the upward series of nextMergedLotId.
void TestDados::mergedLotIds_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("iatf") << "tb_lotes_mesclados_iatf";
    QTest::newRow("tetf") << "tb_lotes_mesclados_tetf";
}

// Empty gives 1; after inserting 1 the next id is 2.
void TestDados::mergedLotIds()
{
    QFETCH(QString, table);
    FreshDatabase fresh;
    QCOMPARE(nextMergedLotId(table), 1);
    run(QStringLiteral("INSERT INTO %1(id, nome_lote) VALUES(%2, 'M');").arg(table).arg(nextMergedLotId(table)));
    QCOMPARE(nextMergedLotId(table), 2);
}

// One row per counter column of tb_sequencia_animais.
void TestDados::animalCounters_data()
{
    QTest::addColumn<QString>("counter");
    for (const char *c : {"id_animal_iatf", "id_animal_tetf", "id_animal_apenas_dg"})
        QTest::newRow(c) << c;
}

// Each step checks both the returned id and the stored column, so the counter and the ids stay in
// step: -1 then -2.
void TestDados::animalCounters()
{
    QFETCH(QString, counter);
    FreshDatabase fresh;
    QCOMPARE(nextAnimalId(counter), -1);
    QCOMPARE(fresh.scalar(QStringLiteral("SELECT %1 FROM tb_sequencia_animais").arg(counter)).toInt(), -1);
    QCOMPARE(nextAnimalId(counter), -2);
    QCOMPARE(fresh.scalar(QStringLiteral("SELECT %1 FROM tb_sequencia_animais").arg(counter)).toInt(), -2);
}

// column names any column the insert can fill, so the statement can leave id out. Its value 1 has
// no meaning for the check.
void TestDados::databaseAssignedIds_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("tb_uploads_iatf") << "tb_uploads_iatf" << "id_lote";
    QTest::newRow("tb_uploads_tetf") << "tb_uploads_tetf" << "id_lote";
    QTest::newRow("tb_uploads_apenas_dg") << "tb_uploads_apenas_dg" << "id_lote";
    QTest::newRow("tb_inventarios") << "tb_inventarios" << "id_fazenda";
    QTest::newRow("tb_inventarios_animais") << "tb_inventarios_animais" << "id_inventario";
    QTest::newRow("tb_inventarios_pessoas") << "tb_inventarios_pessoas" << "es_coletor";
    QTest::newRow("tb_inventarios_retiros") << "tb_inventarios_retiros" << "id_fazenda";
}

// The insert names no id; an id once handed out (and perhaps sent) is not handed out again.
void TestDados::databaseAssignedIds()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    FreshDatabase fresh;
    // The insert sets only the given column, so the database picks the id.
    const QString insert = QStringLiteral("INSERT INTO %1(%2) VALUES(1);").arg(table, column);
    run(insert);
    run(insert);
    // Deletes the highest id handed out so far, which is 2.
    run(QStringLiteral("DELETE FROM %1 WHERE id = 2;").arg(table));
    // For a plain SQLite rowid key the next id would be the current maximum plus one, which is 2
    // again. The expected "1,3" holds only if the table remembers the highest id it ever gave, as
    // AUTOINCREMENT does.
    run(insert);
    QCOMPARE(fresh.scalar(QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM %1 ORDER BY id)").arg(table))
                 .toString(),
             QStringLiteral("1,3"));
}

// Each row queues two operations with their numbers. The lower number comes first in some rows and
// second in others, so the check on the first view row sees a real sort.
void TestDados::queueInsertIfAbsent_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("lots");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("firstNumber");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("secondNumber");
    QTest::newRow("iatf") << "tb_uploads_iatf" << "tb_lotes_iatf" << "DG1" << 2 << "IATF2" << 3;
    QTest::newRow("tetf") << "tb_uploads_tetf" << "tb_lotes_tetf" << "TETF2" << 3 << "DG1" << 2;
    QTest::newRow("apenas_dg") << "tb_uploads_apenas_dg" << "tb_lotes_apenas_dg" << "DG2" << 2 << "DG1" << 1;
}

// Queues rounds for lot 12 as a form save would, then reads them back through the matching upload
// list view.
void TestDados::queueInsertIfAbsent()
{
    QFETCH(QString, table);
    QFETCH(QString, lots);
    QFETCH(QString, first);
    QFETCH(int, firstNumber);
    QFETCH(QString, second);
    QFETCH(int, secondNumber);
    FreshDatabase fresh;
    // Lot 12 gets a farm and a season, so the view has names to join in.
    fresh.exec(QStringLiteral("INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(3, 'Boa Vista');"
                              "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(4, '2024/2025');"
                              "INSERT INTO %1(id, nome_lote, id_fazenda, id_estacao_monta) VALUES(12, 'Lote 12', 3, 4);")
                   .arg(lots));
    queueOperation(table, 12, firstNumber, first);
    queueOperation(table, 12, firstNumber, first); // saving the same round again
    // The second identical call found the first row and inserted nothing.
    QCOMPARE(fresh.count(table), 1);
    queueOperation(table, 12, secondNumber, second);
    queueOperation(table, 13, firstNumber, first); // another lot
    // Another operation of lot 12 and the same operation of lot 13 are both new, which makes three
    // rows.
    QCOMPARE(fresh.count(table), 3);
    QCOMPARE(fresh.count(table, QStringLiteral("status_upload = 0")), 3);

    // Example: tb_uploads_tetf becomes view_lista_uploads_tetf.
    const QString view = QString(table).replace(QLatin1String("tb_uploads_"), QLatin1String("view_lista_uploads_"));
    TZeosQuery q;
    // Ordered by id_operacao first, so the first row is the lower operation number whatever the
    // insert order.
    q.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = 12 ORDER BY id_operacao, id;").arg(view);
    q.Open();
    QCOMPARE(q.RecordCount(), 2);
    // In the iatf row DG1 (2) comes before IATF2 (3). In the tetf row DG1 (2) comes before TETF2
    // (3), although it was queued second. In the apenas_dg row DG1 (1) comes before DG2 (2).
    QCOMPARE(q.FieldByName(QStringLiteral("nome_operacao")).AsString(), firstNumber < secondNumber ? first : second);
    QCOMPARE(q.FieldByName(QStringLiteral("nome_lote")).AsString(), QStringLiteral("Lote 12"));
    QCOMPARE(q.FieldByName(QStringLiteral("nome_fazenda")).AsString(), QStringLiteral("Boa Vista"));
    QCOMPARE(q.FieldByName(QStringLiteral("nome_estacao")).AsString(), QStringLiteral("2024/2025"));
    // A lot that is not (or no longer) here still shows its queue rows.
    QCOMPARE(fresh.count(view, QStringLiteral("id_lote = 13")), 1);
}

// Thirteen memory tables: four pre-lot and generic ones, tb_memo_iatf1 to 5 and tb_memo_tetf1 to
// 4.
void TestDados::memoryUpsert_data()
{
    QTest::addColumn<QString>("table");
    QStringList tables = {"tb_memo_pre_lote_iatf", "tb_memo_pre_lote_tetf", "tb_memo_iatf_generico", "tb_memo_tetf_generico"};
    for (int n = 1; n <= 5; ++n)
        tables << QStringLiteral("tb_memo_iatf%1").arg(n);
    for (int n = 1; n <= 4; ++n)
        tables << QStringLiteral("tb_memo_tetf%1").arg(n);
    for (const QString &t : tables)
        QTest::newRow(qPrintable(t)) << t;
}

// Replays the program's memory save twice for lot -3: look for the row, insert it only if absent,
// then update its values. Saving twice must leave one row holding the second values.
void TestDados::memoryUpsert()
{
    QFETCH(QString, table);
    FreshDatabase fresh;
    for (int raca : {5, 6}) {
        TZeosQuery q;
        // Count() is the existence test. On the second pass it finds the row from the first pass,
        // so no insert follows.
        q.SQL = QStringLiteral("SELECT id_lote FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(table).arg(-3);
        if (q.Count() == 0)
            run(QStringLiteral("INSERT INTO %1(id_lote) VALUES(%2);").arg(table).arg(-3));
        // The closing isNull check on id_touro expects SqlIntLiteral(0) to be written as no value
        // rather than the number 0.
        run(QStringLiteral("UPDATE %1 SET id_raca = %2, id_touro = %3 WHERE id_lote = %4;")
                .arg(table, SqlIntLiteral(raca), SqlIntLiteral(0))
                .arg(-3));
    }
    // Two saves, one row.
    QCOMPARE(fresh.count(table), 1);
    const QVariant raca = value(QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(table).arg(-3),
                                QStringLiteral("id_raca"));
    // The second pass with raca 6 overwrote the first pass with raca 5.
    QCOMPARE(raca.toInt(), 6);
    QVERIFY(fresh.scalar(QStringLiteral("SELECT id_touro FROM %1").arg(table)).isNull());
}

// The inventory memory is saved with INSERT OR REPLACE. The checks expect at most one row per
// id_fazenda, and each save replaces every column of that row.
void TestDados::inventoryMemoryReplace()
{
    FreshDatabase fresh;
    const QString sql = QStringLiteral(
        "INSERT OR REPLACE INTO tb_memo_inventarios(id_fazenda, id_retiro, id_inventario, id_coletor, id_responsavel) "
        "VALUES(%1, %2, %3, %4, %5);");
    // %1 takes the farm, and the chained multi-arg fills %2 to %5 in order: id_retiro 1,
    // id_inventario 2, id_coletor 3, id_responsavel 4.
    run(sql.arg(8).arg(SqlIntLiteral(1), SqlIntLiteral(2), SqlIntLiteral(3), SqlIntLiteral(4)));
    // Second save for farm 8: id_retiro 5, id_coletor 7, and SqlIntLiteral(0) for id_inventario
    // and id_responsavel. It must replace the row above, not add one.
    run(sql.arg(8).arg(SqlIntLiteral(5), SqlIntLiteral(0), SqlIntLiteral(7), SqlIntLiteral(0)));
    run(sql.arg(9).arg(SqlIntLiteral(1), SqlIntLiteral(2), SqlIntLiteral(3), SqlIntLiteral(4)));
    // Farms 8 and 9 give two rows; the repeat for farm 8 added none.
    QCOMPARE(fresh.count(QStringLiteral("tb_memo_inventarios")), 2);
    TZeosQuery q;
    q.SQL = QStringLiteral("SELECT * FROM tb_memo_inventarios WHERE id_fazenda = %1 LIMIT 1;").arg(8);
    q.Open();
    QCOMPARE(q.FieldByName(QStringLiteral("id_retiro")).AsInteger(), 5);
    // The replaced row takes NULL from the 0 literal and keeps nothing of the earlier 2.
    QVERIFY(q.FieldByName(QStringLiteral("id_inventario")).IsNull());
    QCOMPARE(q.FieldByName(QStringLiteral("id_coletor")).AsInteger(), 7);
}

// Seventeen rows: three lot summaries, the ecc mean view, and one row per diagnosis counter view.
// There are five dg rounds, plus four each of tedg and apenas dg, each paired with the lot table
// that feeds it.
void TestDados::lotWithoutRounds_data()
{
    QTest::addColumn<QString>("lots");
    QTest::addColumn<QString>("view");
    QTest::newRow("resumo iatf") << "tb_lotes_iatf" << "view_resumo_lotes_iatf";
    QTest::newRow("resumo tetf") << "tb_lotes_tetf" << "view_resumo_lotes_tetf";
    QTest::newRow("resumo apenas dg") << "tb_lotes_apenas_dg" << "view_resumo_lotes_apenas_dg";
    QTest::newRow("media ecc") << "tb_lotes_iatf" << "view_media_ecc_lotes_iatf";
    for (int n = 1; n <= 5; ++n)
        QTest::newRow(qPrintable(QStringLiteral("count dg%1").arg(n))) << "tb_lotes_iatf"
                                                                      << QStringLiteral("view_count_diag_dg%1").arg(n);
    for (int n = 1; n <= 4; ++n) {
        QTest::newRow(qPrintable(QStringLiteral("count tedg%1").arg(n)))
            << "tb_lotes_tetf" << QStringLiteral("view_count_diag_tedg%1").arg(n);
        QTest::newRow(qPrintable(QStringLiteral("count apenas dg%1").arg(n)))
            << "tb_lotes_apenas_dg" << QStringLiteral("view_count_diag_apenas_dg%1").arg(n);
    }
}

// The operation rules read every count as a whole number: 0, never NULL.
void TestDados::lotWithoutRounds()
{
    QFETCH(QString, lots);
    QFETCH(QString, view);
    FreshDatabase fresh;
    fresh.exec(QStringLiteral("INSERT INTO %1(id, nome_lote) VALUES(-1, 'Vazio');").arg(lots));
    TZeosQuery q;
    // LIMIT 1 keeps the read to one row. RecordCount below still checks that the lot appears at
    // all.
    q.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(view).arg(-1);
    q.Open();
    QCOMPARE(q.RecordCount(), 1);
    int counts = 0;
    // Only the qtd_ and soma_ columns are checked; names and dates of an empty lot may be NULL.
    for (const QString &f : q.FieldNames()) {
        if (!f.startsWith(QLatin1String("qtd_")) && !f.startsWith(QLatin1String("soma_")))
            continue;
        ++counts;
        const TField field = q.FieldByName(f);
        QVERIFY2(!field.IsNull(), qPrintable(f));
        // The value read as text must be "0", so a NULL never reaches the operation rules.
        QCOMPARE(field.Value().toString(), QStringLiteral("0"));
    }
    // At least four counters must have been checked, so renamed columns cannot make the loop pass
    // without checking anything.
    QVERIFY(counts >= 4);
}

// One fixture feeds the lot summary, the merged-lot count, the diagnosis counters, the generic
// counters, the ecc mean, the grouped dg1 summary and the tetf summary. The expected numbers below
// are traced from these rows.
void TestDados::summaryAndCounters()
{
    FreshDatabase fresh;
    fresh.exec(QStringLiteral(
        "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(1, 'Santa Rita');"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(2, '2024/2025');"
        "INSERT INTO tb_dg_prenhez(id, nome_prenhez, sequencia) VALUES('PA', 'Prenha Absorvendo', 1),"
        " ('PN', 'Prenha Normal', 3), ('SD', 'Sem Diagnostico', 4), ('VA', 'Vazia Anestro', 5);"
        "INSERT INTO tb_lotes_mesclados_iatf(id, nome_lote) VALUES(1, 'Mescla');"
        "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, id_lote_mesclado)"
        " VALUES(20, 'Lote 20', 1, 2, 1), (21, 'Lote 21', 1, 2, 1);"
        "INSERT INTO tb_iatf1(id_animal, id_lote, ecc, es_descarte, data_inseminacao) VALUES"
        " (1, 20, 3.0, 0, '2024-10-01'), (2, 20, 2.5, 0, '2024-10-02'), (3, 20, 4.0, 1, '2024-10-02'),"
        " (4, 20, NULL, 0, '2024-10-02'), (5, 20, 3.5, 0, '2024-10-02');"
        "INSERT INTO tb_dg1(id_animal, id_lote, dg_prenhez, data_dg, origem_animal, origem_prenhez) VALUES"
        " (1, 20, 'PA', '2024-11-05', 'IATF1', 'IATF1'), (2, 20, 'PN', '2024-11-05', 'IATF1', 'IATF1'),"
        " (4, 20, 'VA', '2024-11-05', 'IATF1', NULL), (5, 20, 'SD', '2024-11-05', 'IATF1', NULL),"
        " (6, 20, NULL, '2024-11-05', 'IATF1', NULL), (7, 21, 'PN', '2024-11-05', 'IATF1', 'IATF1');"
        "INSERT INTO tb_animais_sem_origem(id, id_lote) VALUES(-1, 20);"
        "INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) VALUES(20, 1, 'IATF1', 0), (20, 2, 'DG1', 0);"
        "INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote, dg_prenhez) VALUES"
        " (1, 20, 'PN'), (2, 20, NULL), (7, 21, 'VC');"
        "INSERT INTO tb_lotes_tetf(id, nome_lote) VALUES(30, 'Tetf 30');"
        "INSERT INTO tb_tetf1(id_animal, id_lote, data_transferencia) VALUES(1, 30, '2024-09-01'), (2, 30, '2024-09-03');"
        "INSERT INTO tb_tedg1(id_animal, id_lote, dg_prenhez, data_dg) VALUES(1, 30, 'PG', '2024-10-01');"));

    // Lot 20 has five tb_iatf1 rows with dates 10-01 and 10-02, five tb_dg1 rows (animals 1, 2, 4,
    // 5 and 6), one animal without origin and two queue rows with status 0.
    TZeosQuery q;
    q.SQL = QStringLiteral("SELECT * FROM view_resumo_lotes_iatf WHERE id_lote = %1 LIMIT 1;").arg(20);
    q.Open();
    // Every field is read as text, so a 0 count and a NULL can be told apart.
    const auto f = [&q](const char *name) { return q.FieldByName(QString::fromLatin1(name)).Value().toString(); };
    // All five iatf1 rows count here, including discarded animal 3 and animal 4 with no ecc.
    QCOMPARE(f("qtd_iatf1"), QStringLiteral("5"));
    // The summary date is the latest date of the round: 2024-10-02 beats 2024-10-01.
    QCOMPARE(f("data_iatf1"), QStringLiteral("2024-10-02"));
    QCOMPARE(f("qtd_dg1"), QStringLiteral("5"));
    QCOMPARE(f("data_dg1"), QStringLiteral("2024-11-05"));
    // A round with no rows counts "0" and its date stays empty.
    QCOMPARE(f("qtd_iatf2"), QStringLiteral("0"));
    QVERIFY(f("data_iatf2").isEmpty());
    QCOMPARE(f("qtd_sem_origem"), QStringLiteral("1"));
    QCOMPARE(f("qtd_uploads_pendentes"), QStringLiteral("2"));
    QCOMPARE(f("origem_pre_lote"), QStringLiteral("0"));
    QCOMPARE(f("nome_fazenda"), QStringLiteral("Santa Rita"));
    QCOMPARE(f("nome_estacao"), QStringLiteral("2024/2025"));

    // Members of the merged lot, through the summary.
    QCOMPARE(fresh.count(QStringLiteral("view_resumo_lotes_iatf"), QStringLiteral("id_lote_mesclado = 1")), 2);

    // Pregnant PA/PG/PN, empty VA/VC/VI/VS, the rest without diagnosis; each animal once.
    const QSqlRecord c = row(fresh, QStringLiteral("SELECT * FROM view_count_diag_dg1 WHERE id_lote = 20"));
    QCOMPARE(c.value("qtd_animais").toInt(), 5);
    QCOMPARE(c.value("qtd_prenhas").toInt(), 2);
    QCOMPARE(c.value("qtd_vazias").toInt(), 1);
    QCOMPARE(c.value("qtd_sem_dg").toInt(), 2);

    // The generic work form sums the member rows of the merged lot.
    const QSqlRecord g = row(fresh, QStringLiteral(
        "SELECT SUM(qtd_animais) AS qtd_animais, SUM(qtd_sem_dg) AS qtd_sem_dg, SUM(qtd_prenhas) AS qtd_prenhas, "
        "SUM(qtd_vazias) AS qtd_vazias FROM view_count_diag_generico_iatf WHERE id_lote_mesclado = 1;"));
    QCOMPARE(g.value("qtd_animais").toInt(), 3);
    QCOMPARE(g.value("qtd_prenhas").toInt(), 1);
    QCOMPARE(g.value("qtd_vazias").toInt(), 1);
    QCOMPARE(g.value("qtd_sem_dg").toInt(), 1);

    // Body condition: discarded animals and animals without a score are left out.
    const QSqlRecord m = row(fresh, QStringLiteral("SELECT * FROM view_media_ecc_lotes_iatf WHERE id_lote = 20"));
    QCOMPARE(m.value("soma_iatf1").toDouble(), 9.0);
    QCOMPARE(m.value("qtd_iatf1").toInt(), 3);

    // The DG1 summary comes grouped, in the order of the diagnosis codes.
    QSqlQuery r(fresh.db());
    QVERIFY(r.exec(QStringLiteral("SELECT * FROM view_resumo_dg1 WHERE id_lote = 20;")));
    QStringList groups;
    while (r.next())
        groups << r.value("nome_prenhez").toString() + "=" + r.value("qtd_animais").toString();
    // The order follows the sequencia values 1, 3, 4 and 5 of PA, PN, SD and VA. Animal 6, with no
    // code, forms the blank group last, shown as "=1".
    QCOMPARE(groups.join(','), QStringLiteral("Prenha Absorvendo=1,Prenha Normal=1,Sem Diagnostico=1,Vazia Anestro=1,=1"));

    // Lot 30 has two tetf1 rows, latest 2024-09-03, and one tedg1 row with PG, which counts in
    // qtd_prenhas.
    const QSqlRecord t = row(fresh, QStringLiteral("SELECT * FROM view_resumo_lotes_tetf WHERE id_lote = 30"));
    QCOMPARE(t.value("qtd_tetf1").toInt(), 2);
    QCOMPARE(t.value("data_tetf1").toString(), QStringLiteral("2024-09-03"));
    QCOMPARE(t.value("qtd_dg1").toInt(), 1);
    // Read as text, the empty tetf2 round must be "0", not NULL.
    QCOMPARE(t.value("qtd_tetf2").toString(), QStringLiteral("0"));
    QCOMPARE(row(fresh, QStringLiteral("SELECT * FROM view_count_diag_tedg1 WHERE id_lote = 30")).value("qtd_prenhas").toInt(), 1);
}

// columns lists what the opened windows read by name. client marks the views whose id_pessoa must
// be the farm's owner; the others stop after the common checks.
void TestDados::handedRows_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<bool>("client");
    // What the windows that receive a list row read from it by name.
    const QString lot = QStringLiteral("id_lote nome_lote nome_fazenda nome_estacao origem_pre_lote id_fazenda "
                                       "id_estacao_monta id_pessoa id_lote_mesclado");
    const QString preLot = QStringLiteral("id_lote nome_lote nome_fazenda nome_estacao id_fazenda id_pessoa");
    const QString merged = QStringLiteral("id_lote nome_lote nome_fazenda nome_estacao id_fazenda id_estacao_monta "
                                          "tipo_operacao qtd_lotes");
    // Lot lists also carry one date per diagnosis round: five for iatf, four for tetf.
    QTest::newRow("lote iatf") << "tb_lotes_iatf" << "view_lista_lotes_iatf"
                               << lot + " data_dg1 data_dg2 data_dg3 data_dg4 data_dg5" << true;
    QTest::newRow("lote tetf") << "tb_lotes_tetf" << "view_lista_lotes_tetf"
                               << lot + " data_dg1 data_dg2 data_dg3 data_dg4" << true;
    QTest::newRow("pre-lote iatf") << "tb_pre_lotes_iatf" << "view_lista_pre_lotes_iatf" << preLot << true;
    QTest::newRow("pre-lote tetf") << "tb_pre_lotes_tetf" << "view_lista_pre_lotes_tetf" << preLot << true;
    QTest::newRow("mesclado iatf") << "tb_lotes_mesclados_iatf" << "view_lista_lotes_mesclados_iatf" << merged << false;
    QTest::newRow("mesclado tetf") << "tb_lotes_mesclados_tetf" << "view_lista_lotes_mesclados_tetf" << merged << false;
    QTest::newRow("apenas dg") << "tb_lotes_apenas_dg" << "view_lista_lotes_apenas_dg"
                               << "id_lote nome_lote nome_fazenda nome_estacao id_fazenda id_estacao_monta" << false;
}

// The control centres hand the current list row to the windows they open, which
// read it by name: every column must be there, and the client is the farm's owner.
void TestDados::handedRows()
{
    QFETCH(QString, parent);
    QFETCH(QString, view);
    QFETCH(QString, columns);
    QFETCH(bool, client);
    FreshDatabase fresh;
    fresh.exec(QStringLiteral(
        "INSERT INTO tb_pessoas(id, nome_pessoa) VALUES(4, 'Cliente'), (5, 'Outro');"
        "INSERT INTO tb_fazendas(id, id_pessoa, nome_fazenda) VALUES(1, 4, 'Santa Rita'), (3, 5, 'Outra');"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(2, '2024/2025');"
        "INSERT INTO %1(id, nome_lote, id_fazenda, id_estacao_monta) VALUES(-1, 'L1', 1, 2), (-2, 'L2', 3, 2),"
        " (-3, 'L3', 99, 2);")
                   .arg(parent));
    // The list statement uses named parameters, as a control centre's list does, so the rows are
    // picked by farm and season.
    SqlDataSet list(QStringLiteral("SELECT * FROM %1\nWHERE id_fazenda = :ip_fazenda AND id_estacao_monta = :ip_estacao")
                        .arg(view));
    // Closes before the parameters are set and opens again, so every call runs the statement anew
    // for the given farm in season 2.
    const auto rowOf = [&list](int farm) {
        list.Close();
        list.SetParam(QStringLiteral("ip_fazenda"), farm);
        list.SetParam(QStringLiteral("ip_estacao"), 2);
        list.Open();
        return list.Fields();
    };
    const TFields row = rowOf(1);
    QCOMPARE(list.RecordCount(), 1);
    // A missing column comes back as an Exception from FieldByName, which is turned into a failure
    // that names the view and the column.
    for (const QString &c : columns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        try {
            row.FieldByName(c);
        } catch (const Exception &) {
            QFAIL(qPrintable(view + " does not offer " + c));
        }
    }
    QCOMPARE(row.FieldByName(QStringLiteral("id_lote")).AsInteger(), -1);
    QCOMPARE(row.FieldByName(QStringLiteral("nome_fazenda")).AsString(), QStringLiteral("Santa Rita"));
    // Merged and apenas dg lists have no client column to check.
    if (!client)
        return;
    // Farm 1 belongs to person 4, and farm 3, read next, to person 5.
    QCOMPARE(row.FieldByName(QStringLiteral("id_pessoa")).AsInteger(), 4);
    QCOMPARE(rowOf(3).FieldByName(QStringLiteral("id_pessoa")).AsInteger(), 5);
    // A farm that is not (or no longer) in the reference table: the row stays, without a client.
    const TFields orphan = rowOf(99);
    QCOMPARE(list.RecordCount(), 1);
    QVERIFY(orphan.FieldByName(QStringLiteral("id_pessoa")).IsNull());
}

// rounds is the diagnosis table prefix. count is both how many rounds the lot view dates and the
// round that gets animals.
void TestDados::lotRowsCarryDiagnosisDates_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("rounds");
    QTest::addColumn<int>("count");
    QTest::newRow("iatf") << "tb_lotes_iatf" << "view_lista_lotes_iatf" << "tb_dg" << 5;
    QTest::newRow("tetf") << "tb_lotes_tetf" << "view_lista_lotes_tetf" << "tb_tedg" << 4;
}

// The diagnosis windows take the stored date of each round from the lot row they
// are handed: the latest date of the round's animals, empty when it has none.
void TestDados::lotRowsCarryDiagnosisDates()
{
    QFETCH(QString, parent);
    QFETCH(QString, view);
    QFETCH(QString, rounds);
    QFETCH(int, count);
    FreshDatabase fresh;
    // .arg(parent, rounds) fills %1 and %2, then .arg(count) fills %3. In the iatf row the table
    // is tb_dg5. Lot -1 gets dates 11-05 and 11-07; lot -2's 12-01 is later but must not leak into
    // lot -1.
    fresh.exec(QStringLiteral("INSERT INTO %1(id, nome_lote) VALUES(-1, 'L1'), (-2, 'L2');"
                              "INSERT INTO %2%3(id_animal, id_lote, data_dg) VALUES(1, -1, '2024-11-05'), (2, -1, '2024-11-07'),"
                              " (3, -2, '2024-12-01');")
                   .arg(parent, rounds)
                   .arg(count));
    SqlDataSet list(QStringLiteral("SELECT * FROM %1 WHERE id_lote = :ip_lote").arg(view));
    list.SetParam(QStringLiteral("ip_lote"), -1);
    list.Open();
    // Each data_dgN must exist. Only the last one holds 2024-11-07, the latest date of lot -1; the
    // others are empty.
    for (int n = 1; n <= count; ++n) {
        const QString field = QStringLiteral("data_dg%1").arg(n);
        QVERIFY2(list.HasField(field), qPrintable(view + " does not offer " + field));
        QCOMPARE(list.FieldByName(field).AsString(), n == count ? QStringLiteral("2024-11-07") : QString());
    }
}

// The same check runs for each of the five iatf rounds.
void TestDados::eccSummary_data()
{
    QTest::addColumn<int>("round");
    for (int n = 1; n <= 5; ++n)
        QTest::newRow(qPrintable(QStringLiteral("iatf%1").arg(n))) << n;
}

// The animal forms store an empty score as 0: "Resumo por Ecc" leaves it out, as the
// mean on the same sheet does.
void TestDados::eccSummary()
{
    QFETCH(int, round);
    FreshDatabase fresh;
    // %1 picks the round table, so the same rows go into tb_iatf1 to tb_iatf5 in turn.
    fresh.exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(-1, 'L');"
                              "INSERT INTO tb_iatf%1(id_animal, id_lote, ecc, es_descarte) VALUES(1, -1, 0, 0), (2, -1, 0, 0),"
                              " (3, -1, 3.25, 0), (4, -1, NULL, 0), (5, -1, 3.25, 1), (6, -2, 0, 0);")
                   .arg(round));
    // Only animal 3 is left: 0 and NULL count as no score, the discarded animal is out, and lot -2
    // is filtered away. That gives the single group "3.25|1".
    QCOMPARE(lines(QStringLiteral("SELECT * FROM view_resumo_ecc_iatf%1 WHERE id_lote = %2;").arg(round).arg(-1),
                   QStringLiteral("ecc qtd_animais")),
             QStringList{QStringLiteral("3.25|1")});
    // The mean view counts the same single animal for this round.
    QCOMPARE(lines(QStringLiteral("SELECT * FROM view_media_ecc_lotes_iatf WHERE id_lote = %1 LIMIT 1;").arg(-1),
                   QStringLiteral("qtd_iatf%1").arg(round)),
             QStringList{QStringLiteral("1")});
}

// queue is the upload table whose rows the upload path deletes before the lot.
void TestDados::mergedLotCount_data()
{
    QTest::addColumn<QString>("lots");
    QTest::addColumn<QString>("merged");
    QTest::addColumn<QString>("queue");
    QTest::newRow("iatf") << "tb_lotes_iatf" << "tb_lotes_mesclados_iatf" << "tb_uploads_iatf";
    QTest::newRow("tetf") << "tb_lotes_tetf" << "tb_lotes_mesclados_tetf" << "tb_uploads_tetf";
}

// A member lot deleted from the control centre, or after its last upload, leaves its
// merged lot: the list shows the members that are left, and a merged lot left without
// members shows 0 (and so opens nothing).
void TestDados::mergedLotCount()
{
    QFETCH(QString, lots);
    QFETCH(QString, merged);
    QFETCH(QString, queue);
    FreshDatabase fresh;
    // Both merged lots start with qtd_lotes 0. The count comes only from the update that follows.
    fresh.exec(QStringLiteral("INSERT INTO %1(id, nome_lote, qtd_lotes) VALUES(1, 'M', 0), (2, 'Outra', 0);"
                              "INSERT INTO %2(id, nome_lote) VALUES(-1, 'A'), (10, 'B'), (11, 'C'), (12, 'D'), (13, 'E');")
                   .arg(merged, lots));
    // Linked and counted as the merge does.
    const QList<std::pair<int, int>> links = {{-1, 1}, {10, 1}, {11, 1}, {12, 2}};
    // Links each lot to its merged lot, as the merge does.
    for (const auto &[lot, to] : links)
        run(QStringLiteral("UPDATE %1 SET id_lote_mesclado = %2 WHERE id = %3;").arg(lots).arg(to).arg(lot));
    // Stores each merged lot's member count, as the merge does: 3 for merged lot 1 and 1 for
    // merged lot 2.
    for (int m : {1, 2})
        run(QStringLiteral("UPDATE %1 SET qtd_lotes = (SELECT COUNT(*) FROM %2 WHERE %2.id_lote_mesclado = %1.id) "
                           "WHERE %1.id = %3;")
                .arg(merged, lots)
                .arg(m));
    // Example: tb_lotes_mesclados_iatf becomes view_lista_lotes_mesclados_iatf.
    const QString list = QString(merged).replace(QLatin1String("tb_"), QLatin1String("view_lista_"));
    // Reads qtd_lotes from the list view, which is what the list shows and what decides whether
    // the merged lot opens.
    const auto members = [&](int m) {
        return value(QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(list).arg(m),
                     QStringLiteral("qtd_lotes"))
            .toInt();
    };
    QCOMPARE(members(1), 3);
    QCOMPARE(members(2), 1);

    // The control centre deletes a lot without pending uploads.
    run(QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(lots).arg(-1));
    // The test issues no UPDATE of qtd_lotes, yet deleting member -1 must take the shown count
    // from 3 to 2.
    QCOMPARE(members(1), 2);
    // The upload deletes the queue row, then the lot that has no queue rows left.
    fresh.exec(QStringLiteral("INSERT INTO %1(id_lote, id_operacao, nome_operacao, status_upload) VALUES(10, 2, 'DG1', 0);")
                   .arg(queue));
    // The queue row just added is removed by its id, the largest in the table, before the lot
    // itself, as the upload does.
    run(QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(queue).arg(fresh.scalar(QStringLiteral("SELECT MAX(id) FROM ") + queue).toInt()));
    // With lot 10 gone as well, merged lot 1 shows 1.
    run(QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(lots).arg(10));
    QCOMPARE(members(1), 1);
    run(QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(lots).arg(11));
    // Its last member gone, merged lot 1 shows 0 but still exists; the final count of 2 rows
    // checks that.
    QCOMPARE(members(1), 0);
    // A lot of no merged lot, and another merged lot, are left as they were.
    run(QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(lots).arg(13));
    // Deleting lot 13, which belongs to no merged lot, leaves merged lot 2 at 1.
    QCOMPARE(members(2), 1);
    QCOMPARE(fresh.count(merged), 2);
}

// The inventory report writes the age brackets in the view's order: the order of age.
void TestDados::ageBracketOrder()
{
    FreshDatabase fresh;
    const QStringList brackets = {QStringLiteral(" 0 - 4 "), QStringLiteral(" 5 - 8"),  QStringLiteral(" 9 - 12"),
                                  QStringLiteral("13 - 15"), QStringLiteral("16 - 24"), QStringLiteral("25 - 36"),
                                  QStringLiteral("37 - 72"), QStringLiteral("73 - 120"), QStringLiteral("+120")};
    // An animal with no age goes in first; the expectation puts it last.
    run(QStringLiteral("INSERT INTO tb_inventarios_animais(id_inventario, sexo, idade_meses) VALUES(1, 1, NULL);"));
    // Brackets go in from oldest to youngest and sex 2 before sex 1, so the insert order cannot
    // produce the expected order by chance.
    for (qsizetype i = brackets.size() - 1; i >= 0; --i)
        for (int sexo : {2, 1})
            run(QStringLiteral("INSERT INTO tb_inventarios_animais(id_inventario, sexo, idade_meses) VALUES(1, %1, %2);")
                    .arg(sexo)
                    .arg(SqlTextLiteral(brackets.at(i))));
    // The same bracket in inventory 2 must not count for inventory 1.
    run(QStringLiteral("INSERT INTO tb_inventarios_animais(id_inventario, sexo, idade_meses) VALUES(2, 1, '+120');"));
    QStringList expected;
    for (const QString &b : brackets)
        expected << b + QStringLiteral("|1|1") << b + QStringLiteral("|2|1");
    expected << QStringLiteral("|1|1"); // no bracket: last
    QCOMPARE(lines(QStringLiteral("SELECT * FROM view_inventarios_resumo_idades WHERE id_inventario = %1;").arg(1),
                   QStringLiteral("idade_meses sexo qtd_animais")),
             expected);
}

// Each row pairs a lookup insert with animal rows and the summary statement to read. expected is
// the full list of "name|count" lines, or "name|sexo|count" for inventories.
void TestDados::summaryOneRowPerName_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("animals");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QStringList>("expected");
    // view is the summary view's name part; lookup inserts the single named id 7; id and name are
    // the animal column and the lookup's name column; shown is the name expected for id 7.
    struct Subject
    {
        const char *view, *lookup, *id, *name, *shown;
    };
    // Four lookups over the five iatf rounds give twenty rows.
    const Subject iatf[] = {
        {"touros", "INSERT INTO tb_touros(id, nome_touro) VALUES(7, 'BANDIDO');", "id_touro", "nome_touro", "BANDIDO"},
        {"racas", "INSERT INTO tb_racas(id, nome_raca) VALUES(7, 'NELORE');", "id_raca", "nome_raca", "NELORE"},
        {"categorias_parto", "INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(7, 'NULIPARA', 1);",
         "id_categoria_partos", "nome_categoria", "NULIPARA"},
        {"inseminadores", "INSERT INTO tb_inseminadores(id, nome_inseminador) VALUES(7, 'JOSE');", "id_inseminador",
         "nome_inseminador", "JOSE"},
    };
    // Two animals named, one without a value, one whose id is gone from the lookup, one discarded.
    for (const Subject &s : iatf)
        for (int n = 1; n <= 5; ++n) {
            // Animals 1 and 2 have id 7 and give "NAME|2". Animal 3 (NULL) and animal 4 (999,
            // absent) give "|2". Animal 5 is discarded, and animal 6 is in lot -2.
            const QString table = QStringLiteral("tb_iatf%1").arg(n);
            QTest::newRow(qPrintable(QStringLiteral("%1 iatf%2").arg(QLatin1String(s.view)).arg(n)))
                << s.lookup
                << QStringLiteral("INSERT INTO %1(id_animal, id_lote, es_descarte, %2) VALUES(1, -1, 0, 7), (2, -1, 0, 7),"
                                  " (3, -1, 0, NULL), (4, -1, 0, 999), (5, -1, 1, 999), (6, -2, 0, 999);")
                       .arg(table, QLatin1String(s.id))
                << QStringLiteral("SELECT * FROM view_resumo_%1_iatf%2 WHERE id_lote = %3;").arg(QLatin1String(s.view)).arg(n).arg(-1)
                << QStringLiteral("%1 qtd_animais").arg(QLatin1String(s.name))
                << QStringList{QStringLiteral("|2"), QLatin1String(s.shown) + QStringLiteral("|2")};
        }
    // Five inventory lookups, each checked once in view_inventarios_resumo_ with the view name
    // appended.
    const Subject inventory[] = {
        {"racas", "INSERT INTO tb_racas(id, nome_raca) VALUES(7, 'NELORE');", "id_raca", "nome_raca", "NELORE"},
        {"categoria_partos", "INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(7, 'NULIPARA', 1);",
         "id_categoria_partos", "nome_categoria", "NULIPARA"},
        {"categoria_animais", "INSERT INTO tb_inventarios_categoria_animais(id, nome_categoria_animal) VALUES(7, 'VACA');",
         "id_categoria_animal", "nome_categoria_animal", "VACA"},
        {"tipo_animais", "INSERT INTO tb_inventarios_tipo_animais(id, nome_tipo_animal) VALUES(7, 'MATRIZ');",
         "id_tipo_animal", "nome_tipo_animal", "MATRIZ"},
        {"retiros", "INSERT INTO tb_inventarios_retiros(id, nome_retiro) VALUES(7, 'SEDE');", "id_retiro", "nome_retiro", "SEDE"},
    };
    // Inventory 1, sex 1: two with id 7 give "NAME|1|2", and NULL plus 999 give "|1|2". Sex 2 with
    // 999 gives "|2|1". The row of inventory 2 is filtered out.
    for (const Subject &s : inventory)
        QTest::newRow(qPrintable(QStringLiteral("inventario %1").arg(QLatin1String(s.view))))
            << s.lookup
            << QStringLiteral("INSERT INTO tb_inventarios_animais(id_inventario, sexo, %1) VALUES(1, 1, 7), (1, 1, 7),"
                              " (1, 1, NULL), (1, 1, 999), (1, 2, 999), (2, 1, 999);")
                   .arg(QLatin1String(s.id))
            << QStringLiteral("SELECT * FROM view_inventarios_resumo_%1 WHERE id_inventario = %2;").arg(QLatin1String(s.view)).arg(1)
            << QStringLiteral("%1 sexo qtd_animais").arg(QLatin1String(s.name))
            << QStringList{QStringLiteral("|1|2"), QStringLiteral("|2|1"), QLatin1String(s.shown) + QStringLiteral("|1|2")};
}

// What shows as one name is one row: an animal without a value and one whose id is no
// longer in the lookup both count under the blank name.
void TestDados::summaryOneRowPerName()
{
    QFETCH(QString, lookup);
    QFETCH(QString, animals);
    QFETCH(QString, select);
    QFETCH(QString, fields);
    QFETCH(QStringList, expected);
    FreshDatabase fresh;
    // Lookup and animal inserts run as one batch in a single exec.
    fresh.exec(lookup + animals);
    QCOMPARE(lines(select, fields), expected);
}

// generic holds the tables whose rows a merged lot's work writes, each carrying a member lot in
// id_lote. list is the view counted by id_lote_mesclado.
void TestDados::genericRowsBelongToMembers_data()
{
    QTest::addColumn<QString>("lots");
    QTest::addColumn<QString>("merged");
    QTest::addColumn<QStringList>("generic");
    QTest::addColumn<QString>("list");
    QTest::newRow("iatf") << "tb_lotes_iatf" << "tb_lotes_mesclados_iatf"
                          << QStringList{"tb_iatf_generico", "tb_animais_iatf_generico", "tb_animais_dg_generico_iatf",
                                         "tb_protocolos_iatf_generico"}
                          << "view_lista_iatf_generico";
    QTest::newRow("tetf") << "tb_lotes_tetf" << "tb_lotes_mesclados_tetf"
                          << QStringList{"tb_tetf_generico", "tb_animais_tetf_generico", "tb_animais_dg_generico_tetf",
                                         "tb_protocolos_tetf_generico"}
                          << "view_lista_tetf_generico";
}

// The generic rows of a merged lot carry their member lot in id_lote. Merged-lot ids
// share the positive range with downloaded lots, so lot 7 and merged lot 7 are unrelated:
// deleting either leaves the rows of merged lot 7's members where they are.
void TestDados::genericRowsBelongToMembers()
{
    QFETCH(QString, lots);
    QFETCH(QString, merged);
    QFETCH(QStringList, generic);
    QFETCH(QString, list);
    FreshDatabase fresh;
    // Merged lot 7 and lot 7 share the number 7 on purpose.
    fresh.exec(QStringLiteral("INSERT INTO %1(id, nome_lote, qtd_lotes) VALUES(7, 'Mescla 7', 2), (2, 'Mescla 2', 1);"
                              "INSERT INTO %2(id, nome_lote, id_lote_mesclado) VALUES(3, 'A', 7), (4, 'B', 7), (7, 'Lote 7', 2);")
                   .arg(merged, lots));
    // Protocol tables take only id_lote; the other generic tables get animal -lot under lot 3, 4
    // or 7.
    for (const QString &t : generic)
        for (int lot : {3, 4, 7})
            fresh.exec(t.startsWith(QLatin1String("tb_protocolos"))
                           ? QStringLiteral("INSERT INTO %1(id_lote) VALUES(%2);").arg(t).arg(lot)
                           : QStringLiteral("INSERT INTO %1(id_animal, id_lote) VALUES(%2, %3);").arg(t).arg(-lot).arg(lot));
    // Lots 3 and 4 must keep one row each in every generic table, and the list view must show both
    // under merged lot 7.
    const auto membersKeepTheirRows = [&] {
        for (const QString &t : generic)
            QVERIFY2(fresh.count(t, QStringLiteral("id_lote IN (3, 4)")) == 2, qPrintable(t + " lost a member's row"));
        QCOMPARE(fresh.count(list, QStringLiteral("id_lote_mesclado = 7")), 2);
    };

    // Deletes lot 7, the member of merged lot 2 and not merged lot 7.
    run(QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(lots).arg(7));
    membersKeepTheirRows();
    // A failed QVERIFY or QCOMPARE inside the lambda returns only from the lambda, so the test
    // checks the failure flag here and stops.
    if (QTest::currentTestFailed())
        return;
    // Lot 7's own generic rows go with it, and merged lot 2 has nothing left in the list.
    for (const QString &t : generic)
        QVERIFY2(fresh.count(t, QStringLiteral("id_lote = 7")) == 0, qPrintable(t + " kept a row of the deleted lot"));
    QCOMPARE(fresh.count(list, QStringLiteral("id_lote_mesclado = 2")), 0);

    // Deleting merged lot 7 must not reach the rows of members 3 and 4.
    run(QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(merged).arg(7));
    membersKeepTheirRows();
}

// Each row pairs a diagnosis table with the round before it in the same kind of lot.
void TestDados::previousDiagnosis_data()
{
    QTest::addColumn<QString>("lots");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("view");
    QTest::newRow("dg2") << "tb_lotes_iatf" << "tb_dg1" << "tb_dg2" << "view_lista_dg2";
    QTest::newRow("dg5") << "tb_lotes_iatf" << "tb_dg4" << "tb_dg5" << "view_lista_dg5";
    QTest::newRow("tedg2") << "tb_lotes_tetf" << "tb_tedg1" << "tb_tedg2" << "view_lista_tedg2";
    QTest::newRow("tedg4") << "tb_lotes_tetf" << "tb_tedg3" << "tb_tedg4" << "view_lista_tedg4";
}

// The "anterior" columns come from the animal's row in the previous diagnosis of the same lot.
void TestDados::previousDiagnosis()
{
    QFETCH(QString, lots);
    QFETCH(QString, previous);
    QFETCH(QString, current);
    QFETCH(QString, view);
    FreshDatabase fresh;
    fresh.exec(QStringLiteral(
                   "INSERT INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PN', 'Prenha Normal'), ('VA', 'Vazia Anestro');"
                   "INSERT INTO %1(id, nome_lote) VALUES(40, 'Lote 40'), (41, 'Lote 41');"
                   "INSERT INTO %2(id_animal, id_lote, dg_prenhez, dias_gestacao, origem_prenhez) VALUES"
                   " (1, 40, 'PN', 45, 'IATF1'), (2, 41, 'PN', 60, 'TOURO');"
                   "INSERT INTO %3(id_animal, id_lote, dg_prenhez_anterior) VALUES(1, 40, 'PN'), (2, 40, 'VA'), (3, 40, NULL);")
                   .arg(lots, previous, current));
    TZeosQuery q;
    // Ordered by id_animal, the rows read as animals 1, 2 and 3.
    q.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 ORDER BY id_animal;").arg(view).arg(40);
    q.Open();
    QCOMPARE(q.RecordCount(), 3);
    // Animal 1 matches a lot 40 row of the previous round, so its name, days and origin come from
    // there.
    QCOMPARE(q.FieldByName(QStringLiteral("nome_prenhez_anterior")).AsString(), QStringLiteral("Prenha Normal"));
    QCOMPARE(q.FieldByName(QStringLiteral("dias_gestacao_anterior")).AsInteger(), 45);
    QCOMPARE(q.FieldByName(QStringLiteral("origem_prenhez_anterior")).AsString(), QStringLiteral("IATF1"));
    // For animal 2, the previous table says PN, but the name shown is Vazia Anestro. It comes from
    // the code stored in the current row, and the days stay NULL.
    q.Next(); // its previous row belongs to another lot: only the stored code is known
    QCOMPARE(q.FieldByName(QStringLiteral("nome_prenhez_anterior")).AsString(), QStringLiteral("Vazia Anestro"));
    QVERIFY(q.FieldByName(QStringLiteral("dias_gestacao_anterior")).IsNull());
    q.Next();
    // Animal 3 stores no previous code, so no name can be shown.
    QVERIFY(q.FieldByName(QStringLiteral("nome_prenhez_anterior")).IsNull());
}

// Each row inserts one record whose lookup ids, such as race, category, farm or bull, point at
// rows that are absent, and reads it back through one view.
void TestDados::emptyLookupsKeepRows_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("select");
    // Race and category 999 and lot 77 exist nowhere; %1 takes the table name.
    const QString animal = QStringLiteral("INSERT INTO %1(id_animal, id_lote, id_raca, id_categoria_partos) VALUES(-5, 77, 999, 999);");
    const QString byAnimal = QStringLiteral("SELECT * FROM %1 WHERE id_animal = -5;");
    const QList<std::pair<QString, QString>> perAnimal = {
        {"tb_iatf1", "view_lista_iatf1"}, {"tb_iatf1", "view_planilha_iatf1"}, {"tb_iatf1", "view_busca_animais_iatf1"},
        {"tb_dg1", "view_lista_dg1"}, {"tb_dg3", "view_planilha_dg3"}, {"tb_dg1", "view_busca_animais_dg1"},
        {"tb_iatf_generico", "view_lista_iatf_generico"}, {"tb_animais_dg_generico_iatf", "view_lista_dg_generico_iatf"},
        {"tb_tetf1", "view_lista_tetf1"}, {"tb_tetf2", "view_planilha_tetf2"}, {"tb_tedg2", "view_lista_tedg2"},
        {"tb_tedg1", "view_planilha_tedg1"}, {"tb_ap_dg2", "view_lista_apenas_dg2"}, {"tb_ap_dg3", "view_busca_apenas_dg3"},
        {"tb_animais_pre_lote_iatf", "view_lista_animais_pre_lote_iatf"},
        {"tb_animais_pre_lote_tetf", "view_lista_animais_pre_lote_tetf"},
        {"tb_animais_iatf_generico", "view_busca_animais_iatf_generico"},
        {"tb_animais_conferencia", "view_busca_animais_conferencia"}};
    for (const auto &[table, view] : perAnimal)
        QTest::newRow(qPrintable(view)) << animal.arg(table) << byAnimal.arg(view);
    QTest::newRow("view_lista_animais_sem_origem")
        << "INSERT INTO tb_animais_sem_origem(id, id_lote, id_raca) VALUES(-5, 77, 999);"
        << "SELECT * FROM view_lista_animais_sem_origem WHERE id = -5;";
    // Farm 9 and season 9 are absent from their tables.
    QTest::newRow("view_lista_lotes_iatf") << "INSERT INTO tb_lotes_iatf(id, id_fazenda, id_estacao_monta) VALUES(-5, 9, 9);"
                                           << "SELECT * FROM view_lista_lotes_iatf WHERE id_lote = -5;";
    // view_fazendas_tetf is read by farm, and farm 9 has no tb_fazendas row.
    QTest::newRow("view_fazendas_tetf") << "INSERT INTO tb_lotes_tetf(id, id_fazenda) VALUES(-5, 9);"
                                        << "SELECT * FROM view_fazendas_tetf WHERE id_fazenda = 9;";
    QTest::newRow("view_lista_touros") << "INSERT INTO tb_touros(id, nome_touro, id_raca, id_central) VALUES(-5, 'T', 9, 9);"
                                       << "SELECT * FROM view_lista_touros_off WHERE id = -5;";
    QTest::newRow("view_lista_doadoras") << "INSERT INTO tb_doadoras(id, id_raca, id_fazenda) VALUES(-5, 9, 9);"
                                         << "SELECT * FROM view_lista_doadoras_off WHERE id = -5;";
    QTest::newRow("view_lista_coleta_ovulos_animais")
        << "INSERT INTO tb_coleta_ovulos_animais(id, id_coleta, id_doadora, id_touro1) VALUES(-5, -1, 9, 9);"
        << "SELECT * FROM view_lista_coleta_ovulos_animais WHERE id = -5;";
    QTest::newRow("view_lista_inventarios_animais")
        << "INSERT INTO tb_inventarios_animais(id, id_inventario, id_raca, id_retiro, id_coletor) VALUES(-5, 1, 9, 9, 9);"
        << "SELECT * FROM view_lista_inventarios_animais WHERE id = -5;";
}

// Every view must return the record exactly once: a missing lookup may leave names empty but may
// neither drop the row nor repeat it.
void TestDados::emptyLookupsKeepRows()
{
    QFETCH(QString, insert);
    QFETCH(QString, select);
    FreshDatabase fresh;
    fresh.exec(insert);
    TZeosQuery q;
    q.SQL = select;
    q.Open();
    // One row, neither zero nor two.
    QCOMPARE(q.RecordCount(), 1);
}

// children holds "table:column" entries that must lose the deleted parent's rows. untouched holds
// tables that share id values but belong to another kind of record.
void TestDados::deleteCascade_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QStringList>("untouched");
    QStringList lote, loteTetf;
    // Five iatf rounds times four tables make twenty entries, plus the six generic, no-origin and
    // queue tables.
    for (int n = 1; n <= 5; ++n)
        lote << QStringLiteral("tb_iatf%1:id_lote").arg(n) << QStringLiteral("tb_dg%1:id_lote").arg(n)
             << QStringLiteral("tb_protocolos_iatf%1:id_lote").arg(n) << QStringLiteral("tb_memo_iatf%1:id_lote").arg(n);
    lote << "tb_protocolos_iatf_generico:id_lote" << "tb_iatf_generico:id_lote" << "tb_animais_iatf_generico:id_lote"
         << "tb_animais_dg_generico_iatf:id_lote" << "tb_animais_sem_origem:id_lote" << "tb_uploads_iatf:id_lote";
    // Four tetf rounds times four tables make sixteen entries, plus five generic and queue tables.
    for (int n = 1; n <= 4; ++n)
        loteTetf << QStringLiteral("tb_tetf%1:id_lote").arg(n) << QStringLiteral("tb_tedg%1:id_lote").arg(n)
                 << QStringLiteral("tb_protocolos_tetf%1:id_lote").arg(n) << QStringLiteral("tb_memo_tetf%1:id_lote").arg(n);
    loteTetf << "tb_protocolos_tetf_generico:id_lote" << "tb_tetf_generico:id_lote" << "tb_animais_tetf_generico:id_lote"
             << "tb_animais_dg_generico_tetf:id_lote" << "tb_uploads_tetf:id_lote";
    // Other kinds of record share id values: their rows must stay.
    const QStringList others = {"tb_tetf1:id_lote", "tb_ap_dg1:id_lote", "tb_uploads_apenas_dg:id_lote",
                                "tb_protocolos_iatf_mesclado:id_lote", "tb_memo_iatf_generico:id_lote",
                                "tb_animais_pre_lote_iatf:id_lote"};
    QTest::newRow("lote iatf") << "tb_lotes_iatf" << lote << others;
    QTest::newRow("pre-lote iatf") << "tb_pre_lotes_iatf"
                                   << QStringList{"tb_animais_pre_lote_iatf:id_lote", "tb_memo_pre_lote_iatf:id_lote"}
                                   << QStringList{"tb_iatf1:id_lote", "tb_animais_pre_lote_tetf:id_lote"};
    QTest::newRow("lote apenas dg") << "tb_lotes_apenas_dg"
                                    << QStringList{"tb_ap_dg1:id_lote", "tb_ap_dg2:id_lote", "tb_ap_dg3:id_lote",
                                                   "tb_ap_dg4:id_lote", "tb_uploads_apenas_dg:id_lote"}
                                    << QStringList{"tb_dg1:id_lote", "tb_uploads_iatf:id_lote"};
    QTest::newRow("lote mesclado iatf") << "tb_lotes_mesclados_iatf"
                                        << QStringList{"tb_protocolos_iatf_mesclado:id_lote", "tb_memo_iatf_generico:id_lote"}
                                        << QStringList{"tb_protocolos_iatf_generico:id_lote", "tb_iatf_generico:id_lote",
                                                       "tb_protocolos_tetf_mesclado:id_lote"};
    QTest::newRow("pre-lote tetf") << "tb_pre_lotes_tetf"
                                   << QStringList{"tb_animais_pre_lote_tetf:id_lote", "tb_memo_pre_lote_tetf:id_lote"}
                                   << QStringList{"tb_tetf1:id_lote", "tb_animais_pre_lote_iatf:id_lote"};
    QTest::newRow("lote tetf") << "tb_lotes_tetf" << loteTetf
                               << QStringList{"tb_iatf1:id_lote", "tb_uploads_iatf:id_lote",
                                              "tb_protocolos_tetf_mesclado:id_lote"};
    QTest::newRow("lote mesclado tetf") << "tb_lotes_mesclados_tetf"
                                        << QStringList{"tb_protocolos_tetf_mesclado:id_lote", "tb_memo_tetf_generico:id_lote"}
                                        << QStringList{"tb_protocolos_tetf_generico:id_lote", "tb_tetf_generico:id_lote"};
    // Rows here hang from their parent by id_coleta, and in the inventory row by id_inventario.
    QTest::newRow("coleta") << "tb_coleta_ovulos" << QStringList{"tb_coleta_ovulos_animais:id_coleta"} << QStringList{};
    QTest::newRow("inventario") << "tb_inventarios" << QStringList{"tb_inventarios_animais:id_inventario"}
                                << QStringList{};
}

// A new record that reuses a deleted parent's id never finds old rows under it.
void TestDados::deleteCascade()
{
    QFETCH(QString, parent);
    QFETCH(QStringList, children);
    QFETCH(QStringList, untouched);
    FreshDatabase fresh;
    // Only id is set, so the parent tables must accept a row with everything else empty.
    fresh.exec(QStringLiteral("INSERT INTO %1(id) VALUES(1), (2);").arg(parent));
    // The untouched tables also get one row under key 1 and one under key 2, so a delete that
    // wrongly reaches them would leave one row instead of two.
    insertChildren(fresh, children + untouched, 1, 2);
    run(QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(parent).arg(1));
    for (const QString &c : children) {
        const QStringList tc = c.split(QLatin1Char(':'));
        // The child rows of parent 1 are gone.
        QVERIFY2(fresh.count(tc[0], tc[1] + " = 1") == 0, qPrintable(c + " kept a row of the deleted parent"));
        // Parent 2 keeps its child row.
        QVERIFY2(fresh.count(tc[0], tc[1] + " = 2") == 1, qPrintable(c + " lost a row of another parent"));
    }
    for (const QString &c : untouched) {
        const QStringList tc = c.split(QLatin1Char(':'));
        // Both rows of another kind of record stay.
        QVERIFY2(fresh.count(tc[0]) == 2, qPrintable(c + " lost a row of another kind of record"));
    }
}

// The inventory is inserted without an id. On the empty table it becomes id 1, and the animals and
// lambdas below use that id.
void TestDados::inventoryCount()
{
    FreshDatabase fresh;
    run(QStringLiteral("INSERT INTO tb_inventarios(id_fazenda, nome_inventario) VALUES(8, 'Inv');"));
    // Three animals of inventory 1, with ids 1 to 3.
    for (int i = 0; i < 3; ++i)
        run(QStringLiteral("INSERT INTO tb_inventarios_animais(id_inventario, numero_animal) VALUES(1, 'A');"));
    run(QStringLiteral("INSERT OR REPLACE INTO tb_memo_inventarios(id_fazenda, id_retiro, id_inventario, id_coletor, "
                       "id_responsavel) VALUES(8, null, 1, null, 4);"));
    // inTable reads the count stored in the inventory row; inView reads the count the list view
    // shows. Both must follow the animals.
    const auto inTable = [] {
        return value(QStringLiteral("SELECT * FROM tb_inventarios WHERE id = 1 LIMIT 1;"), QStringLiteral("qtd_animais")).toInt();
    };
    const auto inView = [] {
        return value(QStringLiteral("SELECT * FROM view_lista_inventarios WHERE id = 1 LIMIT 1;"), QStringLiteral("qtd_animais"))
            .toInt();
    };
    // The test never writes qtd_animais, yet the stored count reads 3.
    QCOMPARE(inTable(), 3);
    QCOMPARE(inView(), 3);
    // Deleting animal 2 brings both counts down to 2.
    run(QStringLiteral("DELETE FROM tb_inventarios_animais WHERE id = 2;"));
    QCOMPARE(inTable(), 2);
    QCOMPARE(inView(), 2);
    // Deleting the inventory takes its animals with it.
    run(QStringLiteral("DELETE FROM tb_inventarios WHERE id = 1;"));
    QCOMPARE(fresh.count(QStringLiteral("tb_inventarios_animais")), 0);
    // The farm keeps its memory, without the deleted inventory.
    QVERIFY(fresh.scalar(QStringLiteral("SELECT id_inventario FROM tb_memo_inventarios WHERE id_fazenda = 8")).isNull());
    QCOMPARE(fresh.scalar(QStringLiteral("SELECT id_responsavel FROM tb_memo_inventarios WHERE id_fazenda = 8")).toInt(), 4);
}

// Builds a main with a QCoreApplication and no GUI, then runs the slots in declaration order, each
// with its data rows.
QTEST_GUILESS_MAIN(TestDados)
#include "tst_dados.moc"
