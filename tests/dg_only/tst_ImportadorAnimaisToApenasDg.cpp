#include "dg_only/ImportadorAnimaisToApenasDg.h"
#include "platform/Exceptions.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// Lot -5, whose round N-1 holds A (-1: PN, 40 days, diagnosed 2024-01-10, calving
// 2024-09-26, sisbov, experiment) and B (-2: VA, no days); each case says what else.
class TestImportadorAnimaisToApenasDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    void anterior(int rodada)
    {
        db->exec(QStringLiteral("INSERT INTO tb_ap_dg%1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, "
                                "id_raca, id_categoria_partos, data_dg, dg_prenhez, dias_gestacao, data_prev_parto, "
                                "id_experimento, id_tratamento, ecc_dg, obs) VALUES"
                                "(-1, -5, 'A', '', 'BR1', 3, 2, '2024-01-10', 'PN', 40, '2024-09-26', 7, 0, 3.5, 'x'),"
                                "(-2, -5, 'B', 'CHIP-B', '', 0, 1, '2024-01-10', 'VA', NULL, NULL, NULL, NULL, 2, NULL)")
                     .arg(rodada - 1));
    }
    void abrir(int rodada, QDate data)
    {
        TImportadorAnimaisToApenasDg i(rodada);
        i.IdLote = -5;
        i.DataDg = TDateTime::FromDate(data);
        i.Executar();
    }
    QSqlRecord linha(int rodada, qint32 id)
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT * FROM tb_ap_dg%1 WHERE id_animal = %2").arg(rodada).arg(id));
        return q.next() ? q.record() : QSqlRecord();
    }
    QString fila() const
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT id_lote || '/' || nome_operacao || '/' || id_operacao || '/' || status_upload "
                              "FROM tb_uploads_apenas_dg ORDER BY id"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    void init() { db = std::make_unique<FreshDatabase>(); }
    void cleanup() { db.reset(); }

    void rodadaDesconhecidaFalhaAntesDoSql();
    void rodadas_data();
    void rodadas();
    void reaberturaMantemDiagnosticosGravados();
    void animalEmOutroLoteEAnteriorVazio();
    void falhaNoMeioNaoDeixaNada_data();
    void falhaNoMeioNaoDeixaNada();
};

void TestImportadorAnimaisToApenasDg::rodadaDesconhecidaFalhaAntesDoSql()
{
    for (int n : {0, 1, 5})
        QCOMPARE(erroDe([n] { TImportadorAnimaisToApenasDg i(n); }),
                 QStringLiteral("Abertura de DG do lote apenas DG inválida: %1.").arg(n));
}

void TestImportadorAnimaisToApenasDg::rodadas_data()
{
    QTest::addColumn<int>("rodada");
    QTest::newRow("DG2") << 2;
    QTest::newRow("DG3") << 3;
    QTest::newRow("DG4") << 4;
}

// The copy of each round from the one before, its date, days and queue row.
void TestImportadorAnimaisToApenasDg::rodadas()
{
    QFETCH(int, rodada);
    anterior(rodada);
    abrir(rodada, QDate(2024, 2, 9));
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg%1").arg(rodada)), 2);

    const QSqlRecord a = linha(rodada, -1);
    QCOMPARE(a.value("id_lote").toInt(), -5);
    QCOMPARE(a.value("numero_animal").toString(), QStringLiteral("A"));
    QVERIFY(a.value("numero_chip").isNull());
    QCOMPARE(a.value("numero_sisbov").toString(), QStringLiteral("BR1"));
    QCOMPARE(a.value("data_dg").toString(), QStringLiteral("2024-02-09"));
    QCOMPARE(a.value("data_dg_anterior").toString(), QStringLiteral("2024-01-10"));
    QCOMPARE(a.value("dg_prenhez_anterior").toString(), QStringLiteral("PN"));
    QCOMPARE(a.value("dias_gestacao_anterior").toInt(), 40);
    QCOMPARE(a.value("dias_gestacao").toInt(), 70);
    QCOMPARE(a.value("data_prev_parto").toString(), QStringLiteral("2024-09-26"));
    QCOMPARE(a.value("id_experimento").toInt(), 7);
    QVERIFY(a.value("id_tratamento").isNull());
    // Nothing of the diagnosis itself: that waits for the animal window.
    for (const char *c : {"dg_prenhez", "ecc_dg", "obs", "data_hora_op", "peso_animal_kg"})
        QVERIFY2(a.value(c).isNull(), c);

    const QSqlRecord b = linha(rodada, -2);
    QCOMPARE(b.value("dg_prenhez_anterior").toString(), QStringLiteral("VA"));
    QVERIFY(b.value("dias_gestacao_anterior").isNull());
    QVERIFY(b.value("dias_gestacao").isNull());
    QVERIFY(b.value("id_raca").isNull());
    QCOMPARE(b.value("numero_chip").toString(), QStringLiteral("CHIP-B"));
    QCOMPARE(b.value("data_dg").toString(), QStringLiteral("2024-02-09"));

    // Opened twice: one queue row, numbered after the round.
    abrir(rodada, QDate(2024, 2, 9));
    QCOMPARE(fila(), QStringLiteral("-5/DG%1/%1/0").arg(rodada));
}

// A was diagnosed in DG2 with 75 days, B recorded empty with its days cleared, and
// C joined round 1 meanwhile: a second opening adds C, moves only the rows without
// a diagnosis to the new date, and leaves the recorded ones as they were saved.
void TestImportadorAnimaisToApenasDg::reaberturaMantemDiagnosticosGravados()
{
    anterior(2);
    abrir(2, QDate(2024, 2, 9));
    db->exec(QStringLiteral(
        "UPDATE tb_ap_dg2 SET dg_prenhez = 'PN', dias_gestacao = 75, data_prev_parto = '2024-09-21' WHERE id_animal = -1;"
        "UPDATE tb_ap_dg2 SET dg_prenhez = 'VA', dias_gestacao = NULL, dias_gestacao_anterior = 30 WHERE id_animal = -2;"
        "INSERT INTO tb_ap_dg1(id_animal, id_lote, numero_animal, data_dg, dg_prenhez, dias_gestacao) "
        "VALUES(-3, -5, 'C', '2024-01-12', 'PN', 50);"
        "DELETE FROM tb_uploads_apenas_dg;"));
    abrir(2, QDate(2024, 2, 12));

    const QSqlRecord a = linha(2, -1);
    QCOMPARE(a.value("data_dg").toString(), QStringLiteral("2024-02-09"));
    QCOMPARE(a.value("dias_gestacao").toInt(), 75);
    QCOMPARE(a.value("data_prev_parto").toString(), QStringLiteral("2024-09-21"));
    const QSqlRecord b = linha(2, -2);
    QCOMPARE(b.value("data_dg").toString(), QStringLiteral("2024-02-09"));
    QVERIFY(b.value("dias_gestacao").isNull());
    const QSqlRecord c = linha(2, -3);
    QCOMPARE(c.value("data_dg").toString(), QStringLiteral("2024-02-12"));
    QCOMPARE(c.value("dias_gestacao").toInt(), 81);
    // The round changed, so it is queued again.
    QCOMPARE(fila(), QStringLiteral("-5/DG2/2/0"));
}

void TestImportadorAnimaisToApenasDg::animalEmOutroLoteEAnteriorVazio()
{
    db->exec(QStringLiteral(
        "INSERT INTO tb_ap_dg1(id_animal, id_lote, numero_animal, data_dg, dg_prenhez, dias_gestacao) VALUES"
        "(-1, -5, 'A', '2024-01-10', 'PN', 40), (-2, -5, 'B', NULL, 'PN', 40);"
        "INSERT INTO tb_ap_dg2(id_animal, id_lote, numero_animal) VALUES(-1, -9, 'OUTRO');"));
    TImportadorAnimaisToApenasDg2 i;
    QVERIFY(i.ExisteAnimal(-1));
    QVERIFY(!i.ExisteAnimal(-2));
    abrir(2, QDate(2024, 2, 9));
    // A stays in its other lot; B has days but no date to count from.
    QCOMPARE(linha(2, -1).value("id_lote").toInt(), -9);
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2"), QStringLiteral("id_lote = -5")), 1);
    QVERIFY(linha(2, -2).value("dias_gestacao").isNull());

    // A lot whose round 1 is empty is still queued.
    db->exec(QStringLiteral("DELETE FROM tb_ap_dg1; DELETE FROM tb_ap_dg2; DELETE FROM tb_uploads_apenas_dg;"));
    abrir(2, QDate(2024, 2, 9));
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2")), 0);
    QCOMPARE(fila(), QStringLiteral("-5/DG2/2/0"));
}

void TestImportadorAnimaisToApenasDg::falhaNoMeioNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::newRow("queue row refused") << "BEFORE INSERT ON tb_uploads_apenas_dg";
    QTest::newRow("date update refused") << "BEFORE UPDATE OF data_dg ON tb_ap_dg2";
    QTest::newRow("second animal refused") << "BEFORE INSERT ON tb_ap_dg2 WHEN NEW.id_animal = -2";
}

// A first opening stands and its queue row went with an upload; a second one, with
// a new animal and a new date, fails midway and leaves the round as it was.
void TestImportadorAnimaisToApenasDg::falhaNoMeioNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    anterior(2);
    db->exec(QStringLiteral("DELETE FROM tb_ap_dg1 WHERE id_animal = -2"));
    abrir(2, QDate(2024, 2, 9));
    db->exec(QStringLiteral("DELETE FROM tb_uploads_apenas_dg;"
                            "INSERT INTO tb_ap_dg1(id_animal, id_lote, numero_animal, data_dg, dg_prenhez) "
                            "VALUES(-2, -5, 'B', '2024-01-10', 'VA');"));
    QSqlQuery t(db->db());
    QVERIFY(t.exec(QStringLiteral("CREATE TEMP TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'falha no meio'); END")
                       .arg(gatilho)));
    QVERIFY(erroDe([this] { abrir(2, QDate(2024, 2, 19)); }).contains(QStringLiteral("falha no meio")));
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2")), 1);
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2"), QStringLiteral("data_dg = '2024-02-09' AND dias_gestacao = 70")), 1);
    QCOMPARE(fila(), QString());

    QVERIFY(t.exec(QStringLiteral("DROP TRIGGER falha")));
    abrir(2, QDate(2024, 2, 19));
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2"), QStringLiteral("data_dg = '2024-02-19'")), 2);
    QCOMPARE(linha(2, -1).value("dias_gestacao").toInt(), 80);
    QCOMPARE(fila(), QStringLiteral("-5/DG2/2/0"));
}

QTEST_MAIN(TestImportadorAnimaisToApenasDg)
#include "tst_ImportadorAnimaisToApenasDg.moc"
