/*
 * Tests the correction of an animal's number, chip, breed and parity category across every table
 * in TabelasAlteracaoDadosIatf. The correction is run both by calling
 * TAlteracaoDadosAnimalDgIatf::Gravar directly and through its window. Each case starts from a
 * fresh database where animal 12 of lot 800 holds old values everywhere, then reads the rows back
 * with valores() and the alt_dados marks with marcados(). During each case Delay is hooked to a
 * no-op so the writes do not wait. Cleanup releases the TLeitorBastao instance and the combo
 * module before the database. The cases check which table TipoDg marks, validation, all-or-nothing
 * writes under injected trigger refusals, and the window's confirmation and error paths.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/diagnosis/AlteracaoDadosAnimalDgIatf.h"
#include "iatf/diagnosis/JanelaAlteracaoDadosAnimalDgIatf.h"
#include "rounds/AlteracaoDadosAnimal.h"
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

// Animal 12 of lot 800 is in every table but tb_dg2, where the same id belongs to
// lot 900: that row is another lot's and stays as it is.
class TestAlteracaoDadosAnimalDgIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

    static TRecordAnimalDgIatf animal()
    {
        TRecordAnimalDgIatf a;
        a.id_animal = 12;
        a.id_lote = 800;
        // The apostrophe in the number means every table's write carries a character that SQL text
        // must quote.
        a.numero_animal = QStringLiteral("N'12");
        a.numero_chip = QStringLiteral("CHIP-NOVO");
        a.id_raca = 2;
        a.id_categoria_partos = 3;
        a.dg_prenhez = QStringLiteral("PN"); // not the correction's business
        return a;
    }

    // number|chip|breed|category of animal 12 of lot 800 in every table.
    QStringList valores()
    {
        QStringList r;
        for (const QString &t : TabelasAlteracaoDadosIatf)
            r << db->scalar(QStringLiteral("SELECT numero_animal || '|' || COALESCE(numero_chip, '-') || '|' || "
                                           "id_raca || '|' || id_categoria_partos FROM %1 "
                                           "WHERE id_animal = 12 AND id_lote = 800")
                                .arg(t))
                     .toString();
        return r;
    }

    // The same values in every table of lot 800 (tb_dg2 has no row of it).
    static QStringList todos(const QString &v)
    {
        // Thirteen entries, one per table. Index 3 is cleared because the comparisons expect
        // tb_dg2 there, the one table with no lot-800 row.
        QStringList r(13, v);
        r[3].clear();
        return r;
    }

    QStringList marcados()
    {
        QStringList r;
        // Filters by id_animal only, so a mark on tb_dg2's lot-900 row would also be listed.
        // tb_animais_iatf_generico is left out of the check.
        for (const QString &t : TabelasAlteracaoDadosIatf)
            if (t != QStringLiteral("tb_animais_iatf_generico")
                && db->scalar(QStringLiteral("SELECT COALESCE(alt_dados, 0) FROM %1 WHERE id_animal = 12").arg(t))
                           .toInt()
                       == 1)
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
                                  "id_categoria_partos) VALUES(12, 800, 'VELHO', 'CHIP-VELHO', 1, 1);")
                       .arg(t);
        // Replaces tb_dg2's lot-800 row with a lot-900 row for the same id, so a write that
        // ignored the lot would show up in this row.
        sql += QStringLiteral("DELETE FROM tb_dg2 WHERE id_animal = 12;"
                              "INSERT INTO tb_dg2(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos) "
                              "VALUES(12, 900, 'OUTRO LOTE', 1, 1);");
        db->exec(sql);
        combos = std::make_unique<TdmCombos>();
        // Every delay requested during a case returns at once.
        Delay::setHook([](int) {});
    }
    void cleanup()
    {
        Delay::setHook({});
        // Releases the TLeitorBastao instance so none carries over to the next case.
        TLeitorBastao::FreeInstance();
        combos.reset();
        db.reset();
    }

    void corrigeTodasAsTabelasEMarcaARodada_data();
    void corrigeTodasAsTabelasEMarcaARodada();
    void registroIncompletoNaoGrava();
    void falhaNoMeioOuNaMarcaNaoDeixaNada_data();
    void falhaNoMeioOuNaMarcaNaoDeixaNada();
    void janelaFicaAbertaNoErro();
    void janelaGravaOChipInteiro();
};

void TestAlteracaoDadosAnimalDgIatf::corrigeTodasAsTabelasEMarcaARodada_data()
{
    QTest::addColumn<int>("tipoDg");
    QTest::addColumn<QStringList>("marcadas");
    QTest::newRow("DG1") << 7 << QStringList{"tb_dg1"};
    QTest::newRow("DG3") << 9 << QStringList{"tb_dg3"};
    QTest::newRow("DG5") << 11 << QStringList{"tb_dg5"};
    QTest::newRow("generic diagnosis") << 22 << QStringList{"tb_animais_dg_generico_iatf"};
    // A code with no table of its own still corrects every table but sets no mark.
    QTest::newRow("any other code marks nothing") << 3 << QStringList{};
}

void TestAlteracaoDadosAnimalDgIatf::corrigeTodasAsTabelasEMarcaARodada()
{
    QFETCH(int, tipoDg);
    QFETCH(QStringList, marcadas);
    {
        // The object lives in its own block, so it is destroyed before the checks run.
        TAlteracaoDadosAnimalDgIatf alteracao;
        alteracao.TipoDg = tipoDg;
        alteracao.Gravar(animal());
    }
    QCOMPARE(valores(), todos(QStringLiteral("N'12|CHIP-NOVO|2|3")));
    QCOMPARE(marcados(), marcadas);
    QCOMPARE(db->scalar(QStringLiteral("SELECT numero_animal || '|' || id_raca FROM tb_dg2")).toString(),
             QStringLiteral("OUTRO LOTE|1"));
    // dg_prenhez, set to "PN" in animal(), must reach no table.
    QCOMPARE(db->count(QStringLiteral("tb_dg1"), QStringLiteral("dg_prenhez IS NOT NULL")), 0);
}

void TestAlteracaoDadosAnimalDgIatf::registroIncompletoNaoGrava()
{
    TRecordAnimalDgIatf a = animal();
    a.numero_animal.clear();
    a.id_raca = 0;
    a.id_categoria_partos = 0;
    TAlteracaoDadosAnimalDgIatf alteracao;
    alteracao.TipoDg = 8;
    try {
        alteracao.Gravar(a);
        QFAIL("an incomplete record was saved");
    } catch (const Exception &e) {
        // Each missing field adds one line ending in \r. The lot is set, so no lot line appears.
        QCOMPARE(e.Message(), QStringLiteral("* É necessário informar o número do animal.\r"
                                             "* É necessário informar a raça do animal.\r"
                                             "* É necessário informar a categoria de partos do animal.\r"));
    }
    // Nothing was written: every table keeps the fixture's values.
    QCOMPARE(valores(), todos(QStringLiteral("VELHO|CHIP-VELHO|1|1")));
}

// The thirteen updates and the mark are one unit: a refusal at the ninth table or at
// the mark itself leaves every table as it was; the next correction goes through.
void TestAlteracaoDadosAnimalDgIatf::falhaNoMeioOuNaMarcaNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::newRow("ninth table") << "BEFORE UPDATE ON tb_iatf5";
    // Fires only on an UPDATE that sets alt_dados on tb_dg4, the table that TipoDg 10 marks below.
    QTest::newRow("the mark") << "BEFORE UPDATE OF alt_dados ON tb_dg4";
}

void TestAlteracaoDadosAnimalDgIatf::falhaNoMeioOuNaMarcaNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    QSqlQuery t(db->db());
    // A TEMP trigger exists only on this connection and stays until the DROP TRIGGER further down.
    QVERIFY(t.exec(QStringLiteral("CREATE TEMP TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                       .arg(gatilho)));
    const QStringList antes = valores();
    {
        TAlteracaoDadosAnimalDgIatf alteracao;
        alteracao.TipoDg = 10;
        QVERIFY_THROWS_EXCEPTION(Exception, alteracao.Gravar(animal()));
    }
    QCOMPARE(valores(), antes);
    QCOMPARE(marcados(), QStringList{});
    // With the trigger gone, the same correction succeeds and marks tb_dg4, so the failed attempt
    // did not block later writes.
    QVERIFY(t.exec(QStringLiteral("DROP TRIGGER falha")));
    TAlteracaoDadosAnimalDgIatf alteracao;
    alteracao.TipoDg = 10;
    alteracao.Gravar(animal());
    QCOMPARE(valores(), todos(QStringLiteral("N'12|CHIP-NOVO|2|3")));
    QCOMPARE(marcados(), QStringList{"tb_dg4"});
}

// The window: No writes nothing; a database refusal shows its message with the
// context line and keeps the window open with the input, the record unchanged.
void TestAlteracaoDadosAnimalDgIatf::janelaFicaAbertaNoErro()
{
    QSqlQuery t(db->db());
    QVERIFY(t.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON tb_dg3 BEGIN "
                                  "SELECT RAISE(ABORT, 'disco cheio'); END")));
    DialogScript dialogs;
    // The first Gravar confirmation is answered No and the second Yes.
    dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    ModalScript modal;
    TfrmAlteracaoDadosAnimalDgIatf frm;
    TRecordAnimalDgIatf original = animal();
    original.numero_animal = QStringLiteral("VELHO");
    frm.DefinirAnimal(original);
    frm.TipoDg = 9;
    QStringList visto;
    modal.on<TfrmAlteracaoDadosAnimalDgIatf>([&](TfrmAlteracaoDadosAnimalDgIatf *f) {
        f->edNumeroAnimal->clear();
        // Typed in lower case; the box is expected to hold "NOVO" afterwards.
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("novo"));
        f->btnGravar->click(); // No
        f->btnGravar->click(); // Yes, refused by the database
        visto << f->edNumeroAnimal->text() << QString::number(f->isVisible());
        return int(mrCancel);
    });
    QCOMPARE(frm.ShowModal(), int(mrCancel));
    QCOMPARE(visto, (QStringList{"NOVO", "1"}));
    // Three boxes in all: the two confirmations and the error message.
    QCOMPARE(dialogs.shown.size(), 3);
    QVERIFY2(dialogs.last().text.startsWith(QStringLiteral("Erro na alteração dos dados.\r\r")),
             qPrintable(dialogs.last().text));
    QVERIFY(dialogs.last().text.contains(QStringLiteral("disco cheio")));
    // The window's record keeps the original number after the failed save.
    QCOMPARE(frm.Animal().numero_animal, QStringLiteral("VELHO"));
    QCOMPARE(valores(), todos(QStringLiteral("VELHO|CHIP-VELHO|1|1")));
}

// A chip longer than its box, loaded whole with the diagnosis row, is written
// whole with the corrected number.
void TestAlteracaoDadosAnimalDgIatf::janelaGravaOChipInteiro()
{
    const QString chip = QStringLiteral("CHIP-DO-SERVIDOR-ÇÃO-24");
    DialogScript dialogs;
    // A single Yes for the single confirmation.
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    TfrmAlteracaoDadosAnimalDgIatf frm;
    TRecordAnimalDgIatf original = animal();
    original.numero_animal = QStringLiteral("VELHO");
    original.numero_chip = chip;
    frm.DefinirAnimal(original);
    frm.TipoDg = 9;
    modal.on<TfrmAlteracaoDadosAnimalDgIatf>([&](TfrmAlteracaoDadosAnimalDgIatf *f) {
        f->edNumeroAnimal->clear();
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("novo"));
        f->btnGravar->click();
        // Returning mrNone lets the mrOk set by the successful save stand.
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrOk));
    // The record returned by Animal() carries the full chip, not a shortened one.
    QCOMPARE(frm.Animal().numero_chip, chip);
    QCOMPARE(valores(), todos(QStringLiteral("NOVO|%1|2|3").arg(chip)));
}

QTEST_MAIN(TestAlteracaoDadosAnimalDgIatf)
#include "tst_AlteracaoDadosAnimalDgIatf.moc"
