/*
 * Checks TExportadorPreLoteIatf1, which turns one validated pre-lot into a lot, its protocol and
 * one tb_iatf1 row per animal, then deletes the pre-lot. Each test seeds a fresh database, sets
 * IdPreLote and calls Executar, and JaExportado is tried before and after to see when its notice
 * appears. Failures are forced with SQLite triggers that RAISE at chosen steps, and the tests
 * assert that the run leaves nothing behind and a later run succeeds. Rows are read back as
 * '|'-joined strings with COALESCE, so nulls, zeros and empty text can be told apart.
 */
#include "core/SimpleProgress.h"
#include "iatf/lots/ExportadorPreLoteIatf1.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"

#include <QLabel>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
// Validated pre-lot 700 with its protocol, five animals (numbered 101..105) and its entry memory.
void preLoteComCincoAnimais(const FreshDatabase &db)
{
    // The values probe the copy: a name with % and a doubled quote, no second luteolysis but a 0
    // dose, animal 9101 with every optional column filled and an implant use (3) unlike the lot's
    // (2), 9102 with zeros and empty strings, and 9105 with null measures.
    db.exec(QStringLiteral(R"(
INSERT INTO tb_pre_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, id_programa_fomento, qtd_animais, id_raca,
    id_categoria_partos, data_media_parto, dias_lib_touro, data_lib_touro, informar_touro, data_importacao,
    hora_importacao, data_inicio_protocolo, id_implante, uso_implante, id_estrogeno, dose_estrogeno, data_inseminacao,
    hora_inseminacao, data_luteolise1, id_produto_luteolise1, dose_luteolise1, data_luteolise2, id_produto_luteolise2,
    dose_luteolise2, data_estimulo_folicular1, id_produto_estimulo_folicular1, dose_estimulo_folicular1,
    estimulo_folicular_final, data_estimulo_ovulatorio, id_produto_estimulo_ovulatorio, dose_estimulo_ovulatorio,
    data_retirada_implante) VALUES
    (700, 'PRÉ-LOTE 50% D''ÁGUA', 10, 1, 1, 5, 1, 3, '2024-09-01', 7, '2024-12-19', 1, '2024-11-20', '14:05:00',
     '2024-12-01', 1, 2, 2, 1.5, '2024-12-12', '08:30:00', '2024-12-10', 3, 2.0, NULL, NULL, 0, '2024-12-10', 4, 1.25,
     'RB+ECG', '2024-12-11', 5, 0.5, '2024-12-10');
INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca,
    id_categoria_partos, ecc, peso_animal_kg, id_touro, presenca_bezerro, suplemento_p4, vacina_reprodutiva,
    suplemento_gordura, suplemento_vitaminico, ciclicidade, uso_implante, id_programa_fomento, id_experimento,
    id_tratamento, obs, sequencia) VALUES
    (9101, 700, '101', '982000000000101', '', 1, 3, 2.75, 412.5, 4, 1, 1, 2, 1, 2, 1, 3, 1, 6, 7, 'MANCA', 1),
    (9102, 700, '102', '', NULL, 2, 2, 0, 0, NULL, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, '', 2),
    (9103, 700, '103', NULL, NULL, 1, 3, 3.0, 380, NULL, 2, 2, 1, 2, 1, 2, NULL, 1, NULL, NULL, NULL, 3),
    (9104, 700, '104', NULL, NULL, 1, 3, 3.25, 390, NULL, 1, 1, 1, 1, 1, 1, NULL, NULL, NULL, NULL, NULL, 4),
    (9105, 700, '105', NULL, NULL, 1, 3, NULL, NULL, NULL, 1, 1, 1, 1, 1, 1, NULL, NULL, NULL, NULL, NULL, 5);
INSERT INTO tb_memo_pre_lote_iatf(id_lote, id_raca, suplemento_p4) VALUES(700, 1, 1);
)"));
}

void criarGatilho(const FreshDatabase &db, const QString &sql)
{
    QSqlQuery q(db.db());
    // The driver's error is printed on failure; QVERIFY2 returns from this helper only, so the
    // calling test goes on.
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

QString erroDe(const std::function<void()> &f)
{
    // Only Exception is caught and its Message returned; an empty string means nothing was thrown,
    // and any other exception type passes through.
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

// Everything the pre-lot is made of, to see it untouched.
QString estadoDoPreLote(const FreshDatabase &db, int id)
{
    // Counts of pre-lot rows, animals and memory rows, e.g. '1|5|1' for the seeded pre-lot and
    // '0|0|0' once it is exported.
    return QStringLiteral("%1|%2|%3")
        .arg(db.count(QStringLiteral("tb_pre_lotes_iatf"), QStringLiteral("id = %1").arg(id)))
        .arg(db.count(QStringLiteral("tb_animais_pre_lote_iatf"), QStringLiteral("id_lote = %1").arg(id)))
        .arg(db.count(QStringLiteral("tb_memo_pre_lote_iatf"), QStringLiteral("id_lote = %1").arg(id)));
}

// First column of the first row as text, used with queries that build one '|'-joined line.
QString linha(const FreshDatabase &db, const QString &sql) { return db.scalar(sql).toString(); }
} // namespace

class TestExportadorPreLoteIatf1 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copiaLoteProtocoloEAnimais();
    void falhaNoMeioNaoDeixaNadaEORetornoExporta_data();
    void falhaNoMeioNaoDeixaNadaEORetornoExporta();
    void jaExportadoAvisaENaoGrava();
    void preLoteSemAnimais();
    void preLoteInexistenteNaoCriaLote();
};

void TestExportadorPreLoteIatf1::copiaLoteProtocoloEAnimais()
{
    FreshDatabase db;
    DialogScript dialogs;
    preLoteComCincoAnimais(db);
    {
        // The progress form exists from the exporter's construction and is gone after its
        // destruction, as the checks around this scope show.
        TExportadorPreLoteIatf1 exportador;
        QVERIFY(frmSimpleProgress);
        exportador.IdPreLote = 700;
        // Not yet exported, so no notice is shown here; the test's only dialog comes from the
        // second call.
        QVERIFY(!exportador.JaExportado());
        exportador.Executar();
        QCOMPARE(frmSimpleProgress->lbTitle->text(), QStringLiteral("Aguarde... Enviando os animais."));
        // The subtitle counts animals done over the total, 5/5 for the five seeded, and the bar's
        // maximum is that total.
        QCOMPARE(frmSimpleProgress->lbSubTitle->text(), QStringLiteral("5/5"));
        QCOMPARE(frmSimpleProgress->pbOperation->maximum(), 5);
        // The lot now exists under the pre-lot's id, so JaExportado turns true and shows its
        // warning.
        QVERIFY(exportador.JaExportado());
    }
    QVERIFY(!frmSimpleProgress);
    QCOMPARE(dialogs.texts(), QStringList({QStringLiteral("Este Pré-Lote já foi exportado.\rVerifique.")}));

    // The lot keeps id 700 and the name with its % and quote unchanged, with origem_pre_lote set
    // to 1 and no merged lot.
    QCOMPARE(linha(db, QStringLiteral(
                           "SELECT nome_lote || '|' || id_fazenda || '|' || id_estacao_monta || '|' || id_programa_fomento "
                           "|| '|' || qtd_animais || '|' || data_importacao || '|' || hora_importacao || '|' || "
                           "dias_lib_touro || '|' || data_lib_touro || '|' || id_raca || '|' || id_categoria_partos || "
                           "'|' || data_inseminacao || '|' || hora_inseminacao || '|' || data_media_parto || '|' || "
                           "origem_pre_lote || '|' || COALESCE(id_lote_mesclado, 'null') FROM tb_lotes_iatf WHERE id = 700")),
             QStringLiteral("PRÉ-LOTE 50% D'ÁGUA|10|1|1|5|2024-11-20|14:05:00|7|2024-12-19|1|3|2024-12-12|08:30:00|"
                            "2024-09-01|1|null"));
    // The protocol row: the pre-lot's zero second-luteolysis dose is stored as null, like its
    // date.
    QCOMPARE(linha(db, QStringLiteral(
                           "SELECT data_inseminacao || '|' || hora_inseminacao || '|' || data_inicio_protocolo || '|' || "
                           "id_implante || '|' || uso_implante || '|' || id_estrogeno || '|' || dose_estrogeno || '|' || "
                           "id_produto_luteolise1 || '|' || dose_luteolise1 || '|' || COALESCE(data_luteolise2, 'null') "
                           "|| '|' || COALESCE(dose_luteolise2, 'null') || '|' || dose_estimulo_folicular1 || '|' || "
                           "estimulo_folicular_final || '|' || data_estimulo_ovulatorio || '|' || "
                           "id_produto_estimulo_ovulatorio || '|' || data_retirada_implante "
                           "FROM tb_protocolos_iatf1 WHERE id_lote = 700")),
             QStringLiteral("2024-12-12|08:30:00|2024-12-01|1|2|2|1.5|3|2.0|null|null|1.25|RB+ECG|2024-12-11|5|"
                            "2024-12-10"));

    // The animals: their own columns, the protocol on each, the round's fixed values.
    QCOMPARE(db.count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = 700")), 5);
    // One animal's own columns; ecc and weight are each written twice, to the plain and the _pl
    // column.
    const QString proprias = QStringLiteral(
        "SELECT numero_animal || '|' || COALESCE(numero_chip, 'null') || '|' || COALESCE(numero_sisbov, 'null') || '|' "
        "|| COALESCE(id_raca, 'null') || '|' || COALESCE(id_categoria_partos, 'null') || '|' || COALESCE(id_touro, "
        "'null') || '|' || ecc || '|' || ecc_pl || '|' || peso_animal_kg || '|' || peso_animal_kg_pl || '|' || "
        "COALESCE(presenca_bezerro, 'null') || '|' || COALESCE(suplemento_p4, 'null') || '|' || "
        "COALESCE(vacina_reprodutiva, 'null') || '|' || COALESCE(suplemento_gordura, 'null') || '|' || "
        "COALESCE(suplemento_vitaminico, 'null') || '|' || COALESCE(ciclicidade, 'null') || '|' || "
        "COALESCE(id_programa_fomento, 'null') || '|' || COALESCE(id_experimento, 'null') || '|' || "
        "COALESCE(id_tratamento, 'null') || '|' || COALESCE(obs_iatf, 'null') FROM tb_iatf1 WHERE id_animal = %1");
    // 9101 copies every filled column; its empty SISBOV string becomes null and obs lands in
    // obs_iatf.
    QCOMPARE(linha(db, proprias.arg(9101)),
             QStringLiteral("101|982000000000101|null|1|3|4|2.75|2.75|412.5|412.5|1|1|2|1|2|1|1|6|7|MANCA"));
    // 9102 shows the zero rules: the empty chip and every zero code or flag become null, while
    // zero ecc and weight stay as 0.0.
    QCOMPARE(linha(db, proprias.arg(9102)),
             QStringLiteral("102|null|null|2|2|null|0.0|0.0|0.0|0.0|null|null|null|null|null|null|null|null|null|null"));
    // 9105's null ecc and weight are written as 0.0, and its flags of 1 are kept.
    QCOMPARE(linha(db, proprias.arg(9105)),
             QStringLiteral("105|null|null|1|3|null|0.0|0.0|0.0|0.0|1|1|1|1|1|1|null|null|null|null"));
    // All five share the protocol and fixed values: uso_implante is the lot's 2 even for 9101,
    // whose pre-lot row says 3; status_implante is 1; staff and handling columns are null.
    QCOMPARE(linha(db, QStringLiteral(
                           "SELECT COUNT(*) FROM tb_iatf1 WHERE id_lote = 700 AND data_inseminacao = '2024-12-12' AND "
                           "hora_inseminacao = '08:30:00' AND data_inicio_protocolo = '2024-12-01' AND id_implante = 1 "
                           "AND id_estrogeno = 2 AND dose_estrogeno = 1.5 AND data_luteolise1 = '2024-12-10' AND "
                           "produto_luteolise1 = 3 AND dose_luteolise1 = 2 AND data_luteolise2 IS NULL AND "
                           "produto_luteolise2 IS NULL AND dose_luteolise2 IS NULL AND "
                           "data_estimulo_folicular1 = '2024-12-10' AND produto_estimulo_folicular1 = 4 AND "
                           "dose_estimulo_folicular1 = 1.25 AND data_estimulo_folicular2 IS NULL AND "
                           "estimulo_folicular_final = 'RB+ECG' AND data_estimulo_ovulatorio = '2024-12-11' AND "
                           "produto_estimulo_ovulatorio = 5 AND dose_estimulo_ovulatorio = 0.5 AND "
                           "data_retirada_implante = '2024-12-10' AND uso_implante = 2 AND status_implante = 1 AND "
                           "id_tecnico IS NULL AND id_inseminador IS NULL AND manejo IS NULL AND partida_touro IS NULL "
                           "AND descongelador_semen IS NULL AND tipo_saida_brete IS NULL")),
             QStringLiteral("5"));

    // The pre-lot is gone with its animals and memory; nothing is queued and no round memory is made.
    QCOMPARE(estadoDoPreLote(db, 700), QStringLiteral("0|0|0"));
    QCOMPARE(db.count(QStringLiteral("tb_uploads_iatf")), 0);
    QCOMPARE(db.count(QStringLiteral("tb_memo_iatf1")), 0);
}

void TestExportadorPreLoteIatf1::falhaNoMeioNaoDeixaNadaEORetornoExporta_data()
{
    QTest::addColumn<QString>("gatilho");
    // Fails on animal 103's insert, part-way through the animals.
    QTest::newRow("terceiro animal") << QStringLiteral(
        "CREATE TRIGGER tst_falha BEFORE INSERT ON tb_iatf1 WHEN NEW.numero_animal = '103' "
        "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    // Fails on the protocol insert.
    QTest::newRow("protocolo") << QStringLiteral(
        "CREATE TRIGGER tst_falha BEFORE INSERT ON tb_protocolos_iatf1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    // The last step: every row of the lot was written already.
    QTest::newRow("exclusao do pre-lote") << QStringLiteral(
        "CREATE TRIGGER tst_falha BEFORE DELETE ON tb_pre_lotes_iatf BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
}

void TestExportadorPreLoteIatf1::falhaNoMeioNaoDeixaNadaEORetornoExporta()
{
    QFETCH(QString, gatilho);
    FreshDatabase db;
    DialogScript dialogs;
    preLoteComCincoAnimais(db);
    criarGatilho(db, gatilho);
    {
        TExportadorPreLoteIatf1 exportador;
        exportador.IdPreLote = 700;
        QVERIFY(!exportador.JaExportado());
        // The message is the bare RAISE text, and the check at the end of the test shows the
        // exporter opens no dialog for it.
        QCOMPARE(erroDe([&] { exportador.Executar(); }), QStringLiteral("disco cheio"));
    }
    // Whichever step failed, no lot, protocol or animal row remains and the pre-lot is whole.
    QCOMPARE(db.count(QStringLiteral("tb_lotes_iatf")), 0);
    QCOMPARE(db.count(QStringLiteral("tb_protocolos_iatf1")), 0);
    QCOMPARE(db.count(QStringLiteral("tb_iatf1")), 0);
    QCOMPARE(estadoDoPreLote(db, 700), QStringLiteral("1|5|1"));

    // Mended, the same exporter is not refused as already exported and moves all five.
    db.exec(QStringLiteral("DROP TRIGGER tst_falha"));
    // A new exporter after the trigger is dropped finds nothing exported, since the failed run
    // left no lot.
    TExportadorPreLoteIatf1 exportador;
    exportador.IdPreLote = 700;
    QVERIFY(!exportador.JaExportado());
    exportador.Executar();
    QCOMPARE(db.count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = 700")), 5);
    QCOMPARE(estadoDoPreLote(db, 700), QStringLiteral("0|0|0"));
    // Neither the failure nor the later run showed a message.
    QVERIFY(dialogs.shown.isEmpty());
}

void TestExportadorPreLoteIatf1::jaExportadoAvisaENaoGrava()
{
    FreshDatabase db;
    DialogScript dialogs;
    preLoteComCincoAnimais(db);
    // A lot with the pre-lot's id already exists, with no other columns set.
    db.exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(700, 'JÁ EXISTE')"));
    TExportadorPreLoteIatf1 exportador;
    exportador.IdPreLote = 700;
    // JaExportado both answers and warns; its notice is a Warning box captioned Aviso.
    QVERIFY(exportador.JaExportado());
    QCOMPARE(dialogs.texts(), QStringList({QStringLiteral("Este Pré-Lote já foi exportado.\rVerifique.")}));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Aviso"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Warning);
    // Run anyway, the existing lot refuses it and the pre-lot stays whole.
    QVERIFY(!erroDe([&] { exportador.Executar(); }).isEmpty());
    // The existing lot keeps its name, so nothing was written over it.
    QCOMPARE(linha(db, QStringLiteral("SELECT nome_lote FROM tb_lotes_iatf WHERE id = 700")), QStringLiteral("JÁ EXISTE"));
    QCOMPARE(estadoDoPreLote(db, 700), QStringLiteral("1|5|1"));
}

void TestExportadorPreLoteIatf1::preLoteSemAnimais()
{
    FreshDatabase db;
    preLoteComCincoAnimais(db);
    // Only the animals are removed; the pre-lot and its memory stay.
    db.exec(QStringLiteral("DELETE FROM tb_animais_pre_lote_iatf"));
    TExportadorPreLoteIatf1 exportador;
    exportador.IdPreLote = 700;
    // An empty pre-lot is no error: the run completes without throwing.
    exportador.Executar();
    // The bar's maximum is the animal count, here 0; the exporter is still in scope, so the form
    // still exists.
    QCOMPARE(frmSimpleProgress->pbOperation->maximum(), 0);
    QCOMPARE(db.count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id = 700 AND origem_pre_lote = 1")), 1);
    QCOMPARE(db.count(QStringLiteral("tb_protocolos_iatf1"), QStringLiteral("id_lote = 700")), 1);
    QCOMPARE(db.count(QStringLiteral("tb_iatf1")), 0);
    // The pre-lot is deleted even with no animals to move.
    QCOMPARE(db.count(QStringLiteral("tb_pre_lotes_iatf")), 0);
}

void TestExportadorPreLoteIatf1::preLoteInexistenteNaoCriaLote()
{
    FreshDatabase db;
    TExportadorPreLoteIatf1 exportador;
    exportador.IdPreLote = 701;
    // The missing id is named in the message, and no lot or protocol is left behind.
    QCOMPARE(erroDe([&] { exportador.Executar(); }), QStringLiteral("O pré-lote [ 701 ] não foi encontrado."));
    QCOMPARE(db.count(QStringLiteral("tb_lotes_iatf")), 0);
    QCOMPARE(db.count(QStringLiteral("tb_protocolos_iatf1")), 0);
}

// QTEST_MAIN starts a full application, which the progress form's widgets need.
QTEST_MAIN(TestExportadorPreLoteIatf1)
#include "tst_exportadorpreloteiatf1.moc"
