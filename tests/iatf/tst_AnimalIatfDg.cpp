/*
 * Exercises the pregnancy-diagnosis rounds against a fresh database seeded in init. The
 * calculation tests build a TRecordAnimalDgIatf by hand and run CalcularPorDiagnostico,
 * CalcularPorDiasGestacao or Validar on a TAnimalIatfDg of the chosen round. They then compare the
 * reported error text and the fields the call rewrites with the table row. The storage tests go
 * through TAnimalIatfDg2, whose Carregar and Gravar read and write the tb_dg2 row of animal 1 and
 * the tb_uploads_iatf queue. Expected birth dates are given as days after dataDg, and each row
 * gets its own database, so nothing written by one row reaches the next.
 */
#include "iatf/diagnosis/AnimalIatfDg.h"
#include "platform/Exceptions.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

namespace {
// Every expected message line ends in a carriage return, not a newline, so several messages are
// compared as one concatenated string.
const QString CR = QStringLiteral("\r");
// Expected at round 2 when the previous diagnosis was an empty code and the origin is not this
// round's IATF or RP; the round number is part of the text, as the DG5 row shows.
const QString VAZIO2 = QStringLiteral("* O Animal está vázio no DG Anterior e não fez a IATF2.\r");
// Raised once per failed check of the typed days against the cover; two checks can fail together,
// so some rows expect it twice.
const QString COBERTURA = QStringLiteral("* Gestação inválida. Verifique a data de cobertura.\r");
// A function, not a global: the date conversions are not ready during static initialisation.
TDateTime dataDg() { return TDateTime::EncodeDate(2025, 6, 1); }

// Each call builds a fresh diagnosis object for round n, so nothing carries over between calls.
std::unique_ptr<TAnimalIatfDg> rodada(int n) { return std::make_unique<TAnimalIatfDg>(n); }

} // namespace

// Breeds: bull breed 5 on cow breed 3 carries 290 days; no other pair is listed.
// Animal 1 of lot 800 at DG2 (bull 9 of breed 5, cow breed 3), released bull on
// 2025-04-02; animal 2 of lot 800 at DG3 with a natural-service pregnancy at DG2.
class TestAnimalIatfDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // Splices the table name and id into the SQL; with no matching row it returns an empty record,
    // whose values read as null.
    QSqlRecord linha(const QString &tabela, int idAnimal)
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2").arg(tabela).arg(idAnimal));
        return q.next() ? q.record() : QSqlRecord();
    }
    // A diagnosis that Gravar accepts for animal 1 of lot 800: 40 days of gestation equal to the
    // 40 since insemination, and a birth 250 days out, which is 2026-02-06 for a 2025-06-01
    // diagnosis.
    TRecordAnimalDgIatf prenhaValida()
    {
        TRecordAnimalDgIatf r;
        r.id_animal = 1;
        r.id_lote = 800;
        r.data_dg = dataDg();
        r.dg_prenhez = QStringLiteral("PN");
        r.dias_inseminacao = 40;
        r.dias_gestacao = 40;
        r.origem_prenhez = QStringLiteral("IATF2");
        r.data_prev_parto = dataDg() + 250;
        r.ecc_dg = 3.25;
        // A zero weight must be stored as a value, not turned into null, as the first Gravar check
        // asserts.
        r.peso_animal_kg = 0;
        r.obs = QStringLiteral("ok");
        r.data_hora_op = TDateTime::FromDateTime(QDateTime(QDate(2025, 6, 1), QTime(9, 15, 30)));
        r.id_tecnico_us = 4;
        return r;
    }

private Q_SLOTS:
    // Runs before every data row, so each row starts from the same seeded tables; the 3-on-5 cross
    // stored with 0 days is expected to behave like an unlisted pair.
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(
            "INSERT INTO tb_racas(id, nome_raca) VALUES(3, 'NELORE'), (5, 'ANGUS');"
            "INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES(9, 'TOURO NOVE', 5);"
            "INSERT INTO tb_cruzamentos(id, id_raca_macho, id_raca_femea, dias_gestacao) VALUES(1, 5, 3, 290), (2, 3, 5, 0);"
            "INSERT INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PN', 'P - Prenha Normal'), ('VC', 'C - Vazia Ciclando');"
            "INSERT INTO tb_lotes_iatf(id, nome_lote, data_lib_touro) VALUES(800, 'LOTE DG', '2025-04-02');"
            "INSERT INTO tb_dg1(id_animal, id_lote, data_dg, dg_prenhez, dias_gestacao, origem_animal, origem_prenhez) "
            "VALUES(1, 800, '2025-04-20', 'VC', NULL, 'IATF1', NULL);"
            "INSERT INTO tb_dg2(id_animal, id_lote, numero_animal, id_raca, id_touro, data_dg, dg_prenhez_anterior, "
            "dias_inseminacao, origem_animal, data_ultima_inseminacao) "
            "VALUES(1, 800, '101', 3, 9, '2025-06-01', 'VC', 40, 'IATF2', '2025-04-22');"
            "INSERT INTO tb_dg2(id_animal, id_lote, data_dg, dg_prenhez, origem_animal, origem_prenhez, dias_gestacao) "
            "VALUES(2, 800, '2025-05-04', 'PN', 'IATF2', 'TOURO', 30);"
            "INSERT INTO tb_dg3(id_animal, id_lote, data_dg, dias_inseminacao, origem_animal) "
            "VALUES(2, 800, '2025-06-01', 100, 'IATF2');"));
    }
    // Dropping the database after each row also discards any temporary trigger a row created.
    void cleanup() { db.reset(); }

    void calcularPorDiagnostico_data();
    void calcularPorDiagnostico();
    void calcularPorDiasGestacao_data();
    void calcularPorDiasGestacao();
    void validar_data();
    void validar();
    void carregarLeALinhaDaListaComNomesEAnterior();
    void gravarEscreveALinhaEEnfileiraUmaVez();
    void gravarQueFalhaNaoDeixaNada_data();
    void gravarQueFalhaNaoDeixaNada();
    void textoLongoGuardadoFicaInteiro();
};

void TestAnimalIatfDg::calcularPorDiagnostico_data()
{
    // Animal 9 has no earlier diagnosis row, so only the animal 2 rows exercise the lookup of the
    // previous round.
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("idAnimal");
    QTest::addColumn<QString>("dg");
    QTest::addColumn<QString>("dgAnterior");
    QTest::addColumn<QString>("origem");
    QTest::addColumn<int>("diasInseminacao");
    QTest::addColumn<int>("racaVaca");
    QTest::addColumn<int>("racaTouro");
    QTest::addColumn<int>("diasGestacao");
    QTest::addColumn<QString>("origemPrenhez");
    QTest::addColumn<int>("partoEm"); // days after the diagnosis; -1 = no date
    QTest::addColumn<QString>("erro");
    // animal 9 has no previous row anywhere
    QTest::newRow("pregnant, listed cross") << 2 << 9 << "PN" << "" << "IATF2" << 40 << 3 << 5 << 40 << "IATF2" << 250 << "";
    // The 5-on-3 pair exists but with 0 days; the expected 255 with 40 days carried implies a
    // 295-day term, and the same figure comes out when the cow breed is 0.
    QTest::newRow("pregnant, cross not listed") << 2 << 9 << "PG" << "" << "IATF2" << 40 << 5 << 3 << 40 << "IATF2" << 255 << "";
    QTest::newRow("pregnant, cow breed unknown") << 2 << 9 << "PA" << "" << "IATF2" << 40 << 0 << 5 << 40 << "IATF2" << 255 << "";
    // Empty and no-diagnosis codes wipe the days, origin and birth date whatever the record held.
    QTest::newRow("empty clears") << 2 << 9 << "VA" << "" << "IATF2" << 40 << 3 << 5 << 0 << "" << -1 << "";
    QTest::newRow("no diagnosis clears") << 2 << 9 << "SD" << "" << "IATF2" << 40 << 3 << 5 << 0 << "" << -1 << "";
    // The error is raised, yet days, origin and birth date are still filled in as for a valid
    // case.
    QTest::newRow("empty before, not inseminated again") << 2 << 9 << "PN" << "VC" << "IATF1" << 40 << 3 << 5 << 40 << "IATF1" << 250 << VAZIO2;
    // RP2 counts as treated at this round, so an empty previous diagnosis raises nothing.
    QTest::newRow("empty before, RP2 counts") << 2 << 9 << "PN" << "VC" << "RP2" << 40 << 3 << 5 << 40 << "RP2" << 250 << "";
    QTest::newRow("DG5 knows no RP5") << 5 << 9 << "PN" << "VI" << "RP5" << 40 << 3 << 5 << 40 << "RP5" << 250
                                      << "* O Animal está vázio no DG Anterior e não fez a IATF5.\r";
    // Round 1 has no earlier round, so the previous code is not checked.
    QTest::newRow("DG1 has no previous round") << 1 << 9 << "PN" << "VC" << "IATF3" << 40 << 3 << 5 << 40 << "IATF3" << 250 << "";
    // DG2 of animal 2: natural service 28 days earlier with 30 days, same origin.
    QTest::newRow("natural service goes on") << 3 << 2 << "PN" << "PN" << "IATF2" << 100 << 3 << 5 << 58 << "TOURO" << 237 << "";
    // The origin changed since that row, so the natural-service pregnancy is dropped: 100 days
    // since insemination and 290 - 100 = 190.
    QTest::newRow("inseminated again since") << 3 << 2 << "PN" << "PN" << "IATF3" << 100 << 3 << 5 << 100 << "IATF3" << 190 << "";
}

void TestAnimalIatfDg::calcularPorDiagnostico()
{
    QFETCH(int, n);
    QFETCH(int, idAnimal);
    QFETCH(QString, dg);
    QFETCH(QString, dgAnterior);
    QFETCH(QString, origem);
    QFETCH(int, diasInseminacao);
    QFETCH(int, racaVaca);
    QFETCH(int, racaTouro);
    TRecordAnimalDgIatf r;
    r.id_animal = idAnimal;
    r.data_dg = dataDg();
    r.dg_prenhez = dg;
    r.dg_prenhez_anterior = dgAnterior;
    r.origem_animal = origem;
    r.dias_inseminacao = diasInseminacao;
    r.id_raca = racaVaca;
    r.id_raca_touro = racaTouro;
    r.dias_gestacao = 77; // typed days play no part here
    // Sentinel values each row must overwrite or clear, so a field left untouched fails the
    // comparison.
    r.origem_prenhez = QStringLiteral("XX");
    r.data_prev_parto = dataDg() + 1;
    const QString erro = erroDe([&] { rodada(n)->CalcularPorDiagnostico(r); });
    QTEST(erro, "erro");
    QTEST(r.dias_gestacao, "diasGestacao");
    QTEST(r.origem_prenhez, "origemPrenhez");
    QFETCH(int, partoEm);
    // A cleared birth date has a Value of 0.0, which is what the -1 rows expect.
    QCOMPARE(r.data_prev_parto.Value, partoEm < 0 ? 0.0 : (dataDg() + partoEm).Value);
}

void TestAnimalIatfDg::calcularPorDiasGestacao_data()
{
    // Each row types gestation days with the bull released liberacao days before the diagnosis; dg
    // is the code the call chooses, empty when it refuses.
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("dias");
    QTest::addColumn<int>("liberacao"); // bull released this many days before; -1 = never
    QTest::addColumn<QString>("dgAnterior");
    QTest::addColumn<QString>("origem");
    QTest::addColumn<QString>("dg");
    QTest::addColumn<QString>("origemPrenhez");
    QTest::addColumn<int>("partoEm");
    QTest::addColumn<QString>("erro");
    // 80 days since the insemination, cow 3 with bull 5 (290 days)
    QTest::newRow("days since insemination") << 2 << 80 << 60 << "" << "IATF2" << "PN" << "IATF2" << 210 << "";
    // The typed days match the insemination, so the code and birth are set even though the
    // previous-round error is raised too.
    QTest::newRow("same days, empty before") << 2 << 80 << 60 << "VA" << "IATF1" << "PN" << "IATF1" << 210 << VAZIO2;
    QTest::newRow("DG1 same days, empty before") << 1 << 80 << 60 << "VA" << "IATF1" << "PN" << "IATF1" << 210 << "";
    // Days far from the 80 since insemination are read as natural service: 295 - 20 = 275 days to
    // birth, not the 290 of the listed cross.
    QTest::newRow("natural service, 20 days") << 2 << 20 << 60 << "" << "IATF2" << "PN" << "TOURO" << 275 << "";
    QTest::newRow("natural service, 60 days") << 2 << 60 << 60 << "" << "IATF2" << "PN" << "TOURO" << 235 << "";
    // With the bull released 60 days before, 20 to 60 typed days are accepted; 19 or 61 raise the
    // cover message and choose no code.
    QTest::newRow("19 days") << 2 << 19 << 60 << "" << "IATF2" << "" << "" << -1 << COBERTURA;
    QTest::newRow("61 days") << 2 << 61 << 60 << "" << "IATF2" << "" << "" << -1 << COBERTURA;
    QTest::newRow("nothing typed") << 3 << 0 << 60 << "" << "IATF3" << "" << "" << -1 << COBERTURA;
    // Ten days against a release 15 days before fails two checks, so the message appears twice;
    // with no release date it also appears twice.
    QTest::newRow("bull released 15 days before") << 2 << 10 << 15 << "" << "IATF2" << "" << "" << -1 << COBERTURA + COBERTURA;
    QTest::newRow("no release date") << 4 << 30 << -1 << "" << "IATF4" << "" << "" << -1 << COBERTURA + COBERTURA;
    // Round 1 raises it only once for the same kind of input.
    QTest::newRow("DG1 says it once") << 1 << 30 << -1 << "" << "IATF1" << "" << "" << -1 << COBERTURA;
}

void TestAnimalIatfDg::calcularPorDiasGestacao()
{
    QFETCH(int, n);
    QFETCH(int, dias);
    QFETCH(int, liberacao);
    QFETCH(QString, dgAnterior);
    QFETCH(QString, origem);
    TRecordAnimalDgIatf r;
    r.id_animal = 9;
    r.data_dg = dataDg();
    r.dg_prenhez = QStringLiteral("VA"); // the chosen code plays no part here
    r.dg_prenhez_anterior = dgAnterior;
    r.origem_animal = origem;
    r.dias_inseminacao = 80;
    r.dias_gestacao = dias;
    r.id_raca = 3;
    r.id_raca_touro = 5;
    // A negative liberacao leaves data_lib_touro unset, the no-release case.
    if (liberacao >= 0)
        r.data_lib_touro = dataDg() - liberacao;
    const QString erro = erroDe([&] { rodada(n)->CalcularPorDiasGestacao(r); });
    QTEST(erro, "erro");
    QTEST(r.dg_prenhez, "dg");
    QTEST(r.origem_prenhez, "origemPrenhez");
    QFETCH(int, partoEm);
    QCOMPARE(r.data_prev_parto.Value, partoEm < 0 ? 0.0 : (dataDg() + partoEm).Value);
}

void TestAnimalIatfDg::validar_data()
{
    // Only round 3 is used; combined rows expect the messages in the order Validar appends them.
    QTest::addColumn<double>("ecc");
    QTest::addColumn<QString>("dg");
    QTest::addColumn<int>("diasGestacao");
    QTest::addColumn<int>("diasInseminacao");
    QTest::addColumn<QString>("erro");
    QTest::newRow("pregnant within range") << 3.0 << "PN" << 40 << 40 << "";
    // 19 and 285 are both accepted, so the range includes both ends; 285 against 300 days of
    // insemination also passes.
    QTest::newRow("exactly 19") << 2.25 << "PG" << 19 << 19 << "";
    QTest::newRow("exactly 285") << 0.0 << "PA" << 285 << 300 << "";
    // 2.3 is rejected while 2.25, 3.25 and 0.0 pass.
    QTest::newRow("score 2.3") << 2.3 << "PN" << 40 << 40 << "* O Ecc do animal é inválido." + CR;
    QTest::newRow("no diagnosis") << 3.0 << "" << 0 << 0 << "* É necessário informar o diagnóstico de prenhez." + CR;
    QTest::newRow("unknown code") << 3.0 << "XX" << 0 << 0 << "* É necessário informar o diagnóstico de prenhez." + CR;
    // Codes must match exactly, so lower case counts as no diagnosis.
    QTest::newRow("lower-case code") << 3.0 << "pn" << 40 << 40 << "* É necessário informar o diagnóstico de prenhez." + CR;
    // An empty code needs no days, so zero days raise nothing.
    QTest::newRow("empty asks no days") << 3.0 << "VA" << 0 << 0 << "";
    QTest::newRow("15 days") << 3.0 << "PN" << 15 << 40 << "* Gestação inferior a 19 dias." + CR;
    // Zero days raise both the missing-days and the below-19 messages, in that order.
    QTest::newRow("0 days") << 3.0 << "PN" << 0 << 0
                            << "* É necessário informar os dias de gestação." + CR + "* Gestação inferior a 19 dias." + CR;
    QTest::newRow("300 days") << 3.0 << "PN" << 300 << 300 << "* Gestação superior a 285 dias." + CR;
    QTest::newRow("more than since insemination")
        << 7.0 << "PN" << 41 << 40
        << "* O Ecc do animal é inválido." + CR + "* Os dias de gestação estão superiores aos dias de inseminacão." + CR;
}

void TestAnimalIatfDg::validar()
{
    QFETCH(double, ecc);
    QFETCH(QString, dg);
    QFETCH(int, diasGestacao);
    QFETCH(int, diasInseminacao);
    TRecordAnimalDgIatf r;
    r.ecc_dg = ecc;
    r.dg_prenhez = dg;
    r.dias_gestacao = diasGestacao;
    r.dias_inseminacao = diasInseminacao;
    QTEST(erroDe([&] { rodada(3)->Validar(r); }), "erro");
}

void TestAnimalIatfDg::carregarLeALinhaDaListaComNomesEAnterior()
{
    // Names come from the breed, bull and diagnosis tables, the bull breed is taken from bull 9
    // and the release date from lot 800, while the lot name and current code stay empty.
    const TRecordAnimalDgIatf r = TAnimalIatfDg2().Carregar(1);
    QCOMPARE(r.id_animal, 1);
    QCOMPARE(r.id_lote, 800);
    QCOMPARE(r.numero_animal, QStringLiteral("101"));
    QCOMPARE(r.nome_raca, QStringLiteral("NELORE"));
    QCOMPARE(r.id_raca_touro, 5);
    QCOMPARE(r.nome_touro, QStringLiteral("TOURO NOVE"));
    QCOMPARE(r.nome_raca_touro, QStringLiteral("ANGUS"));
    QCOMPARE(r.data_dg.ToDate(), QDate(2025, 6, 1));
    QCOMPARE(r.data_lib_touro.ToDate(), QDate(2025, 4, 2));
    QCOMPARE(r.dg_prenhez_anterior, QStringLiteral("VC"));
    QCOMPARE(r.nome_prenhez_anterior, QStringLiteral("C - Vazia Ciclando"));
    QCOMPARE(r.dias_inseminacao, 40);
    QCOMPARE(r.origem_animal, QStringLiteral("IATF2"));
    QVERIFY(r.nome_lote.isEmpty());
    QVERIFY(r.dg_prenhez.isEmpty());
    // An animal the round does not hold reads as an empty record.
    QCOMPARE(TAnimalIatfDg2().Carregar(77).id_animal, 0);
}

void TestAnimalIatfDg::gravarEscreveALinhaEEnfileiraUmaVez()
{
    TRecordAnimalDgIatf r = prenhaValida();
    // As long as the form's box takes (60 characters), 63 bytes of UTF-8: stored whole.
    r.obs = QString(57, QLatin1Char('x')) + QStringLiteral("ção");
    // Gravar updates the existing row of animal 1 and keeps columns it does not write, such as
    // numero_animal.
    TAnimalIatfDg2().Gravar(r);
    QSqlRecord l = linha(QStringLiteral("tb_dg2"), 1);
    QCOMPARE(l.value("dg_prenhez").toString(), QStringLiteral("PN"));
    QCOMPARE(l.value("dias_gestacao").toInt(), 40);
    QCOMPARE(l.value("origem_prenhez").toString(), QStringLiteral("IATF2"));
    QCOMPARE(l.value("data_prev_parto").toString(), QStringLiteral("2026-02-06"));
    QCOMPARE(l.value("ecc_dg").toDouble(), 3.25);
    QVERIFY(!l.value("peso_animal_kg").isNull());
    QCOMPARE(l.value("obs").toString(), r.obs);
    QCOMPARE(l.value("data_hora_op").toString(), QStringLiteral("2025-06-01 09:15:30"));
    QCOMPARE(l.value("id_tecnico_us").toInt(), 4);
    QCOMPARE(l.value("numero_animal").toString(), QStringLiteral("101"));

    // Saved again as empty: the pregnancy columns go back to null; still one queue row.
    r.dg_prenhez = QStringLiteral("VA");
    r.dias_gestacao = 0;
    r.origem_prenhez.clear();
    r.data_prev_parto = TDateTime();
    // A zero technician is stored as null.
    r.id_tecnico_us = 0;
    TAnimalIatfDg2().Gravar(r);
    l = linha(QStringLiteral("tb_dg2"), 1);
    QCOMPARE(l.value("dg_prenhez").toString(), QStringLiteral("VA"));
    QVERIFY(l.value("dias_gestacao").isNull());
    QVERIFY(l.value("origem_prenhez").isNull());
    QVERIFY(l.value("data_prev_parto").isNull());
    QVERIFY(l.value("id_tecnico_us").isNull());
    // Two saves of the same lot and round leave one pending queue row, with operation 4 for DG2.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"),
                       QStringLiteral("id_lote = 800 AND nome_operacao = 'DG2' AND id_operacao = 4 AND status_upload = 0")),
             1);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 1);
}

void TestAnimalIatfDg::gravarQueFalhaNaoDeixaNada_data()
{
    // Two rows make a temporary trigger abort either the queue insert or the row update; the third
    // fails validation with 290 days.
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<bool>("invalido");
    QTest::addColumn<QString>("erro");
    QTest::newRow("queue row refused") << "BEFORE INSERT ON tb_uploads_iatf" << false << "fila cheia";
    QTest::newRow("row update refused") << "BEFORE UPDATE ON tb_dg2" << false << "fila cheia";
    QTest::newRow("record out of range") << "" << true << "* Gestação superior a 285 dias.";
}

void TestAnimalIatfDg::gravarQueFalhaNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    QFETCH(bool, invalido);
    QFETCH(QString, erro);
    // The trigger lives on the test's own connection; an empty gatilho creates none.
    QSqlQuery t(db->db());
    if (!gatilho.isEmpty())
        QVERIFY(t.exec(QStringLiteral("CREATE TEMP TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'fila cheia'); END")
                           .arg(gatilho)));
    TRecordAnimalDgIatf r = prenhaValida();
    if (invalido)
        r.dias_gestacao = r.dias_inseminacao = 290;
    const QString msg = erroDe([&] { TAnimalIatfDg2().Gravar(r); });
    QVERIFY2(msg.contains(erro), qPrintable(msg));
    // Columns stay null and the queue stays empty whichever step fails, so the row update and the
    // queue insert are undone together.
    QVERIFY(linha(QStringLiteral("tb_dg2"), 1).value("dg_prenhez").isNull());
    QVERIFY(linha(QStringLiteral("tb_dg2"), 1).value("id_tecnico_us").isNull());
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 0);

    if (!gatilho.isEmpty())
        QVERIFY(t.exec(QStringLiteral("DROP TRIGGER falha")));
    // With the trigger gone the same save succeeds, so the failed attempt left nothing that blocks
    // it.
    TAnimalIatfDg2().Gravar(prenhaValida());
    QCOMPARE(linha(QStringLiteral("tb_dg2"), 1).value("dg_prenhez").toString(), QStringLiteral("PN"));
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 1);
}

// A number and a remark longer than the form's boxes, stored whole, load whole;
// a diagnosis saved with the loaded remark keeps it whole.
void TestAnimalIatfDg::textoLongoGuardadoFicaInteiro()
{
    const QString numero = QStringLiteral("NÚMERO-DO-SERVIDOR-22");
    const QString obs = QStringLiteral("Observação ") + QString(55, QLatin1Char('x')) + QStringLiteral(" fim");
    QSqlQuery q(db->db());
    // Writes the long values straight into the row with bound parameters, so no quoting or box
    // length applies.
    q.prepare(QStringLiteral("UPDATE tb_dg2 SET numero_animal = ?, obs = ? WHERE id_animal = 1"));
    q.addBindValue(numero);
    q.addBindValue(obs);
    QVERIFY(q.exec());
    TRecordAnimalDgIatf r = TAnimalIatfDg2().Carregar(1);
    QCOMPARE(r.numero_animal, numero);
    QCOMPARE(r.obs, obs);
    const TRecordAnimalDgIatf diagnostico = prenhaValida();
    r.dg_prenhez = diagnostico.dg_prenhez;
    r.dias_gestacao = diagnostico.dias_gestacao;
    r.origem_prenhez = diagnostico.origem_prenhez;
    r.data_prev_parto = diagnostico.data_prev_parto;
    r.ecc_dg = diagnostico.ecc_dg;
    r.data_hora_op = diagnostico.data_hora_op;
    // Only the diagnosis fields were replaced, so the loaded remark goes back unchanged.
    TAnimalIatfDg2().Gravar(r);
    QCOMPARE(linha(QStringLiteral("tb_dg2"), 1).value("dg_prenhez").toString(), QStringLiteral("PN"));
    QCOMPARE(linha(QStringLiteral("tb_dg2"), 1).value("obs").toString(), obs);
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAnimalIatfDg)
#include "tst_AnimalIatfDg.moc"
