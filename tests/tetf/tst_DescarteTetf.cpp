/*
 * Tests TAnimalDescarteRefugoTetf, which writes a discard into the table of its round, and the
 * discard window opened by AbrirDescarteTetf. init builds a database for each test with two
 * discard reasons, plain lot -1, merged lot 7 with members 7 and 8, one TETF2 row and one generic
 * candidate; it also fixes the clock and sets the TETF id counter to -17. The helpers linha,
 * contador and dados read a row back, read the counter and build the discard record. The cases
 * cover which table and id each phase gets, an empty counter, phases with no round, undoing a
 * failed insert, and the window's success and error paths.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "platform/Clock.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/rounds/AnimalDescarteRefugoTetf.h"
#include "tetf/rounds/DescarteTetfCadastro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// Lot -1 is a plain TETF lot with recipient -10 in TETF2; lots 7 and 8 are members
// of merged lot 7, lot 8 with a TETF2 candidate of its generic TETF, lot 7 with none.
// The TETF counter stands at -17.
class TestDescarteTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created after the rows and clock in init, and reset before them in cleanup.
    std::unique_ptr<TdmCombos> combos;

    // Returns the first row of tabela with that id_animal as a map from column name to value. When
    // no row matches it returns an empty map, so a missing row shows up as null values in the
    // compares.
    QVariantMap linha(const QString &tabela, qint32 idAnimal)
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2").arg(tabela).arg(idAnimal));
        QVariantMap r;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                r[q.record().fieldName(i)] = q.value(i);
        return r;
    }
    // A new animal takes the next lower value, so from -17 the first new id is -18.
    int contador() const { return db->scalar(QStringLiteral("SELECT id_animal_tetf FROM tb_sequencia_animais")).toInt(); }

    static TRecordDescarteRefugoTetf dados(qint32 idAnimal, qint32 idLote)
    {
        // Breed 1, category 2, type 2 and reason 5 come back as id_raca, id_categoria_partos,
        // tipo_descarte and id_motivo_descarte in the compares. The apostrophe in R'7 is stored
        // unchanged.
        return {idAnimal, idLote, QStringLiteral("R'7"), 1, 2, 2, 5, QStringLiteral("MANCA")};
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        // Lot 8's only generic candidate is -30 of type TETF2, and lot 7 has none. This decides
        // the tipo_tetf a generic discard takes: TETF2 for lot 8, TETF1 for lot 7.
        db->exec(QStringLiteral(R"(
INSERT INTO tb_motivos_descarte(id, motivo_descarte, tipo_descarte) VALUES(5, 'PROBLEMA DE CASCO', 1), (6, 'IDADE', 1);
INSERT INTO tb_lotes_tetf(id, nome_lote) VALUES(-1, 'T1');
INSERT INTO tb_lotes_mesclados_tetf(id, nome_lote) VALUES(7, 'MESCLADO 7');
INSERT INTO tb_lotes_tetf(id, nome_lote, id_lote_mesclado) VALUES(7, 'MEMBRO 7', 7), (8, 'MEMBRO 8', 7);
INSERT INTO tb_tetf2(id_animal, id_lote, numero_receptora, numero_chip, id_raca, id_categoria_partos, id_touro,
    es_descarte, obs_tetf, data_hora_op) VALUES(-10, -1, '2001', 'CHIP', 3, 3, -4, 0, 'OK', '2024-01-01 08:00:00');
INSERT INTO tb_animais_tetf_generico(id_animal, id_lote, numero_receptora, tipo_tetf) VALUES(-30, 8, '3001', 'TETF2');
UPDATE tb_sequencia_animais SET id_animal_tetf = -17 WHERE id = 1;
)"));
        // Gives every written data_hora_op the value '2025-03-04 09:15:00'.
        Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 15, 0)));
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        combos.reset();
        Clock::clearFixed();
        db.reset();
    }

    void gravaNaTabelaDaFase_data();
    void gravaNaTabelaDaFase();
    void contadorVazioDaMenosUm();
    void faseDesconhecidaRecusadaAntesDoBanco();
    void falhaDesfazIdELinha();
    void janelaGravaEFecha();
    void janelaMostraErroEFicaAberta();
};

void TestDescarteTetf::gravaNaTabelaDaFase_data()
{
    // Each row gives the phase, the record's id and lot, the table expected to hold exactly one
    // row, the id that row gets, its tipo_tetf and its stored number.
    QTest::addColumn<int>("fase");
    QTest::addColumn<int>("idDado");
    QTest::addColumn<int>("idLote");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("idEsperado");
    QTest::addColumn<QString>("tipoTetf"); // "-": the table has no such column
    QTest::addColumn<QString>("numero");   // as stored afterwards
    // The existing -10 row is updated and keeps number '2001', while each insert stores the
    // record's R'7. A zero id takes -18 from the counter. A non-zero id is kept even with no row
    // in that round (TETF4) or with only a generic candidate (-30).
    QTest::newRow("saved TETF2 recipient: updated") << int(ftTetf2) << -10 << -1 << "tb_tetf2" << -10 << "-" << "2001";
    QTest::newRow("TETF3, being entered") << int(ftTetf3) << 0 << -1 << "tb_tetf3" << -18 << "-" << "R'7";
    QTest::newRow("TETF4, id not in the round") << int(ftTetf4) << -10 << -1 << "tb_tetf4" << -10 << "-" << "R'7";
    QTest::newRow("generic, new") << int(ftTetfGenerico) << 0 << 8 << "tb_tetf_generico" << -18 << "TETF2" << "R'7";
    QTest::newRow("generic candidate, no row yet")
        << int(ftTetfGenerico) << -30 << 8 << "tb_tetf_generico" << -30 << "TETF2" << "R'7";
    QTest::newRow("generic, lot without candidates")
        << int(ftTetfGenerico) << 0 << 7 << "tb_tetf_generico" << -18 << "TETF1" << "R'7";
}

void TestDescarteTetf::gravaNaTabelaDaFase()
{
    QFETCH(int, fase);
    QFETCH(int, idDado);
    QFETCH(int, idLote);
    QFETCH(QString, tabela);
    QFETCH(int, idEsperado);
    QFETCH(QString, tipoTetf);
    QFETCH(QString, numero);
    TAnimalDescarteRefugoTetf d;
    d.Fase = fase;
    d.Dados = dados(idDado, idLote);
    d.Gravar();
    // Exactly one row: for -10 in TETF2 the existing row is updated, not duplicated.
    QCOMPARE(db->count(tabela), 1);
    const QVariantMap r = linha(tabela, idEsperado);
    QCOMPARE(r["id_lote"].toInt(), idLote);
    QCOMPARE(r["numero_receptora"].toString(), numero);
    QCOMPARE(r["es_descarte"].toInt(), 1);
    QCOMPARE(r["tipo_descarte"].toInt(), 2);
    QCOMPARE(r["id_motivo_descarte"].toInt(), 5);
    QCOMPARE(r["obs_descarte"].toString(), QStringLiteral("MANCA"));
    // Set to 'Descarte/Refugo' in every data row, whatever the round.
    QCOMPARE(r["obs_tetf"].toString(), QStringLiteral("Descarte/Refugo"));
    QCOMPARE(r["data_hora_op"].toString(), QStringLiteral("2025-03-04 09:15:00"));
    QCOMPARE(r["id_raca"].toInt(), 1);
    QCOMPARE(r["id_categoria_partos"].toInt(), 2);
    if (tipoTetf != QLatin1String("-"))
        QCOMPARE(r["tipo_tetf"].toString(), tipoTetf);
    // Only a zero id takes from the counter, moving it from -17 to -18.
    QCOMPARE(contador(), idDado == 0 ? -18 : -17);
    if (idDado == -10 && fase == ftTetf2) {
        // The columns the discard does not name stay.
        QCOMPARE(r["numero_chip"].toString(), QStringLiteral("CHIP"));
        QCOMPARE(r["id_touro"].toInt(), -4);
    }
}

void TestDescarteTetf::contadorVazioDaMenosUm()
{
    // With the counter at 0 the first new id is -1, not 0.
    db->exec(QStringLiteral("UPDATE tb_sequencia_animais SET id_animal_tetf = 0"));
    TAnimalDescarteRefugoTetf d;
    d.Fase = ftTetf1;
    // The empty record leaves type, reason and number NULL, yet es_descarte is still 1.
    d.Dados = DescarteRefugoTetfVazio;
    d.Dados.IdLote = -1;
    d.Gravar();
    const QVariantMap r = linha(QStringLiteral("tb_tetf1"), -1);
    QCOMPARE(r["es_descarte"].toInt(), 1);
    QVERIFY(r["tipo_descarte"].isNull());
    QVERIFY(r["id_motivo_descarte"].isNull());
    QVERIFY(r["numero_receptora"].isNull());
    QCOMPARE(contador(), -1);
}

void TestDescarteTetf::faseDesconhecidaRecusadaAntesDoBanco()
{
    // A diagnosis code reaches no discard: it is named, and nothing is taken or written.
    for (int fase : {16, 0, 20}) {
        TAnimalDescarteRefugoTetf d;
        d.Fase = fase;
        d.Dados = dados(0, -1);
        // Codes 16, 0 and 20 map to no table, and Gravar throws with the code in the message.
        QVERIFY(d.NomeTabela().isEmpty());
        try {
            d.Gravar();
            QFAIL("a phase of no round was accepted");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Rodada de TETF inválida: %1.").arg(fase));
        }
    }
    // The refusal comes before any write: the counter stays at -17 and no upload is queued.
    QCOMPARE(contador(), -17);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 0);
}

void TestDescarteTetf::falhaDesfazIdELinha()
{
    // A temporary trigger makes every insert into tb_tetf_generico abort.
    QVERIFY(QSqlQuery(db->db()).exec(QStringLiteral(
        "CREATE TEMP TRIGGER falha BEFORE INSERT ON tb_tetf_generico BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")));
    TAnimalDescarteRefugoTetf d;
    d.Fase = ftTetfGenerico;
    d.Dados = dados(0, 8);
    QVERIFY_THROWS_EXCEPTION(Exception, d.Gravar());
    // After the throw no transaction is left open. The counter is back at -17 and no upload row
    // remains, so the id and the queue entry were undone with the row.
    QCOMPARE(dmMain->TransactionDepth(), 0);
    QCOMPARE(contador(), -17);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 0);
    db->exec(QStringLiteral("DROP TRIGGER falha"));
    // With the trigger gone the same object writes and takes -18 again, so the failed attempt used
    // up no id.
    d.Gravar();
    QCOMPARE(linha(QStringLiteral("tb_tetf_generico"), -18)["tipo_tetf"].toString(), QStringLiteral("TETF2"));
}

void TestDescarteTetf::janelaGravaEFecha()
{
    DialogScript dialogs;
    ModalScript modal;
    TRecordDescarteRefugoTetf aberto = dados(-10, -1);
    aberto.TipoDescarte = 0;
    aberto.IdMotivoDescarte = 0;
    aberto.ObsDescarte.clear();
    QString fase, numero;
    modal.on<TfrmDescarteTetfCadastro>([&](TfrmDescarteTetfCadastro *f) {
        fase = f->cbFaseTetf->currentText();
        numero = f->edNumeroReceptora->text();
        f->cbTipo->setCurrentIndex(1); // "2 - Refugo"; the reason stays "Não Informado"
        // 7 characters plus 70 X's: only 60 are taken, so 53 X's fit, and trimming the two leading
        // spaces leaves VELHA followed by 53 X's.
        QTest::keyClicks(f->edObservacao, QStringLiteral("  VELHA") + QString(70, QLatin1Char('X')));
        f->btnGravar->click();
        return int(mrNone);
    });
    QVERIFY(AbrirDescarteTetf(nullptr, ftTetf2, aberto));
    QCOMPARE(fase, QStringLiteral("TETF2"));
    QCOMPARE(numero, QStringLiteral("R'7"));
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    const QVariantMap r = linha(QStringLiteral("tb_tetf2"), -10);
    QCOMPARE(r["tipo_descarte"].toInt(), 2);
    // The reason left at 'Não Informado' is stored as NULL.
    QVERIFY(r["id_motivo_descarte"].isNull());
    // 60 characters typed at most, trimmed.
    QCOMPARE(r["obs_descarte"].toString(), QStringLiteral("VELHA") + QString(53, QLatin1Char('X')));
    // The reasons lookup is not left active after the window closes.
    QVERIFY(!dmCombos->tbComboMotivosDescarteTetf->Active());
    // Saving queues a TETF2 upload for lot -1.
    QCOMPARE(db->scalar(QStringLiteral("SELECT nome_operacao FROM tb_uploads_tetf WHERE id_lote = -1")).toString(),
             QStringLiteral("TETF2"));
}

void TestDescarteTetf::janelaMostraErroEFicaAberta()
{
    DialogScript dialogs;
    ModalScript modal;
    bool aberta = false;
    QString escolhido;
    modal.on<TfrmDescarteTetfCadastro>([&](TfrmDescarteTetfCadastro *f) {
        escolhido = f->cbFaseTetf->currentText();
        f->cbMotivos->SetKeyValue(6);
        f->btnGravar->click();
        aberta = f->isVisible();
        return int(mrCancel);
    });
    // Code 17 is no round. The phase combo shows nothing, the save fails with the invalid-round
    // text inside the window's error message, the window stays visible, and AbrirDescarteTetf
    // returns false.
    QVERIFY(!AbrirDescarteTetf(nullptr, 17, dados(0, -1)));
    QVERIFY(aberta);
    QCOMPARE(escolhido, QString());
    QCOMPARE(dialogs.texts(), QStringList{"Erro na inserção dos dados.\r\rRodada de TETF inválida: 17."});
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    // The failed save took no id from the counter.
    QCOMPARE(contador(), -17);
}

QTEST_MAIN(TestDescarteTetf)
#include "tst_DescarteTetf.moc"
