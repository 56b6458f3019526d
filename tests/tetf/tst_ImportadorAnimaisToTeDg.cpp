/*
 * Exercises TImportadorAnimaisToTeDg, which opens diagnosis round N (1 to 4) for one TETF lot. It
 * fills tb_tedgN from the transfer round tb_tetfN and, from round 2 on, carries over rows of
 * tb_tedg(N-1), then queues the round in tb_uploads_tetf. Each test function and data row gets a
 * fresh database from init, which cleanup drops, so fixtures never leak between cases. preparar
 * seeds the tables for a round, abrir runs one opening of lot 700 at 10:30 on a given day, and
 * linha reads back one resulting row. The cases cover field mapping, day counts, reopening a
 * partly diagnosed round, foetal sex carried as stored, an empty lot, and rollback when any step
 * fails.
 */
#include "tetf/diagnosis/ImportadorAnimaisToTeDg.h"
#include "platform/Exceptions.h"
#include "support/FreshDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// Lot 700, the one opened, on 2025-04-11. In round TETFN: recipient 1
// (transferred 2025-03-02 08:00, empty chip, score and weight 0), recipient 2
// (no transfer date, breed 0), recipient 4 transferred on the diagnosis day and
// recipient 5 two days after it. From DG2 on, in DG(N-1) of lot 700: recipient 1
// empty ("VC") and recipient 3 pregnant (foetal sex 2, donor breed 7), carried
// over from TETF1. Lot 701 has recipient 10 in TETFN and 11 in DG(N-1): neither
// belongs to the opening.
class TestImportadorAnimaisToTeDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // Seeds both lots and transfer round N. The previous diagnosis table is filled only for N
    // above 1, since round 1 has no tb_tedg0. %1 fills every table name in one string, so all
    // statements hit the same round.
    void preparar(int n)
    {
        db->exec(QStringLiteral(
                     "INSERT INTO tb_lotes_tetf(id, nome_lote) VALUES(700, 'LOTE A'), (701, 'LOTE B');"
                     "INSERT INTO tb_tetf%1(id_animal, id_lote, numero_receptora, numero_chip, numero_sisbov, "
                     "numero_registro, id_raca, id_categoria_partos, id_touro, id_doadora, id_tecnico, ecc, "
                     "peso_animal_kg, data_transferencia, obs_tetf) VALUES"
                     "(1, 700, 'R1', '', NULL, 'REG1', 3, 2, 9, 20, 4, 0, 0, '2025-03-02 08:00:00', 'obs A'),"
                     "(2, 700, 'R2', 'CHIP2', 'BR2', NULL, 0, 0, 0, 0, 0, 2.5, 410.5, NULL, ''),"
                     "(4, 700, 'R4', NULL, NULL, NULL, 3, 2, 9, 20, 4, 3, 400, '2025-04-11', NULL),"
                     "(5, 700, 'R5', NULL, NULL, NULL, 3, 2, 9, 20, 4, 3, 400, '2025-04-13', NULL),"
                     "(10, 701, 'B10', NULL, NULL, NULL, 3, 2, 9, 20, 4, 3, 400, '2025-03-02', NULL);")
                     .arg(n));
        // Previous-round rows use N-1, so preparar(3) writes tb_tetf3 and tb_tedg2.
        if (n > 1)
            db->exec(QStringLiteral(
                         "INSERT INTO tb_tedg%1(id_animal, id_lote, numero_receptora, numero_chip, id_raca, "
                         "id_categoria_partos, id_touro, id_doadora, id_raca_doadora, id_tecnico, ecc_te, peso_animal_te, "
                         "data_ultima_transferencia, data_dg, dg_prenhez, sexo_prenhez, origem_animal, obs) VALUES"
                         "(1, 700, 'R1-ANT', 'CHIP1', 3, 2, 8, 21, 5, 4, 3.5, 380, '2025-01-10', '2025-02-20', 'VC', 0, "
                         "'TETF1', 'antes'),"
                         "(3, 700, 'R3', '', 5, 1, 7, 22, 7, 6, 3, 0, '2025-01-10', '2025-02-20', 'PN', 2, 'TETF1', 'obs C'),"
                         "(11, 701, 'B11', NULL, 5, 1, 7, 22, 7, 6, 3, 0, '2025-01-10', '2025-02-20', 'PN', 2, 'TETF1', NULL);")
                         .arg(n - 1));
    }
    void abrir(int n, const QDate &data)
    {
        // The constructor takes the round number; classesDasRodadas shows that it throws for 5.
        TImportadorAnimaisToTeDg importador(n);
        importador.IdLote = 700;
        // Transfers are at 08:00 or midnight and the diagnosis at 10:30, yet the asserted counts
        // are whole calendar days. For example, 2025-03-02 08:00 to 2025-04-11 10:30 gives 40.
        importador.DataDg = TDateTime::FromDateTime(QDateTime(data, QTime(10, 30)));
        importador.Executar();
    }
    QSqlRecord linha(int n, int idAnimal)
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT * FROM tb_tedg%1 WHERE id_animal = %2").arg(n).arg(idAnimal));
        // Returns an empty record when the animal has no row, so value() yields an invalid
        // QVariant and isNull checks still run.
        return q.next() ? q.record() : QSqlRecord();
    }

private Q_SLOTS:
    // Each test function and data row gets a new FreshDatabase; cleanup releases it so every case
    // starts from the seeded empty schema.
    void init() { db = std::make_unique<FreshDatabase>(); }
    void cleanup() { db.reset(); }

    void abreARodada_data();
    void abreARodada();
    void classesDasRodadas();
    void segundaAberturaMantemOsDiagnosticados_data();
    void segundaAberturaMantemOsDiagnosticados();
    void sexoAnteriorComoGuardado_data();
    void sexoAnteriorComoGuardado();
    void loteSemReceptorasAindaEnfileira();
    void falhaNoMeioNaoDeixaNadaDaAbertura_data();
    void falhaNoMeioNaoDeixaNadaDaAbertura();
};

void TestImportadorAnimaisToTeDg::abreARodada_data()
{
    QTest::addColumn<int>("n");
    // One data row per round, DG1 to DG4, the full range the importer accepts.
    for (int n = 1; n <= 4; ++n)
        QTest::newRow(qPrintable(QStringLiteral("DG%1").arg(n))) << n;
}

void TestImportadorAnimaisToTeDg::abreARodada()
{
    QFETCH(int, n);
    preparar(n);
    abrir(n, QDate(2025, 4, 11));

    // Lot 700 has four transfer rows. From round 2 on, recipient 3 of the previous diagnosis adds
    // a fifth, while recipient 1, present in both sources, is not duplicated. Lot 701 rows from
    // either source are left out.
    QCOMPARE(db->count(QStringLiteral("tb_tedg%1").arg(n), QStringLiteral("id_lote = 700")), n > 1 ? 5 : 4);
    QCOMPARE(db->count(QStringLiteral("tb_tedg%1").arg(n), QStringLiteral("id_lote = 701")), 0);

    // From the transfer round: its data, the round's name as origin, the previous
    // diagnosis (if any) as the previous one; nothing of the previous sex or donor breed.
    const QSqlRecord a = linha(n, 1);
    QCOMPARE(a.value("numero_receptora").toString(), QStringLiteral("R1"));
    // Empty chip text is stored as NULL, not as ''.
    QVERIFY(a.value("numero_chip").isNull());
    QVERIFY(a.value("numero_sisbov").isNull());
    QCOMPARE(a.value("numero_registro").toString(), QStringLiteral("REG1"));
    QCOMPARE(a.value("id_raca").toInt(), 3);
    QCOMPARE(a.value("id_categoria_partos").toInt(), 2);
    QCOMPARE(a.value("id_touro").toInt(), 9);
    QCOMPARE(a.value("id_doadora").toInt(), 20);
    QCOMPARE(a.value("id_tecnico").toInt(), 4);
    QVERIFY(a.value("id_raca_doadora").isNull());
    // DG1 has no previous round, so the carried sex is not checked there.
    QVERIFY(a.value("sexo_prenhez_anterior").isNull() || n == 1);
    QVERIFY(!a.value("ecc_te").isNull());
    // A zero score is kept as 0, unlike a zero breed or donor id, which becomes NULL (see
    // recipient 2).
    QCOMPARE(a.value("ecc_te").toDouble(), 0.0);
    QVERIFY(!a.value("peso_animal_te").isNull());
    QCOMPARE(a.value("data_ultima_transferencia").toString(), QStringLiteral("2025-03-02"));
    QCOMPARE(a.value("data_dg").toString(), QStringLiteral("2025-04-11"));
    // From 2025-03-02 to 2025-04-11: 29 days left in March plus 11 in April gives 40.
    QCOMPARE(a.value("dias_transferencia").toInt(), 40);
    QCOMPARE(a.value("origem_animal").toString(), QStringLiteral("TETF%1").arg(n));
    QCOMPARE(a.value("obs").toString(), QStringLiteral("obs A"));
    // The result and gestation days stay empty until a diagnosis is recorded.
    QVERIFY(a.value("dg_prenhez").isNull());
    QVERIFY(a.value("dias_gestacao").isNull());
    if (n > 1)
        QCOMPARE(a.value("dg_prenhez_anterior").toString(), QStringLiteral("VC"));

    const QSqlRecord b = linha(n, 2);
    // A missing transfer date gives no date and no day count.
    QVERIFY(b.value("data_ultima_transferencia").isNull());
    QVERIFY(b.value("dias_transferencia").isNull());
    QCOMPARE(b.value("ecc_te").toDouble(), 2.5);
    QCOMPARE(b.value("peso_animal_te").toDouble(), 410.5);
    // Zero ids for breed and donor become NULL, and an empty obs becomes NULL as well.
    QVERIFY(b.value("id_raca").isNull());
    QVERIFY(b.value("id_doadora").isNull());
    QVERIFY(b.value("obs").isNull());
    // On the diagnosis day 0 days, after it a negative count.
    QCOMPARE(linha(n, 4).value("dias_transferencia").toInt(), 0);
    // A transfer on 2025-04-13, two days after the diagnosis date, yields -2; counts are not
    // clamped at zero.
    QCOMPARE(linha(n, 5).value("dias_transferencia").toInt(), -2);
    if (n > 1) {
        QVERIFY(b.value("dg_prenhez_anterior").isNull());
        // Carried over from the previous diagnosis with its own origin, transfer,
        // diagnosis, foetal sex and donor breed.
        const QSqlRecord c = linha(n, 3);
        // Recipient 3 exists only in DG(N-1), so it keeps origin TETF1 instead of the round name.
        QCOMPARE(c.value("origem_animal").toString(), QStringLiteral("TETF1"));
        QCOMPARE(c.value("dg_prenhez_anterior").toString(), QStringLiteral("PN"));
        QCOMPARE(c.value("sexo_prenhez_anterior").toInt(), 2);
        QCOMPARE(c.value("id_raca_doadora").toInt(), 7);
        QCOMPARE(c.value("id_doadora").toInt(), 22);
        QCOMPARE(c.value("id_tecnico").toInt(), 6);
        QCOMPARE(c.value("data_ultima_transferencia").toString(), QStringLiteral("2025-01-10"));
        // From 2025-01-10 to 2025-04-11: 21 + 28 + 31 + 11 = 91.
        QCOMPARE(c.value("dias_transferencia").toInt(), 91);
        QCOMPARE(c.value("data_dg").toString(), QStringLiteral("2025-04-11"));
        QCOMPARE(c.value("ecc_te").toDouble(), 3.0);
        // A weight of 0 stays 0 and is not turned into NULL.
        QVERIFY(!c.value("peso_animal_te").isNull());
        QCOMPARE(c.value("peso_animal_te").toDouble(), 0.0);
        QCOMPARE(c.value("obs").toString(), QStringLiteral("obs C"));
        QVERIFY(c.value("numero_chip").isNull());
        QVERIFY(c.value("dg_prenhez").isNull());
        QVERIFY(c.value("sexo_prenhez").isNull());
    }

    QSqlQuery q(db->db());
    // The lot has exactly one queue row: id_operacao is 2N (DG1 gives 2, DG4 gives 8), the name is
    // DGn and the status is 0.
    QVERIFY(q.exec(QStringLiteral("SELECT id_operacao, nome_operacao, status_upload FROM tb_uploads_tetf WHERE id_lote = 700")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2 * n);
    QCOMPARE(q.value(1).toString(), QStringLiteral("DG%1").arg(n));
    QCOMPARE(q.value(2).toInt(), 0);
    QVERIFY(!q.next());
    // Nothing is queued in the IATF upload table.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 0);
}

void TestImportadorAnimaisToTeDg::classesDasRodadas()
{
    // Fixed-round subclasses report their round number.
    QCOMPARE(TImportadorAnimaisToTeDg1().Rodada(), 1);
    QCOMPARE(TImportadorAnimaisToTeDg4().Rodada(), 4);
    try {
        // Round 5 must throw Exception in the constructor; reaching QFAIL means it did not.
        TImportadorAnimaisToTeDg(5);
        QFAIL("a TETF lot has four diagnoses");
    } catch (const Exception &) {
    }
}

void TestImportadorAnimaisToTeDg::segundaAberturaMantemOsDiagnosticados_data()
{
    QTest::addColumn<int>("n");
    // Rounds 1 and 3 cover reopening without and with a previous diagnosis.
    QTest::newRow("DG1") << 1;
    QTest::newRow("DG3") << 3;
}

// Opens a round, changes the data, then opens it again ten days later to see what the second run
// rewrites.
void TestImportadorAnimaisToTeDg::segundaAberturaMantemOsDiagnosticados()
{
    QFETCH(int, n);
    preparar(n);
    abrir(n, QDate(2025, 4, 11));
    // Since then: a diagnosis recorded, the source row edited, a new recipient transferred.
    db->exec(QStringLiteral("UPDATE tb_tedg%1 SET dg_prenhez = 'PN', dias_gestacao = 47 WHERE id_animal = 1;"
                            "UPDATE tb_tetf%1 SET numero_receptora = 'MUDOU' WHERE id_animal = 1;"
                            "INSERT INTO tb_tetf%1(id_animal, id_lote, numero_receptora, data_transferencia) "
                            "VALUES(6, 700, 'R6', '2025-03-12');")
                 .arg(n));
    abrir(n, QDate(2025, 4, 21));

    // Only recipient 6 is new, so the row count grows by one.
    QCOMPARE(db->count(QStringLiteral("tb_tedg%1").arg(n), QStringLiteral("id_lote = 700")), n > 1 ? 6 : 5);
    // Only the recipients still without a diagnosis move to the new date.
    QCOMPARE(db->count(QStringLiteral("tb_tedg%1").arg(n), QStringLiteral("id_lote = 700 AND data_dg = '2025-04-21'")),
             n > 1 ? 5 : 4);
    // Recipient 1 already has a result, so its row is left as it was: the source edit to 'MUDOU'
    // is ignored, and date, days and gestation stay.
    const QSqlRecord a = linha(n, 1);
    QCOMPARE(a.value("numero_receptora").toString(), QStringLiteral("R1"));
    QCOMPARE(a.value("dg_prenhez").toString(), QStringLiteral("PN"));
    QCOMPARE(a.value("data_dg").toString(), QStringLiteral("2025-04-11"));
    QCOMPARE(a.value("dias_gestacao").toInt(), 47);
    QCOMPARE(a.value("dias_transferencia").toInt(), 40);
    // For recipient 6, 2025-03-12 to 2025-04-21 is 19 + 21 = 40.
    QCOMPARE(linha(n, 6).value("dias_transferencia").toInt(), 40);
    // Recipient 4 is recounted against the new date: 2025-04-11 to 2025-04-21 gives 10.
    QCOMPARE(linha(n, 4).value("dias_transferencia").toInt(), 10);
    // Reopening adds no second queue row for the lot.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf"), QStringLiteral("id_lote = 700")), 1);
}

// Recipient 3, carried over from DG1, keeps the foetal sex her DG1 row stores: the
// service's letters as written, a number as a number, 0 as 0.
void TestImportadorAnimaisToTeDg::sexoAnteriorComoGuardado_data()
{
    QTest::addColumn<QString>("guardado"); // SQL value of DG1's sexo_prenhez
    QTest::addColumn<QString>("levado");   // typeof=value of DG2's sexo_prenhez_anterior
    QTest::newRow("female as F") << "'F'" << "text=F";
    QTest::newRow("male as m") << "'m'" << "text=m";
    QTest::newRow("male as 2") << "2" << "integer=2";
    QTest::newRow("sex 0") << "0" << "integer=0";
    QTest::newRow("no sex") << "NULL" << "null=";
    // Empty text is carried as NULL, while 0 is kept as integer 0.
    QTest::newRow("empty text") << "''" << "null=";
}

void TestImportadorAnimaisToTeDg::sexoAnteriorComoGuardado()
{
    QFETCH(QString, guardado);
    QFETCH(QString, levado);
    preparar(2);
    // The value is spliced unquoted, so text values carry their own quotes in the data rows.
    db->exec(QStringLiteral("UPDATE tb_tedg1 SET sexo_prenhez = %1 WHERE id_animal = 3").arg(guardado));
    abrir(2, QDate(2025, 4, 11));
    // typeof tells text 'F' from integer 2 and NULL from ''. COALESCE turns NULL into '', so the
    // null case reads "null=".
    QCOMPARE(db->scalar(QStringLiteral("SELECT typeof(sexo_prenhez_anterior) || '=' || "
                                       "COALESCE(sexo_prenhez_anterior, '') FROM tb_tedg2 WHERE id_animal = 3"))
                 .toString(),
             levado);
}

void TestImportadorAnimaisToTeDg::loteSemReceptorasAindaEnfileira()
{
    db->exec(QStringLiteral("INSERT INTO tb_lotes_tetf(id, nome_lote) VALUES(700, 'LOTE A');"));
    // Lot 700 has no recipients in any table; both openings must still succeed without throwing.
    abrir(2, QDate(2025, 4, 11));
    abrir(2, QDate(2025, 4, 12));
    // No diagnosis rows appear, yet after two openings exactly one DG2 queue row with id 4 exists.
    QCOMPARE(db->count(QStringLiteral("tb_tedg2")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf"), QStringLiteral("id_lote = 700 AND nome_operacao = 'DG2' "
                                                                         "AND id_operacao = 4")),
             1);
}

void TestImportadorAnimaisToTeDg::falhaNoMeioNaoDeixaNadaDaAbertura_data()
{
    QTest::addColumn<QString>("gatilho");
    // Each row installs a trigger that aborts one step of the second opening: the queue insert,
    // the date update of rows already there, a later insert of a new row, or the insert of
    // carried-over recipient 3.
    QTest::newRow("queue row refused") << "BEFORE INSERT ON tb_uploads_tetf";
    QTest::newRow("date update refused") << "BEFORE UPDATE OF data_dg ON tb_tedg2";
    // With two rows already in tb_tedg2, the first new insert sees a count of 2 and passes. The
    // next sees 3 and is refused, so one row is written before the abort.
    QTest::newRow("third transferred recipient refused")
        << "BEFORE INSERT ON tb_tedg2 WHEN (SELECT COUNT(*) FROM tb_tedg2) >= 3";
    QTest::newRow("carried-over recipient refused") << "BEFORE INSERT ON tb_tedg2 WHEN NEW.id_animal = 3";
}

// A first opening stands; the queue row went with an upload; the second opening,
// with new recipients and a new date, fails midway and must leave the round as it was.
void TestImportadorAnimaisToTeDg::falhaNoMeioNaoDeixaNadaDaAbertura()
{
    QFETCH(QString, gatilho);
    preparar(2);
    // Without recipient 3 and transfers 4 and 5, the first opening yields only rows 1 and 2.
    db->exec(QStringLiteral("DELETE FROM tb_tedg1 WHERE id_animal = 3;"
                            "DELETE FROM tb_tetf2 WHERE id_animal IN (4, 5);"));
    abrir(2, QDate(2025, 4, 11));
    // Clearing the queue forces the second opening to insert a queue row, which the first trigger
    // row refuses. New rows 4, 5 and 3 give the second opening inserts to make.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf;"
                            "INSERT INTO tb_tetf2(id_animal, id_lote, numero_receptora, data_transferencia) "
                            "VALUES(4, 700, 'R4', '2025-04-01'), (5, 700, 'R5', '2025-04-01');"
                            "INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, data_ultima_transferencia, "
                            "dg_prenhez) VALUES(3, 700, 'R3', '2025-01-10', 'PN');"));
    QSqlQuery t(db->db());
    // The TEMP trigger exists only on this connection; RAISE(ABORT) makes the blocked statement
    // fail with this message.
    QVERIFY(t.exec(QStringLiteral("CREATE TEMP TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'falha no meio'); END")
                       .arg(gatilho)));
    try {
        abrir(2, QDate(2025, 4, 21));
        QFAIL("the opening should have failed");
    } catch (const Exception &e) {
        // The database error text must reach the caller inside the thrown Exception.
        QVERIFY2(e.Message().contains(QStringLiteral("falha no meio")), qPrintable(e.Message()));
    }
    // After the failure tb_tedg2 still holds just rows 1 and 2, with the first date and their old
    // counts (40 and NULL). Any row inserted or updated before the abort is undone.
    QCOMPARE(db->count(QStringLiteral("tb_tedg2")), 2);
    QCOMPARE(db->count(QStringLiteral("tb_tedg2"), QStringLiteral("data_dg = '2025-04-11' AND (dias_transferencia = 40 "
                                                                  "OR dias_transferencia IS NULL)")),
             2);
    // The queue insert is rolled back together with the rows.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 0);

    QVERIFY(t.exec(QStringLiteral("DROP TRIGGER falha")));
    // With the trigger gone, the same opening succeeds: all five rows take the new date because
    // none has a result, and one queue row is added.
    abrir(2, QDate(2025, 4, 21));
    QCOMPARE(db->count(QStringLiteral("tb_tedg2"), QStringLiteral("data_dg = '2025-04-21'")), 5);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 1);
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestImportadorAnimaisToTeDg)
#include "tst_ImportadorAnimaisToTeDg.moc"
