/*
 * Checks the generic diagnosis flow for merged IATF lots against a fresh database in each test.
 * The importer copies each member-lot animal into tb_animais_dg_generico_iatf at its newest round.
 * TAnimalDgGenericoIatf loads one row, computes and saves its diagnosis, and the exporter writes
 * the generic rows back into each member lot's own tb_dgN tables. Import, save and export each add
 * queue rows to tb_uploads_iatf, keyed by member lot and round. The failure tests plant an SQLite
 * trigger that aborts one chosen statement, require that nothing of that step remains, then drop
 * the trigger and require the same step to succeed.
 */
#include "iatf/diagnosis/AnimalDgGenericoIatf.h"
#include "iatf/diagnosis/ExportadorDgGenericoIatf.h"
#include "iatf/diagnosis/ImportadorAnimaisToDgGenericoIatf.h"
#include "platform/Exceptions.h"
#include "support/FreshDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// Merged lot 50 joins lot 700 "LOTE A" and lot 701 "LOTE B"; lot 702 belongs to
// merged lot 51. Lot 700: animal 1 in IATF5 and DG4, animal 2 in DG4 only (empty
// there), animal 3 in IATF3 without DG2, animal 20 in IATF4 but already in the generic
// table under lot 702. Lot 701: animal 10 in IATF1, animal 11 in DG1 only (pregnant by
// natural service), animal 12 in IATF2 and DG1 (empty). Lot 702: animal 30 in IATF1.
class TestDgGenericoIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // A trigger that makes the statements it names fail.
    void falhar(const QString &quando)
    {
        // RAISE(ABORT) fails the statement the trigger fires on with the text 'falha de teste',
        // which the import test looks for in the caught Exception. The argument gives timing,
        // event, table and an optional WHEN clause, e.g. "BEFORE INSERT ON tb_uploads_iatf WHEN
        // NEW.id_lote = 701". The trigger is not TEMP, so the tests drop it by name before
        // retrying.
        QVERIFY(QSqlQuery(db->db()).exec(
            QStringLiteral("CREATE TRIGGER tr_falha %1 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END").arg(quando)));
    }

    // Runs from init before every test, on an empty queue. Animal 1 deliberately has an empty chip
    // number and a score of 0, so the import's handling of both can be checked. Lot 701 alone has
    // a bull release date.
    void preparar()
    {
        // All statements go to db->exec as one script, so one bad statement would stop every test
        // at setup.
        db->exec(QStringLiteral(
            "INSERT INTO tb_lotes_mesclados_iatf(id, nome_lote) VALUES(50, 'MESCLADO'), (51, 'OUTRO');"
            "INSERT INTO tb_lotes_iatf(id, nome_lote, id_lote_mesclado, data_lib_touro) VALUES"
            "(700, 'LOTE A', 50, NULL), (701, 'LOTE B', 50, '2025-03-01'), (702, 'LOTE C', 51, NULL);"
            "INSERT INTO tb_iatf5(id_animal, id_lote, numero_animal, numero_chip, id_raca, id_touro, partida_touro, ecc, "
            "data_inseminacao, obs_iatf) VALUES(1, 700, 'A1', '', 3, 9, 'P1', 0, '2025-03-02 08:00:00', 'obs A');"
            "INSERT INTO tb_dg4(id_animal, id_lote, numero_animal, data_dg, dg_prenhez, origem_animal, origem_prenhez, "
            "dias_gestacao, data_ultima_inseminacao, ecc_iatf, obs) VALUES"
            "(1, 700, 'A1-DG4', '2025-02-20', 'VC', 'IATF4', NULL, NULL, '2025-01-10', 3, NULL),"
            "(2, 700, 'A2', '2025-02-20', 'VA', 'IATF4', NULL, 0, '2025-01-10', 2.5, 'obs B');"
            "INSERT INTO tb_iatf3(id_animal, id_lote, numero_animal, ecc, data_inseminacao) VALUES"
            "(3, 700, 'A3', 3.25, '2025-03-11');"
            "INSERT INTO tb_iatf4(id_animal, id_lote, numero_animal, data_inseminacao) VALUES(20, 700, 'A20', '2025-03-11');"
            "INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote, numero_animal, tipo_dg, data_dg) "
            "VALUES(20, 702, 'C20', 'DG1', '2025-01-01');"
            "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, data_inseminacao) VALUES"
            "(10, 701, 'B10', '2025-03-02'), (30, 702, 'C30', '2025-03-02');"
            "INSERT INTO tb_dg1(id_animal, id_lote, numero_animal, data_dg, dg_prenhez, origem_animal, origem_prenhez, "
            "dias_gestacao, data_ultima_inseminacao) VALUES"
            "(11, 701, 'B11', '2025-02-01', 'PN', 'IATF1', 'TOURO', 40, '2024-12-01'),"
            "(12, 701, 'B12', '2025-02-01', 'VC', 'IATF1', NULL, NULL, '2024-12-01');"
            "INSERT INTO tb_iatf2(id_animal, id_lote, numero_animal, data_inseminacao) VALUES(12, 701, 'B12', '2025-03-02');"));
    }
    // Imports merged lot 50 at the given day, 10:30. Only the date shows in data_dg (e.g.
    // 2025-04-11), and dias_inseminacao counts from the last insemination to that day.
    void importar(const QDate &data)
    {
        TImportadorAnimaisToDgGenericoIatf importador;
        importador.IdLoteMesclado = 50;
        importador.DataDg = TDateTime::FromDateTime(QDateTime(data, QTime(10, 30)));
        // Throws Exception when a statement fails, which the failure tests catch; the member lots
        // come from merged lot 50, never from lots 700 and 701 directly.
        importador.Executar();
    }
    // Writes merged lot 50's generic rows into the member lots' tb_dg1..tb_dg5 and queues them;
    // throws the same way as the import.
    void exportar()
    {
        TExportadorDgGenericoIatf exportador;
        exportador.IdLoteMesclado = 50;
        exportador.Executar();
    }
    // Returns the animal's first row, or an empty record when there is none; the tests use
    // isEmpty() to prove an animal was skipped.
    QSqlRecord linha(const QString &tabela, int idAnimal)
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2").arg(tabela).arg(idAnimal));
        return q.next() ? q.record() : QSqlRecord();
    }
    // "lote:operacao:numero" of every queue row, in id order.
    QStringList fila()
    {
        QStringList r;
        QSqlQuery q(db->db());
        // Sorted by lot and then operation number, so expected lists follow that order whatever
        // order the rows went in. In these tests the operation number is twice the round: DG1 → 2,
        // DG2 → 4, DG3 → 6, DG5 → 10.
        q.exec(QStringLiteral("SELECT id_lote, nome_operacao, id_operacao FROM tb_uploads_iatf ORDER BY id_lote, id_operacao"));
        while (q.next())
            r << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return r;
    }
    // Every row of the tables, as text.
    QString conteudo(const QStringList &tabelas)
    {
        // Flattens every column of every row, sorted by id_animal, into one '|'-joined string. A
        // before/after QCOMPARE therefore catches any changed, added or removed row in the listed
        // tables.
        QStringList r;
        QSqlQuery q(db->db());
        for (const QString &t : tabelas) {
            q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id_animal").arg(t));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    r << q.value(i).toString();
        }
        return r.join(QLatin1Char('|'));
    }
    QString tabelaGenerica() { return conteudo({QStringLiteral("tb_animais_dg_generico_iatf")}); }
    // Mimics a diagnosis entry: load the generic row, set the code, and let CalcularPorDiagnostico
    // fill the derived fields before score, operation time and technician are added for Gravar. A
    // throw from either call leaves this helper, which falhaNaGravacaoNaoDeixaODiagnostico relies
    // on. The returned record is the saved one, so its computed fields can be checked without a
    // query.
    TRecordAnimalDgIatf diagnosticar(int idAnimal, const QString &codigo)
    {
        TAnimalDgGenericoIatf animal;
        TRecordAnimalDgIatf r = animal.Carregar(idAnimal);
        r.dg_prenhez = codigo;
        animal.CalcularPorDiagnostico(r);
        r.ecc_dg = 3.5;
        r.data_hora_op = TDateTime::FromDateTime(QDateTime(QDate(2025, 4, 11), QTime(11, 0)));
        r.id_tecnico_us = 4;
        animal.Gravar(r);
        return r;
    }

private Q_SLOTS:
    void init()
    {
        // A new database and fixture per test, so no test sees another's rows, queue or trigger.
        db = std::make_unique<FreshDatabase>();
        preparar();
    }
    void cleanup() { db.reset(); }

    void importaCadaAnimalDaEtapaMaisNova();
    void importacaoRepetidaSoAcrescentaEMudaADataDosSemDg();
    void falhaNaImportacaoNaoDeixaNada_data();
    void falhaNaImportacaoNaoDeixaNada();
    void calculoUsaARodadaDaLinha_data();
    void calculoUsaARodadaDaLinha();
    void gravarEnfileiraOLoteMembroEARodada();
    void falhaNaGravacaoNaoDeixaODiagnostico();
    void exportaParaAsRodadasDosMembros();
    void falhaNaExportacaoNaoDeixaNada_data();
    void falhaNaExportacaoNaoDeixaNada();
};

void TestDgGenericoIatf::importaCadaAnimalDaEtapaMaisNova()
{
    importar(QDate(2025, 4, 11));

    // Seven rows: animals 1, 2, 3, 10, 11 and 12 of lots 700 and 701, plus animal 20's row that
    // was already there. Animal 30 is in lot 702, which belongs to merged lot 51.
    QCOMPARE(db->count(QStringLiteral("tb_animais_dg_generico_iatf")), 7);
    QVERIFY(linha(QStringLiteral("tb_animais_dg_generico_iatf"), 30).isEmpty());
    // Already there under another lot: left as it was.
    QSqlRecord c20 = linha(QStringLiteral("tb_animais_dg_generico_iatf"), 20);
    QCOMPARE(c20.value("id_lote").toInt(), 702);
    QCOMPARE(c20.value("data_dg").toString(), QStringLiteral("2025-01-01"));

    // In IATF5 and DG4: from IATF5, with DG4 as its previous diagnosis.
    QSqlRecord a1 = linha(QStringLiteral("tb_animais_dg_generico_iatf"), 1);
    QCOMPARE(a1.value("id_lote").toInt(), 700);
    QCOMPARE(a1.value("numero_animal").toString(), QStringLiteral("A1"));
    // The empty chip number from IATF5 becomes NULL, while the score of 0 is kept as a value
    // (checked below).
    QVERIFY(a1.value("numero_chip").isNull());
    QCOMPARE(a1.value("tipo_dg").toString(), QStringLiteral("DG5"));
    QCOMPARE(a1.value("origem_animal").toString(), QStringLiteral("IATF5"));
    QCOMPARE(a1.value("dg_prenhez_anterior").toString(), QStringLiteral("VC"));
    QCOMPARE(a1.value("data_dg_anterior").toString(), QStringLiteral("2025-02-20"));
    QVERIFY(a1.value("dias_gestacao_anterior").isNull());
    QCOMPARE(a1.value("data_ultima_inseminacao").toString(), QStringLiteral("2025-03-02"));
    QCOMPARE(a1.value("data_dg").toString(), QStringLiteral("2025-04-11"));
    // The last insemination is IATF5's 2025-03-02, not DG4's 2025-01-10: 29 days left in March
    // plus 11 in April give 40.
    QCOMPARE(a1.value("dias_inseminacao").toInt(), 40);
    QVERIFY(!a1.value("ecc_iatf").isNull());
    QCOMPARE(a1.value("obs").toString(), QStringLiteral("obs A"));
    // The import leaves the diagnosis empty for the technician to enter.
    QVERIFY(a1.value("dg_prenhez").isNull());

    // DG4 only: diagnosed again in DG5 with its own origin, DG4 as previous.
    QSqlRecord a2 = linha(QStringLiteral("tb_animais_dg_generico_iatf"), 2);
    QCOMPARE(a2.value("tipo_dg").toString(), QStringLiteral("DG5"));
    QCOMPARE(a2.value("origem_animal").toString(), QStringLiteral("IATF4"));
    QCOMPARE(a2.value("dg_prenhez_anterior").toString(), QStringLiteral("VA"));
    QCOMPARE(a2.value("ecc_iatf").toDouble(), 2.5);
    // Counted from DG4's 2025-01-10: 21 days left in January, then 28, 31 and 11 give 91.
    QCOMPARE(a2.value("dias_inseminacao").toInt(), 91);

    QSqlRecord a3 = linha(QStringLiteral("tb_animais_dg_generico_iatf"), 3);
    // In IATF3 with no DG2 row, the newest round is 3. With no earlier diagnosis the previous
    // fields stay NULL, and the score comes from IATF3.
    QCOMPARE(a3.value("tipo_dg").toString(), QStringLiteral("DG3"));
    QVERIFY(a3.value("dg_prenhez_anterior").isNull());
    QVERIFY(a3.value("data_dg_anterior").isNull());
    QCOMPARE(a3.value("ecc_iatf").toDouble(), 3.25);

    QCOMPARE(linha(QStringLiteral("tb_animais_dg_generico_iatf"), 10).value("tipo_dg").toString(), QStringLiteral("DG1"));
    QSqlRecord b11 = linha(QStringLiteral("tb_animais_dg_generico_iatf"), 11);
    // Animal 11, known only from DG1, moves on to DG2 and carries DG1's natural-service origin and
    // 40 days as the previous pregnancy.
    QCOMPARE(b11.value("tipo_dg").toString(), QStringLiteral("DG2"));
    QCOMPARE(b11.value("origem_prenhez_anterior").toString(), QStringLiteral("TOURO"));
    QCOMPARE(b11.value("dias_gestacao_anterior").toInt(), 40);
    QSqlRecord b12 = linha(QStringLiteral("tb_animais_dg_generico_iatf"), 12);
    QCOMPARE(b12.value("tipo_dg").toString(), QStringLiteral("DG2"));
    // Animal 12 is in both IATF2 and DG1: the origin is IATF2 and the previous diagnosis is DG1's
    // 'VC'.
    QCOMPARE(b12.value("origem_animal").toString(), QStringLiteral("IATF2"));
    QCOMPARE(b12.value("dg_prenhez_anterior").toString(), QStringLiteral("VC"));

    // Each member lot's rounds once; nothing for the skipped animal's DG4 or the merged lot.
    QCOMPARE(fila(), QStringList({"700:DG3:6", "700:DG5:10", "701:DG1:2", "701:DG2:4"}));
}

void TestDgGenericoIatf::importacaoRepetidaSoAcrescentaEMudaADataDosSemDg()
{
    importar(QDate(2025, 4, 11));
    // Between the imports, animal 1 gets a diagnosis and a new number, lot 701's queue rows are
    // removed, and animal 4 appears in IATF1 of lot 700.
    db->exec(QStringLiteral("UPDATE tb_animais_dg_generico_iatf SET dg_prenhez = 'PN', numero_animal = 'X1' WHERE id_animal = 1;"
                            "DELETE FROM tb_uploads_iatf WHERE id_lote = 701;"
                            "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, data_inseminacao) "
                            "VALUES(4, 700, 'A4', '2025-03-02');"));
    importar(QDate(2025, 4, 21));

    // One more row, for animal 4; the existing rows are not duplicated.
    QCOMPARE(db->count(QStringLiteral("tb_animais_dg_generico_iatf")), 8);
    QSqlRecord a1 = linha(QStringLiteral("tb_animais_dg_generico_iatf"), 1);
    // The second import does not overwrite what was entered since: both the code and the changed
    // number stay.
    QCOMPARE(a1.value("dg_prenhez").toString(), QStringLiteral("PN"));
    QCOMPARE(a1.value("numero_animal").toString(), QStringLiteral("X1"));
    // Diagnosed since: it keeps the date and days its diagnosis was counted from;
    // the rows still without one move to the new date.
    QCOMPARE(a1.value("data_dg").toString(), QStringLiteral("2025-04-11"));
    QCOMPARE(a1.value("dias_inseminacao").toInt(), 40);
    QSqlRecord a2 = linha(QStringLiteral("tb_animais_dg_generico_iatf"), 2);
    QCOMPARE(a2.value("data_dg").toString(), QStringLiteral("2025-04-21"));
    // Animal 2 is still undiagnosed, so it is recounted from 2025-01-10 to the new date: 91 + 10 =
    // 101.
    QCOMPARE(a2.value("dias_inseminacao").toInt(), 101);
    QCOMPARE(linha(QStringLiteral("tb_animais_dg_generico_iatf"), 4).value("tipo_dg").toString(), QStringLiteral("DG1"));
    // Only the new animal's round is queued again; lot 701 brought nothing new.
    QCOMPARE(fila(), QStringList({"700:DG1:2", "700:DG3:6", "700:DG5:10"}));
}

// Each row aborts the import at a different step in lot 701, after lot 700's rows could already
// have been written: inserting animal 10, moving a row's diagnosis date, or queuing the lot.
void TestDgGenericoIatf::falhaNaImportacaoNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::newRow("no ultimo animal do segundo lote")
        << "BEFORE INSERT ON tb_animais_dg_generico_iatf WHEN NEW.id_animal = 10";
    QTest::newRow("na data do segundo lote") << "BEFORE UPDATE OF data_dg ON tb_animais_dg_generico_iatf WHEN NEW.id_lote = 701";
    QTest::newRow("na fila do segundo lote") << "BEFORE INSERT ON tb_uploads_iatf WHEN NEW.id_lote = 701";
}

void TestDgGenericoIatf::falhaNaImportacaoNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    // Snapshot taken before the trigger exists; at this point it holds only animal 20's row.
    const QString antes = tabelaGenerica();
    falhar(gatilho);
    try {
        importar(QDate(2025, 4, 11));
        // Reached only if the import returned without throwing.
        QFAIL("a importação devia falhar");
    } catch (const Exception &e) {
        QVERIFY(e.Message().contains(QStringLiteral("falha de teste")));
    }
    // Nothing written for lot 700 before the abort survives, and no queue row either, so the whole
    // import acts as one unit.
    QCOMPARE(tabelaGenerica(), antes);
    QVERIFY(fila().isEmpty());

    db->exec(QStringLiteral("DROP TRIGGER tr_falha;"));
    // With the trigger gone, the same import gives the normal result: 7 rows and the 4 queue rows
    // of the first test.
    importar(QDate(2025, 4, 11));
    QCOMPARE(db->count(QStringLiteral("tb_animais_dg_generico_iatf")), 7);
    QCOMPARE(fila().size(), 4);
}

// Rows of each round, the previous diagnosis empty: the round's own insemination
// passes, another is refused with that round's line; DG1 and other texts never check.
void TestDgGenericoIatf::calculoUsaARodadaDaLinha_data()
{
    QTest::addColumn<QString>("tipoDg");
    QTest::addColumn<QString>("origem");
    QTest::addColumn<QString>("erro");
    // The message names the round taken from tipo_dg, e.g. DG3 gives "IATF3".
    const QString linha = QStringLiteral("* O Animal está vázio no DG Anterior e não fez a IATF%1.\r");
    QTest::newRow("DG1 sem verificacao") << "DG1" << "IATF4" << "";
    QTest::newRow("DG2 IATF2") << "DG2" << "IATF2" << "";
    QTest::newRow("DG3 RP3") << "DG3" << "RP3" << "";
    QTest::newRow("DG3 IATF2") << "DG3" << "IATF2" << linha.arg(3);
    // RP3 passes in DG3 and RP4 passes in DG4, while RP5 in DG5 is refused, as the rows around
    // this one record.
    QTest::newRow("DG4 RP4") << "DG4" << "RP4" << "";
    QTest::newRow("DG5 IATF5") << "DG5" << "IATF5" << "";
    QTest::newRow("DG5 RP5") << "DG5" << "RP5" << linha.arg(5);
    QTest::newRow("outro texto") << "XX" << "IATF1" << "";
}

void TestDgGenericoIatf::calculoUsaARodadaDaLinha()
{
    QFETCH(QString, tipoDg);
    QFETCH(QString, origem);
    QFETCH(QString, erro);
    TAnimalDgGenericoIatf animal;
    TRecordAnimalDgIatf r;
    // Animal 99 is in no table; only the fields set here feed the calculation.
    r.id_animal = 99;
    r.tipo_dg = tipoDg;
    r.origem_animal = origem;
    r.dg_prenhez = QStringLiteral("PN");
    r.dg_prenhez_anterior = QStringLiteral("VC");
    r.dias_inseminacao = 40;
    r.data_dg = TDateTime::FromDateTime(QDateTime(QDate(2025, 4, 11), QTime()));
    QString recebido;
    try {
        animal.CalcularPorDiagnostico(r);
    } catch (const Exception &e) {
        recebido = e.Message();
    }
    // The checks after the catch also run for refused rows. The days and calving date must
    // therefore be filled even when the error is raised.
    QCOMPARE(recebido, erro);
    QCOMPARE(r.dias_gestacao, 40);
    // With no breed cross the total is 295 days: 2025-04-11 plus 295 − 40 = 255 days.
    QCOMPARE(r.data_prev_parto.ToDateTime().date(), QDate(2025, 4, 11).addDays(295 - 40));
}

void TestDgGenericoIatf::gravarEnfileiraOLoteMembroEARodada()
{
    importar(QDate(2025, 4, 11));
    // The import's queue rows are cleared, so only what Gravar adds is seen.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf;"));

    // The natural-service pregnancy of DG1 goes on in the generic DG2 row.
    TRecordAnimalDgIatf b11 = diagnosticar(11, QStringLiteral("PN"));
    // The record carries the member lot's name (LOTE B), not the merged lot's.
    QCOMPARE(b11.nome_lote, QStringLiteral("LOTE B"));
    QCOMPARE(b11.origem_prenhez, QStringLiteral("TOURO"));
    // DG1's 40 days plus the 69 days from its 2025-02-01 diagnosis to 2025-04-11 (28 in February,
    // 31 in March, 10 in April).
    QCOMPARE(b11.dias_gestacao, 69 + 40);
    diagnosticar(1, QStringLiteral("VC"));
    QCOMPARE(fila(), QStringList({"700:DG5:10", "701:DG2:4"}));
    diagnosticar(2, QStringLiteral("VC"));
    // Animal 2 shares lot 700 and round DG5 with animal 1, so its save adds no second queue row.
    QCOMPARE(fila().size(), 2);

    QSqlRecord g = linha(QStringLiteral("tb_animais_dg_generico_iatf"), 11);
    QCOMPARE(g.value("dg_prenhez").toString(), QStringLiteral("PN"));
    QCOMPARE(g.value("origem_prenhez").toString(), QStringLiteral("TOURO"));
    // The technician and operation time set in diagnosticar reach the generic row as given.
    QCOMPARE(g.value("id_tecnico_us").toInt(), 4);
    QCOMPARE(g.value("data_hora_op").toString(), QStringLiteral("2025-04-11 11:00:00"));
    // The member lot's own rounds are not touched until the export.
    QCOMPARE(db->count(QStringLiteral("tb_dg2")), 0);
}

void TestDgGenericoIatf::falhaNaGravacaoNaoDeixaODiagnostico()
{
    importar(QDate(2025, 4, 11));
    // The queue is emptied so that only Gravar's queue insert meets the trigger.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf;"));
    falhar(QStringLiteral("BEFORE INSERT ON tb_uploads_iatf"));
    QVERIFY_THROWS_EXCEPTION(Exception, diagnosticar(12, QStringLiteral("VC")));
    // The diagnosis update was undone together with the failed queue insert.
    QVERIFY(linha(QStringLiteral("tb_animais_dg_generico_iatf"), 12).value("dg_prenhez").isNull());
    db->exec(QStringLiteral("DROP TRIGGER tr_falha;"));
    diagnosticar(12, QStringLiteral("VC"));
    // After the trigger is dropped, the retry adds lot 701's DG2 row and nothing else.
    QCOMPARE(fila(), QStringList({"701:DG2:4"}));
}

void TestDgGenericoIatf::exportaParaAsRodadasDosMembros()
{
    // Animal 1's DG5 row was opened by its own lot, with a programme.
    db->exec(QStringLiteral("INSERT INTO tb_dg5(id_animal, id_lote, numero_animal, id_programa_fomento, dg_prenhez) "
                            "VALUES(1, 700, 'VELHO', 7, 'SD');"));
    importar(QDate(2025, 4, 11));
    diagnosticar(1, QStringLiteral("VC"));
    diagnosticar(11, QStringLiteral("PN"));
    // Animal 10's days are set to 0 to check how zero days are exported. The queue is cleared so
    // that only the export's rows are counted.
    db->exec(QStringLiteral("UPDATE tb_animais_dg_generico_iatf SET dias_inseminacao = 0 WHERE id_animal = 10;"
                            "DELETE FROM tb_uploads_iatf;"));
    exportar();

    QSqlRecord a1 = linha(QStringLiteral("tb_dg5"), 1);
    // The existing DG5 row is updated in place: number and diagnosis are replaced, while its
    // programme id 7 stays.
    QCOMPARE(a1.value("numero_animal").toString(), QStringLiteral("A1"));
    QCOMPARE(a1.value("dg_prenhez").toString(), QStringLiteral("VC"));
    QCOMPARE(a1.value("dg_prenhez_anterior").toString(), QStringLiteral("VC"));
    QCOMPARE(a1.value("id_programa_fomento").toInt(), 7);
    QCOMPARE(a1.value("ecc_dg").toDouble(), 3.5);
    QCOMPARE(a1.value("id_tecnico_us").toInt(), 4);
    QCOMPARE(a1.value("data_hora_op").toString(), QStringLiteral("2025-04-11 11:00:00"));
    QCOMPARE(a1.value("data_dg").toString(), QStringLiteral("2025-04-11"));

    QSqlRecord b11 = linha(QStringLiteral("tb_dg2"), 11);
    QCOMPARE(b11.value("id_lote").toInt(), 701);
    QCOMPARE(b11.value("origem_prenhez").toString(), QStringLiteral("TOURO"));
    // The 109 days computed at diagnosis reach the member lot's DG2 row unchanged.
    QCOMPARE(b11.value("dias_gestacao").toInt(), 109);
    // DG1's 'PN' becomes the previous diagnosis in DG2.
    QCOMPARE(b11.value("dg_prenhez_anterior").toString(), QStringLiteral("PN"));
    QVERIFY(b11.value("data_prev_parto").toString().startsWith(QStringLiteral("2025-")));

    // Undiagnosed and diagnosed on the day of its insemination.
    QSqlRecord b10 = linha(QStringLiteral("tb_dg1"), 10);
    QCOMPARE(b10.value("id_lote").toInt(), 701);
    QVERIFY(b10.value("dg_prenhez").isNull());
    QVERIFY(b10.value("dias_inseminacao").isNull());
    QVERIFY(b10.value("data_hora_op").isNull());
    QVERIFY(!b10.value("ecc_dg").isNull());
    // The score comes out as 0, not NULL, although no score was entered for animal 10.
    QCOMPARE(b10.value("ecc_dg").toDouble(), 0.0);

    QCOMPARE(linha(QStringLiteral("tb_dg3"), 3).value("id_lote").toInt(), 700);
    // The other merged lot's row stays where it is.
    QVERIFY(linha(QStringLiteral("tb_dg1"), 20).isEmpty());
    // The export leaves the generic rows in place.
    QCOMPARE(db->count(QStringLiteral("tb_animais_dg_generico_iatf")), 7);

    const QStringList esperada{"700:DG3:6", "700:DG5:10", "701:DG1:2", "701:DG2:4"};
    QCOMPARE(fila(), esperada);
    // A second export neither adds queue rows nor duplicates DG5 rows: tb_dg5 still holds only
    // animals 1 and 2.
    exportar();
    QCOMPARE(fila(), esperada);
    QCOMPARE(db->count(QStringLiteral("tb_dg5")), 2);
}

void TestDgGenericoIatf::falhaNaExportacaoNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    // The rows abort on inserting animal 2's DG5 row, on updating animal 1's existing DG5 row, or
    // on queuing lot 701.
    QTest::newRow("na ultima rodada") << "BEFORE INSERT ON tb_dg5 WHEN NEW.id_animal = 2";
    QTest::newRow("na atualizacao") << "BEFORE UPDATE ON tb_dg5";
    QTest::newRow("na fila") << "BEFORE INSERT ON tb_uploads_iatf WHEN NEW.id_lote = 701";
}

void TestDgGenericoIatf::falhaNaExportacaoNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    // An existing DG5 row makes the export do an update as well as inserts.
    db->exec(QStringLiteral("INSERT INTO tb_dg5(id_animal, id_lote, numero_animal) VALUES(1, 700, 'VELHO');"));
    importar(QDate(2025, 4, 11));
    // A diagnosed animal, so the successful retry can be checked for the code it wrote.
    diagnosticar(3, QStringLiteral("VC"));
    db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf;"));
    falhar(gatilho);
    const QStringList rodadas{"tb_dg1", "tb_dg2", "tb_dg3", "tb_dg4", "tb_dg5"};
    // Snapshot of all five round tables, compared after the failed export.
    const QString antes = conteudo(rodadas);
    QVERIFY_THROWS_EXCEPTION(Exception, exportar());
    // Nothing of the failed export remains in any round table or the queue, and animal 1 keeps its
    // old number.
    QCOMPARE(conteudo(rodadas), antes);
    QCOMPARE(linha(QStringLiteral("tb_dg5"), 1).value("numero_animal").toString(), QStringLiteral("VELHO"));
    QVERIFY(fila().isEmpty());

    db->exec(QStringLiteral("DROP TRIGGER tr_falha;"));
    exportar();
    QCOMPARE(linha(QStringLiteral("tb_dg3"), 3).value("dg_prenhez").toString(), QStringLiteral("VC"));
    QCOMPARE(fila().size(), 4);
}

QTEST_MAIN(TestDgGenericoIatf)
#include "tst_DgGenericoIatf.moc"
