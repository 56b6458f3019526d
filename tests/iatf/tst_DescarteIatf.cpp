/*
 * Tests writing a discard/cull record into an IATF round and the window that does it. Gravar on
 * TAnimalDescarteRefugoIatf takes TipoIatf to pick the round table and either updates the row
 * holding Registro.id_animal or inserts a new row. A new row gets the next negative id from
 * tb_sequencia_animais (seeded at -40, so -41) when none is given. The generic round accepts only
 * a lot that belongs to a merged lot. Failures throw Exception and leave the counter alone. Two
 * window tests cover saving and closing, and showing an error while staying open.
 */
#include "core/DataModuleCombos.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/DescarteIatfCadastro.h"
#include "platform/Clock.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// Lot -1 is a plain lot; lots 7 and 8 are members of merged lot 7 (the same id
// as member lot 7, as downloaded ids and merged-lot ids can be).
class TestDescarteIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

    // Returns the row as column-to-value pairs, or an empty map when no row matches, so lookups on
    // it give null variants.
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

    // Starts from DescarteRefugoIatfVazio and fills breed 1, category 2, type 2, motive 5 and
    // observation "MANCA".
    static TRecordDescarteRefugoIatf registro(qint32 idAnimal, qint32 idLote, const QString &numero)
    {
        TRecordDescarteRefugoIatf r = DescarteRefugoIatfVazio;
        r.id_animal = idAnimal;
        r.id_lote = idLote;
        r.numero_animal = numero;
        r.id_raca = 1;
        r.id_categoria_partos = 2;
        r.tipo_descarte = 2;
        r.id_motivo_descarte = 5;
        r.obs_descarte = QStringLiteral("MANCA");
        return r;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(R"(
INSERT INTO tb_motivos_descarte(id, motivo_descarte, tipo_descarte) VALUES(5, 'PROBLEMA DE CASCO', 1), (6, 'IDADE', 1);
INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES(-1, 'L1', 10, 1);
INSERT INTO tb_lotes_mesclados_iatf(id, nome_lote) VALUES(7, 'MESCLADO 7');
INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, id_lote_mesclado) VALUES
    (7, 'MEMBRO 7', 10, 1, 7), (8, 'MEMBRO 8', 10, 1, 7);
INSERT INTO tb_iatf2(id_animal, id_lote, numero_animal, numero_chip, id_raca, id_categoria_partos, id_touro, ecc,
    es_descarte, obs_iatf, data_hora_op) VALUES(-10, -1, '2001', 'CHIP', 3, 3, -4, 2.5, 0, 'OK', '2024-01-01 08:00:00');
INSERT INTO tb_animais_iatf_generico(id_animal, id_lote, numero_animal, tipo_iatf) VALUES(-30, 8, '3001', 'IATF2');
UPDATE tb_sequencia_animais SET id_animal_iatf = -40 WHERE id = 1;
)"));
        // Fixed so data_hora_op can be compared exactly.
        Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 15, 0)));
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        combos.reset();
        Clock::clearFixed();
        db.reset();
    }

    void animalDaRodadaEAtualizadoSemNovaLinha();
    void animalNovoGanhaIdNegativo_data();
    void animalNovoGanhaIdNegativo();
    void semTipoNemMotivoGravaNulos();
    void genericoUsaOLoteMembro();
    void genericoRecusaLoteQueNaoEMembro();
    void falhaNaoConsomeId();
    void janelaGravaEFecha();
    void janelaMostraErroEFicaAberta();
};

void TestDescarteIatf::animalDaRodadaEAtualizadoSemNovaLinha()
{
    TAnimalDescarteRefugoIatf d;
    d.TipoIatf = tiIatf2;
    // -10 already exists in tb_iatf2. The record's own number is not written: the row keeps
    // "2001", and its breed 3 becomes the record's 1.
    d.Registro = registro(-10, -1, QStringLiteral("OUTRO NÚMERO"));
    d.Gravar();
    QCOMPARE(db->count(QStringLiteral("tb_iatf2")), 1);
    const QVariantMap r = linha(QStringLiteral("tb_iatf2"), -10);
    QCOMPARE(r["es_descarte"].toInt(), 1);
    QCOMPARE(r["tipo_descarte"].toInt(), 2);
    QCOMPARE(r["id_motivo_descarte"].toInt(), 5);
    QCOMPARE(r["obs_descarte"].toString(), QStringLiteral("MANCA"));
    QCOMPARE(r["obs_iatf"].toString(), QStringLiteral("Descarte/Refugo"));
    // The operation time is taken from the fixed clock.
    QCOMPARE(r["data_hora_op"].toString(), QStringLiteral("2025-03-04 09:15:00"));
    QCOMPARE(r["id_raca"].toInt(), 1);
    // Number and the columns the discard does not name stay.
    QCOMPARE(r["numero_animal"].toString(), QStringLiteral("2001"));
    QCOMPARE(r["numero_chip"].toString(), QStringLiteral("CHIP"));
    QCOMPARE(r["id_touro"].toInt(), -4);
    QCOMPARE(r["ecc"].toDouble(), 2.5);
    // An update draws no id: the counter stays at -40.
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais")).toInt(), -40);
}

void TestDescarteIatf::animalNovoGanhaIdNegativo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("idDado");
    QTest::addColumn<int>("idEsperado");
    QTest::newRow("IATF1, never saved") << int(tiIatf1) << "tb_iatf1" << 0 << -41;
    QTest::newRow("IATF5, never saved") << int(tiIatf5) << "tb_iatf5" << 0 << -41;
    // -10 exists in tb_iatf2 but not tb_iatf3, so it is inserted under the given id instead of
    // drawing -41.
    QTest::newRow("IATF3, id not in the round") << int(tiIatf3) << "tb_iatf3" << -10 << -10;
}

void TestDescarteIatf::animalNovoGanhaIdNegativo()
{
    QFETCH(int, tipo);
    QFETCH(QString, tabela);
    QFETCH(int, idDado);
    QFETCH(int, idEsperado);
    TAnimalDescarteRefugoIatf d;
    d.TipoIatf = tipo;
    // The quote and %1 in the number must be stored literally.
    d.Registro = registro(idDado, -1, QStringLiteral("O'5%1"));
    d.Gravar();
    QCOMPARE(db->count(tabela), 1);
    const QVariantMap r = linha(tabela, idEsperado);
    QCOMPARE(r["id_lote"].toInt(), -1);
    QCOMPARE(r["numero_animal"].toString(), QStringLiteral("O'5%1"));
    QCOMPARE(r["es_descarte"].toInt(), 1);
    QCOMPARE(r["obs_iatf"].toString(), QStringLiteral("Descarte/Refugo"));
    QVERIFY(r["id_touro"].isNull());
    // The counter moves to -41 only when an id was drawn (idDado 0).
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais")).toInt(),
             idDado == 0 ? -41 : -40);
}

// With the empty record's type, motive and observation, those columns are stored as NULL, while
// es_descarte is still 1.
void TestDescarteIatf::semTipoNemMotivoGravaNulos()
{
    TAnimalDescarteRefugoIatf d;
    d.TipoIatf = tiIatf1;
    d.Registro = DescarteRefugoIatfVazio;
    d.Registro.id_lote = -1;
    d.Registro.numero_animal = QStringLiteral("9");
    d.Gravar();
    const QVariantMap r = linha(QStringLiteral("tb_iatf1"), -41);
    QCOMPARE(r["es_descarte"].toInt(), 1);
    QVERIFY(r["tipo_descarte"].isNull());
    QVERIFY(r["id_motivo_descarte"].isNull());
    QVERIFY(r["obs_descarte"].isNull());
}

// Lot 8 is a member of merged lot 7, so the generic row is accepted under lot 8 and carries
// tipo_iatf "IATF2".
void TestDescarteIatf::genericoUsaOLoteMembro()
{
    TAnimalDescarteRefugoIatf d;
    d.TipoIatf = tiIatfGenerico;
    d.Registro = registro(0, 8, QStringLiteral("3002"));
    d.Gravar();
    const QVariantMap r = linha(QStringLiteral("tb_iatf_generico"), -41);
    QCOMPARE(r["id_lote"].toInt(), 8);
    QCOMPARE(r["tipo_iatf"].toString(), QStringLiteral("IATF2"));
    // A member lot's animal already in the generic round is only updated.
    d.Registro = registro(-41, 8, QStringLiteral("3002"));
    d.Registro.tipo_descarte = 1;
    // Saving again with id -41 updates that row: still one row, now with type 1.
    d.Gravar();
    QCOMPARE(db->count(QStringLiteral("tb_iatf_generico")), 1);
    QCOMPARE(linha(QStringLiteral("tb_iatf_generico"), -41)["tipo_descarte"].toInt(), 1);
}

void TestDescarteIatf::genericoRecusaLoteQueNaoEMembro()
{
    TAnimalDescarteRefugoIatf d;
    d.TipoIatf = tiIatfGenerico;
    // -1 belongs to no merged lot: a generic row under it would be an orphan.
    d.Registro = registro(0, -1, QStringLiteral("3003"));
    try {
        d.Gravar();
        QFAIL("stored under a lot that is no member");
    } catch (const Exception &e) {
        // The refusal is an Exception naming the merged lot; no row is written and no id is
        // consumed.
        QVERIFY(e.Message().contains(QStringLiteral("lote mesclado")));
    }
    QCOMPARE(db->count(QStringLiteral("tb_iatf_generico")), 0);
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais")).toInt(), -40);
}

// A trigger makes every insert into tb_iatf1 abort.
void TestDescarteIatf::falhaNaoConsomeId()
{
    QSqlQuery gatilho(db->db());
    QVERIFY(gatilho.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON tb_iatf1 BEGIN "
                                        "SELECT RAISE(ABORT, 'disco cheio'); END")));
    TAnimalDescarteRefugoIatf d;
    d.TipoIatf = tiIatf1;
    d.Registro = registro(0, -1, QStringLiteral("77"));
    // The failed insert leaves the counter at -40.
    QVERIFY_THROWS_EXCEPTION(Exception, d.Gravar());
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais")).toInt(), -40);
    db->exec(QStringLiteral("DROP TRIGGER falha"));
    // Once the trigger is dropped, the retry gets -41, the id the failed attempt did not consume.
    d.Gravar();
    QCOMPARE(db->count(QStringLiteral("tb_iatf1")), 1);
    QCOMPARE(linha(QStringLiteral("tb_iatf1"), -41)["numero_animal"].toString(), QStringLiteral("77"));
}

void TestDescarteIatf::janelaGravaEFecha()
{
    DialogScript dialogs;
    ModalScript modal;
    TfrmDescarteIatfCadastro frm;
    // The window opens with type and motive 0, and the handler then sets them.
    frm.TipoIatf = tiIatf2;
    frm.Registro = registro(-10, -1, QStringLiteral("2001"));
    frm.Registro.tipo_descarte = 0;
    frm.Registro.id_motivo_descarte = 0;
    QString fase, numero;
    modal.on<TfrmDescarteIatfCadastro>([&](TfrmDescarteIatfCadastro *f) {
        fase = f->cbFaseIatf->currentText();
        numero = f->edNumeroAnimal->text();
        // Type index 0 is stored as tipo_descarte 1.
        f->cbTipo->setCurrentIndex(0);
        f->cbMotivos->SetKeyValue(6);
        // The surrounding spaces are trimmed: "VELHA" is stored.
        f->edObservacao->setText(QStringLiteral("  VELHA  "));
        f->btnGravar->click();
        return int(mrNone);
    });
    // Saving closes the window with mrOk after the success message.
    QCOMPARE(frm.ShowModal(), int(mrOk));
    QCOMPARE(fase, QStringLiteral("IATF2"));
    QCOMPARE(numero, QStringLiteral("2001"));
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    const QVariantMap r = linha(QStringLiteral("tb_iatf2"), -10);
    QCOMPARE(r["tipo_descarte"].toInt(), 1);
    QCOMPARE(r["id_motivo_descarte"].toInt(), 6);
    QCOMPARE(r["obs_descarte"].toString(), QStringLiteral("VELHA"));
    // After the window is done, the motives combo dataset is no longer active.
    QVERIFY(!dmCombos->tbComboMotivosDescarteIatf->Active());
}

void TestDescarteIatf::janelaMostraErroEFicaAberta()
{
    DialogScript dialogs;
    ModalScript modal;
    TfrmDescarteIatfCadastro frm;
    frm.TipoIatf = 9; // no round: the statement fails in the database
    frm.Registro = registro(0, -1, QStringLiteral("1"));
    bool aberta = false;
    modal.on<TfrmDescarteIatfCadastro>([&](TfrmDescarteIatfCadastro *f) {
        f->edObservacao->setText(QStringLiteral("X"));
        f->btnGravar->click();
        aberta = f->isVisible();
        return int(mrCancel);
    });
    // ShowModal returns the handler's mrCancel; the failed save shows one error box and leaves the
    // window open with its typed observation.
    QCOMPARE(frm.ShowModal(), int(mrCancel));
    QVERIFY(aberta);
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(dialogs.last().text.startsWith(QStringLiteral("Erro na inserção dos dados.\r\r")));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(frm.edObservacao->text(), QStringLiteral("X"));
}

// QTEST_MAIN builds the application and runs each private slot between init and cleanup.
QTEST_MAIN(TestDescarteIatf)
#include "tst_DescarteIatf.moc"
