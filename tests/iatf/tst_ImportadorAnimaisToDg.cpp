/*
 * Checks how TImportadorAnimaisToDg opens diagnosis round DGn for lot 700. It copies that lot's
 * animals from the insemination table tb_iatfn and, from DG2 on, from the previous diagnosis table
 * into tb_dgn, sets the diagnosis date, and adds one row to the upload queue. Each test gets a new
 * database from init, seeds it with preparar, runs the opening through abrir, and reads the
 * results with linha and db->count. The tests cover the copied values, a second opening over an
 * existing one, a lot with no animals, and a failure partway through that must leave the round
 * exactly as it was.
 */
#include "core/SimpleProgress.h"
#include "iatf/diagnosis/ImportadorAnimaisToDg.h"
#include "platform/Exceptions.h"
#include "support/FreshDatabase.h"

#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// Lot 700, the one opened. In round IATFN: animal 1 (inseminated 2025-03-02, empty
// chip, score 0, no programme) and animal 2 (no insemination date, score 2.5).
// From DG2 on, in DG(N-1) of lot 700: animal 1 empty ("VC") and animal 3 pregnant,
// carried over from an earlier round. Lot 701 has animal 10 in IATFN and animal 11
// in DG(N-1): neither belongs to the opening.
class TestImportadorAnimaisToDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // Table names come from n, so n = 3 fills tb_iatf3 and tb_dg2. For n = 1 no earlier diagnosis
    // round is seeded, so only the insemination table has rows.
    void preparar(int n)
    {
        // Animal 1 has an empty chip and a score of 0, and animal 2 has ids of 0 and an empty
        // note. The tests use them to tell empty-to-NULL conversion apart from a real zero score.
        db->exec(QStringLiteral(
                     "INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(700, 'LOTE A'), (701, 'LOTE B');"
                     "INSERT INTO tb_iatf%1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca, "
                     "id_categoria_partos, id_touro, partida_touro, ecc, data_inseminacao, id_programa_fomento, obs_iatf) "
                     "VALUES(1, 700, 'A1', '', NULL, 3, 2, 9, 'P1', 0, '2025-03-02 08:00:00', 0, 'obs A'),"
                     "(2, 700, 'A2', 'CHIP2', 'BR2', 0, 0, 0, '', 2.5, NULL, 4, ''),"
                     "(10, 701, 'B10', NULL, NULL, 3, 2, 9, 'P1', 3, '2025-03-02', 0, NULL);")
                     .arg(n));
        // Animal 1 also appears in the previous round with different data (A1-ANT, bull 8). The
        // test can then show which source wins when an animal is in both.
        if (n > 1)
            db->exec(QStringLiteral(
                         "INSERT INTO tb_dg%1(id_animal, id_lote, numero_animal, numero_chip, id_raca, id_categoria_partos, "
                         "id_touro, partida_touro, ecc_iatf, data_ultima_inseminacao, data_dg, dg_prenhez, origem_animal, "
                         "id_programa_fomento, obs) VALUES"
                         "(1, 700, 'A1-ANT', 'CHIP1', 3, 2, 8, 'P0', 3.5, '2025-01-10', '2025-02-20', 'VC', 'IATF1', 0, 'antes'),"
                         "(3, 700, 'A3', '', 5, 1, 7, 'P7', 3, '2025-01-10', '2025-02-20', 'PN', 'IATF1', 6, 'obs C'),"
                         "(11, 701, 'B11', NULL, 5, 1, 7, 'P7', 3, '2025-01-10', '2025-02-20', 'PN', 'IATF1', 0, NULL);")
                         .arg(n - 1));
    }
    // The progress window's subtitle when the opening ends.
    QString abrir(int n, const QDate &data)
    {
        TImportadorAnimaisToDg importador(n);
        importador.IdLote = 700;
        // The time part is set on purpose. The tests expect data_dg to hold only the date
        // ('2025-04-11').
        importador.DataDg = TDateTime::FromDateTime(QDateTime(data, QTime(10, 30)));
        importador.Executar();
        // Returns an empty string when no progress window exists. A missing window then fails the
        // step-count comparison instead of crashing.
        return frmSimpleProgress ? frmSimpleProgress->lbSubTitle->text() : QString();
    }
    // Filters by animal only, not by lot. It returns an empty record when there is no row, so
    // later value() calls give invalid variants.
    QSqlRecord linha(int n, int idAnimal)
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT * FROM tb_dg%1 WHERE id_animal = %2").arg(n).arg(idAnimal));
        return q.next() ? q.record() : QSqlRecord();
    }

private Q_SLOTS:
    void init() { db = std::make_unique<FreshDatabase>(); }
    void cleanup() { db.reset(); }

    void abreARodada_data();
    void abreARodada();
    void segundaAberturaCopiaSoOQueFaltaEMudaADataDosSemDg_data();
    void segundaAberturaCopiaSoOQueFaltaEMudaADataDosSemDg();
    void loteSemAnimaisAindaEnfileira();
    void falhaNoMeioNaoDeixaNadaDaAbertura_data();
    void falhaNoMeioNaoDeixaNadaDaAbertura();
};

void TestImportadorAnimaisToDg::abreARodada_data()
{
    QTest::addColumn<int>("n");
    // One row per round, DG1 to DG5.
    for (int n = 1; n <= 5; ++n)
        QTest::newRow(qPrintable(QStringLiteral("DG%1").arg(n))) << n;
}

void TestImportadorAnimaisToDg::abreARodada()
{
    QFETCH(int, n);
    preparar(n);
    // The progress counts the opening's steps as they go: copies, date, queue.
    QCOMPARE(abrir(n, QDate(2025, 4, 11)), n > 1 ? QStringLiteral("4/4") : QStringLiteral("3/3"));

    // Lot 700 gets animals 1 and 2, plus animal 3 from DG2 on. Animal 1 is in both sources but
    // must appear only once. Lot 701's animals 10 and 11 must not be copied.
    QCOMPARE(db->count(QStringLiteral("tb_dg%1").arg(n), QStringLiteral("id_lote = 700")), n > 1 ? 3 : 2);
    QCOMPARE(db->count(QStringLiteral("tb_dg%1").arg(n), QStringLiteral("id_lote = 701")), 0);

    // From the insemination round: its data, the round's name as origin, the
    // previous diagnosis (if any) as the previous one.
    QSqlRecord a = linha(n, 1);
    QCOMPARE(a.value("numero_animal").toString(), QStringLiteral("A1"));
    // The empty chip '' is stored as NULL.
    QVERIFY(a.value("numero_chip").isNull());
    QVERIFY(a.value("numero_sisbov").isNull());
    QCOMPARE(a.value("id_raca").toInt(), 3);
    QCOMPARE(a.value("id_touro").toInt(), 9);
    QCOMPARE(a.value("partida_touro").toString(), QStringLiteral("P1"));
    // A score of 0 stays 0 rather than becoming NULL, unlike zero ids.
    QVERIFY(!a.value("ecc_iatf").isNull());
    QCOMPARE(a.value("ecc_iatf").toDouble(), 0.0);
    // The insemination timestamp '2025-03-02 08:00:00' is cut to its date.
    QCOMPARE(a.value("data_ultima_inseminacao").toString(), QStringLiteral("2025-03-02"));
    QCOMPARE(a.value("data_dg").toString(), QStringLiteral("2025-04-11"));
    // From 2025-03-02 to 2025-04-11 is 31 days to April 2, plus 9, giving 40.
    QCOMPARE(a.value("dias_inseminacao").toInt(), 40);
    QCOMPARE(a.value("origem_animal").toString(), QStringLiteral("IATF%1").arg(n));
    // Programme 0 becomes NULL.
    QVERIFY(a.value("id_programa_fomento").isNull());
    QCOMPARE(a.value("obs").toString(), QStringLiteral("obs A"));
    QVERIFY(a.value("dg_prenhez").isNull());
    if (n > 1)
        QCOMPARE(a.value("dg_prenhez_anterior").toString(), QStringLiteral("VC"));

    QSqlRecord b = linha(n, 2);
    // With no insemination date, the days since insemination are NULL as well.
    QVERIFY(b.value("data_ultima_inseminacao").isNull());
    QVERIFY(b.value("dias_inseminacao").isNull());
    QCOMPARE(b.value("ecc_iatf").toDouble(), 2.5);
    // Race id 0 and the empty note both become NULL, while programme 4 is kept.
    QVERIFY(b.value("id_raca").isNull());
    QVERIFY(b.value("obs").isNull());
    QCOMPARE(b.value("id_programa_fomento").toInt(), 4);
    if (n > 1) {
        QVERIFY(b.value("dg_prenhez_anterior").isNull());
        // Carried over from the previous diagnosis with its own origin and insemination.
        QSqlRecord c = linha(n, 3);
        QCOMPARE(c.value("origem_animal").toString(), QStringLiteral("IATF1"));
        QCOMPARE(c.value("dg_prenhez_anterior").toString(), QStringLiteral("PN"));
        QCOMPARE(c.value("data_ultima_inseminacao").toString(), QStringLiteral("2025-01-10"));
        // From 2025-01-10 to 2025-04-10 is 31 + 28 + 31 = 90 days, plus 1 more day to the 11th,
        // giving 91.
        QCOMPARE(c.value("dias_inseminacao").toInt(), 91);
        QCOMPARE(c.value("data_dg").toString(), QStringLiteral("2025-04-11"));
        QCOMPARE(c.value("ecc_iatf").toDouble(), 3.0);
        QCOMPARE(c.value("id_touro").toInt(), 7);
        QCOMPARE(c.value("obs").toString(), QStringLiteral("obs C"));
        QCOMPARE(c.value("id_programa_fomento").toInt(), 6);
        // The carried-over animal's empty chip also becomes NULL.
        QVERIFY(c.value("numero_chip").isNull());
    }

    QSqlQuery q(db->db());
    QVERIFY(q.exec(QStringLiteral("SELECT id_operacao, nome_operacao, status_upload FROM tb_uploads_iatf WHERE id_lote = 700")));
    QVERIFY(q.next());
    // The operation id is 2n, so DG3 is queued as 6. There is exactly one queue row, with status
    // 0.
    QCOMPARE(q.value(0).toInt(), 2 * n);
    QCOMPARE(q.value(1).toString(), QStringLiteral("DG%1").arg(n));
    QCOMPARE(q.value(2).toInt(), 0);
    QVERIFY(!q.next());
}

void TestImportadorAnimaisToDg::segundaAberturaCopiaSoOQueFaltaEMudaADataDosSemDg_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("DG1") << 1;
    QTest::newRow("DG3") << 3;
}

void TestImportadorAnimaisToDg::segundaAberturaCopiaSoOQueFaltaEMudaADataDosSemDg()
{
    QFETCH(int, n);
    preparar(n);
    abrir(n, QDate(2025, 4, 11));
    // Since then: a diagnosis recorded, "SD" (none) for another, the source row edited,
    // a new animal inseminated.
    db->exec(QStringLiteral("UPDATE tb_dg%1 SET dg_prenhez = 'PN', dias_gestacao = 40 WHERE id_animal = 1;"
                            "UPDATE tb_dg%1 SET dg_prenhez = 'SD' WHERE id_animal = 2;"
                            "UPDATE tb_iatf%1 SET numero_animal = 'MUDOU' WHERE id_animal = 1;"
                            "INSERT INTO tb_iatf%1(id_animal, id_lote, numero_animal, data_inseminacao) "
                            "VALUES(5, 700, 'A5', '2025-03-12');")
                 .arg(n));
    // The second opening runs ten days later on the changed data.
    abrir(n, QDate(2025, 4, 21));

    // Animal 5 is the only addition (four rows from DG2 on). The animals already present are not
    // copied again.
    QCOMPARE(db->count(QStringLiteral("tb_dg%1").arg(n), QStringLiteral("id_lote = 700")), n > 1 ? 4 : 3);
    // Only the animals still without a diagnosis move to the new date.
    QCOMPARE(db->count(QStringLiteral("tb_dg%1").arg(n), QStringLiteral("id_lote = 700 AND data_dg = '2025-04-21'")),
             n > 1 ? 3 : 2);
    // The diagnosed one keeps the date and days its gestation days were counted
    // from, so the upload finds them in step.
    const QSqlRecord a = linha(n, 1);
    // The edit to the source row ('MUDOU') does not reach a row that was already copied.
    QCOMPARE(a.value("numero_animal").toString(), QStringLiteral("A1"));
    QCOMPARE(a.value("dg_prenhez").toString(), QStringLiteral("PN"));
    QCOMPARE(a.value("data_dg").toString(), QStringLiteral("2025-04-11"));
    QCOMPARE(a.value("dias_gestacao").toInt(), 40);
    QCOMPARE(a.value("dias_inseminacao").toInt(), 40);
    // Animal 5 was inseminated 2025-03-12 and opened on 2025-04-21: 31 days to April 12, plus 9,
    // giving 40.
    QCOMPARE(linha(n, 5).value("dias_inseminacao").toInt(), 40);
    QCOMPARE(linha(n, 2).value("data_dg").toString(), QStringLiteral("2025-04-21"));
    // Reopening does not add a second queue row for the lot.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = 700")), 1);
}

void TestImportadorAnimaisToDg::loteSemAnimaisAindaEnfileira()
{
    // The lot exists but has no animals in any table.
    db->exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(700, 'LOTE A');"));
    abrir(2, QDate(2025, 4, 11));
    abrir(2, QDate(2025, 4, 12));
    QCOMPARE(db->count(QStringLiteral("tb_dg2")), 0);
    // Both openings leave exactly one queue row, operation 4 for DG2.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = 700 AND nome_operacao = 'DG2' "
                                                                         "AND id_operacao = 4")),
             1);
}

void TestImportadorAnimaisToDg::falhaNoMeioNaoDeixaNadaDaAbertura_data()
{
    QTest::addColumn<QString>("gatilho");
    // Each row creates a trigger that makes a different step of the second opening fail: the queue
    // insert, the date update, or copying animal 3.
    QTest::newRow("queue row refused") << "BEFORE INSERT ON tb_uploads_iatf";
    QTest::newRow("date update refused") << "BEFORE UPDATE OF data_dg ON tb_dg2";
    QTest::newRow("carried-over animal refused") << "BEFORE INSERT ON tb_dg2 WHEN NEW.id_animal = 3";
}

// A first opening stands; the queue row went with an upload; the second opening,
// with a new animal and a new date, fails midway and must leave the round as it was.
void TestImportadorAnimaisToDg::falhaNoMeioNaoDeixaNadaDaAbertura()
{
    QFETCH(QString, gatilho);
    preparar(2);
    // Removing animal 3 from DG1 makes the first opening copy only animals 1 and 2.
    db->exec(QStringLiteral("DELETE FROM tb_dg1 WHERE id_animal = 3"));
    abrir(2, QDate(2025, 4, 11));
    // With the queue emptied and animal 3 back in DG1, the second opening has a new animal to
    // copy, rows to move, and a queue row to add.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf;"
                            "INSERT INTO tb_dg1(id_animal, id_lote, numero_animal, data_ultima_inseminacao, dg_prenhez) "
                            "VALUES(3, 700, 'A3', '2025-01-10', 'PN');"));
    QSqlQuery t(db->db());
    // RAISE(ABORT) in the SQLite trigger makes the statement fail with this message.
    QVERIFY(t.exec(QStringLiteral("CREATE TEMP TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'falha no meio'); END")
                       .arg(gatilho)));
    try {
        // QFAIL is reached only if Executar returns without throwing.
        abrir(2, QDate(2025, 4, 21));
        QFAIL("the opening should have failed");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("falha no meio")), qPrintable(e.Message()));
    }
    // Still only animals 1 and 2, at the old date. Animal 1 keeps 40 days and animal 2 keeps NULL,
    // so no step of the failed opening remains.
    QCOMPARE(db->count(QStringLiteral("tb_dg2")), 2);
    QCOMPARE(db->count(QStringLiteral("tb_dg2"), QStringLiteral("data_dg = '2025-04-11' AND (dias_inseminacao = 40 "
                                                                "OR dias_inseminacao IS NULL)")),
             2);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 0);

    QVERIFY(t.exec(QStringLiteral("DROP TRIGGER falha")));
    // After the trigger is dropped, the same opening succeeds, which shows the failed attempt left
    // nothing blocking it.
    abrir(2, QDate(2025, 4, 21));
    QCOMPARE(db->count(QStringLiteral("tb_dg2"), QStringLiteral("data_dg = '2025-04-21'")), 3);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 1);
}

QTEST_MAIN(TestImportadorAnimaisToDg)
#include "tst_ImportadorAnimaisToDg.moc"
