/*
 * Exercises the DG round classes (TAnimalTetfDg built with a round number, and TAnimalTetfDg1,
 * TAnimalTetfDg2 and TAnimalTetfDg3) over a seeded database. It covers filling gestation days,
 * pregnancy origin, sex and calving date, either from a chosen diagnosis code or from typed
 * gestation days, along with the validation messages. It also covers what Carregar reads and
 * joins, and how Gravar writes the row and the upload queue as one step. Data-driven tests give
 * each case its numbers, and the calculated fields are checked on the record after the call
 * whether or not a message was raised. Refusals are read as message text through erroDe, and
 * stored rows through linha.
 */
#include "support/Falhas.h"
#include "tetf/diagnosis/AnimalTetfDg.h"
#include "platform/Exceptions.h"
#include "support/FreshDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

namespace {
// Terminator that follows each message line.
const QString CR = QStringLiteral("\r");
// Message for a recipient that was empty in the previous round but whose origin is not the
// transfer of round n, where n is the round being diagnosed.
QString vazio(int n) { return QStringLiteral("* O Animal está vázio no DG Anterior e não fez a TETF%1.\r").arg(n); }
// Cover-date refusal; some cases expect it twice in the same message.
const QString COBERTURA = QStringLiteral("* Gestação inválida. Verifique a data de cobertura.\r");
// A function, not a global: the date conversions are not ready during static initialisation.
TDateTime dataDg() { return TDateTime::EncodeDate(2025, 6, 1); }

} // namespace

// Breeds: bull breed 5 on donor breed 7 carries 280 days, on breed 3 (the
// recipients' breed) 290; 7 on 5 is listed with 0 days. Donor 20 is of breed 7.
// Lot 800 released its bull on 2025-04-02. In DG2 of lot 800: recipient 1
// (recipient breed 3, bull 9 of breed 5, donor 20, no donor breed on the row,
// empty "VC" in DG1); recipient 2 was carried from DG1, where her pregnancy was
// the bull's, 40 days on 2025-05-02.
class TestAnimalTetfDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // Whole row of one animal from the given table, or an empty QSqlRecord when absent, so that
    // value() reads as null.
    QSqlRecord linha(const QString &tabela, int idAnimal)
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2").arg(tabela).arg(idAnimal));
        return q.next() ? q.record() : QSqlRecord();
    }
    // A pregnant record for DG2 of animal 1 that passes validation. Its 37 gestation days are the
    // 30 transfer days plus 7. The calving date 243 days on (2026-01-30) is the 280 days of bull
    // breed 5 on donor breed 7, minus 37.
    TRecordAnimalTetfDg prenhaValida()
    {
        TRecordAnimalTetfDg r;
        r.id_animal = 1;
        r.id_lote = 800;
        r.data_dg = dataDg();
        r.dg_prenhez = QStringLiteral("PN");
        r.dias_transferencia = 30;
        r.dias_gestacao = 37;
        r.origem_prenhez = QStringLiteral("TETF2");
        r.sexo_prenhez = QStringLiteral("2");
        r.data_prev_parto = dataDg() + 243;
        r.ecc_dg = 3.25;
        // A weight of 0 is kept to check that it is stored as 0 and not as null.
        r.peso_animal_dg = 0;
        r.obs = QStringLiteral("ok");
        r.data_hora_op = TDateTime::FromDateTime(QDateTime(QDate(2025, 6, 1), QTime(9, 15, 30)));
        r.id_tecnico_us = 4;
        return r;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        // Seeds the fixtures described above the class. tb_dg_prenhez gives the names of previous
        // diagnoses, and animal 1's tb_tedg2 row has sexo_prenhez 1, which the failing-save test
        // expects to find untouched.
        db->exec(QStringLiteral(
            "INSERT INTO tb_racas(id, nome_raca) VALUES(3, 'NELORE'), (5, 'ANGUS'), (7, 'GIR');"
            "INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES(9, 'TOURO NOVE', 5);"
            "INSERT INTO tb_doadoras(id, id_raca, nome_doadora, rgd) VALUES(20, 7, 'DOADORA VINTE', 'RGD20');"
            "INSERT INTO tb_cruzamentos(id, id_raca_macho, id_raca_femea, dias_gestacao) "
            "VALUES(1, 5, 7, 280), (2, 5, 3, 290), (3, 7, 5, 0);"
            "INSERT INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PN', 'P - Prenha Normal'), ('VC', 'C - Vazia Ciclando');"
            "INSERT INTO tb_lotes_tetf(id, nome_lote, data_lib_touro) VALUES(800, 'LOTE TE', '2025-04-02');"
            "INSERT INTO tb_tedg1(id_animal, id_lote, data_dg, dg_prenhez, dias_gestacao, origem_animal, origem_prenhez) "
            "VALUES(1, 800, '2025-04-20', 'VC', NULL, 'TETF1', NULL),"
            "(2, 800, '2025-05-02', 'PN', 40, 'TETF1', 'TOURO');"
            "INSERT INTO tb_tedg2(id_animal, id_lote, numero_receptora, numero_registro, id_raca, id_touro, id_doadora, "
            "data_dg, dg_prenhez_anterior, dias_transferencia, origem_animal, data_ultima_transferencia, sexo_prenhez) "
            "VALUES(1, 800, '101', 'REG1', 3, 9, 20, '2025-06-01', 'VC', 30, 'TETF2', '2025-05-02', 1),"
            "(2, 800, '102', NULL, 3, 9, 20, '2025-06-01', 'PN', 100, 'TETF1', '2025-02-21', NULL);"));
    }
    void cleanup() { db.reset(); }

    void calcularPorDiagnostico_data();
    void calcularPorDiagnostico();
    void calcularPorDiasGestacao_data();
    void calcularPorDiasGestacao();
    void validar_data();
    void validar();
    void carregarLeALinhaComNomesEAnterior();
    void carregarTomaARacaDaDoadora_data();
    void carregarTomaARacaDaDoadora();
    void dataComHoraELidaComoODia_data();
    void dataComHoraELidaComoODia();
    void gravarEscreveALinhaEEnfileiraUmaVez();
    void gravarQueFalhaNaoDeixaNada_data();
    void gravarQueFalhaNaoDeixaNada();
};

void TestAnimalTetfDg::calcularPorDiagnostico_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("idAnimal");
    QTest::addColumn<QString>("dg");
    QTest::addColumn<QString>("dgAnterior");
    QTest::addColumn<QString>("origem");
    QTest::addColumn<int>("diasTransferencia");
    QTest::addColumn<int>("racaDoadora");
    QTest::addColumn<int>("racaTouro");
    QTest::addColumn<int>("diasGestacao");
    QTest::addColumn<QString>("origemPrenhez");
    QTest::addColumn<int>("partoEm"); // days after the diagnosis; -1 = no date
    QTest::addColumn<int>("sexo");
    QTest::addColumn<QString>("erro");
    // animal 9 has no previous row anywhere; the recipient's own breed (3) never counts
    QTest::newRow("transfer days + 7, no cross known") << 2 << 9 << "PN" << "" << "TETF2" << 30 << 0 << 5 << 37 << "TETF2" << 258 << 2 << "";
    // Cross 5 on 7 is 280 days, so 280 - 37 = 243. The row before, with no donor breed, gives 258,
    // so the default length is 295 (37 + 258).
    QTest::newRow("cross with the donor's breed") << 2 << 9 << "PG" << "" << "TETF2" << 30 << 7 << 5 << 37 << "TETF2" << 243 << 2 << "";
    // Bull breed 7 on donor breed 5 is listed with 0 days, which falls back to the default: 295 -
    // 37 = 258.
    QTest::newRow("cross listed with 0 days") << 2 << 9 << "PA" << "" << "TETF2" << 30 << 5 << 7 << 37 << "TETF2" << 258 << 2 << "";
    QTest::newRow("bull breed unknown") << 2 << 9 << "PN" << "" << "TETF2" << 30 << 7 << 0 << 37 << "TETF2" << 258 << 2 << "";
    // An empty code zeroes the days, clears the origin and the calving date, and turns the sex to
    // empty.
    QTest::newRow("empty clears, sex too") << 2 << 9 << "VA" << "" << "TETF2" << 30 << 7 << 5 << 0 << "" << -1 << 0 << "";
    QTest::newRow("no diagnosis clears") << 1 << 9 << "SD" << "" << "TETF1" << 30 << 7 << 5 << 0 << "" << -1 << 0 << "";
    // In DG3, each of these codes clears the pregnancy fields too.
    for (const char *codigo : {"VC", "VI", "VS"})
        QTest::newRow(qPrintable(QStringLiteral("%1 clears").arg(QLatin1String(codigo))))
            << 3 << 9 << codigo << "VA" << "TETF2" << 30 << 7 << 5 << 0 << "" << -1 << 0 << "";
    // VC before and origin TETF1 in DG2: the values are still computed, and the message names the
    // round, as vazio(2).
    QTest::newRow("empty before, not transferred again") << 2 << 9 << "PN" << "VC" << "TETF1" << 30 << 7 << 5 << 37 << "TETF1" << 243 << 2 << vazio(2);
    QTest::newRow("empty before, transferred again") << 2 << 9 << "PN" << "VC" << "TETF2" << 30 << 7 << 5 << 37 << "TETF2" << 243 << 2 << "";
    QTest::newRow("DG3, empty in DG2, no TETF3") << 3 << 9 << "PN" << "VS" << "TETF2" << 30 << 7 << 5 << 37 << "TETF2" << 243 << 2 << vazio(3);
    // An RP origin does not count as a new transfer, so the message still comes.
    QTest::newRow("no RP name for transfers") << 2 << 9 << "PN" << "VI" << "RP2" << 30 << 7 << 5 << 37 << "RP2" << 243 << 2 << vazio(2);
    QTest::newRow("DG1 has no previous round") << 1 << 9 << "PN" << "VC" << "TETF3" << 30 << 7 << 5 << 37 << "TETF3" << 243 << 2 << "";
    // 30 days after a bull's pregnancy of 40 days in DG1, same origin: it goes on.
    QTest::newRow("bull's pregnancy goes on") << 2 << 2 << "PN" << "PN" << "TETF1" << 100 << 7 << 5 << 70 << "TOURO" << 225 << 2 << "";
    // In the row before, the bull's 40 days in DG1 plus the 30 days since give 70, and 295 - 70 =
    // 225. Here, with origin TETF2, the new transfer's 100 + 7 = 107 days replace the bull's, and
    // 295 - 107 = 188.
    QTest::newRow("transferred again since") << 2 << 2 << "PN" << "PN" << "TETF2" << 100 << 0 << 5 << 107 << "TETF2" << 188 << 2 << "";
}

void TestAnimalTetfDg::calcularPorDiagnostico()
{
    QFETCH(int, n);
    QFETCH(int, idAnimal);
    QFETCH(QString, dg);
    QFETCH(QString, dgAnterior);
    QFETCH(QString, origem);
    QFETCH(int, diasTransferencia);
    QFETCH(int, racaDoadora);
    QFETCH(int, racaTouro);
    TRecordAnimalTetfDg r;
    r.id_animal = idAnimal;
    r.data_dg = dataDg();
    r.dg_prenhez = dg;
    r.dg_prenhez_anterior = dgAnterior;
    r.origem_animal = origem;
    r.dias_transferencia = diasTransferencia;
    r.id_raca = 3;
    r.id_raca_doadora = racaDoadora;
    r.id_raca_touro = racaTouro;
    r.sexo_prenhez = QStringLiteral("2");
    r.dias_gestacao = 77; // typed days play no part here
    // The preset origin and calving date show that the call overwrites them in every case.
    r.origem_prenhez = QStringLiteral("XX");
    r.data_prev_parto = dataDg() + 1;
    // The round number decides which vazio(n) message applies, and with 1 no previous round is
    // checked.
    const QString erro = erroDe([&] { TAnimalTetfDg(n).CalcularPorDiagnostico(r); });
    QTEST(erro, "erro");
    QTEST(r.dias_gestacao, "diasGestacao");
    QTEST(r.origem_prenhez, "origemPrenhez");
    // The table's 0 is no sex given (empty).
    QFETCH(int, sexo);
    QCOMPARE(r.sexo_prenhez, sexo == 0 ? QString() : QString::number(sexo));
    QFETCH(int, partoEm);
    // A cleared calving date has Value 0.0; otherwise it is the diagnosis day plus partoEm.
    QCOMPARE(r.data_prev_parto.Value, partoEm < 0 ? 0.0 : (dataDg() + partoEm).Value);
}

void TestAnimalTetfDg::calcularPorDiasGestacao_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("dias");
    QTest::addColumn<int>("liberacao"); // bull released this many days before; -1 = never
    QTest::addColumn<QString>("dgAnterior");
    QTest::addColumn<QString>("origem");
    QTest::addColumn<QString>("dg");
    QTest::addColumn<QString>("origemPrenhez");
    QTest::addColumn<int>("partoEm");
    QTest::addColumn<QString>("erro");
    // 30 transfer days: the transfer's pregnancy has 37 days; donor 7 with bull 5 carries 280
    QTest::newRow("the transfer's pregnancy") << 2 << 37 << 60 << "" << "TETF2" << "PN" << "TETF2" << 243 << "";
    // 37 days equal the 30 transfer days plus 7, so the pregnancy is the transfer's: its origin
    // comes from origem_animal, and calving is 280 - 37 = 243 days on.
    QTest::newRow("transfer's, empty before") << 2 << 37 << 60 << "VA" << "TETF1" << "PN" << "TETF1" << 243 << vazio(2);
    QTest::newRow("DG1 transfer's, empty before") << 1 << 37 << 60 << "VA" << "TETF1" << "PN" << "TETF1" << 243 << "";
    // 30 days are neither the transfer's 37 nor a bull's pregnancy with a release date. The code
    // and origin are cleared, and the cover message comes twice.
    QTest::newRow("transfer days alone are not it") << 2 << 30 << -1 << "" << "TETF2" << "" << "" << -1 << COBERTURA + COBERTURA;
    // A bull's pregnancy uses the default 295 days: 295 - 40 = 255.
    QTest::newRow("bull, 40 days, released 60 before") << 2 << 40 << 60 << "" << "TETF2" << "PN" << "TOURO" << 255 << "";
    // 295 - 20 = 275; 20 days is the least accepted here, since 19 is refused below.
    QTest::newRow("bull, 20 days") << 3 << 20 << 60 << "" << "TETF3" << "PN" << "TOURO" << 275 << "";
    // 40 days of gestation against a bull released only 30 days before are refused and cleared.
    QTest::newRow("bull, 40 days, released 30 before") << 2 << 40 << 30 << "" << "TETF2" << "" << "" << -1 << COBERTURA;
    QTest::newRow("bull, 19 days") << 2 << 19 << 60 << "" << "TETF2" << "" << "" << -1 << COBERTURA;
    // Refused, though the record keeps what the days gave.
    QTest::newRow("released 20 days before") << 2 << 20 << 20 << "" << "TETF2" << "PN" << "TOURO" << 275 << COBERTURA;
    // Here the record is cleared and the message appears twice.
    QTest::newRow("released 15 days before") << 2 << 10 << 15 << "" << "TETF2" << "" << "" << -1 << COBERTURA + COBERTURA;
    QTest::newRow("no release date") << 4 << 40 << -1 << "" << "TETF4" << "" << "" << -1 << COBERTURA + COBERTURA;
    // DG1 gives the cover message once where later rounds give it twice.
    QTest::newRow("DG1 says it once") << 1 << 40 << -1 << "" << "TETF1" << "" << "" << -1 << COBERTURA;
}

void TestAnimalTetfDg::calcularPorDiasGestacao()
{
    QFETCH(int, n);
    QFETCH(int, dias);
    QFETCH(int, liberacao);
    QFETCH(QString, dgAnterior);
    QFETCH(QString, origem);
    TRecordAnimalTetfDg r;
    r.id_animal = 9;
    r.data_dg = dataDg();
    r.dg_prenhez = QStringLiteral("VA"); // the chosen code plays no part here
    r.dg_prenhez_anterior = dgAnterior;
    r.origem_animal = origem;
    r.dias_transferencia = 30;
    r.dias_gestacao = dias;
    r.id_raca = 3;
    r.id_raca_doadora = 7;
    r.id_raca_touro = 5;
    if (liberacao >= 0)
        r.data_lib_touro = dataDg() - liberacao;
    const QString erro = erroDe([&] { TAnimalTetfDg(n).CalcularPorDiasGestacao(r); });
    QTEST(erro, "erro");
    QTEST(r.dg_prenhez, "dg");
    QTEST(r.origem_prenhez, "origemPrenhez");
    QFETCH(int, partoEm);
    QCOMPARE(r.data_prev_parto.Value, partoEm < 0 ? 0.0 : (dataDg() + partoEm).Value);
}

void TestAnimalTetfDg::validar_data()
{
    QTest::addColumn<double>("ecc");
    QTest::addColumn<QString>("dg");
    QTest::addColumn<int>("diasGestacao");
    QTest::addColumn<int>("diasTransferencia");
    QTest::addColumn<QString>("erro");
    // Accepted bounds: 26 days at 19 transfer days, exactly the transfer days plus 7, and 285
    // days. A score of 0 is accepted, while 2.3 and 7.0 are not.
    QTest::newRow("19 transfer days, 26 of gestation") << 2.5 << "PN" << 26 << 19 << "";
    QTest::newRow("transfer days + 7") << 3.0 << "PG" << 37 << 30 << "";
    QTest::newRow("285, score 0") << 0.0 << "PA" << 285 << 280 << "";
    // 25 days fall below the 26-day floor.
    QTest::newRow("18 transfer days") << 3.0 << "PN" << 25 << 18 << "* Gestação inferior a 26 dias." + CR;
    QTest::newRow("beyond transfer days + 7") << 3.0 << "PN" << 38 << 30
                                              << "* Os dias de gestação estão superiores aos dias de transferência." + CR;
    // 286 exceeds 285 even though it is within 300 + 7.
    QTest::newRow("286 days") << 3.0 << "PN" << 286 << 300 << "* Gestação superior a 285 dias." + CR;
    QTest::newRow("score 2.3") << 2.3 << "VA" << 0 << 0 << "* O Ecc do animal é inválido." + CR;
    QTest::newRow("no diagnosis") << 3.0 << "" << 0 << 0 << "* É necessário informar o diagnóstico de prenhez." + CR;
    // Empty diagnoses need no gestation days.
    QTest::newRow("empty asks nothing of days") << 3.0 << "VC" << 0 << 0 << "";
    // Lines come in this order: score, missing days, then the 26-day floor.
    QTest::newRow("every line, in order")
        << 7.0 << "PN" << 0 << 18
        << "* O Ecc do animal é inválido." + CR + "* É necessário informar os dias de gestação." + CR
               + "* Gestação inferior a 26 dias." + CR;
}

void TestAnimalTetfDg::validar()
{
    QFETCH(double, ecc);
    QFETCH(QString, dg);
    QFETCH(int, diasGestacao);
    QFETCH(int, diasTransferencia);
    TRecordAnimalTetfDg r;
    r.ecc_dg = ecc;
    r.dg_prenhez = dg;
    r.dias_gestacao = diasGestacao;
    r.dias_transferencia = diasTransferencia;
    // Validation is checked through the DG3 class; none of these messages carries a round number.
    QTEST(erroDe([&] { TAnimalTetfDg3().Validar(r); }), "erro");
}

void TestAnimalTetfDg::carregarLeALinhaComNomesEAnterior()
{
    // Loads animal 1 of DG2, with names joined from the breed, bull, donor and diagnosis tables,
    // the lot's bull release date, and the previous round's diagnosis from tb_tedg1.
    const TRecordAnimalTetfDg r = TAnimalTetfDg2().Carregar(1);
    QCOMPARE(r.id_animal, 1);
    QCOMPARE(r.id_lote, 800);
    QCOMPARE(r.numero_receptora, QStringLiteral("101"));
    QCOMPARE(r.numero_registro, QStringLiteral("REG1"));
    QCOMPARE(r.nome_raca_receptora, QStringLiteral("NELORE"));
    QCOMPARE(r.id_raca_touro, 5);
    QCOMPARE(r.nome_touro, QStringLiteral("TOURO NOVE"));
    QCOMPARE(r.nome_raca_touro, QStringLiteral("ANGUS"));
    QCOMPARE(r.nome_doadora, QStringLiteral("DOADORA VINTE"));
    QCOMPARE(r.rgd, QStringLiteral("RGD20"));
    QCOMPARE(r.data_lib_touro.ToDate(), QDate(2025, 4, 2));
    QCOMPARE(r.dias_transferencia, 30);
    // The row's numeric sex 1 reads back as the text "1".
    QCOMPARE(r.sexo_prenhez, QStringLiteral("1"));
    QCOMPARE(r.dg_prenhez_anterior, QStringLiteral("VC"));
    QCOMPARE(r.nome_prenhez_anterior, QStringLiteral("C - Vazia Ciclando"));
    QCOMPARE(r.origem_animal, QStringLiteral("TETF2"));
    // The row has no diagnosis yet, so it reads as empty.
    QVERIFY(r.dg_prenhez.isEmpty());

    const TRecordAnimalTetfDg b = TAnimalTetfDg2().Carregar(2);
    QCOMPARE(b.origem_prenhez_anterior, QStringLiteral("TOURO"));
    // Animal 2's previous round holds the bull's pregnancy of 40 days.
    QCOMPARE(b.dias_gestacao_anterior, 40);
    // DG1's list has no previous round to read.
    db->exec(QStringLiteral("UPDATE tb_tedg1 SET id_raca = 3 WHERE id_animal = 1"));
    QCOMPARE(TAnimalTetfDg1().Carregar(1).nome_raca_receptora, QStringLiteral("NELORE"));
    // A recipient the round does not hold reads as an empty record.
    QCOMPARE(TAnimalTetfDg2().Carregar(77).id_animal, 0);
}

void TestAnimalTetfDg::carregarTomaARacaDaDoadora_data()
{
    QTest::addColumn<QString>("racaNaLinha");
    QTest::addColumn<QString>("doadora");
    QTest::addColumn<int>("raca");
    QTest::addColumn<int>("partoEm"); // of the transfer's pregnancy of 37 days
    // The row's breed 5 with bull breed 5 has no listed cross, so the default applies: 295 - 37 =
    // 258.
    QTest::newRow("the row's, carried from DG1") << "5" << "20" << 5 << 258;
    // A missing breed or a 0 on the row falls back to donor 20's breed 7: 280 - 37 = 243.
    QTest::newRow("row without it: the donor's") << "NULL" << "20" << 7 << 243;
    QTest::newRow("row with 0: the donor's") << "0" << "20" << 7 << 243;
    // Donor 21 is not in tb_doadoras, so the breed stays 0 and the default applies.
    QTest::newRow("donor not registered") << "NULL" << "21" << 0 << 258;
    QTest::newRow("no donor") << "NULL" << "NULL" << 0 << 258;
}

// The load gives the calculation the donor's breed, so a saved transfer
// pregnancy gets its cross's length rather than the default.
void TestAnimalTetfDg::carregarTomaARacaDaDoadora()
{
    QFETCH(QString, racaNaLinha);
    QFETCH(QString, doadora);
    // NULL and the numbers are spliced into the SQL as text.
    db->exec(QStringLiteral("UPDATE tb_tedg2 SET id_raca_doadora = %1, id_doadora = %2 WHERE id_animal = 1")
                 .arg(racaNaLinha, doadora));
    TAnimalTetfDg2 dg;
    TRecordAnimalTetfDg r = dg.Carregar(1);
    QTEST(r.id_raca_doadora, "raca");
    r.dg_prenhez = QStringLiteral("PN");
    r.dg_prenhez_anterior.clear();
    // Clearing the previous code keeps the vazio message away; the 37 days come from the row's 30
    // transfer days plus 7.
    TAnimalTetfDg2().CalcularPorDiagnostico(r);
    TAnimalTetfDg2().Gravar(r);
    QFETCH(int, partoEm);
    // The stored calving date is compared as the ISO day.
    QCOMPARE(linha(QStringLiteral("tb_tedg2"), 1).value("data_prev_parto").toString(),
             (dataDg() + partoEm).ToDate().toString(Qt::ISODate));
}

void TestAnimalTetfDg::dataComHoraELidaComoODia_data()
{
    QTest::addColumn<QString>("guardada");
    QTest::newRow("date") << "2025-06-01";
    QTest::newRow("midnight") << "2025-06-01 00:00:00";
    QTest::newRow("with a T and a time") << "2025-06-01T14:30:00";
}

// Downloaded rows may keep a time: the diagnosis day is the day, and the
// calving date and the bull's days follow whole days.
void TestAnimalTetfDg::dataComHoraELidaComoODia()
{
    QFETCH(QString, guardada);
    // Each stored form of the diagnosis day must load as that day at midnight.
    db->exec(QStringLiteral("UPDATE tb_tedg2 SET data_dg = '%1' WHERE id_animal = 1").arg(guardada));
    TRecordAnimalTetfDg r = TAnimalTetfDg2().Carregar(1);
    QCOMPARE(r.data_dg.Value, dataDg().Value);
    r.dias_gestacao = 60;
    // From 2025-04-02 to 2025-06-01 is 60 days, so 60 days of gestation fit the bull's release,
    // and 295 - 60 = 235.
    TAnimalTetfDg2().CalcularPorDiasGestacao(r);
    QCOMPARE(r.origem_prenhez, QStringLiteral("TOURO"));
    QCOMPARE(r.data_prev_parto.Value, (dataDg() + 235).Value);
}

void TestAnimalTetfDg::gravarEscreveALinhaEEnfileiraUmaVez()
{
    TRecordAnimalTetfDg r = prenhaValida();
    // The first save fills animal 1's row; columns the record does not set, such as the recipient
    // number, keep their seeded values.
    TAnimalTetfDg2().Gravar(r);
    QSqlRecord l = linha(QStringLiteral("tb_tedg2"), 1);
    QCOMPARE(l.value("dg_prenhez").toString(), QStringLiteral("PN"));
    QCOMPARE(l.value("dias_gestacao").toInt(), 37);
    QCOMPARE(l.value("origem_prenhez").toString(), QStringLiteral("TETF2"));
    QCOMPARE(l.value("sexo_prenhez").toInt(), 2);
    // 2025-06-01 plus 243 days, stored as a date.
    QCOMPARE(l.value("data_prev_parto").toString(), QStringLiteral("2026-01-30"));
    QCOMPARE(l.value("ecc_dg").toDouble(), 3.25);
    QVERIFY(!l.value("peso_animal_dg").isNull());
    QCOMPARE(l.value("peso_animal_dg").toDouble(), 0.0);
    QCOMPARE(l.value("obs").toString(), QStringLiteral("ok"));
    QCOMPARE(l.value("data_hora_op").toString(), QStringLiteral("2025-06-01 09:15:30"));
    QCOMPARE(l.value("id_tecnico_us").toInt(), 4);
    QCOMPARE(l.value("numero_receptora").toString(), QStringLiteral("101"));

    // Saved again as empty, foetal sex "not given" (0): the pregnancy columns and
    // the sex go back to null; still one queue row.
    r.dg_prenhez = QStringLiteral("VA");
    // Recomputing for VA clears the days, origin, calving date and sex before the save.
    TAnimalTetfDg2().CalcularPorDiagnostico(r);
    QCOMPARE(r.sexo_prenhez, QString());
    r.ecc_dg = 0;
    r.obs.clear();
    // An empty observation is stored as null, while a score of 0 stays 0.
    TAnimalTetfDg2().Gravar(r);
    l = linha(QStringLiteral("tb_tedg2"), 1);
    QCOMPARE(l.value("dg_prenhez").toString(), QStringLiteral("VA"));
    QVERIFY(l.value("dias_gestacao").isNull());
    QVERIFY(l.value("origem_prenhez").isNull());
    QVERIFY(l.value("sexo_prenhez").isNull());
    QVERIFY(l.value("data_prev_parto").isNull());
    QVERIFY(l.value("obs").isNull());
    QVERIFY(!l.value("ecc_dg").isNull());
    QCOMPARE(l.value("ecc_dg").toDouble(), 0.0);
    // Two saves leave one DG2 queue row for lot 800, and nothing goes to the IATF queue.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf"),
                       QStringLiteral("id_lote = 800 AND nome_operacao = 'DG2' AND id_operacao = 4 AND status_upload = 0")),
             1);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 1);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 0);
}

void TestAnimalTetfDg::gravarQueFalhaNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<bool>("invalido");
    QTest::addColumn<QString>("erro");
    // A temporary trigger aborts either the queue insert or the row update with the message
    // 'falhou aqui'.
    QTest::newRow("queue row refused") << "BEFORE INSERT ON tb_uploads_tetf" << false << "falhou aqui";
    QTest::newRow("row update refused") << "BEFORE UPDATE ON tb_tedg2" << false << "falhou aqui";
    // With no trigger, 18 transfer days make the record fail validation, so Gravar refuses with
    // that message.
    QTest::newRow("record out of range") << "" << true << "* Gestação inferior a 26 dias.";
}

void TestAnimalTetfDg::gravarQueFalhaNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    QFETCH(bool, invalido);
    QFETCH(QString, erro);
    QSqlQuery t(db->db());
    if (!gatilho.isEmpty())
        QVERIFY(t.exec(QStringLiteral("CREATE TEMP TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'falhou aqui'); END")
                           .arg(gatilho)));
    TRecordAnimalTetfDg r = prenhaValida();
    if (invalido)
        r.dias_transferencia = 18;
    const QString msg = erroDe([&] { TAnimalTetfDg2().Gravar(r); });
    // Only containment is checked, and the full message is printed when it fails.
    QVERIFY2(msg.contains(erro), qPrintable(msg));
    // Whatever failed, the row keeps its null diagnosis and its seeded sex 1, and no queue row
    // remains, so the row write and the queue insert stand or fall together.
    QVERIFY(linha(QStringLiteral("tb_tedg2"), 1).value("dg_prenhez").isNull());
    QCOMPARE(linha(QStringLiteral("tb_tedg2"), 1).value("sexo_prenhez").toInt(), 1);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 0);

    if (!gatilho.isEmpty())
        QVERIFY(t.exec(QStringLiteral("DROP TRIGGER falha")));
    // Without the trigger the same save succeeds, writing the row and exactly one queue row.
    TAnimalTetfDg2().Gravar(prenhaValida());
    QCOMPARE(linha(QStringLiteral("tb_tedg2"), 1).value("dg_prenhez").toString(), QStringLiteral("PN"));
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 1);
}

QTEST_MAIN(TestAnimalTetfDg)
#include "tst_AnimalTetfDg.moc"
