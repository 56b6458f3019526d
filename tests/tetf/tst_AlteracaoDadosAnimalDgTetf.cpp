/*
 * Tests the correction of a TETF recipient's identification (number, chip, breed and calving
 * category): saving must update the animal's row in every table of the kind's list, mark the
 * diagnosis table that matches the operation code and queue that lot's round for upload, all as
 * one unit that leaves nothing on failure. Each test starts from a fresh database in which
 * recipient 12 of lot 800 and recipient 13 of lot 900 are in every table with old values,
 * recipient 13 serving as the rows that must never change. The helpers read back the four fields
 * per table, the marked diagnosis tables and the upload queue. The window tests drive
 * TfrmAlteracaoDadosAnimalDgTetf by keyboard through ModalScript and DialogScript, and a Delay
 * hook records each pause instead of sleeping.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "core/ZeosQuery.h"
#include "platform/Clock.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "support/Teclado.h"
#include "tetf/diagnosis/AlteracaoDadosAnimalDgTetf.h"
#include "tetf/diagnosis/JanelaAlteracaoDadosAnimalDgTetf.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace Teclado;

namespace {
const QStringList &tabelas() { return AlteracaoDadosTetf().tabelas; }
} // namespace

// Recipient 12 of TETF lot 800 is in all ten tables of the lot, its generic
// diagnosis row of round DG3; lot 900 holds recipient 13 under the same number
// in every table, and must stay as it is.
class TestAlteracaoDadosAnimalDgTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created after the database in init and destroyed before it in cleanup.
    std::unique_ptr<TdmCombos> combos;
    // Every delay requested by the code under test, in milliseconds; a full save is expected to
    // record ten pauses of 300, one per table, and a refused one none.
    QList<int> pausas;

    // The corrected values for recipient 12 of lot 800; the apostrophe in the number must come
    // back intact as R'12 from every table.
    static TRecordAnimalTetfDg receptora()
    {
        TRecordAnimalTetfDg a;
        a.id_animal = 12;
        a.id_lote = 800;
        a.numero_receptora = QStringLiteral("R'12");
        a.numero_chip = QStringLiteral("CHIP-NOVO");
        a.id_raca = 2;
        a.id_categoria_partos = 3;
        // The save must leave dg_prenhez alone: tb_tedg1 is later checked to have no value in that
        // column.
        a.dg_prenhez = QStringLiteral("PN"); // not the correction's business
        return a;
    }

    // number|chip|breed|category of a recipient in every table.
    QStringList valores(int idAnimal = 12)
    {
        QStringList r;
        for (const QString &t : tabelas())
            r << db->scalar(QStringLiteral("SELECT numero_receptora || '|' || COALESCE(numero_chip, '-') || '|' || "
                                           "id_raca || '|' || id_categoria_partos FROM %1 WHERE id_animal = %2")
                                .arg(t)
                                .arg(idAnimal))
                     .toString();
        return r;
    }

    // The diagnosis tables, in this fixed order, that have at least one row with alt_dados = 1.
    QStringList marcados()
    {
        QStringList r;
        for (const char *t : {"tb_tedg1", "tb_tedg2", "tb_tedg3", "tb_tedg4", "tb_animais_dg_generico_tetf"})
            if (db->count(QLatin1String(t), QStringLiteral("alt_dados = 1")) > 0)
                r << QLatin1String(t);
        return r;
    }

    // Upload queue rows ordered by id as lot:operation, for example "800:DG4".
    QStringList fila()
    {
        QStringList r;
        QSqlQuery q(QStringLiteral("SELECT id_lote || ':' || nome_operacao FROM tb_uploads_tetf ORDER BY id"), db->db());
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        // Breeds 1 and 2 and calving categories 1 and 3 exist, so the corrected values 2 and 3 are
        // valid lookups.
        QString sql = QStringLiteral("INSERT INTO tb_racas(id, nome_raca) VALUES(1, 'NELORE'), (2, 'ANGUS');"
                                     "INSERT INTO tb_categorias_parto(id, nome_categoria) VALUES(1, 'NULÍPARA'), "
                                     "(3, 'MULTÍPARA');");
        for (const QString &t : tabelas())
            sql += QStringLiteral("INSERT INTO %1(id_animal, id_lote, numero_receptora, numero_chip, id_raca, "
                                  "id_categoria_partos) VALUES(12, 800, 'VELHA', 'CHIP-VELHO', 1, 1), "
                                  "(13, 900, 'VELHA', 'CHIP-VELHO', 1, 1);")
                       .arg(t);
        // Every generic diagnosis row belongs to round DG3, which is why the generic operation
        // queues "800:DG3".
        sql += QStringLiteral("UPDATE tb_animais_dg_generico_tetf SET tipo_dg = 'DG3';");
        db->exec(sql);
        combos = std::make_unique<TdmCombos>();
        pausas.clear();
        // The hook replaces the real pause: nothing sleeps and each requested duration is kept for
        // comparison.
        Delay::setHook([this](int ms) { pausas << ms; });
    }
    // Freeing the reader singleton keeps the tpUsb reader type set by one test from changing the
    // window in the next.
    void cleanup()
    {
        Delay::setHook({});
        TLeitorBastao::FreeInstance();
        combos.reset();
        db.reset();
    }

    void corrigeAsDezTabelasEMarcaODiagnostico_data();
    void corrigeAsDezTabelasEMarcaODiagnostico();
    void registroIncompletoNaoGrava();
    void falhaNumaTabelaPosteriorNaoDeixaNada_data();
    void falhaNumaTabelaPosteriorNaoDeixaNada();
    void tabelaDeOutroTipoDeLoteERecusada();
    void janelaPeloTeclado();
    void janelaComLeitorTecladoLimpaOChip();
    void caixaLimpaComDeleteERecusada_data();
    void caixaLimpaComDeleteERecusada();
};

void TestAlteracaoDadosAnimalDgTetf::corrigeAsDezTabelasEMarcaODiagnostico_data()
{
    // operacao is the code given to the correction; marcadas and filaEsperada are the marked
    // tables and queue rows it must produce.
    QTest::addColumn<int>("operacao");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QStringList>("marcadas");
    QTest::addColumn<QStringList>("filaEsperada");
    QTest::newRow("DG1") << 16 << "CHIP-NOVO" << QStringList{"tb_tedg1"} << QStringList{"800:DG1"};
    // An empty chip is saved as null, which valores shows as "-".
    QTest::newRow("DG2, chip cleared") << 17 << "" << QStringList{"tb_tedg2"} << QStringList{"800:DG2"};
    QTest::newRow("DG3") << 18 << "CHIP-NOVO" << QStringList{"tb_tedg3"} << QStringList{"800:DG3"};
    QTest::newRow("DG4") << 19 << "CHIP-NOVO" << QStringList{"tb_tedg4"} << QStringList{"800:DG4"};
    // The member lot's round the generic row names.
    QTest::newRow("generic diagnosis") << 23 << "CHIP-NOVO" << QStringList{"tb_animais_dg_generico_tetf"}
                                       << QStringList{"800:DG3"};
    // Code 9 still updates all ten tables, but marks no diagnosis table and queues nothing.
    QTest::newRow("an IATF diagnosis code marks nothing") << 9 << "CHIP-NOVO" << QStringList{} << QStringList{};
}

void TestAlteracaoDadosAnimalDgTetf::corrigeAsDezTabelasEMarcaODiagnostico()
{
    QFETCH(int, operacao);
    QFETCH(QString, chip);
    QFETCH(QStringList, marcadas);
    QFETCH(QStringList, filaEsperada);
    TRecordAnimalTetfDg a = receptora();
    a.numero_chip = chip;
    {
        TAlteracaoDadosAnimalDgTetf alteracao;
        alteracao.Operacao = operacao;
        alteracao.Gravar(a);
    }
    // The expected row for every table: for chip "" this is "R'12|-|2|3", otherwise
    // "R'12|CHIP-NOVO|2|3".
    const QString esperado = QStringLiteral("R'12|%1|2|3").arg(chip.isEmpty() ? QStringLiteral("-") : chip);
    QCOMPARE(valores(), QStringList(10, esperado));
    // Recipient 13 of lot 900 shares the animal number in every table, so this proves the update
    // is limited by lot as well.
    QCOMPARE(valores(13), QStringList(10, QStringLiteral("VELHA|CHIP-VELHO|1|1")));
    QCOMPARE(marcados(), marcadas);
    QCOMPARE(fila(), filaEsperada);
    QCOMPARE(db->count(QStringLiteral("tb_tedg1"), QStringLiteral("dg_prenhez IS NOT NULL")), 0);
    QCOMPARE(pausas, QList<int>(10, 300));
}

// A number of only spaces counts as missing, like breed 0 and category 0: all three rules are
// reported together in order number, breed, category, each ending with a carriage return, and with
// no pause recorded nothing was written.
void TestAlteracaoDadosAnimalDgTetf::registroIncompletoNaoGrava()
{
    TRecordAnimalTetfDg a = receptora();
    a.numero_receptora = QStringLiteral("  ");
    a.id_raca = 0;
    a.id_categoria_partos = 0;
    TAlteracaoDadosAnimalDgTetf alteracao;
    alteracao.Operacao = 17;
    try {
        alteracao.Gravar(a);
        QFAIL("an incomplete record was saved");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), QStringLiteral("* É necessário informar o número do animal.\r"
                                             "* É necessário informar a raça do animal.\r"
                                             "* É necessário informar a categoria de partos do animal.\r"));
    }
    QCOMPARE(valores(), QStringList(10, QStringLiteral("VELHA|CHIP-VELHO|1|1")));
    QVERIFY(pausas.isEmpty());
}

// The ten updates, the mark and the queue row are one unit: a refusal at a late
// table, at the mark or at the queue leaves every table as it was; the retry goes through.
void TestAlteracaoDadosAnimalDgTetf::falhaNumaTabelaPosteriorNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    // Each trigger aborts a different step of the save: a late data table, the last one, the mark
    // on tb_tedg4 and the insert into the queue.
    QTest::newRow("ninth table") << "BEFORE UPDATE ON tb_tetf_generico";
    QTest::newRow("last table") << "BEFORE UPDATE ON tb_animais_dg_generico_tetf";
    QTest::newRow("the mark") << "BEFORE UPDATE OF alt_dados ON tb_tedg4";
    QTest::newRow("the queue row") << "BEFORE INSERT ON tb_uploads_tetf";
}

// Uses operation 19 so that the mark on tb_tedg4 is part of the save; whichever step aborts, the
// tables, marks and queue must be as before, and once the trigger is dropped a new save of the
// same record must go through in full.
void TestAlteracaoDadosAnimalDgTetf::falhaNumaTabelaPosteriorNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    QSqlQuery t(db->db());
    // A temporary trigger on the test connection that makes the chosen statement fail with
    // RAISE(ABORT).
    QVERIFY(t.exec(QStringLiteral("CREATE TEMP TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                       .arg(gatilho)));
    const QStringList antes = valores();
    {
        TAlteracaoDadosAnimalDgTetf alteracao;
        alteracao.Operacao = 19;
        QVERIFY_THROWS_EXCEPTION(Exception, alteracao.Gravar(receptora()));
    }
    QCOMPARE(valores(), antes);
    QCOMPARE(marcados(), QStringList{});
    QCOMPARE(fila(), QStringList{});
    QVERIFY(t.exec(QStringLiteral("DROP TRIGGER falha")));
    TAlteracaoDadosAnimalDgTetf alteracao;
    alteracao.Operacao = 19;
    alteracao.Gravar(receptora());
    QCOMPARE(valores(), QStringList(10, QStringLiteral("R'12|CHIP-NOVO|2|3")));
    QCOMPARE(marcados(), QStringList{"tb_tedg4"});
    QCOMPARE(fila(), QStringList{"800:DG4"});
}

// Table names in the statements come only from the kind's own list.
void TestAlteracaoDadosAnimalDgTetf::tabelaDeOutroTipoDeLoteERecusada()
{
    // Passing tb_dg1, a table outside the TETF list, must throw before any row is written or any
    // pause recorded.
    TZeosQuery query;
    QVERIFY_THROWS_EXCEPTION(Exception, GravarIdentificacaoAnimal(AlteracaoDadosTetf(), query,
                                                                  IdentificacaoDe(receptora()), QStringLiteral("tb_dg1")));
    QCOMPARE(valores(), QStringList(10, QStringLiteral("VELHA|CHIP-VELHO|1|1")));
    QVERIFY(pausas.isEmpty());
}

// The window as the technician works it: the number first, Enter through the
// boxes, Enter on "Gravar"; No keeps it open with nothing written, Yes saves and
// closes with OK. Esc on a second showing closes it without writing.
void TestAlteracaoDadosAnimalDgTetf::janelaPeloTeclado()
{
    DialogScript dialogs;
    // The first confirmation is answered No and the second Yes.
    dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    ModalScript modal;
    TRecordAnimalTetfDg original = receptora();
    original.numero_receptora = QStringLiteral("VELHA");
    original.numero_chip = QStringLiteral("CHIP-VELHO");
    original.id_raca = 1;
    original.nome_raca_receptora = QStringLiteral("NELORE");
    original.id_categoria_partos = 1;
    QStringList visto;
    QString depoisDoNao;
    modal.on<TfrmAlteracaoDadosAnimalDgTetf>([&](TfrmAlteracaoDadosAnimalDgTetf *f) {
        if (!Ativar(f))
            return int(mrNone);
        // Captures the title, the name of the focused widget and the four values the window shows
        // when opened.
        visto << f->windowTitle() << Foco() << f->edNumeroReceptora->text() << f->edNumeroChip->text()
              << f->cbRacas->DisplayValue() << f->cbCategoriasParto->DisplayValue();
        // Ctrl+A selects the old number so the typed text replaces it; it is stored as "R-77",
        // upper case.
        QTest::keyClick(f->edNumeroReceptora, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->edNumeroReceptora, QStringLiteral("r-77"));
        visto << Tecla(Qt::Key_Return); // the chip is the reader's: skipped
        // Typing A in the breed box selects ANGUS, breed 2.
        QTest::keyClick(f->cbRacas, Qt::Key_A);
        // The focus names returned after each Return trace the path from the breed box to the
        // category box and then to "Gravar".
        visto << Tecla(Qt::Key_Return) << Tecla(Qt::Key_Return);
        // "Gravar" lets go of the focus; answered No, it has it back, as the question found it.
        visto << Tecla(Qt::Key_Return);
        // Read after the No answer: all ten tables must still hold the old values.
        depoisDoNao = valores().join(QLatin1Char(' '));
        visto << QString::number(f->isVisible());
        f->btnGravar->setFocus();
        Tecla(Qt::Key_Return); // Yes
        return int(mrNone);
    });
    {
        TfrmAlteracaoDadosAnimalDgTetf frm;
        frm.CarregarAnimal(original);
        // Operation 18 marks tb_tedg3 when the save goes through.
        frm.Operacao = 18;
        const int resultado = frm.ShowModal();
        QCOMPARE(modal.unexpected, QStringList{});
        QCOMPARE(visto, (QStringList{"Alteração de Dados do Animal", "edNumeroReceptora", "VELHA", "CHIP-VELHO",
                                     "NELORE", "NULÍPARA", "cbRacas", "cbCategoriasParto", "btnGravar",
                                     "btnGravar", "1"}));
        QCOMPARE(resultado, int(mrOk));
        // depoisDoNao proves the No answer wrote nothing even though the window stayed open.
        QCOMPARE(depoisDoNao, QStringList(10, QStringLiteral("VELHA|CHIP-VELHO|1|1")).join(QLatin1Char(' ')));
        QCOMPARE(dialogs.texts(),
                 (QStringList{"Confirma alterar os dados do animal?", "Confirma alterar os dados do animal?"}));
        QCOMPARE(frm.Animal().numero_receptora, QStringLiteral("R-77"));
        QCOMPARE(frm.Animal().nome_raca_receptora, QStringLiteral("ANGUS"));
        // The window's record keeps dg_prenhez from the loaded animal, though the save does not
        // write it.
        QCOMPARE(frm.Animal().dg_prenhez, QStringLiteral("PN"));
    }
    // The category was not touched, so it stays 1 while the number and breed change.
    QCOMPARE(valores(), QStringList(10, QStringLiteral("R-77|CHIP-VELHO|2|1")));
    QCOMPARE(marcados(), QStringList{"tb_tedg3"});

    modal.on<TfrmAlteracaoDadosAnimalDgTetf>([&](TfrmAlteracaoDadosAnimalDgTetf *f) {
        if (!Ativar(f))
            return int(mrNone);
        QTest::keyClicks(f->edNumeroReceptora, QStringLiteral("X"));
        // Escape closes the second showing with mrCancel, no further confirmation and nothing
        // written.
        Tecla(Qt::Key_Escape);
        return int(mrNone);
    });
    TfrmAlteracaoDadosAnimalDgTetf outra;
    outra.CarregarAnimal(receptora());
    outra.Operacao = 16;
    QCOMPARE(outra.ShowModal(), int(mrCancel));
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(valores(), QStringList(10, QStringLiteral("R-77|CHIP-VELHO|2|1")));
    QCOMPARE(marcados(), QStringList{"tb_tedg3"});
}

// With a reader that types like a keyboard the chip box is open and focused;
// emptying it writes null into every table.
void TestAlteracaoDadosAnimalDgTetf::janelaComLeitorTecladoLimpaOChip()
{
    // With a reader of type tpUsb the chip box is editable and takes the first focus.
    TLeitorBastao::GetInstance()->TipoLeitor = tpUsb;
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    QString focoInicial;
    modal.on<TfrmAlteracaoDadosAnimalDgTetf>([&](TfrmAlteracaoDadosAnimalDgTetf *f) {
        if (!Ativar(f))
            return int(mrNone);
        focoInicial = Foco();
        QTest::keyClick(f->edNumeroChip, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A then Delete empties the chip box, which is saved as null in every table.
        QTest::keyClick(f->edNumeroChip, Qt::Key_Delete);
        f->btnGravar->setFocus();
        Tecla(Qt::Key_Return);
        return int(mrNone);
    });
    TfrmAlteracaoDadosAnimalDgTetf frm;
    frm.CarregarAnimal(receptora());
    // Operation 23 is the generic diagnosis: it marks tb_animais_dg_generico_tetf and queues the
    // lot's round DG3.
    frm.Operacao = 23;
    QCOMPARE(frm.ShowModal(), int(mrOk));
    QCOMPARE(focoInicial, QStringLiteral("edNumeroChip"));
    QCOMPARE(valores(), QStringList(10, QStringLiteral("R'12|-|2|3")));
    QCOMPARE(marcados(), QStringList{"tb_animais_dg_generico_tetf"});
    QCOMPARE(fila(), QStringList{"800:DG3"});
}

// Delete empties the breed or the category ("Não Informado"): the window saves what it
// shows, so the rules ask for the field and nothing is written; the window stays open.
void TestAlteracaoDadosAnimalDgTetf::caixaLimpaComDeleteERecusada_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("regra");
    // Each row names the combo emptied by Delete and the rule that must then refuse the save.
    QTest::newRow("breed") << "cbRacas" << "* É necessário informar a raça do animal.\r";
    QTest::newRow("calving category") << "cbCategoriasParto" << "* É necessário informar a categoria de partos do animal.\r";
}

// Delete leaves the combo with no selection showing its placeholder; after the Yes confirmation
// the error dialog joins its prefix and the rule with two carriage returns, the window stays open
// with no modal result, and the handler then closes it with mrCancel.
void TestAlteracaoDadosAnimalDgTetf::caixaLimpaComDeleteERecusada()
{
    QFETCH(QString, caixa);
    QFETCH(QString, regra);
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    QString mostrado;
    bool abertaDepois = false;
    modal.on<TfrmAlteracaoDadosAnimalDgTetf>([&](TfrmAlteracaoDadosAnimalDgTetf *f) {
        if (!Ativar(f))
            return int(mrNone);
        auto *cb = f->findChild<DbLookupCombo *>(caixa);
        cb->setFocus();
        Tecla(Qt::Key_Delete);
        // With no current index the combo shows its placeholder text, so that is what the user
        // sees.
        mostrado = cb->currentIndex() < 0 ? cb->placeholderText() : cb->currentText();
        f->btnGravar->setFocus();
        Tecla(Qt::Key_Return);
        // Open and with ModalResult still mrNone means the refusal did not close the window.
        abertaDepois = f->isVisible() && f->ModalResult() == mrNone;
        return int(mrCancel);
    });
    TfrmAlteracaoDadosAnimalDgTetf frm;
    TRecordAnimalTetfDg original = receptora();
    original.numero_receptora = QStringLiteral("VELHA");
    original.numero_chip = QStringLiteral("CHIP-VELHO");
    original.id_raca = 1;
    original.id_categoria_partos = 1;
    frm.CarregarAnimal(original);
    frm.Operacao = 18;
    frm.ShowModal();
    QCOMPARE(mostrado, QStringLiteral("Não Informado"));
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma alterar os dados do animal?",
                                           QStringLiteral("Erro na alteração dos dados.\r\r") + regra}));
    QVERIFY(abertaDepois);
    QCOMPARE(valores(), QStringList(10, QStringLiteral("VELHA|CHIP-VELHO|1|1")));
    QCOMPARE(marcados(), QStringList{});
    QCOMPARE(fila(), QStringList{});
}

QTEST_MAIN(TestAlteracaoDadosAnimalDgTetf)
#include "tst_AlteracaoDadosAnimalDgTetf.moc"
