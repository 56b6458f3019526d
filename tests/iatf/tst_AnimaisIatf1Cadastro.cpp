/*
 * Tests the IATF1 animal entry window by driving it from the lot work window on a database that is
 * rebuilt for every test function and data row. init builds the database, adds the bulls, batches,
 * lot memory and animals for checking, then creates the lookup module. cleanup puts the reader
 * singleton back and destroys both. Each test opens a work window with controle(), or the
 * operations or search window, and registers ModalScript handlers per window type that act inside
 * each modal window and return its result. It queues DialogScript answers for message boxes,
 * clicks or types, and then checks the captured values and the stored rows.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleInventario.h"
#include "core/DataModuleUtils.h"
#include "core/LeitorBastao.h"
#include "breeding_stock/ListaTouros.h"
#include "iatf/rounds/AnimaisIatf1Cadastro.h"
#include "iatf/rounds/DescarteIatfCadastro.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "iatf/lots/OperacoesLotesIatf.h"
#include "iatf/rounds/ConfiguracoesIatf.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "iatf/rounds/LocalizarAnimaisIatf1.h"
#include "inventory/AnimaisInventarioCadastro.h"
#include "platform/CurrencyEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/EscolhaMostrada.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// Message boxes separate their lines with a carriage return, so the expected validation texts are
// built with this.
const QString CR = QStringLiteral("\r");

// One pass of the event loop, so that focus moves and queued slots caused by a key press happen
// before the next check reads them.
void processar() { QCoreApplication::processEvents(); }

// Enter, as the user presses it, until the box says the animal was saved (or a box says otherwise).
bool enterAteGravar(DialogScript &dialogs, const QString &sucesso = QStringLiteral("Registro gravado com sucesso."))
{
    // Number of boxes shown before the presses. The loop stops at the first new one, whatever it
    // says, and the result is true only when that last box is the success text. A validation box
    // therefore ends the loop with false.
    const int antes = int(dialogs.shown.size());
    // The limit of 60 presses stops a form whose Enter never reaches the save step from looping
    // forever. With, say, 12 controls before the save, the 13th press raises the box and ends the
    // loop.
    for (int i = 0; i < 60 && dialogs.shown.size() == antes; ++i) {
        // The focused widget is read again on each press because every Enter moves focus onward. A
        // null focus means the window has gone, so the loop gives up with false.
        QWidget *foco = QApplication::focusWidget();
        if (!foco)
            return false;
        QTest::keyClick(foco, Qt::Key_Return);
        processar();
    }
    return dialogs.shown.size() > antes && dialogs.shown.last().text == sucesso;
}

// Key clicks are sent to QApplication::focusWidget(), which only follows a window that is active.
// Callers cancel the window when activation does not happen within QTest's wait.
bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}
} // namespace

// The demo farm with its client (person 1), a local bull -3 with batches "P-01" and
// "P-02", bull 5 with "R-10", lot -1's entry memory, and animals for checking of
// farm 10 and of the client's other farm 11.
class TestAnimaisIatf1Cadastro : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // init builds this module only after the demo data and the extra rows are in place. cleanup
    // destroys it before the database.
    std::unique_ptr<TdmCombos> combos;

    // IdLote is set before CarregarLote gets the lot's row from the list view. The returned
    // pointer owns the shown window, so the window lives until the test function ends.
    std::unique_ptr<TfrmControleIatf1> controle(qint32 idLote)
    {
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_iatf WHERE id_lote = :id"));
        lista.SetParam(QStringLiteral("id"), idLote);
        lista.Open();
        auto frm = std::make_unique<TfrmControleIatf1>();
        frm->IdLote = idLote;
        frm->CarregarLote(lista.Fields());
        frm->show();
        return frm;
    }

    // Returns one column of the tb_iatf1 row with that animal number. Both arguments go into the
    // query text as given.
    QVariant coluna(const QString &col, const QString &numero)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM tb_iatf1 WHERE numero_animal = '%2'").arg(col, numero));
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so no test sees rows written by another.
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        // Lot -1's memory preloads the new-animal window: breed 1, category 2, bull -3 with P-01,
        // inseminator and technician 1, thawer 1, and the search among animals for checking
        // closed. Animal 73 has no number and 74's number holds '%', for the search rows. 75 is on
        // farm 11.
        db->exec(QStringLiteral(
            "INSERT INTO tb_touros(id, nome_touro, id_raca, ativo) VALUES(-3, 'TOURO DA FAZENDA', 1, 1),"
            "(5, 'REM NELORE', 1, 1);"
            "INSERT INTO tb_partidas_touro(id, id_touro, partida) VALUES(1, -3, 'P-01'), (2, -3, 'P-02'), (3, 5, 'R-10');"
            "INSERT INTO tb_memo_iatf1(id_lote, id_raca, id_categoria_partos, id_touro, partida_touro, id_inseminador, "
            "id_tecnico, descongelador_semen, open_conferencia) VALUES(-1, 1, 2, -3, 'P-01', 1, 1, 1, 0);"
            "INSERT INTO tb_animais_conferencia(id_animal, tipo_lote, id_fazenda, id_pessoa, numero_animal, numero_chip, "
            "numero_sisbov, id_raca, id_categoria_partos) VALUES"
            "(71, 1, 10, 1, '5120', '982000000005120', NULL, 1, 1),"
            "(72, 1, 10, 1, '1201', '982000000001201', 'BR1201', 2, 3),"
            "(73, 1, 10, 1, NULL, '982000000009999', NULL, 1, 1),"
            "(74, 1, 10, 1, '50%', NULL, NULL, 1, 1),"
            "(75, 1, 11, 1, '1299', NULL, NULL, 1, 1);"));
        // Created after the inserts above, so it starts from a filled database.
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        // The reader is a process-wide singleton that outlives each test. Tests that set it serial
        // and connected, or leave a widget as its target, would otherwise carry that state into
        // the next test.
        TLeitorBastao *leitor = TLeitorBastao::GetInstance();
        leitor->TipoLeitor = tpNenhum;
        leitor->Conectado = false;
        leitor->ClearTarget();
        // Reset in reverse of creation: the lookup module goes before the database it reads.
        combos.reset();
        db.reset();
    }

    // QTest runs these slots in declaration order with init before and cleanup after each one. A
    // slot with a _data companion runs once per row of that table.
    void novosAnimaisSoPeloTeclado();
    void emojiNoLimiteDaObservacao();
    void falhaDeValidacaoMantemODigitado();
    void numeroRepetidoAoSairDaCaixa();
    void leitorEscreveOChip();
    void buscaNosAnimaisDeConferencia_data();
    void buscaNosAnimaisDeConferencia();
    void importarAnimalDaConferencia();
    void buscaSemResultadoIncluiNovo();
    void leitorNaBuscaImportaPeloChip();
    void alteracaoMantemColunasQueAJanelaNaoMostra();
    void valoresForaDasListasAVistaEGuardados();
    void codigosForaDasListasAVistaEGuardados_data();
    void codigosForaDasListasAVistaEGuardados();
    void codigosDaMemoriaForaDasListas();
    void alteracaoDeDescarteRecusada();
    void localizarNoLoteAbreParaAlterar();
    void configuracaoDosCampos();
    void sessaoNoTronco();
    void teclasAbremDescarteTourosEFazenda();
    void alteracaoMantemABuscaDoLote();
    void importacaoRecusadaNaoDeixaIdentificacao();
    void camposExigidosDesligadosContinuamUsaveis();
    void localizarNoLoteComLeitorListaOLote_data();
    void localizarNoLoteComLeitorListaOLote();
    void novoAnimalSegueParaOInventario_data();
    void novoAnimalSegueParaOInventario();
};

// Two animals typed at the chute: number, score, Enter to the end; bull, batch and
// the rest come from the lot's memory and stay for the next animal.
void TestAnimaisIatf1Cadastro::novosAnimaisSoPeloTeclado()
{
    // Lot -1 has a memory, so bull, batch, breed, category, inseminator and technician come filled
    // and only the number and score are typed.
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    // The window is modal and click() returns only after it closes, so the handler stores what it
    // sees in these variables and the checks run afterwards.
    bool ok1 = false, ok2 = false, focoNoNumero = false;
    QString touro, partida;
    // The handler runs while the window is open. Its return value becomes the window's modal
    // result.
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        focoNoNumero = QApplication::focusWidget() == f->edNumeroAnimal;
        touro = f->cbTouros->DisplayValue();
        partida = f->cbPartidas->DisplayValue();
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("2001"));
        QTest::keyClicks(f->edEcc, QStringLiteral("2.5"));
        QTest::keyClicks(f->edObservacao, QStringLiteral("vaca d'agua"));
        // After a successful save the form empties for the next animal and puts focus back where
        // the next number is typed. The keyClicks on the focused widget below rely on that.
        ok1 = enterAteGravar(dialogs);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2002"));
        ok2 = enterAteGravar(dialogs);
        // Escape from the focused control closes the window with nothing pending.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QVERIFY(focoNoNumero);
    QCOMPARE(touro, QStringLiteral("TOURO DA FAZENDA"));
    QCOMPARE(partida, QStringLiteral("P-01"));
    QVERIFY2(ok1, qPrintable(dialogs.texts().join(QLatin1Char('|'))));
    QVERIFY2(ok2, qPrintable(dialogs.texts().join(QLatin1Char('|'))));
    QCOMPARE(dialogs.unexpected, 0);
    // The score typed as "2.5" is stored as the number 2.5.
    QCOMPARE(coluna(QStringLiteral("ecc"), QStringLiteral("2001")).toDouble(), 2.5);
    QCOMPARE(coluna(QStringLiteral("obs_iatf"), QStringLiteral("2001")).toString(), QStringLiteral("vaca d'agua"));
    // What is kept for the next animal, and what is emptied.
    QCOMPARE(coluna(QStringLiteral("id_touro"), QStringLiteral("2002")).toInt(), -3);
    QCOMPARE(coluna(QStringLiteral("partida_touro"), QStringLiteral("2002")).toString(), QStringLiteral("P-01"));
    QCOMPARE(coluna(QStringLiteral("id_categoria_partos"), QStringLiteral("2002")).toInt(), 2);
    QCOMPARE(coluna(QStringLiteral("ecc"), QStringLiteral("2002")).toDouble(), 0.0);
    QVERIFY(coluna(QStringLiteral("obs_iatf"), QStringLiteral("2002")).isNull());
    // Lot -1 starts with three animals (1001 to 1003), so 2001 is the fourth and 2002 the fifth in
    // sequence.
    QCOMPARE(coluna(QStringLiteral("sequencia"), QStringLiteral("2002")).toInt(), 5);
    // Two saves queue a single IATF1 upload row for the lot, not one per animal.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = -1 AND nome_operacao = 'IATF1'")), 1);
    // The work window counted them as they were saved.
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("005"));
}

// An emoji typed or pasted at the remark's limit does not fit whole: it is refused
// and the animal is saved with a valid text.
void TestAnimaisIatf1Cadastro::emojiNoLimiteDaObservacao()
{
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    bool ok1 = false, ok2 = false;
    int limite = 0;
    // This emoji lies outside the basic plane, so QString holds it as a surrogate pair of two
    // UTF-16 units.
    const QString e = QStringLiteral("\U0001F600");
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        limite = f->edObservacao->maxLength();
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("3001"));
        // Filling to maxLength minus one leaves room for a single unit, which is less than the
        // pair needs.
        QTest::keyClicks(f->edObservacao, QString(limite - 1, u'x'));
        // Key_unknown carries no key code. Only the event's text brings the emoji, as a typed
        // character would.
        QKeyEvent emoji(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, e);
        QApplication::sendEvent(f->edObservacao, &emoji);
        ok1 = enterAteGravar(dialogs);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3002"));
        // With a maxLength of 200, this inserts 199 y's, the two-unit emoji and a z, 202 units in
        // all. The expected 199 y's show that neither the emoji nor the z after it is kept.
        f->edObservacao->insert(QString(limite - 1, u'y') + e + u'z'); // pasted
        ok2 = enterAteGravar(dialogs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QVERIFY2(ok1, qPrintable(dialogs.texts().join(QLatin1Char('|'))));
    QVERIFY2(ok2, qPrintable(dialogs.texts().join(QLatin1Char('|'))));
    QCOMPARE(coluna(QStringLiteral("obs_iatf"), QStringLiteral("3001")).toString(), QString(limite - 1, u'x'));
    QCOMPARE(coluna(QStringLiteral("obs_iatf"), QStringLiteral("3002")).toString(), QString(limite - 1, u'y'));
}

// The number and score typed stay in their boxes when validation fails, and nothing is written.
void TestAnimaisIatf1Cadastro::falhaDeValidacaoMantemODigitado()
{
    // Lot -2 has no memory: nothing is chosen for the user.
    auto frm = controle(-2);
    DialogScript dialogs;
    ModalScript modal;
    QString numero, mensagem;
    // Starts at -1, so a read that never happens cannot pass for index 1.
    int descongelador = -1;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        descongelador = f->cbDescongeladorSemen->currentIndex();
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("77"));
        QTest::keyClicks(f->edEcc, QStringLiteral("2.8"));
        // Gravar is clicked directly: the validation box appears and the window stays open, so its
        // fields can be read afterwards.
        f->btnGravar->click();
        // Takes the last box's text, or an empty string when no box was shown.
        mensagem = dialogs.shown.isEmpty() ? QString() : dialogs.last().text;
        numero = f->edNumeroAnimal->text() + QLatin1Char('|') + f->edEcc->text();
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    // A lot without memory starts with the thawer in use.
    QCOMPARE(descongelador, 1);
    // The header is followed by two carriage returns, then one line per missing item. Every
    // missing list is reported along with the score, which is found invalid.
    QCOMPARE(mensagem, "Erro na inserção dos dados.\r\r* É necessário informar o touro." + CR
                           + "* É necessário informar a partida." + CR + "* É necessário informar a raça do animal." + CR
                           + "* É necessário informar a categoria de partos do animal." + CR
                           + "* É necessário informar o inseminador." + CR + "* É necessário informar o técnico." + CR
                           + "* O Ecc do animal é inválido." + CR);
    // The score typed as "2.8" reads back from the box as "2,8". The check pins both the number
    // and the score's display.
    QCOMPARE(numero, QStringLiteral("77|2,8"));
    // A failed save queues no upload either.
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = -2")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = -2")), 0);
}

// Leaving the number box with a number of the lot asks at once; No brings the user back to it.
void TestAnimaisIatf1Cadastro::numeroRepetidoAoSairDaCaixa()
{
    auto frm = controle(-1);
    DialogScript dialogs;
    // The only queued answer, No, goes to the duplicate question.
    dialogs.answer(Dialogs::No);
    ModalScript modal;
    bool voltou = false;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        // Focus is put in the box first, so the Enter below leaves it and triggers the number
        // check.
        f->edNumeroAnimal->setFocus();
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("1001"));
        QTest::keyClick(f->edNumeroAnimal, Qt::Key_Return);
        processar();
        // Back in the number box with "1001" fully selected, ready to be typed over.
        voltou = QApplication::focusWidget() == f->edNumeroAnimal && f->edNumeroAnimal->selectedText() == "1001";
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    // 1001 already belongs to lot -1, so this single question is all that appears.
    QCOMPARE(dialogs.texts(), QStringList{"Número Duplicado\r\rJá existe um animal com este número no lote.\r\r"
                                          "Deseja prosseguir?"});
    QVERIFY(voltou);
}

void TestAnimaisIatf1Cadastro::leitorEscreveOChip()
{
    TLeitorBastao *leitor = TLeitorBastao::GetInstance();
    // Set before the window opens, so the window takes the reader as it shows.
    leitor->TipoLeitor = tpSerial;
    leitor->Conectado = true;
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    QString chip;
    bool somenteLeitura = false;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        // The chip box is read-only while a reader is connected, so a chip only arrives through
        // the reader.
        somenteLeitura = f->edNumeroChip->isReadOnly();
        // The reading arrives with CR LF. The expected box text has no line ending, so the ending
        // is removed on the way in.
        leitor->SerialRxData(QStringLiteral("982000000004321\r\n"));
        chip = f->edNumeroChip->text();
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("4321"));
        // Only the number is typed; everything else the save needs comes from lot -1's memory.
        f->btnGravar->click();
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QVERIFY(somenteLeitura);
    QCOMPARE(chip, QStringLiteral("982000000004321"));
    QCOMPARE(coluna(QStringLiteral("numero_chip"), QStringLiteral("4321")).toString(), QStringLiteral("982000000004321"));
    // The window gave the reader back when it went.
    QVERIFY(!leitor->Target());
}

// base 0 searches the lot's farm and 1 all farms of the client. tipo 0 searches by number, 1 by
// chip and 2 by traceability number. The expected numbers are listed in the order of the result
// list.
void TestAnimaisIatf1Cadastro::buscaNosAnimaisDeConferencia_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("achados"); // numbers, in list order
    // "12" on farm 10 matches 1201 and 5120 anywhere in the number. 1299 is on farm 11 and appears
    // only with the client's farms.
    QTest::newRow("number on the farm") << 0 << 0 << "12" << QStringList{"1201", "5120"};
    QTest::newRow("number among the client's") << 1 << 0 << "12" << QStringList{"1201", "1299", "5120"};
    // Animal 73 has a chip ending in 9999 but no number, so its single row reads an empty number.
    QTest::newRow("chip") << 0 << 1 << "9999" << QStringList{""};
    // Lower-case "br12" finds BR1201, so the traceability search ignores case.
    QTest::newRow("traceability number") << 0 << 2 << "br12" << QStringList{"1201"};
    // '%' matches only "50%". It is searched as a character, not as a pattern wildcard.
    QTest::newRow("percent is a character") << 0 << 0 << "%" << QStringList{"50%"};
    // "5_2" would match 5120 if '_' stood for any character. The empty list shows it is searched
    // literally.
    QTest::newRow("underscore is a character") << 0 << 0 << "5_2" << QStringList{};
    // An apostrophe finds nothing and raises no box, as the empty dialog check confirms.
    QTest::newRow("apostrophe") << 0 << 0 << "'" << QStringList{};
}

void TestAnimaisIatf1Cadastro::buscaNosAnimaisDeConferencia()
{
    QFETCH(int, base);
    QFETCH(int, tipo);
    QFETCH(QString, texto);
    QFETCH(QStringList, achados);
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    QStringList vistos;
    bool fechadaAoEsvaziar = false, grupoLigado = false;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        // Ticking the client base switches on the search group; grupoLigado records that.
        f->chkBaseCliente->click();
        grupoLigado = f->gbLocalizarAnimal->isEnabled();
        f->rgTipoBase->setItemIndex(base);
        f->rgTipoBusca->setItemIndex(tipo);
        QTest::keyClicks(f->edBuscaAnimal, texto);
        // Every row's number is collected in list order for the comparison with the data row.
        for (int r = 0; r < f->tbBuscaAnimais->RecordCount(); ++r)
            vistos << f->tbBuscaAnimais->FieldAt(r, QStringLiteral("numero_animal")).AsString();
        // Emptying the search text closes the result set rather than listing everything.
        f->edBuscaAnimal->clear();
        fechadaAoEsvaziar = !f->tbBuscaAnimais->Active();
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QVERIFY(grupoLigado);
    QCOMPARE(vistos, achados);
    QVERIFY(fechadaAoEsvaziar);
    QVERIFY(dialogs.shown.isEmpty());
}

// An animal found without number or traceability number takes its chip as the number.
void TestAnimaisIatf1Cadastro::importarAnimalDaConferencia()
{
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    QStringList importados;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        f->chkBaseCliente->click();
        // Index 1 searches by chip; "9999" finds animal 73, which has neither number nor
        // traceability number.
        f->rgTipoBusca->setItemIndex(1);
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("9999"));
        f->btnImportarAnimal->click();
        // The expected "982000000009999|982000000009999" shows the chip copied into the number
        // box.
        importados << f->edNumeroAnimal->text() + QLatin1Char('|') + f->edNumeroChip->text();
        f->edBuscaAnimal->clear();
        f->rgTipoBusca->setItemIndex(2);
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("BR1201"));
        // A double-click on the result grid imports the selected animal just as the button does.
        Q_EMIT f->GridAnimais->DblClick();
        // Animal 72 brings breed 2 and category 3, replacing the memory's 1 and 2.
        importados << f->edNumeroAnimal->text() + QLatin1Char('|') + f->edNumeroSisbov->text() + QLatin1Char('|')
                          + f->cbRacas->KeyValue() + QLatin1Char('|') + f->cbCategoriasParto->KeyValue();
        f->btnGravar->click();
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    // The first import was replaced by the second, so only 1201 is stored, with its own chip and
    // breed.
    QCOMPARE(importados, QStringList({"982000000009999|982000000009999", "1201|BR1201|2|3"}));
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("numero_animal = '1201' AND numero_sisbov = 'BR1201' "
                                                                  "AND numero_chip = '982000000001201' AND id_raca = 2")),
             1);
    // The search's state is remembered for the lot.
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf1"), QStringLiteral("id_lote = -1 AND open_conferencia = 1 AND "
                                                                       "conferencia_tipo_busca = 2")),
             1);
}

void TestAnimaisIatf1Cadastro::buscaSemResultadoIncluiNovo()
{
    auto frm = controle(-1);
    DialogScript dialogs;
    // Yes answers the question whether to add the unknown animal as new.
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    QString chip, obs;
    bool focoNoNumero = false;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        f->chkBaseCliente->click();
        f->rgTipoBusca->setItemIndex(1);
        // The padding is dropped. The question shows the same two spaces around the value as with
        // "9999" typed bare in importacaoRecusadaNaoDeixaIdentificacao, and the chip box gets
        // "000111".
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("  000111  "));
        f->btnImportarAnimal->click();
        chip = f->edNumeroChip->text();
        obs = f->edObservacao->text();
        // After a new animal is added, focus waits in the number box, because the animal has no
        // number yet.
        focoNoNumero = QApplication::focusWidget() == f->edNumeroAnimal;
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QCOMPARE(dialogs.texts(), QStringList{"O Animal:  000111  não foi localizado.\r\r"
                                          "Deseja incluir como novo animal no lote?"});
    QCOMPARE(chip, QStringLiteral("000111"));
    QCOMPARE(obs, QStringLiteral("[Novo Animal] - Animal não localizado"));
    QVERIFY(focoNoNumero);
}

// With the search remembered for the lot, the reader writes into the search box and
// Enter brings the animal in.
void TestAnimaisIatf1Cadastro::leitorNaBuscaImportaPeloChip()
{
    // The memory stores search type 0 (number), yet with a connected reader the window opens on
    // chip search, as the check of tipo equal to 1 shows.
    db->exec(QStringLiteral("UPDATE tb_memo_iatf1 SET open_conferencia = 1, conferencia_tipo_busca = 0, "
                            "conferencia_tipo_base = 1 WHERE id_lote = -1"));
    TLeitorBastao *leitor = TLeitorBastao::GetInstance();
    leitor->TipoLeitor = tpSerial;
    leitor->Conectado = true;
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    QString alvo, numero;
    int tipo = -1;
    bool focoNoEcc = false;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        // The reader's target is the search box, not the chip box, while the remembered search is
        // open.
        alvo = leitor->Target() ? leitor->Target()->objectName() : QString();
        tipo = f->rgTipoBusca->ItemIndex();
        f->edBuscaAnimal->setFocus();
        leitor->SerialRxData(QStringLiteral("982000000005120"));
        // The first Enter moves from the search box to the import button; the second presses it.
        QTest::keyClick(f->edBuscaAnimal, Qt::Key_Return); // to "Importar"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        processar();
        numero = f->edNumeroAnimal->text();
        // Animal 71 comes in by its chip with number 5120, and focus moves on to the score.
        focoNoEcc = QApplication::focusWidget() == f->edEcc;
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QCOMPARE(alvo, QStringLiteral("edBuscaAnimal"));
    QCOMPARE(tipo, 1);
    QCOMPARE(numero, QStringLiteral("5120"));
    QVERIFY(focoNoEcc);
    QVERIFY(dialogs.shown.isEmpty());
}

// A pre-lot export or a download put supplements and a programme on the animal; the
// window does not show them, and a change keeps them.
void TestAnimaisIatf1Cadastro::alteracaoMantemColunasQueAJanelaNaoMostra()
{
    // Animal -2 gets supplements, a programme, batch P-02, status 0, a chip and a 22-character
    // traceability number that the window does not show. The change must write them back
    // unchanged.
    db->exec(QStringLiteral("UPDATE tb_iatf1 SET suplemento_p4 = 1, suplemento_gordura = 1, suplemento_vitaminico = 1, "
                            "id_programa_fomento = 1, id_touro = -3, partida_touro = 'P-02', id_inseminador = 1, "
                            "id_tecnico = 1, ecc = 2, status_implante = 0, numero_chip = 'C1', "
                            "numero_sisbov = '1234567890123456789012' WHERE id_animal = -2"));
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    int resultado = -1;
    QString partida, status;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        partida = f->cbPartidas->DisplayValue();
        status = f->cbStatusImplante->currentText();
        f->edEcc->clear();
        QTest::keyClicks(f->edEcc, QStringLiteral("3.25"));
        f->btnGravar->click();
        // A change that saves closes the window by itself with mrOk, read here before the
        // handler's own result is returned.
        resultado = f->ModalResult();
        return int(mrCancel);
    });
    // The second record of lot -1's list is animal -2, which the update above prepared.
    frm->tbListaAnimais->SetRecNo(2);
    Q_EMIT frm->GridAnimais->DblClick();
    QCOMPARE(partida, QStringLiteral("P-02"));
    // Status 0 is one of the list's items and shows as its full text.
    QCOMPARE(status, QStringLiteral("0 - Desconhecido"));
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    QCOMPARE(resultado, int(mrOk));
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"),
                       QStringLiteral("id_animal = -2 AND ecc = 3.25 AND suplemento_p4 = 1 AND suplemento_gordura = 1 AND "
                                      "suplemento_vitaminico = 1 AND id_programa_fomento = 1 AND partida_touro = 'P-02' "
                                      "AND status_implante = 0 AND numero_chip = 'C1' AND data_inseminacao = '2024-11-11' "
                                      "AND numero_sisbov = '1234567890123456789012'")),
             1);
    // The change also writes the P4 supplement into the lot's memory.
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf1"), QStringLiteral("id_lote = -1 AND suplemento_p4 = 1")), 1);
}

// A stored batch its bull's list leaves out (another bull's, or one a load dropped) and a
// technician a load removed: each box shows what the animal holds, and a change of another
// field keeps them. The user choosing another bull lets the batch go, seen and saved alike.
void TestAnimaisIatf1Cadastro::valoresForaDasListasAVistaEGuardados()
{
    // Batch R-10 belongs to bull 5, not bull -3, and technician 7 is not in the list. Both must
    // still show and survive a save.
    db->exec(QStringLiteral("UPDATE tb_iatf1 SET id_touro = -3, partida_touro = 'R-10', id_inseminador = 1, "
                            "id_tecnico = 7 WHERE id_animal = -2"));
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    auto vistos = [](TfrmAnimaisIatf1Cadastro *f) {
        return QStringList{f->cbTouros->currentText(), f->cbPartidas->currentText(), f->cbTecnicos->currentText()};
    };
    QStringList antes, depois, partidasDoOutro;
    QString partidaDoOutro;
    int resultado = -1;
    // Two handlers for the same window serve its first and its second opening in turn, as the
    // checks after each double-click rely on.
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        antes = vistos(f);
        QTest::keyClicks(f->edObservacao, QStringLiteral("X"));
        f->btnGravar->click();
        // mrOk confirms that the change closed the window after saving.
        resultado = f->ModalResult();
        return int(mrCancel);
    });
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        depois = vistos(f);
        // Typing "NEL" picks a bull whose batch list is NE-2401 and NE-2402. The stored R-10 is
        // then dropped, with key 0 and empty text.
        QTest::keyClicks(f->cbTouros, QStringLiteral("NEL"));
        for (int i = 0; i < f->cbPartidas->count(); ++i)
            partidasDoOutro << f->cbPartidas->itemText(i);
        partidaDoOutro = f->cbPartidas->KeyValue() + QLatin1Char('|') + f->cbPartidas->currentText();
        return int(mrCancel);
    });
    frm->tbListaAnimais->SetRecNo(2);
    Q_EMIT frm->GridAnimais->DblClick();
    QCOMPARE(antes, (QStringList{"TOURO DA FAZENDA", "R-10", "7"}));
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    QCOMPARE(resultado, int(mrOk));
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("id_animal = -2 AND id_touro = -3 AND "
                                                                  "partida_touro = 'R-10' AND id_tecnico = 7 AND "
                                                                  "obs_iatf = 'X'")),
             1);

    frm->tbListaAnimais->SetRecNo(2);
    Q_EMIT frm->GridAnimais->DblClick();
    // The reopened animal still shows the bull, batch and technician it was saved with.
    QCOMPARE(depois, (QStringList{"TOURO DA FAZENDA", "R-10", "7"}));
    QCOMPARE(partidasDoOutro, (QStringList{"NE-2401", "NE-2402"}));
    QCOMPARE(partidaDoOutro, QStringLiteral("0|"));
}

void TestAnimaisIatf1Cadastro::codigosForaDasListasAVistaEGuardados_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("guardado");
    // quote() makes the stored value comparable as text: an integer 7 reads "7", while NULL would
    // read "NULL".
    QTest::addColumn<int>("escolha"); // the item the user chooses; -1 leaves the box alone
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("gravado"); // quote() of the column after "Gravar"

    QTest::newRow("escore cio 7") << "cbEscoreCio" << "escore_cio" << "7" << -1 << "7" << "7";
    QTest::newRow("escore cio 7, chosen") << "cbEscoreCio" << "escore_cio" << "7" << 2 << "7" << "2";
    QTest::newRow("ciclicidade 5") << "cbCiclicidade" << "ciclicidade" << "5" << -1 << "5" << "5";
    QTest::newRow("ciclicidade 5, chosen") << "cbCiclicidade" << "ciclicidade" << "5" << 1 << "5" << "1";
    QTest::newRow("saida brete 9") << "cbTipoSaidaBrete" << "tipo_saida_brete" << "9" << -1 << "9" << "9";
    QTest::newRow("saida brete 9, chosen") << "cbTipoSaidaBrete" << "tipo_saida_brete" << "9" << 3 << "9" << "3";
    QTest::newRow("status implante 4") << "cbStatusImplante" << "status_implante" << "4" << -1 << "4" << "4";
    // Item 3 of the implant list is "0 - Desconhecido", so choosing it stores 0, not 3.
    QTest::newRow("status implante 4, unknown chosen")
        << "cbStatusImplante" << "status_implante" << "4" << 3 << "4" << "0";
    // 0 and 3 are codes the list names, so the box shows the item's full text.
    QTest::newRow("status implante 0") << "cbStatusImplante" << "status_implante" << "0" << -1 << "0 - Desconhecido"
                                       << "0";
    QTest::newRow("status implante 3") << "cbStatusImplante" << "status_implante" << "3" << -1 << "3 - Não Retirado"
                                       << "3";
    QTest::newRow("presenca bezerro 2") << "cbPresencaBezerro" << "presenca_bezerro" << "2" << -1 << "2" << "2";
    QTest::newRow("presenca bezerro 2, chosen") << "cbPresencaBezerro" << "presenca_bezerro" << "2" << 1 << "2" << "1";
    QTest::newRow("vacina 3") << "cbVacinaReprodutiva" << "vacina_reprodutiva" << "3" << -1 << "3" << "3";
    QTest::newRow("vacina 3, chosen") << "cbVacinaReprodutiva" << "vacina_reprodutiva" << "3" << 0 << "3" << "0";
    QTest::newRow("descongelador 2") << "cbDescongeladorSemen" << "descongelador_semen" << "2" << -1 << "2" << "2";
    QTest::newRow("descongelador 2, chosen") << "cbDescongeladorSemen" << "descongelador_semen" << "2" << 0 << "2"
                                             << "0";
}

// A stored code no item names shows as an entry of its own and is stored again when the
// animal is saved unchanged; an item the user chooses with the keyboard replaces it.
void TestAnimaisIatf1Cadastro::codigosForaDasListasAVistaEGuardados()
{
    QFETCH(QString, caixa);
    QFETCH(QString, coluna);
    QFETCH(QString, guardado);
    QFETCH(int, escolha);
    QFETCH(QString, mostrado);
    QFETCH(QString, gravado);
    // Every row also sets bull, batch, inseminator and technician so that the save passes
    // validation, and puts the row's code into its column.
    db->exec(QStringLiteral("UPDATE tb_iatf1 SET id_touro = -3, partida_touro = 'P-01', id_inseminador = 1, "
                            "id_tecnico = 1, %1 = %2 WHERE id_animal = -2")
                 .arg(coluna, guardado));
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    QString visto, escolhido;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        // The helper's return value becomes the window's modal result. It fills visto with what
        // the named box shows and escolhido with the item it picks when escolha is not -1.
        return EscolhaMostrada::LerEscolherEGravar(f, caixa, escolha, visto, escolhido);
    });
    frm->tbListaAnimais->SetRecNo(2);
    Q_EMIT frm->GridAnimais->DblClick();
    QCOMPARE(visto, mostrado);
    // Each item's text begins with its code, so its first character is the value that must be
    // stored. For example, "0 - Desconhecido" stores 0.
    if (escolha >= 0)
        QCOMPARE(escolhido.left(1), gravado);
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    // With no choice made, the odd code itself must come back, e.g. 7 for escore_cio.
    QCOMPARE(db->scalar(QStringLiteral("SELECT quote(%1) FROM tb_iatf1 WHERE id_animal = -2").arg(coluna)).toString(),
             gravado);
}

// The lot remembers codes no item names: a new animal shows them, stores them, and the
// memory keeps them for the next one.
void TestAnimaisIatf1Cadastro::codigosDaMemoriaForaDasListas()
{
    // Codes that none of the three lists names, stored in lot -1's memory.
    db->exec(QStringLiteral("UPDATE tb_memo_iatf1 SET presenca_bezerro = 2, vacina_reprodutiva = 4, "
                            "descongelador_semen = 3 WHERE id_lote = -1"));
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    QStringList vistos;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        vistos << f->cbPresencaBezerro->currentText() + QLatin1Char('|') + f->cbVacinaReprodutiva->currentText()
                      + QLatin1Char('|') + f->cbDescongeladorSemen->currentText();
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("2101"));
        f->btnGravar->click();
        // Read after the save: the form keeps the remembered codes for the next animal.
        vistos << f->cbPresencaBezerro->currentText() + QLatin1Char('|') + f->cbVacinaReprodutiva->currentText()
                      + QLatin1Char('|') + f->cbDescongeladorSemen->currentText();
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    QCOMPARE(vistos, (QStringList{"2|4|3", "2|4|3"}));
    // SQLite's || joins the three codes, so one scalar compares them all.
    QCOMPARE(db->scalar(QStringLiteral("SELECT presenca_bezerro || '|' || vacina_reprodutiva || '|' || "
                                       "descongelador_semen FROM tb_iatf1 WHERE numero_animal = '2101'"))
                 .toString(),
             QStringLiteral("2|4|3"));
    QCOMPARE(db->scalar(QStringLiteral("SELECT presenca_bezerro || '|' || vacina_reprodutiva || '|' || "
                                       "descongelador_semen FROM tb_memo_iatf1 WHERE id_lote = -1"))
                 .toString(),
             QStringLiteral("2|4|3"));
}

void TestAnimaisIatf1Cadastro::alteracaoDeDescarteRecusada()
{
    // Animal -1 is marked as a discard and given valid values, so only the discard rule can stop
    // the save.
    db->exec(QStringLiteral("UPDATE tb_iatf1 SET es_descarte = 1, id_touro = -3, partida_touro = 'P-01', "
                            "id_inseminador = 1, id_tecnico = 1 WHERE id_animal = -1"));
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        QTest::keyClicks(f->edObservacao, QStringLiteral("X"));
        f->btnGravar->click();
        return int(mrCancel);
    });
    // Without SetRecNo the double-click opens the current record, here animal -1.
    Q_EMIT frm->GridAnimais->DblClick();
    // The refusal is the only box; no success message follows.
    QCOMPARE(dialogs.texts(), QStringList{"Este animal está informado como Descarte/Refugo."});
    QVERIFY(db->scalar(QStringLiteral("SELECT obs_iatf FROM tb_iatf1 WHERE id_animal = -1")).isNull());
    // The refused save leaves lot -1's memory holding bull -3.
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf1"), QStringLiteral("id_lote = -1 AND id_touro = -3")), 1);
}

void TestAnimaisIatf1Cadastro::localizarNoLoteAbreParaAlterar()
{
    // The lot is marked as coming from a pre-lot before the work window opens.
    db->exec(QStringLiteral("UPDATE tb_lotes_iatf SET origem_pre_lote = 1 WHERE id = -1"));
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    QStringList achados;
    int operacao = -1;
    qint32 idAnimal = 0;
    bool focoNoEcc = false;
    modal.on<TfrmLocalizarAnimaisIatf1>([&](TfrmLocalizarAnimaisIatf1 *l) {
        // "100" matches lot -1's three animals, listed 1001 to 1003.
        QTest::keyClicks(l->edBuscaAnimal, QStringLiteral("100"));
        for (int r = 0; r < l->tbBuscaAnimaisIatf1->RecordCount(); ++r)
            achados << l->tbBuscaAnimaisIatf1->FieldAt(r, QStringLiteral("numero_animal")).AsString();
        // Record 3 is 1003, animal -3. btnIatf opens it in the entry window.
        l->tbBuscaAnimaisIatf1->SetRecNo(3);
        l->btnIatf->click();
        return int(mrCancel);
    });
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        ativar(f);
        operacao = f->Operacao;
        idAnimal = f->IdAnimal;
        focoNoEcc = QApplication::focusWidget() == f->edEcc;
        return int(mrCancel);
    });
    frm->btnLocalizarAnimal->click();
    QCOMPARE(achados, QStringList({"1001", "1002", "1003"}));
    // Operacao 1 with IdAnimal -3 is the change of that existing animal, and focus goes straight
    // to the score.
    QCOMPARE(operacao, 1);
    QCOMPARE(idAnimal, -3);
    QVERIFY(focoNoEcc);
    // The search window opens first, then the entry window, with nothing else between them.
    QCOMPARE(modal.shown, QStringList({"TfrmLocalizarAnimaisIatf1", "TfrmAnimaisIatf1Cadastro"}));
}

// The farm's field settings switch the optional inputs when the window shows;
// the settings window opens from it.
void TestAnimaisIatf1Cadastro::configuracaoDosCampos()
{
    // opt_ecc is 0 and every other option 1: the score box must be disabled and the follicle
    // diameter on.
    db->exec(QStringLiteral("INSERT INTO tb_configuracoes_iatf(id, opt_ecc, op_peso_kg, opt_ciclicidade, opt_escore_cio, "
                            "opt_status_implante, opt_presenca_bezerro, opt_tipo_saida_brete, opt_temperatura_retal, "
                            "opt_vacina_reprodutiva, opt_descongelador_semen, opt_diametro_folicular, opt_experimento, "
                            "opt_tratamento, opt_observacao, opt_inseminador, opt_tecnico) "
                            "VALUES(1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)"));
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    bool eccLigado = true, diametro = false, configuracaoAberta = false;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        eccLigado = f->edEcc->isEnabled();
        // The diameter counts as on only with its check box ticked and its group enabled together.
        diametro = f->chkDiametroFolicular->isChecked() && f->gbDiametroFolicular->isEnabled();
        // The settings window opens from the entry window while that window is still modal.
        f->btnConfiguracoes->click();
        return int(mrCancel);
    });
    modal.on<TfrmConfiguracoesIatf>([&](TfrmConfiguracoesIatf *) {
        configuracaoAberta = true;
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QVERIFY(!eccLigado);
    QVERIFY(diametro);
    QVERIFY(configuracaoAberta);
}

// A technician's session on the demo lot -2 (no memory yet), keyboard only: the
// operations window opens IATF1, three animals are typed (the lists chosen by
// typing their first letters), one is changed from the list with Enter and one is
// ticked with Space and deleted.
void TestAnimaisIatf1Cadastro::sessaoNoTronco()
{
    // The join adds the farm's owner, id_pessoa, which the view does not carry, to the lot row
    // that the operations window loads.
    SqlDataSet lista(QStringLiteral("SELECT v.*, f.id_pessoa FROM view_lista_lotes_iatf v "
                                    "LEFT JOIN tb_fazendas f ON f.id = v.id_fazenda WHERE v.id_lote = -2"));
    lista.Open();
    TfrmOperacoesLotesIatf operacoes;
    operacoes.IdLote = -2;
    operacoes.CarregarLote(lista.Fields());
    operacoes.show();
    DialogScript dialogs;
    ModalScript modal;
    // Lot -2 has no memory, so every list starts empty. These first letters choose the items, and
    // the stored row shows what they resolve to: breed 1, category 3, bull 21, batch AB-0915,
    // inseminator 1 and technician 1.
    const QMap<QString, QString> letras{{"cbRacas", "NEL"},      {"cbCategoriasParto", "MUL"},
                                        {"cbTouros", "ANG"},     {"cbPartidas", "AB"},
                                        {"cbInseminadores", "C"}, {"cbTecnicos", "D"}};
    // Enter through the window; a list still empty gets the first letters of its choice.
    auto enterEscolhendo = [&](const QString &sucesso) {
        const int antes = int(dialogs.shown.size());
        for (int i = 0; i < 60 && dialogs.shown.size() == antes; ++i) {
            QWidget *foco = QApplication::focusWidget();
            if (!foco)
                return false;
            auto *cb = qobject_cast<DbLookupCombo *>(foco);
            // Only a list that still has no choice gets its letters, so values kept from the
            // previous animal are not typed over.
            if (cb && !cb->HasValue() && letras.contains(cb->objectName()))
                QTest::keyClicks(cb, letras[cb->objectName()]);
            QTest::keyClick(foco, Qt::Key_Return);
            processar();
        }
        return dialogs.shown.size() > antes && dialogs.shown.last().text == sucesso;
    };
    QStringList passos;
    // The expected steps are three saves, the count "003", the change, "001" ticked and "002" left
    // after the delete.
    modal.on<TfrmControleIatf1>([&](TfrmControleIatf1 *c) {
        ativar(c);
        c->btnNovoAnimal->setFocus();
        QTest::keyClick(c->btnNovoAnimal, Qt::Key_Return);
        passos << c->lbQtdAnimais->text();
        c->GridAnimais->setFocus();
        // Record 2 in sequence is animal 702. Enter on the grid opens it for change, which the
        // third handler serves.
        c->tbListaAnimais->SetRecNo(2);
        QTest::keyClick(c->GridAnimais, Qt::Key_Return);
        // The work window is activated again after the entry window closes, so the Space goes to
        // the grid.
        ativar(c);
        c->tbListaAnimais->SetRecNo(3);
        // Space ticks record 3, animal 703, and the selected count becomes "001".
        QTest::keyClick(c->GridAnimais, Qt::Key_Space);
        passos << c->lbQtdSelecionados->text();
        // Yes answers the delete confirmation that the button raises.
        dialogs.answer(Dialogs::Yes);
        c->btnExcluirAnimal->setFocus();
        QTest::keyClick(c->btnExcluirAnimal, Qt::Key_Return);
        passos << c->lbQtdAnimais->text();
        QTest::keyClick(c->GridAnimais, Qt::Key_Escape);
        return int(mrCancel);
    });
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        ativar(f);
        for (const char *numero : {"701", "702", "703"}) {
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(numero));
            passos << (enterEscolhendo(QStringLiteral("Registro gravado com sucesso.")) ? "saved" : "not saved");
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return int(mrCancel);
    });
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        ativar(f);
        QTest::keyClicks(f->edObservacao, QStringLiteral("RETORNO"));
        // Focus goes to the remark box, so the Enters continue from there to the save.
        f->edObservacao->setFocus();
        passos << (enterEscolhendo(QStringLiteral("Registro gravado com sucesso.")) ? "changed" : "not changed");
        return int(mrCancel);
    });
    QVERIFY(ativar(&operacoes));
    operacoes.btnIatf1->setFocus();
    // Enter on IATF1 opens the work window modally; every step above runs inside it.
    QTest::keyClick(operacoes.btnIatf1, Qt::Key_Return);
    // No window opened without a registered handler.
    QCOMPARE(modal.unexpected, QStringList());
    QCOMPARE(modal.shown, QStringList({"TfrmControleIatf1", "TfrmAnimaisIatf1Cadastro", "TfrmAnimaisIatf1Cadastro"}));
    QCOMPARE(passos, QStringList({"saved", "saved", "saved", "003", "changed", "001", "002"}));
    QCOMPARE(dialogs.unexpected, 0);
    QSqlQuery q(db->db());
    QVERIFY(q.exec(QStringLiteral("SELECT numero_animal, id_touro, partida_touro, id_raca, id_categoria_partos, "
                                  "id_inseminador, id_tecnico, COALESCE(obs_iatf, '') FROM tb_iatf1 WHERE id_lote = -2 "
                                  "ORDER BY sequencia")));
    QStringList linhas;
    while (q.next()) {
        QStringList campos;
        for (int c = 0; c < 8; ++c)
            campos << q.value(c).toString();
        linhas << campos.join(QLatin1Char('|'));
    }
    // 703 is gone; 702 kept everything and gained the remark. Both animals hold the values chosen
    // for the first.
    QCOMPARE(linhas, QStringList({"701|21|AB-0915|1|3|1|1|", "702|21|AB-0915|1|3|1|1|RETORNO"}));
    // The operations window shows the round queued once the work window closed.
    QCOMPARE(operacoes.tbResumoUploads->RecordCount(), 1);
    QCOMPARE(operacoes.tbResumoUploads->FieldByName(QStringLiteral("nome_operacao")).AsString(), QStringLiteral("IATF1"));
}

// F3 checks the identification, then hands it to the discard window (round code 2);
// a stored discard of a new animal empties the form for the next one. F5 opens the
// bull list searching the chosen bull, F7 the farm search of the lot's farm.
void TestAnimaisIatf1Cadastro::teclasAbremDescarteTourosEFazenda()
{
    auto frm = controle(-1);
    DialogScript dialogs;
    // Two Yes answers are queued for the boxes that the F3 presses raise.
    dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
    ModalScript modal;
    QString semNumero, buscaTouros;
    // idAnimal starts at 1, so the received 0 proves that a new, unsaved animal was handed over.
    qint32 tipo = 0, idLote = 0, idAnimal = 1, fazenda = 0;
    QString numero, numeroDepois;
    // The windows clear the active control before they open another: keys then go to the window.
    auto tecla = [](QWidget *janela, Qt::Key k) {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : janela, k);
    };
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        tecla(f, Qt::Key_F3);
        // The second box shown after F3 with an empty number carries the validation text.
        semNumero = dialogs.shown.size() > 1 ? dialogs.shown.at(1).text : QString();
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("3003"));
        tecla(f, Qt::Key_F3);
        // Read after the discard window returned mrOk: the form has emptied its number for the
        // next animal.
        numeroDepois = f->edNumeroAnimal->text();
        tecla(f, Qt::Key_F5);
        tecla(f, Qt::Key_F7);
        return int(mrCancel);
    });
    modal.on<TfrmDescarteIatfCadastro>([&](TfrmDescarteIatfCadastro *d) {
        tipo = d->TipoIatf;
        idLote = d->Registro.id_lote;
        idAnimal = d->Registro.id_animal;
        numero = d->Registro.numero_animal;
        // mrOk tells the entry window that the discard was stored.
        return int(mrOk);
    });
    modal.on<TfrmListaTouros>([&](TfrmListaTouros *t) {
        // The bull list's search box comes preset with the name of the chosen bull.
        buscaTouros = t->findChild<QLineEdit *>(QStringLiteral("edBusca"))->text();
        return int(mrCancel);
    });
    modal.on<TfrmLocalizarAnimaisFazendaIatf>([&](TfrmLocalizarAnimaisFazendaIatf *l) {
        fazenda = l->IdFazenda;
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QCOMPARE(semNumero, QStringLiteral("* É necessário informar o número do animal.\r"));
    QCOMPARE(tipo, 2);
    QCOMPARE(idLote, -1);
    QCOMPARE(idAnimal, 0);
    QCOMPARE(numero, QStringLiteral("3003"));
    QCOMPARE(numeroDepois, QString());
    QCOMPARE(buscaTouros, QStringLiteral("TOURO DA FAZENDA"));
    // F7 opens the farm search on farm 10, the farm of lot -1.
    QCOMPARE(fazenda, 10);
    QCOMPARE(modal.shown, (QStringList{"TfrmAnimaisIatf1Cadastro", "TfrmDescarteIatfCadastro", "TfrmListaTouros",
                                       "TfrmLocalizarAnimaisFazendaIatf"}));
}

// A change of an animal leaves the lot's remembered search among the animals for
// checking as it was: the next new animal opens with it again.
void TestAnimaisIatf1Cadastro::alteracaoMantemABuscaDoLote()
{
    // The memory opens the search by traceability number across the client's farms. Animal -2 gets
    // valid values so that its change saves.
    db->exec(QStringLiteral("UPDATE tb_memo_iatf1 SET open_conferencia = 1, conferencia_tipo_busca = 2, "
                            "conferencia_tipo_base = 1 WHERE id_lote = -1;"
                            "UPDATE tb_iatf1 SET id_touro = -3, partida_touro = 'P-02', id_inseminador = 1, "
                            "id_tecnico = 1 WHERE id_animal = -2"));
    auto frm = controle(-1);
    DialogScript dialogs;
    ModalScript modal;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        QTest::keyClicks(f->edObservacao, QStringLiteral("X"));
        f->btnGravar->click();
        return int(mrCancel);
    });
    frm->tbListaAnimais->SetRecNo(2);
    Q_EMIT frm->GridAnimais->DblClick();
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("id_animal = -2 AND obs_iatf = 'X'")), 1);
    // Saving the change keeps the three search fields and bull -3 in the memory as they were.
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf1"), QStringLiteral("id_lote = -1 AND open_conferencia = 1 AND "
                                                                       "conferencia_tipo_busca = 2 AND "
                                                                       "conferencia_tipo_base = 1 AND id_touro = -3")),
             1);
}

// An import refused as a duplicate number leaves nothing of that animal: the next
// one, not found and added as new, is stored without its chip or traceability
// number, and with the breed and category of the lot's memory, not its own.
void TestAnimaisIatf1Cadastro::importacaoRecusadaNaoDeixaIdentificacao()
{
    // Animal 76 carries number 1001, which lot -1 already has, so importing it raises the
    // duplicate question.
    db->exec(QStringLiteral("INSERT INTO tb_animais_conferencia(id_animal, tipo_lote, id_fazenda, id_pessoa, "
                            "numero_animal, numero_chip, numero_sisbov, id_raca, id_categoria_partos) "
                            "VALUES(76, 1, 10, 1, '1001', 'C8800', 'BR8800', 2, 3)"));
    auto frm = controle(-1);
    DialogScript dialogs;
    // No refuses the duplicate; Yes adds "9999" as a new animal.
    dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    ModalScript modal;
    QString depoisDaRecusa;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        f->chkBaseCliente->click();
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("1001"));
        // The double-click import is refused, and number, chip and traceability number all stay
        // empty.
        Q_EMIT f->GridAnimais->DblClick();
        depoisDaRecusa = f->edNumeroAnimal->text() + QLatin1Char('|') + f->edNumeroChip->text() + QLatin1Char('|')
                         + f->edNumeroSisbov->text();
        f->edBuscaAnimal->clear();
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("9999"));
        // "9999" is searched by number, where no animal matches, so it is offered as a new animal.
        // The chip search that finds animal 73 is not used here.
        f->btnImportarAnimal->click();
        f->btnGravar->click();
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QCOMPARE(dialogs.texts(), QStringList({"Número Duplicado\r\rJá existe um animal com este número no lote.\r\r"
                                           "Deseja prosseguir?",
                                           "O Animal:  9999  não foi localizado.\r\rDeseja incluir como novo animal "
                                           "no lote?",
                                           "Registro gravado com sucesso."}));
    QCOMPARE(depoisDaRecusa, QStringLiteral("||"));
    // The new animal has no chip or traceability number, and it has the memory's breed 1 and
    // category 2 instead of animal 76's 2 and 3.
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("numero_animal = '9999' AND numero_chip IS NULL AND "
                                                                  "numero_sisbov IS NULL AND id_raca = 1 AND "
                                                                  "id_categoria_partos = 2")),
             1);
    // Animal 76's chip was never stored on any row.
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("numero_chip = 'C8800'")), 0);
}

// The inseminator and the technician switched off in the field settings: the first
// animal of a lot without memory still gets them, typed in their greyed lists.
void TestAnimaisIatf1Cadastro::camposExigidosDesligadosContinuamUsaveis()
{
    // The diameter, the inseminator and the technician are switched off; all other options stay
    // on.
    db->exec(QStringLiteral("INSERT INTO tb_configuracoes_iatf(id, opt_ecc, op_peso_kg, opt_ciclicidade, opt_escore_cio, "
                            "opt_status_implante, opt_presenca_bezerro, opt_tipo_saida_brete, opt_temperatura_retal, "
                            "opt_vacina_reprodutiva, opt_descongelador_semen, opt_diametro_folicular, opt_experimento, "
                            "opt_tratamento, opt_observacao, opt_inseminador, opt_tecnico) "
                            "VALUES(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0)"));
    auto frm = controle(-2);
    DialogScript dialogs;
    ModalScript modal;
    QString cor;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        // Switched-off lists are drawn with a grey base color, read from the technician list's
        // palette.
        cor = f->cbTecnicos->palette().color(QPalette::Base).name();
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("801"));
        const QList<QPair<DbLookupCombo *, QString>> escolhas{
            {f->cbRacas, "NEL"},  {f->cbCategoriasParto, "MUL"}, {f->cbTouros, "ANG"},
            {f->cbPartidas, "AB"}, {f->cbInseminadores, "C"},     {f->cbTecnicos, "D"}};
        // Each list gets focus before its letters, as a user would, even though it is greyed.
        for (const auto &[cb, letras] : escolhas) {
            cb->setFocus();
            QTest::keyClicks(cb, letras);
        }
        f->btnGravar->click();
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QCOMPARE(cor, QStringLiteral("#c0c0c0"));
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    // The greyed lists still took their values and the required fields were saved.
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = -2 AND numero_animal = '801' AND "
                                                                  "id_inseminador = 1 AND id_tecnico = 1")),
             1);
}

void TestAnimaisIatf1Cadastro::localizarNoLoteComLeitorListaOLote_data()
{
    QTest::addColumn<int>("leitor");
    QTest::addColumn<int>("tipo");
    // Without a reader the search starts by number (0); a USB or serial reader makes it start by
    // chip (1).
    QTest::newRow("no reader") << int(tpNenhum) << 0;
    QTest::newRow("keyboard reader") << int(tpUsb) << 1;
    QTest::newRow("serial reader") << int(tpSerial) << 1;
}

// The search in the lot opens on the lot's animals, searching by chip when a reader is set up.
void TestAnimaisIatf1Cadastro::localizarNoLoteComLeitorListaOLote()
{
    QFETCH(int, leitor);
    QFETCH(int, tipo);
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    // The data row keeps the reader type as int; it is cast back to the enum.
    l->TipoLeitor = TTipoLeitor(leitor);
    l->Conectado = true;
    TfrmLocalizarAnimaisIatf1 frm;
    frm.IdLote = -1;
    frm.show();
    QCOMPARE(frm.rgTipoBusca->ItemIndex(), tipo);
    QVERIFY(frm.tbBuscaAnimaisIatf1->Active());
    // The list opens already filled with lot -1's three animals before anything is typed.
    QCOMPARE(frm.tbBuscaAnimaisIatf1->RecordCount(), 3);
}

// With the inventory setting on, a new animal goes on into the inventory animal
// window filled with what was saved; a change or the setting off opens nothing.
void TestAnimaisIatf1Cadastro::novoAnimalSegueParaOInventario_data()
{
    QTest::addColumn<int>("ligado");
    QTest::newRow("ligado") << 1;
    QTest::newRow("desligado") << 0;
}

void TestAnimaisIatf1Cadastro::novoAnimalSegueParaOInventario()
{
    QFETCH(int, ligado);
    // Made at start-up by the program.
    TdmInventario inventario;
    TdmUtils utils;
    auto frm = controle(-1);
    // Set after the window is built and before the new animal is opened: 1 sends the saved animal
    // on to the inventory window, 0 does not.
    frm->Inventarios.InventarioIatf = ligado;
    DialogScript dialogs;
    ModalScript modal;
    QString numeroNoInventario;
    int abertos = 0;
    modal.on<TfrmAnimaisInventarioCadastro>([&](TfrmAnimaisInventarioCadastro *a) {
        ++abertos;
        numeroNoInventario = a->edNumeroAnimal->text();
        return int(mrCancel);
    });
    bool ok = false;
    modal.on<TfrmAnimaisIatf1Cadastro>([&](TfrmAnimaisIatf1Cadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        QTest::keyClicks(f->edNumeroAnimal, QStringLiteral("2077"));
        QTest::keyClicks(f->edEcc, QStringLiteral("3"));
        ok = enterAteGravar(dialogs);
        return int(mrCancel);
    });
    frm->btnNovoAnimal->click();
    QVERIFY2(ok, qPrintable(dialogs.texts().join(QLatin1Char('|'))));
    // The inventory window opened once with the setting on and never with it off.
    QCOMPARE(abertos, ligado);
    if (ligado)
        QCOMPARE(numeroNoInventario, QStringLiteral("2077"));
}

// QTEST_MAIN creates the QApplication that the widgets need. The moc include supplies the Q_OBJECT
// code for the class defined in this .cpp.
QTEST_MAIN(TestAnimaisIatf1Cadastro)
#include "tst_AnimaisIatf1Cadastro.moc"
