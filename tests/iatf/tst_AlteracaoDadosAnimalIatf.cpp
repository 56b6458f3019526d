/*
 * Tests TAlteracaoDadosAnimalIatf and its confirming window. It writes an animal's corrected
 * number, chip, breed and parity category into every table in TabelasAlteracaoDadosIatf. Before
 * each case a fresh database gets animal -5 of lot 7 with old values in every table, with tb_dg2's
 * row moved to lot 8. Delay is hooked to record each requested pause instead of waiting. valores()
 * and marcados() read back that animal's values and alt_dados marks for lot 7. The cases cover the
 * mark chosen by TipoIatf, validation before any write, rollback of a failure partway through, and
 * the window's confirmation, shortened chip display and error path.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/rounds/AlteracaoDadosAnimalIatf.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/JanelaAlteracaoDadosAnimalIatf.h"
#include "platform/Clock.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// Animal -5 of lot 7 is in all thirteen tables; the same id under lot 8 in
// tb_dg2 stands for a row of another lot that must stay as it is.
class TestAlteracaoDadosAnimalIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;
    // Milliseconds passed to Delay during the current case, in call order.
    QList<int> pausas;

    static TRecordAnimalIatf animal()
    {
        // Starts from AnimalIatfVazio, so fields not set here keep its values.
        TRecordAnimalIatf a = AnimalIatfVazio;
        a.id_animal = -5;
        a.id_lote = 7;
        // The apostrophe makes every table's write quote a character; the stored value must read
        // back as "NOVO'1".
        a.numero_animal = QStringLiteral("NOVO'1");
        a.numero_chip = QStringLiteral("CHIP-NOVO");
        a.id_raca = 2;
        a.id_categoria_partos = 3;
        return a;
    }

    // number|chip|breed|category of animal -5 of lot 7 in every table.
    QStringList valores()
    {
        QStringList r;
        for (const QString &t : TabelasAlteracaoDadosIatf)
            r << db->scalar(QStringLiteral("SELECT numero_animal || '|' || COALESCE(numero_chip, '-') || '|' || "
                                           "id_raca || '|' || id_categoria_partos FROM %1 "
                                           "WHERE id_animal = -5 AND id_lote = 7")
                                .arg(t))
                     .toString();
        return r;
    }

    QStringList marcados()
    {
        QStringList r;
        // Filters by both animal and lot, so tb_dg2's lot-8 row is never counted.
        // tb_animais_iatf_generico is not checked.
        for (const QString &t : TabelasAlteracaoDadosIatf)
            if (t != QStringLiteral("tb_animais_iatf_generico") &&
                db->scalar(QStringLiteral("SELECT COALESCE(alt_dados, 0) FROM %1 WHERE id_animal = -5 AND id_lote = 7")
                               .arg(t))
                        .toInt() == 1)
                r << t;
        return r;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        QString sql = QStringLiteral("INSERT INTO tb_racas(id, nome_raca) VALUES(1, 'NELORE'), (2, 'ANGUS');"
                                     "INSERT INTO tb_categorias_parto(id, nome_categoria) VALUES(1, 'NULÍPARA'), "
                                     "(3, 'MULTÍPARA');");
        for (const QString &t : TabelasAlteracaoDadosIatf)
            sql += QStringLiteral("INSERT INTO %1(id_animal, id_lote, numero_animal, numero_chip, id_raca, "
                                  "id_categoria_partos) VALUES(-5, 7, 'VELHO', 'CHIP-VELHO', 1, 1);")
                       .arg(t);
        sql += QStringLiteral("DELETE FROM tb_dg2 WHERE id_animal = -5;"
                              "INSERT INTO tb_dg2(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos) "
                              "VALUES(-5, 8, 'OUTRO LOTE', 1, 1);");
        db->exec(sql);
        combos = std::make_unique<TdmCombos>();
        pausas.clear();
        // The hook appends to this fixture's list, and cleanup clears it first so it never
        // outlives a case.
        Delay::setHook([this](int ms) { pausas << ms; });
    }
    void cleanup()
    {
        Delay::setHook({});
        TLeitorBastao::FreeInstance();
        combos.reset();
        db.reset();
    }

    void corrigeTodasAsTabelasDoLote_data();
    void corrigeTodasAsTabelasDoLote();
    void registroIncompletoNaoGrava();
    void falhaNaNonaTabelaNaoDeixaNada();
    void janelaConfirmaEGrava_data();
    void janelaConfirmaEGrava();
    void janelaMostraErroEFicaAberta();
};

void TestAlteracaoDadosAnimalIatf::corrigeTodasAsTabelasDoLote_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QStringList>("marcadas");
    QTest::newRow("from IATF3") << int(tiIatf3) << "CHIP-NOVO" << QStringList{"tb_iatf3"};
    // A cleared chip is expected back as NULL: valores() prints "-" for it through COALESCE.
    QTest::newRow("from IATF1, chip cleared") << int(tiIatf1) << "" << QStringList{"tb_iatf1"};
    QTest::newRow("from the generic round") << int(tiIatfGenerico) << "CHIP-NOVO"
                                            << QStringList{"tb_iatf_generico"};
    // 9 gives no mark, though every table is still corrected.
    QTest::newRow("unknown round: no flag") << 9 << "CHIP-NOVO" << QStringList{};
}

void TestAlteracaoDadosAnimalIatf::corrigeTodasAsTabelasDoLote()
{
    QFETCH(int, tipo);
    QFETCH(QString, chip);
    QFETCH(QStringList, marcadas);
    TRecordAnimalIatf a = animal();
    a.numero_chip = chip;
    {
        TAlteracaoDadosAnimalIatf alteracao;
        alteracao.TipoIatf = tipo;
        alteracao.Gravar(a);
    }
    // For the cleared-chip row the expected line is "NOVO'1|-|2|3".
    const QString esperado = QStringLiteral("NOVO'1|%1|2|3").arg(chip.isEmpty() ? QStringLiteral("-") : chip);
    QStringList todos;
    for (int i = 0; i < TabelasAlteracaoDadosIatf.size(); ++i)
        todos << (TabelasAlteracaoDadosIatf.at(i) == QStringLiteral("tb_dg2") ? QString() : esperado);
    QCOMPARE(valores(), todos);
    QCOMPARE(marcados(), marcadas);
    // The other lot's row is left alone.
    QCOMPARE(db->scalar(QStringLiteral("SELECT numero_animal FROM tb_dg2 WHERE id_lote = 8")).toString(),
             QStringLiteral("OUTRO LOTE"));
    // One pause per table, through Delay (no wall clock in tests).
    QCOMPARE(pausas, QList<int>(13, 300));
}

void TestAlteracaoDadosAnimalIatf::registroIncompletoNaoGrava()
{
    TRecordAnimalIatf a = AnimalIatfVazio;
    a.id_animal = -5;
    // A number of only spaces counts as missing. Lot, breed and category stay as in
    // AnimalIatfVazio, and the message reports all of them as missing too.
    a.numero_animal = QStringLiteral("   ");
    TAlteracaoDadosAnimalIatf alteracao;
    alteracao.TipoIatf = tiIatf2;
    try {
        alteracao.Gravar(a);
        QFAIL("an incomplete record was saved");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("* É necessário informar o número do animal.\r"
                                             "* É necessário informar a raça do animal.\r"
                                             "* É necessário informar a categoria de partos do animal.\r"
                                             "* É necessário informar o lote do animal.\r"));
    }
    // tb_iatf1 still holds the old number.
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("numero_animal = 'VELHO'")), 1);
    // No pause was requested, so validation happened before any table was touched.
    QVERIFY(pausas.isEmpty());
}

void TestAlteracaoDadosAnimalIatf::falhaNaNonaTabelaNaoDeixaNada()
{
    QSqlQuery gatilho(db->db());
    // Every UPDATE of tb_iatf5 is refused on this connection until the trigger is dropped.
    QVERIFY(gatilho.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON tb_iatf5 BEGIN "
                                        "SELECT RAISE(ABORT, 'disco cheio'); END")));
    const QStringList antes = valores();
    {
        TAlteracaoDadosAnimalIatf alteracao;
        alteracao.TipoIatf = tiIatf3;
        QVERIFY_THROWS_EXCEPTION(Exception, alteracao.Gravar(animal()));
    }
    // Tables updated before the refusal are back to their old values, and no mark remains.
    QCOMPARE(valores(), antes);
    QCOMPARE(marcados(), QStringList{});
    QVERIFY(gatilho.exec(QStringLiteral("DROP TRIGGER falha")));
    TAlteracaoDadosAnimalIatf alteracao;
    alteracao.TipoIatf = tiIatf3;
    alteracao.Gravar(animal());
    QCOMPARE(db->scalar(QStringLiteral("SELECT numero_animal FROM tb_iatf5 WHERE id_animal = -5")).toString(),
             QStringLiteral("NOVO'1"));
}

// A chip longer than its box (stored whole by a download) is shown cut and, as
// nobody typed it, written whole with the new number.
void TestAlteracaoDadosAnimalIatf::janelaConfirmaEGrava_data()
{
    QTest::addColumn<QString>("chip");
    QTest::newRow("chip within its box") << QStringLiteral("CHIP-VELHO");
    // This chip is 23 characters long; the box is expected to show its first 20,
    // "CHIP-DO-SERVIDOR-ÇÃO".
    QTest::newRow("chip longer than its box") << QStringLiteral("CHIP-DO-SERVIDOR-ÇÃO-24");
}

void TestAlteracaoDadosAnimalIatf::janelaConfirmaEGrava()
{
    QFETCH(QString, chip);
    DialogScript dialogs;
    // No to the first confirmation, Yes to the second.
    dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    ModalScript modal;
    TfrmAlteracaoDadosAnimalIatf frm;
    TRecordAnimalIatf original = animal();
    original.numero_animal = QStringLiteral("VELHO");
    original.numero_chip = chip;
    original.id_raca = 1;
    original.id_categoria_partos = 1;
    frm.DefinirAnimal(original);
    frm.TipoIatf = tiIatf4;
    QStringList mostrado;
    QString depoisDoNao;
    modal.on<TfrmAlteracaoDadosAnimalIatf>([&](TfrmAlteracaoDadosAnimalIatf *f) {
        // What the window shows on opening: number, chip as displayed, and the name of breed 1.
        mostrado << f->edNumeroAnimal->text() << f->edNumeroChip->text() << f->cbRacas->DisplayValue();
        f->edNumeroAnimal->clear();
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("a-77"));
        f->cbRacas->SetKeyValue(2);
        f->btnGravar->click(); // answered No: nothing written
        // Read between the two clicks: still the old number, because the No answer wrote nothing.
        depoisDoNao = db->scalar(QStringLiteral("SELECT numero_animal FROM tb_iatf4")).toString();
        f->btnGravar->click();
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrOk));
    QCOMPARE(mostrado, (QStringList{"VELHO", chip.left(20), "NELORE"}));
    QCOMPARE(depoisDoNao, QStringLiteral("VELHO"));
    // The same question is asked on each click, and no other box appears.
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma alterar os dados do animal?", "Confirma alterar os dados do animal?"}));
    // tb_iatf4, the table of tiIatf4, gets the typed number in upper case, the whole chip, breed
    // 2, the unchanged category 1 and the alt_dados mark.
    QCOMPARE(db->scalar(QStringLiteral("SELECT numero_animal || '|' || numero_chip || '|' || id_raca || '|' || "
                                       "id_categoria_partos || '|' || alt_dados FROM tb_iatf4"))
                 .toString(),
             QStringLiteral("A-77|%1|2|1|1").arg(chip));
    // The breed list is closed again once the window has closed.
    QVERIFY(!dmCombos->tbComboRacas->Active());
}

void TestAlteracaoDadosAnimalIatf::janelaMostraErroEFicaAberta()
{
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    TfrmAlteracaoDadosAnimalIatf frm;
    frm.DefinirAnimal(animal());
    frm.TipoIatf = tiIatf2;
    bool aberta = false;
    modal.on<TfrmAlteracaoDadosAnimalIatf>([&](TfrmAlteracaoDadosAnimalIatf *f) {
        // An empty number fails validation after the Yes answer.
        f->edNumeroAnimal->clear();
        f->btnGravar->click();
        aberta = f->isVisible();
        return int(mrCancel);
    });
    QCOMPARE(frm.ShowModal(), int(mrCancel));
    QVERIFY(aberta);
    QCOMPARE(dialogs.last().text,
             QStringLiteral("Erro na alteração dos dados.\r\r* É necessário informar o número do animal.\r"));
    // The record passed in is unchanged, since the save did not go through.
    QCOMPARE(frm.Animal().numero_animal, QStringLiteral("NOVO'1"));
}

QTEST_MAIN(TestAlteracaoDadosAnimalIatf)
#include "tst_AlteracaoDadosAnimalIatf.moc"
