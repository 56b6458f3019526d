/*
 * Qt Test suite that drives TAnimalApenasDg and its round classes against a new FreshDatabase for
 * every test, with the Clock pinned to 2024-03-11 09:30. Most tests start from the valid record
 * built by valido(), change one field, save, load or check for duplicates through the class, and
 * then read back tb_ap_dg1 to tb_ap_dg4, the upload queue tb_uploads_apenas_dg and the id counter
 * in tb_sequencia_animais. init and cleanup bracket each test, so no state carries over. Thrown
 * messages are captured as text through erroDe, and warning dialogs are answered in order by
 * DialogScript.
 */
#include "dg_only/AnimalApenasDg.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

namespace {
// Diagnosis date shared by valido() and the expected dates: with 60 gestation days the tests
// expect this date plus 235 days, that is 2024-10-31.
TDateTime dataDg() { return TDateTime::EncodeDate(2024, 3, 10); }


// A pregnant animal of lot -5 that passes every rule.
TRecordAnimalApenasDg valido()
{
    TRecordAnimalApenasDg r;
    r.id_lote = -5;
    r.numero_animal = QStringLiteral("101");
    r.numero_chip = QStringLiteral("982000111");
    r.id_raca = 3;
    r.id_categoria_partos = 2;
    r.data_dg = dataDg();
    r.dg_prenhez = QStringLiteral("PN");
    // 60 lies inside the 26 to 285 range that validar accepts.
    r.dias_gestacao = 60;
    // The ECC cases in validar accept 0, 3 and 5 but reject 2.3 and 5.25.
    r.ecc_dg = 3;
    r.peso_animal_kg = 452.5;
    r.id_experimento = 7;
    r.obs = QStringLiteral("ok");
    return r;
}
} // namespace

class TestAnimalApenasDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // Builds the query by formatting text, and returns an empty QSqlRecord when no row matches, so
    // later value() reads give invalid variants and the comparisons fail instead of crashing.
    QSqlRecord linha(const QString &tabela, qint32 idAnimal)
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2").arg(tabela).arg(idAnimal));
        return q.next() ? q.record() : QSqlRecord();
    }
    // Reads the counter from the row with id 1; if that row is missing the QVariant is invalid and
    // toInt() gives 0.
    QVariant contador() { return db->scalar(QStringLiteral("SELECT id_animal_apenas_dg FROM tb_sequencia_animais WHERE id = 1")); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        // A fixed clock makes data_hora_op predictable, and the checks below compare against it.
        Clock::setFixed(QDateTime(QDate(2024, 3, 11), QTime(9, 30, 0)));
    }
    void cleanup()
    {
        Clock::clearFixed();
        db.reset();
    }

    void rodadaDesconhecidaFalhaAntesDoSql();
    void rodadas_data();
    void rodadas();
    void validar_data();
    void validar();
    void dataPrevParto();
    void contadorSemLinha();
    void gravacaoQueFalhaNaoDeixaNada_data();
    void gravacaoQueFalhaNaoDeixaNada();
    void duplicados();
};

// Nothing is built for a round outside the table, so no statement names an empty table.
void TestAnimalApenasDg::rodadaDesconhecidaFalhaAntesDoSql()
{
    // 0 and 5 lie just outside the valid rounds 1 to 4.
    for (int n : {0, 5})
        QCOMPARE(erroDe([n] { TAnimalApenasDg a(n); }),
                 QStringLiteral("Rodada de DG do lote apenas DG inválida: %1.").arg(n));
}

void TestAnimalApenasDg::rodadas_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<bool>("carimbaAlteracao");
    // Only DG1 keeps the old data_hora_op on Alterar; the later rounds stamp it again.
    QTest::newRow("DG1") << 1 << "tb_ap_dg1" << false;
    QTest::newRow("DG2") << 2 << "tb_ap_dg2" << true;
    QTest::newRow("DG3") << 3 << "tb_ap_dg3" << true;
    QTest::newRow("DG4") << 4 << "tb_ap_dg4" << true;
}

// Insert, queue, load and change of each round, on the same rows.
void TestAnimalApenasDg::rodadas()
{
    QFETCH(int, rodada);
    QFETCH(QString, tabela);
    QFETCH(bool, carimbaAlteracao);
    const QString nome = QStringLiteral("DG%1").arg(rodada);

    TRecordAnimalApenasDg r = valido();
    // data_prev_parto must be worked out before Inserir, because the stored row is expected to
    // hold it.
    TAnimalApenasDg(rodada).CalcularDataPrevParto(r);
    // Ids are handed out downward from a counter of 0, so the first insert gets -1 and the second
    // gets -2.
    QCOMPARE(TAnimalApenasDg(rodada).Inserir(r), -1);
    r.numero_animal = QStringLiteral("102");
    QCOMPARE(TAnimalApenasDg(rodada).Inserir(r), -2);
    QCOMPARE(contador().toInt(), -2);

    QSqlRecord l = linha(tabela, -1);
    QCOMPARE(l.value("id_lote").toInt(), -5);
    QCOMPARE(l.value("numero_animal").toString(), QStringLiteral("101"));
    QCOMPARE(l.value("data_dg").toString(), QStringLiteral("2024-03-10"));
    QCOMPARE(l.value("data_prev_parto").toString(), QStringLiteral("2024-10-31"));
    QCOMPARE(l.value("ecc_dg").toDouble(), 3.0);
    QCOMPARE(l.value("peso_animal_kg").toDouble(), 452.5);
    QVERIFY(l.value("id_tratamento").isNull());
    QVERIFY(l.value("data_hora_op").toString().startsWith(QStringLiteral("2024-03-11 09:30")));
    // Two saves of one lot and round: one queue row, numbered after the round.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_apenas_dg")), 1);
    // For DG3 the expected text is "DG3/3/0/-5": the operation name, the round number, status 0
    // and the lot.
    QCOMPARE(db->scalar(QStringLiteral("SELECT nome_operacao || '/' || id_operacao || '/' || status_upload || '/' || "
                                       "id_lote FROM tb_uploads_apenas_dg"))
                 .toString(),
             QStringLiteral("%1/%2/0/-5").arg(nome).arg(rodada));

    // Columns the window does not show, as an opening or a download left them,
    // and texts longer than the window's boxes.
    const QString longo = QStringLiteral("número de animal bem maior que vinte");
    // 70 copies of a multibyte character, longer than the window's box.
    const QString obsLonga = QString(70, u'ç');
    QString extra = QStringLiteral("numero_animal = '%1', obs = '%2', data_hora_op = '2024-01-01 08:00:00'")
                        .arg(longo, obsLonga);
    // The previous-diagnosis columns are set only for rounds after the first.
    if (rodada > 1)
        extra += QStringLiteral(", dg_prenhez_anterior = 'VC', data_dg_anterior = '2024-01-05', dias_gestacao_anterior = 0");
    db->exec(QStringLiteral("UPDATE %1 SET %2 WHERE id_animal = -1").arg(tabela, extra));
    // Emptying the queue means the single queue row counted at the end can only come from Alterar.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_apenas_dg"));

    // Carregar must return the long texts unshortened and keep id_experimento.
    TRecordAnimalApenasDg c = TAnimalApenasDg(rodada).Carregar(-1);
    QCOMPARE(c.id_animal, -1);
    QCOMPARE(c.numero_animal, longo);
    QCOMPARE(c.obs, obsLonga);
    QCOMPARE(c.id_experimento, 7);
    QCOMPARE(c.dg_prenhez_anterior, rodada > 1 ? QStringLiteral("VC") : QString());
    QCOMPARE(c.data_prev_parto.Value, (dataDg() + 235.0).Value);

    // A VC diagnosis passed through CalcularDataPrevParto clears the days and the expected calving
    // date, so both columns are expected to be NULL after saving.
    c.dg_prenhez = QStringLiteral("VC");
    c.ecc_dg = 2.25;
    TAnimalApenasDg(rodada).CalcularDataPrevParto(c);
    TAnimalApenasDg(rodada).Alterar(c);
    l = linha(tabela, -1);
    QCOMPARE(l.value("dg_prenhez").toString(), QStringLiteral("VC"));
    QVERIFY(l.value("dias_gestacao").isNull());
    QVERIFY(l.value("data_prev_parto").isNull());
    QCOMPARE(l.value("ecc_dg").toDouble(), 2.25);
    QCOMPARE(l.value("numero_animal").toString(), longo);
    QCOMPARE(l.value("obs").toString(), obsLonga);
    QCOMPARE(l.value("id_lote").toInt(), -5);
    // Compares only the date part: a restamp gives the fixed clock's date, and no restamp keeps
    // the 2024-01-01 written above.
    QCOMPARE(l.value("data_hora_op").toString().left(10),
             carimbaAlteracao ? QStringLiteral("2024-03-11") : QStringLiteral("2024-01-01"));
    // Alterar must leave the previous-diagnosis columns as they were, and must store 0 days as 0,
    // not as NULL.
    if (rodada > 1) {
        QCOMPARE(l.value("dg_prenhez_anterior").toString(), QStringLiteral("VC"));
        QCOMPARE(l.value("data_dg_anterior").toString(), QStringLiteral("2024-01-05"));
        QCOMPARE(l.value("dias_gestacao_anterior").toInt(), 0);
        QVERIFY(!l.value("dias_gestacao_anterior").isNull());
    }
    QCOMPARE(db->count(QStringLiteral("tb_uploads_apenas_dg"), QStringLiteral("nome_operacao = '%1'").arg(nome)), 1);
    // The other round of the animal is untouched.
    QCOMPARE(db->count(rodada == 1 ? QStringLiteral("tb_ap_dg2") : QStringLiteral("tb_ap_dg1")), 0);
}

void TestAnimalApenasDg::validar_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("erro");
    // Kept in a variable because the 0-day case expects this message after the missing-days
    // message.
    const QString inferior = QStringLiteral("* Gestação inferior a 26 dias.\r");
    QTest::newRow("26 dias") << "dias" << QVariant(26) << "";
    QTest::newRow("285 dias") << "dias" << QVariant(285) << "";
    QTest::newRow("25 dias") << "dias" << QVariant(25) << inferior;
    QTest::newRow("286 dias") << "dias" << QVariant(286) << "* Gestação superior a 285 dias.\r";
    // A value of 0 breaks two rules, so both messages appear joined, each ending in \r.
    QTest::newRow("0 dias") << "dias" << QVariant(0)
                            << QStringLiteral("* É necessário informar os dias de gestação.\r") + inferior;
    // SD with 0 days passes, so the days rule applies only to other diagnoses.
    QTest::newRow("SD sem dias") << "dg" << QVariant(QStringLiteral("SD")) << "";
    QTest::newRow("sem diagnóstico") << "dg" << QVariant(QString())
                                     << "* É necessário informar o diagnóstico de prenhez.\r";
    QTest::newRow("ecc 2.3") << "ecc" << QVariant(2.3) << "* O Ecc do animal é inválido.\r";
    QTest::newRow("ecc 5.25") << "ecc" << QVariant(5.25) << "* O Ecc do animal é inválido.\r";
    QTest::newRow("ecc 0") << "ecc" << QVariant(0.0) << "";
    QTest::newRow("ecc 5") << "ecc" << QVariant(5.0) << "";
    // A number made only of spaces still counts as given.
    QTest::newRow("número em branco conta") << "numero" << QVariant(QStringLiteral("  ")) << "";
    // The empty record expects five messages, in this order.
    QTest::newRow("tudo vazio") << "vazio" << QVariant()
                                << "* É necessário informar o lote.\r* É necessário informar o número do animal.\r"
                                   "* É necessário informar a raça do animal.\r"
                                   "* É necessário informar a categoria de partos do animal.\r"
                                   "* É necessário informar o diagnóstico de prenhez.\r";
}

// A failed rule writes nothing and uses up no id.
void TestAnimalApenasDg::validar()
{
    QFETCH(QString, campo);
    QFETCH(QVariant, valor);
    QFETCH(QString, erro);
    TRecordAnimalApenasDg r = valido();
    if (campo == QLatin1String("dias"))
        r.dias_gestacao = valor.toInt();
    else if (campo == QLatin1String("dg"))
        r.dg_prenhez = valor.toString(), r.dias_gestacao = 0;
    else if (campo == QLatin1String("ecc"))
        r.ecc_dg = valor.toDouble();
    else if (campo == QLatin1String("numero"))
        r.numero_animal = valor.toString();
    else
        r = RecordAnimalApenasDgVazio;
    // erroDe gives an empty string when no exception is thrown, so a valid case compares equal to
    // "".
    QCOMPARE(erroDe([&] { TAnimalApenasDg2().Inserir(r); }), erro);
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2")), erro.isEmpty() ? 1 : 0);
    // A valid save moves the counter to -1; a rejected one leaves it at 0.
    QCOMPARE(contador().toInt(), erro.isEmpty() ? -1 : 0);
}

void TestAnimalApenasDg::dataPrevParto()
{
    TRecordAnimalApenasDg r = valido();
    // 60 days from 2024-03-10 gives 2024-10-31.
    TAnimalApenasDg3().CalcularDataPrevParto(r);
    QCOMPARE(r.data_prev_parto.Value, TDateTime::EncodeDate(2024, 10, 31).Value);
    for (const QString &dg : {QStringLiteral("SD"), QStringLiteral("VA"), QString()}) {
        r.dg_prenhez = dg;
        r.dias_gestacao = 90;
        TAnimalApenasDg3().CalcularDataPrevParto(r);
        // SD, VA and an empty diagnosis each reset the days to 0 and leave no positive expected
        // date, even with 90 days given.
        QCOMPARE(r.dias_gestacao, 0);
        QVERIFY(r.data_prev_parto.Value <= 0);
    }
}

// A missing counter row is made, not skipped: the next id is not handed out twice.
void TestAnimalApenasDg::contadorSemLinha()
{
    // Without the counter row, ProximoId must create it and still count -1 and then -2.
    db->exec(QStringLiteral("DELETE FROM tb_sequencia_animais"));
    QCOMPARE(TAnimalApenasDg1().ProximoId(), -1);
    QCOMPARE(TAnimalApenasDg1().ProximoId(), -2);
    QCOMPARE(contador().toInt(), -2);
    // From -7 the next id is -8, and the separate iatf counter must keep its -3.
    db->exec(QStringLiteral("UPDATE tb_sequencia_animais SET id_animal_apenas_dg = -7, id_animal_iatf = -3"));
    QCOMPARE(TAnimalApenasDg4().ProximoId(), -8);
    QCOMPARE(contador().toInt(), -8);
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais")).toInt(), -3);
}

void TestAnimalApenasDg::gravacaoQueFalhaNaoDeixaNada_data()
{
    QTest::addColumn<bool>("alteracao");
    QTest::addColumn<QString>("gatilho");
    // The triggers fail either while queuing or right after the round row is written, so each step
    // of the save is tested for rollback.
    QTest::newRow("inserir, fila") << false << "BEFORE INSERT ON tb_uploads_apenas_dg";
    QTest::newRow("inserir, rodada") << false << "AFTER INSERT ON tb_ap_dg2";
    QTest::newRow("alterar, fila") << true << "BEFORE INSERT ON tb_uploads_apenas_dg";
    QTest::newRow("alterar, rodada") << true << "AFTER UPDATE ON tb_ap_dg2";
}

// The counter, the row and the queue row are one unit: a failure in any leaves none.
void TestAnimalApenasDg::gravacaoQueFalhaNaoDeixaNada()
{
    QFETCH(bool, alteracao);
    QFETCH(QString, gatilho);
    if (alteracao)
        db->exec(QStringLiteral("INSERT INTO tb_ap_dg2(id_animal, id_lote, numero_animal, dg_prenhez, obs) "
                                "VALUES(-9, -5, '101', 'SD', 'antes')"));
    TRecordAnimalApenasDg r = valido();
    // Id 0 makes the record new for Inserir, and -9 points Alterar at the row above.
    r.id_animal = alteracao ? -9 : 0;
    r.obs = QStringLiteral("depois");
    // Straight on the connection: the fixture's exec splits at every ';'.
    QSqlQuery t(db->db());
    QVERIFY(t.exec(
        QStringLiteral("CREATE TEMP TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END").arg(gatilho)));
    // The void cast gives both branches of the conditional the same type.
    auto gravar = [&] { alteracao ? TAnimalApenasDg2().Alterar(r) : void(TAnimalApenasDg2().Inserir(r)); };
    // The trigger's message must reach the caller inside the thrown text.
    QVERIFY(erroDe(gravar).contains(QStringLiteral("disco cheio")));
    QCOMPARE(contador().toInt(), 0);
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2")), alteracao ? 1 : 0);
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2"), QStringLiteral("obs = 'depois'")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_apenas_dg")), 0);

    // With the trigger gone the same save succeeds, which shows that the earlier failure left
    // nothing behind to block it.
    QVERIFY(t.exec(QStringLiteral("DROP TRIGGER falha")));
    QCOMPARE(erroDe(gravar), QString());
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2"), QStringLiteral("obs = 'depois'")), 1);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_apenas_dg"), QStringLiteral("nome_operacao = 'DG2'")), 1);
    // Alterar takes no new id, so the counter stays at 0.
    QCOMPARE(contador().toInt(), alteracao ? 0 : -1);
}

void TestAnimalApenasDg::duplicados()
{
    // Number 101 and chip 982000111 sit in lot -5 of DG2, 202 sits in lot -6, and 303 exists only
    // in DG1.
    db->exec(QStringLiteral(
        "INSERT INTO tb_ap_dg2(id_animal, id_lote, numero_animal, numero_chip) VALUES(-1, -5, '101', '982000111'),"
        " (-2, -6, '202', '555');"
        "INSERT INTO tb_ap_dg1(id_animal, id_lote, numero_animal) VALUES(-3, -5, '303');"));
    const QString numero = QStringLiteral("Número Duplicado\r\rJá existe um animal com este número no lote.\r\r"
                                          "Deseja prosseguir?");
    DialogScript script;
    // The answers are used in order: No for the first number check, Yes for the second, and No for
    // the chip check.
    script.answer(Dialogs::No).answer(Dialogs::Yes).answer(Dialogs::No);
    TRecordAnimalApenasDg r = valido();
    // The answer No makes the check return true, and Yes makes it return false.
    QVERIFY(TAnimalApenasDg2().VerificarNumeroDuplicado(r));
    QVERIFY(!TAnimalApenasDg2().VerificarNumeroDuplicado(r));
    QVERIFY(TAnimalApenasDg2().VerificarChipDuplicado(r));
    QCOMPARE(script.shown.size(), 3);
    QCOMPARE(script.shown[0].text, numero);
    QCOMPARE(script.shown[0].caption, QStringLiteral("Aviso"));
    // No is the default button of the warning.
    QCOMPARE(script.shown[0].defaultButton, Dialogs::No);
    QVERIFY(script.shown[2].text.startsWith(QStringLiteral("Chip Duplicado\r\r")));
    script.clear();

    // Its own row, another lot, another round, an empty chip, a quote: no question.
    r.id_animal = -1;
    // The animal's own id is left out of both searches.
    QVERIFY(!TAnimalApenasDg2().VerificarNumeroDuplicado(r));
    QVERIFY(!TAnimalApenasDg2().VerificarChipDuplicado(r));
    r.id_animal = 0;
    r.numero_animal = QStringLiteral("202");
    QVERIFY(!TAnimalApenasDg2().VerificarNumeroDuplicado(r));
    r.numero_animal = QStringLiteral("303");
    QVERIFY(!TAnimalApenasDg2().VerificarNumeroDuplicado(r));
    r.numero_animal = QStringLiteral("1' OR '1' = '1");
    // A quote in the number must not match every row.
    QVERIFY(!TAnimalApenasDg2().VerificarNumeroDuplicado(r));
    r.numero_chip.clear();
    // An empty chip is not looked up.
    QVERIFY(!TAnimalApenasDg2().VerificarChipDuplicado(r));
    QCOMPARE(script.shown.size(), 0);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAnimalApenasDg)
#include "tst_AnimalApenasDg.moc"
