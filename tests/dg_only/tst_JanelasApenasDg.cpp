/*
 * Checks the diagnosis-only windows one at a time, against lot -1 of the demo data, with a second
 * lot -9 added in init. The windows covered are each round's work window, each round's animal
 * window, the search window and the operations window. preencher seeds the round under test, and
 * controle builds its work window loaded from the lot view. linha and fila read back an animal row
 * and the upload queue. falharFila installs a temporary trigger that aborts any queue insert,
 * which lets the failure tests check that the animal, the id counter and the queue row are written
 * together or not at all.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleInventario.h"
#include "core/DataModuleUtils.h"
#include "core/LeitorBastao.h"
#include "diagnosis/ControleDgAtivo.h"
#include "inventory/AnimaisInventarioCadastro.h"
#include "diagnosis/AberturaDg.h"
#include "dg_only/OperacoesLotesApenasDg.h"
#include "dg_only/AnimaisApenasDgCadastro.h"
#include "dg_only/ControleApenasDg.h"
#include "dg_only/LocalizarAnimaisApenasDg.h"
#include "platform/Clock.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

namespace {
// Message texts separate their lines with a bare carriage return, so the expected texts are built
// with it.
const QString CR = QStringLiteral("\r");

// Activation is needed before key presses, because tecla sends them to the focus widget.
bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// One key to the focused widget, then events processed so that any focus change takes effect
// before the next check.
void tecla(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
    QCoreApplication::processEvents();
}

// Every header is read through the grid's model in column order, so the comparison also catches a
// missing column or a reordered one.
QStringList titulos(DbGrid *g)
{
    QStringList out;
    for (int c = 0; c < g->ColumnCount(); ++c)
        out << g->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// An empty date gives an empty string and any other date its ISO form, so an unset DataDg shows as
// nothing in the recorded lines.
QString data(TDateTime d) { return d.IsEmpty() ? QString() : d.ToDate().toString(Qt::ISODate); }
} // namespace

// The demo's diagnosis-only lot -1 with, in the round tested, -11 "0101" pregnant,
// -12 "0102" empty, -13 "0103" without a diagnosis (dated a day earlier), and 9001
// "0104" downloaded; lot -9 holds -19 "0101" in the same round.
class TestJanelasApenasDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

    // -13 is dated 2025-05-19, a day before the others, and 9001 is the downloaded one; -19 shares
    // number 0101 in lot -9, so counters and searches must stay within lot -1.
    void preencher(int rodada)
    {
        db->exec(QStringLiteral(
                     "INSERT INTO tb_ap_dg%1(id_animal, id_lote, numero_animal, numero_chip, id_raca, "
                     "id_categoria_partos, dg_prenhez, dias_gestacao, data_dg, obs) VALUES"
                     "(-11, -1, '0101', 'C1', 1, 2, 'PN', 60, '2025-05-20', 'ok'),"
                     "(-12, -1, '0102', 'C2', 1, 2, 'VA', NULL, '2025-05-20', NULL),"
                     "(-13, -1, '0103', 'C3', 2, 1, NULL, NULL, '2025-05-19', NULL),"
                     "(9001, -1, '0104', 'C4', 2, 1, NULL, NULL, '2025-05-20', NULL),"
                     "(-19, -9, '0101', 'C9', 1, 1, 'PN', 50, '2025-05-20', NULL);")
                     .arg(rodada));
    }

    // The work window comes from CriarControleApenasDg for the round and is loaded from lot -1's
    // view row; DataDg is 2025-05-21, a day after the seeded rows, and the caller owns the window.
    std::unique_ptr<TfrmControleApenasDg> controle(int rodada)
    {
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_apenas_dg WHERE id_lote = :id"));
        lista.SetParam(QStringLiteral("id"), -1);
        lista.Open();
        auto frm = CriarControleApenasDg(rodada, nullptr);
        frm->IdLote = -1;
        frm->CarregarLote(lista.Fields());
        frm->DataDg = TDateTime::EncodeDate(2025, 5, 21);
        return frm;
    }

    // Gives an empty record when the id is absent, which the delete tests read as removed.
    QSqlRecord linha(int rodada, qint32 id)
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT * FROM tb_ap_dg%1 WHERE id_animal = %2").arg(rodada).arg(id));
        return q.next() ? q.record() : QSqlRecord();
    }
    // group_concat over no rows gives NULL, which converts to an empty QString; that matches the
    // QString() expectations for an empty queue.
    QString fila() const
    {
        return db->scalar(QStringLiteral("SELECT group_concat(id_lote || '/' || nome_operacao, ' ') "
                                         "FROM tb_uploads_apenas_dg"))
            .toString();
    }
    // The trigger is TEMP, so it lives with this connection; tests that retry drop it by name.
    void falharFila()
    {
        QSqlQuery t(db->db());
        QVERIFY(t.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON tb_uploads_apenas_dg "
                                      "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")));
    }

    // A new animal of the round as a user fills the window.
    static void preencherNovo(TfrmAnimaisApenasDgCadastro *f)
    {
        // A number, breed 1, category 3 and 120 days, with no diagnosis chosen; the tests rely on
        // the days alone being saved as PN.
        f->edNumeroAnimal->setText(QStringLiteral("0200"));
        f->cbRacas->SetKeyValue(1);
        f->cbCategoriasParto->SetKeyValue(3);
        f->edDiasGestacao->setText(QStringLiteral("120"));
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        // SD is added beside PN and VA for the key tests, and lot -9 gives the other lot's row a
        // lot to belong to.
        db->exec(QStringLiteral("INSERT INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PN', 'P - Prenha Normal'),"
                                "('VA', 'A - Vazia Anestro'), ('SD', '0 - Sem Diagnóstico');"
                                "INSERT INTO tb_lotes_apenas_dg(id, nome_lote, id_fazenda, id_estacao_monta) "
                                "VALUES(-9, 'OUTRO', 10, 1);"));
        combos = std::make_unique<TdmCombos>();
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        // The clock day matches the DataDg that controle sets, 2025-05-21.
        Clock::setFixed(QDateTime(QDate(2025, 5, 21), QTime(10, 0)));
    }
    void cleanup()
    {
        Clock::clearFixed();
        TLeitorBastao::FreeInstance();
        combos.reset();
        db.reset();
    }

    void trabalho_data();
    void trabalho();
    void excluir_data();
    void excluir();
    void exclusaoQueFalhaNaoDeixaNada();
    void novoAnimal_data();
    void novoAnimal();
    void alteracaoGuardaOQueAJanelaNaoMostra();
    void gravacaoQueFalhaNaoDeixaNada();
    void diagnosticoPorTecla();
    void codigosAVistaEGuardados_data();
    void codigosAVistaEGuardados();
    void inventarioAposGravar();
    void buscaLiteral_data();
    void buscaLiteral();
    void buscaAbreOAnimal();
    void aberturaQueFalhaNaoAbreORound();
};

void TestJanelasApenasDg::trabalho_data()
{
    // One test runs for all four rounds; round 1 differs in its columns and its search button.
    QTest::addColumn<int>("rodada");
    QTest::newRow("DG1") << 1;
    QTest::newRow("DG2") << 2;
    QTest::newRow("DG3") << 3;
    QTest::newRow("DG4") << 4;
}

// What each round's work window shows and what it opens.
void TestJanelasApenasDg::trabalho()
{
    QFETCH(int, rodada);
    preencher(rodada);
    auto frm = controle(rodada);
    // Only lot -1 is counted: four animals, two without a diagnosis (-13 and 9001), one pregnant
    // and one empty; -19 of lot -9 is left out.
    QCOMPARE(frm->windowTitle(), QStringLiteral("DG%1").arg(rodada));
    QCOMPARE(frm->tbListaAnimais->objectName(), QStringLiteral("tbListaAnimaisDg%1").arg(rodada));
    QCOMPARE(frm->edNomeLote->text(), QStringLiteral("DG TOUROS REPASSE"));
    QCOMPARE(QStringList({frm->lbQtdAnimais->text(), frm->lbQtdSemDg->text(), frm->lbQtdPrenhas->text(),
                          frm->lbQtdVazias->text()}),
             QStringList({"004", "002", "001", "001"}));
    QStringList colunas{"Nº Animal", "Data DG", "DG Prenhez", "Dias Gest", "Prev. Parto", "DG Ant",
                        "Ecc",       "Raça",    "Categ. Partos", "Observação"};
    // Round 1 has no previous round, so its grid lacks the previous-diagnosis column.
    if (rodada == 1)
        colunas.removeAll(QStringLiteral("DG Ant"));
    QCOMPARE(titulos(frm->GridAnimais), colunas);
    // Only the rounds after the first have a search button.
    QCOMPARE(frm->btnLocalizarAnimal != nullptr, rodada > 1);

    DialogScript dialogs;
    ModalScript modal;
    QStringList abertos;
    auto anotar = [&](TfrmAnimaisApenasDgCadastro *a) {
        abertos << QStringLiteral("%1 modo %2 id %3 %4").arg(a->metaObject()->className()).arg(a->Modo).arg(a->IdAnimal)
                       .arg(data(a->DataDg));
        // Every window is cancelled so nothing is saved; the list records only how each window was
        // opened.
        return int(mrCancel);
    };
    // The animal window class is chosen by name for the round, with one handler for each of the
    // two openings below.
    const QString classe = QStringLiteral("TfrmAnimaisApenasDg%1Cadastro").arg(rodada);
    modal.on(classe, [&](Form *f) { return anotar(static_cast<TfrmAnimaisApenasDgCadastro *>(f)); });
    modal.on(classe, [&](Form *f) { return anotar(static_cast<TfrmAnimaisApenasDgCadastro *>(f)); });
    modal.on<TfrmLocalizarAnimaisApenasDg>([&](TfrmLocalizarAnimaisApenasDg *l) {
        abertos << QStringLiteral("busca %1 lote %2").arg(l->TipoDg).arg(l->IdLote);
        return int(mrCancel);
    });
    // Novo opens mode 0 with id 0 and the work window's date, 2025-05-21.
    frm->btnNovoAnimal->click();
    // The third row is the animal dated a day earlier: a change keeps its own day.
    QVERIFY(frm->tbListaAnimais->Locate(QStringLiteral("id_animal"), -13));
    // The double click opens the located row in mode 1 with that row's date, 2025-05-19.
    frm->GridAnimaisDblClick();
    frm->show();
    QVERIFY(ativar(frm.get()));
    // F5 opens the search where the round has one; Escape on the grid must leave the work window
    // open.
    QTest::keyClick(frm->GridAnimais, Qt::Key_F5);
    QTest::keyClick(frm->GridAnimais, Qt::Key_Escape);
    QVERIFY(frm->isVisible());
    QStringList esperado{classe + " modo 0 id 0 2025-05-21", classe + " modo 1 id -13 2025-05-19"};
    // The search type is the round plus 6, e.g. 8 for DG2, the same number buscaLiteral passes to
    // SqlBusca.
    if (rodada > 1)
        esperado << QStringLiteral("busca %1 lote -1").arg(rodada + 6);
    QCOMPARE(abertos, esperado);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestJanelasApenasDg::excluir_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<bool>("excluido");
    // The question ends with the id and the number separated by two spaces, e.g. "9001  Nº 0104".
    const QString pergunta = "Confirma excluir o animal selecionado?" + CR + CR + "ID: ";
    const QString recusa =
        "Este animal não pode ser excluido." + CR + CR + "O animal foi importado do DG anterior.";
    QTest::newRow("DG1, downloaded animal") << 1 << 9001 << true << QStringList{pergunta + "9001  Nº 0104"} << true;
    // In DG2 the downloaded animal 9001 is refused without the question, while in DG1 the same
    // animal is deleted after confirming.
    QTest::newRow("DG2, downloaded animal refused") << 2 << 9001 << true << QStringList{recusa} << false;
    QTest::newRow("DG3, local animal") << 3 << -12 << true << QStringList{pergunta + "-12  Nº 0102"} << true;
    QTest::newRow("DG4, declined") << 4 << -12 << false << QStringList{pergunta + "-12  Nº 0102"} << false;
}

// A delete is a change of the round: the row goes and the round is queued, together.
void TestJanelasApenasDg::excluir()
{
    QFETCH(int, rodada);
    QFETCH(int, id);
    QFETCH(bool, sim);
    QFETCH(QStringList, mensagens);
    QFETCH(bool, excluido);
    preencher(rodada);
    auto frm = controle(rodada);
    QVERIFY(frm->tbListaAnimais->Locate(QStringLiteral("id_animal"), id));
    // This is the row number before the delete; afterwards the list must stay on that number, or
    // on the last row if the deleted one was last.
    const int recNo = frm->tbListaAnimais->RecNo();
    DialogScript dialogs;
    // The answer is taken by the confirmation; in the refused case no question is asked, so it
    // goes unused.
    dialogs.answer(sim ? Dialogs::Yes : Dialogs::No);
    frm->btnExcluirAnimal->click();
    QCOMPARE(dialogs.texts(), mensagens);
    QCOMPARE(linha(rodada, id).isEmpty(), excluido);
    QCOMPARE(fila(), excluido ? QStringLiteral("-1/DG%1").arg(rodada) : QString());
    // The counter drops from 004 to 003 only when a row was actually deleted.
    QCOMPARE(frm->lbQtdAnimais->text(), excluido ? QStringLiteral("003") : QStringLiteral("004"));
    // The list stays on its row number.
    QCOMPARE(frm->tbListaAnimais->RecNo(), qMin(recNo, frm->tbListaAnimais->RecordCount()));
}

void TestJanelasApenasDg::exclusaoQueFalhaNaoDeixaNada()
{
    preencher(2);
    auto frm = controle(2);
    QVERIFY(frm->tbListaAnimais->Locate(QStringLiteral("id_animal"), -11));
    falharFila();
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    frm->btnExcluirAnimal->click();
    // Two messages: the confirmation, then an error carrying the trigger's text, while the row and
    // the empty queue stay as they were.
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY(dialogs.last().text.contains(QStringLiteral("disco cheio")));
    QVERIFY(!linha(2, -11).isEmpty());
    QCOMPARE(fila(), QString());

    // With the trigger gone, the same row, still selected, is deleted and the round queued.
    db->exec(QStringLiteral("DROP TRIGGER falha"));
    dialogs.answer(Dialogs::Yes);
    frm->btnExcluirAnimal->click();
    QVERIFY(linha(2, -11).isEmpty());
    QCOMPARE(fila(), QStringLiteral("-1/DG2"));
}

void TestJanelasApenasDg::novoAnimal_data()
{
    QTest::addColumn<int>("rodada");
    QTest::newRow("DG1") << 1;
    QTest::newRow("DG2") << 2;
    QTest::newRow("DG3") << 3;
    QTest::newRow("DG4") << 4;
}

// Gestation days without a diagnosis save "PN"; the window stays for the next
// animal with breed and category kept, and the shown work window is refreshed.
void TestJanelasApenasDg::novoAnimal()
{
    QFETCH(int, rodada);
    int atualizacoes = 0;
    // Registers a callback under the round's key as an open work window would; the save must call
    // it exactly once.
    ControleDgAtivo::Registrar(ChaveControleApenasDg(RodadaApenasDgNumero(rodada)), [&] { ++atualizacoes; });
    DialogScript dialogs;
    ModalScript modal;
    // The round's animal window comes from CriarAnimaisApenasDgCadastro and is owned here.
    const std::unique_ptr<TfrmAnimaisApenasDgCadastro> frm = CriarAnimaisApenasDgCadastro(rodada, nullptr);
    QCOMPARE(frm->windowTitle(), QStringLiteral("Dados do Animal - DG%1").arg(rodada));
    QCOMPARE(frm->cbDgAnterior != nullptr, rodada > 1);
    frm->Modo = 0;
    frm->IdLote = -1;
    frm->DataDg = TDateTime::EncodeDate(2025, 5, 21);
    frm->show();
    preencherNovo(frm.get());
    frm->btnGravar->click();
    // Removed right after the save, because the callback captures a local counter.
    ControleDgAtivo::Remover(ChaveControleApenasDg(RodadaApenasDgNumero(rodada)));

    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    const QSqlRecord r = linha(rodada, -1);
    QCOMPARE(r.value("dg_prenhez").toString(), QStringLiteral("PN"));
    QCOMPARE(r.value("dias_gestacao").toInt(), 120);
    QCOMPARE(r.value("data_dg").toString(), QStringLiteral("2025-05-21"));
    // 120 days on 2025-05-21 give the stored calving date 2025-11-12.
    QCOMPARE(r.value("data_prev_parto").toString(), QStringLiteral("2025-11-12"));
    QCOMPARE(r.value("id_categoria_partos").toInt(), 3);
    // One queue row for lot -1, named after the round.
    QCOMPARE(fila(), QStringLiteral("-1/DG%1").arg(rodada));
    QCOMPARE(atualizacoes, 1);
    QVERIFY(frm->isVisible());
    // The window stays open with number and days cleared, but breed 1 and category 3 are kept for
    // the next animal.
    QCOMPARE(frm->edNumeroAnimal->text(), QString());
    QCOMPARE(frm->edDiasGestacao->text(), QString());
    QCOMPARE(frm->cbRacas->KeyValueInt(), 1);
    QCOMPARE(frm->cbCategoriasParto->KeyValueInt(), 3);
}

// A change writes what the window shows over the loaded row: the traceability
// number, the previous round's columns, the stamp and texts longer than the boxes
// stay as stored.
void TestJanelasApenasDg::alteracaoGuardaOQueAJanelaNaoMostra()
{
    // The number is longer than 20 letters, and the window shows only its first 20; the save must
    // still keep the full stored text.
    const QString longo = QStringLiteral("NÚMERO BEM MAIOR QUE VINTE LETRAS");
    const QString obs = QString(70, u'ç');
    db->exec(QStringLiteral("INSERT INTO tb_ap_dg2(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, "
                            "id_raca, id_categoria_partos, data_dg, dg_prenhez, dias_gestacao, obs, "
                            "dg_prenhez_anterior, data_dg_anterior, dias_gestacao_anterior, ecc_dg) VALUES"
                            "(-11, -1, '%1', 'C1', 'BR123', 1, 2, '2025-05-19', 'VA', 0, '%2', "
                            "'PN', '2025-04-10', 30, 2.5)")
                 .arg(longo, obs));
    DialogScript dialogs;
    TfrmAnimaisApenasDg2Cadastro frm;
    frm.Modo = 1;
    frm.IdAnimal = -11;
    frm.IdLote = -1;
    frm.DataDg = TDateTime::EncodeDate(2025, 5, 19);
    frm.show();
    // Zero days stored with VA show as "0", not as blank.
    QCOMPARE(frm.edDiasGestacao->text(), QStringLiteral("0"));
    QCOMPARE(frm.cbDgAnterior->currentText(), QStringLiteral("PN - Prenha Normal"));
    QCOMPARE(frm.cbDiagnostico->currentText(), QStringLiteral("A - Vazia Anestro"));
    QCOMPARE(frm.edNumeroAnimal->text(), longo.left(20));
    // Only the score changes, so every column the window cannot show must come back as stored.
    frm.edEcc->SetValue(3.25);
    frm.btnGravar->click();
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    // A change closes the window with mrOk, unlike a new animal, where the window stays open.
    QCOMPARE(frm.ModalResult(), int(mrOk));

    const QSqlRecord r = linha(2, -11);
    QCOMPARE(r.value("numero_animal").toString(), longo);
    QCOMPARE(r.value("obs").toString(), obs);
    QCOMPARE(r.value("numero_sisbov").toString(), QStringLiteral("BR123"));
    QCOMPARE(r.value("dg_prenhez_anterior").toString(), QStringLiteral("PN"));
    QCOMPARE(r.value("data_dg_anterior").toString(), QStringLiteral("2025-04-10"));
    QCOMPARE(r.value("dias_gestacao_anterior").toInt(), 30);
    QCOMPARE(r.value("data_dg").toString(), QStringLiteral("2025-05-19"));
    QCOMPARE(r.value("ecc_dg").toDouble(), 3.25);
    QCOMPARE(fila(), QStringLiteral("-1/DG2"));
}

// The animal, the counter and the queue row go together; the window keeps the
// user's values, and the next save takes the same id.
void TestJanelasApenasDg::gravacaoQueFalhaNaoDeixaNada()
{
    // The queue insert will abort, so the animal insert and the id counter increment must be
    // rolled back with it.
    falharFila();
    DialogScript dialogs;
    TfrmAnimaisApenasDg1Cadastro frm;
    frm.IdLote = -1;
    frm.DataDg = TDateTime::EncodeDate(2025, 5, 21);
    frm.show();
    preencherNovo(&frm);
    frm.btnGravar->click();
    QCOMPARE(dialogs.shown.size(), 1);
    // The error starts with its heading and two carriage returns, followed by the database's
    // message.
    QVERIFY(dialogs.last().text.startsWith("Erro na inserção dos dados" + CR + CR));
    QVERIFY(dialogs.last().text.contains(QStringLiteral("disco cheio")));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg1")), 0);
    // The id counter is still 0, so the retry below takes id -1, which linha(1, -1) then finds.
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_animal_apenas_dg FROM tb_sequencia_animais")).toInt(), 0);
    QCOMPARE(frm.edNumeroAnimal->text(), QStringLiteral("0200"));
    QCOMPARE(frm.edDiasGestacao->text(), QStringLiteral("120"));

    db->exec(QStringLiteral("DROP TRIGGER falha"));
    frm.btnGravar->click();
    QCOMPARE(dialogs.last().text, QStringLiteral("Registro gravado com sucesso."));
    QVERIFY(!linha(1, -1).isEmpty());
    QCOMPARE(fila(), QStringLiteral("-1/DG1"));
}

// The diagnosis by its key: "0" is "SD"; Delete clears the choice, so a save with no
// days asks for a diagnosis.
void TestJanelasApenasDg::diagnosticoPorTecla()
{
    DialogScript dialogs;
    TfrmAnimaisApenasDg1Cadastro frm;
    frm.IdLote = -1;
    frm.DataDg = TDateTime::EncodeDate(2025, 5, 21);
    frm.show();
    QVERIFY(ativar(&frm));
    preencherNovo(&frm);
    frm.edDiasGestacao->clear();
    frm.cbDiagnostico->setFocus();
    // Key 0 selects the item coded SD.
    tecla(Qt::Key_0);
    QCOMPARE(frm.cbDiagnostico->currentText(), QStringLiteral("0 - Sem Diagnóstico"));
    // Delete empties the choice, leaving index -1.
    tecla(Qt::Key_Delete);
    QCOMPARE(frm.cbDiagnostico->currentIndex(), -1);
    // With no days and no diagnosis, the save is refused with a message naming the missing
    // diagnosis.
    frm.btnGravar->click();
    QVERIFY(dialogs.last().text.contains(QStringLiteral("* É necessário informar o diagnóstico de prenhez.")));
    frm.cbDiagnostico->setFocus();
    tecla(Qt::Key_0);
    frm.btnGravar->click();
    QCOMPARE(dialogs.last().text, QStringLiteral("Registro gravado com sucesso."));
    QCOMPARE(linha(1, -1).value("dg_prenhez").toString(), QStringLiteral("SD"));
}

void TestJanelasApenasDg::codigosAVistaEGuardados_data()
{
    QTest::addColumn<QString>("guardado"); // SQL values set on DG2 animal -11 before the window opens
    QTest::addColumn<QString>("tecla");    // the diagnosis key the user presses; none: left alone
    QTest::addColumn<QString>("mostrado"); // diagnosis | previous diagnosis, as opened
    QTest::addColumn<QString>("gravado");  // diagnosis | days | calving date | previous diagnosis, after "Gravar"

    QTest::newRow("PN") << "dg_prenhez = 'PN'" << "" << "P - Prenha Normal|PN - Prenha Normal"
                        << "'PN'|60|'2026-01-10'|'PN'";
    // The twin pregnancy as another program wrote it: its days and calving date stay.
    QTest::newRow("pg with days") << "dg_prenhez = 'pg'" << "" << "G - Prenha Gemelar|PN - Prenha Normal"
                                  << "'pg'|60|'2026-01-10'|'PN'";
    // In any case it is a pregnancy: the calving date follows its days, as for "PN".
    QTest::newRow("pg, calving date from its days") << "dg_prenhez = 'pg', data_prev_parto = '2026-02-01'" << ""
                                                    << "G - Prenha Gemelar|PN - Prenha Normal"
                                                    << "'pg'|60|'2026-01-10'|'PN'";
    // Pressing P replaces the stored pg with PN, while days and calving date stay as stored.
    QTest::newRow("pg, P pressed") << "dg_prenhez = 'pg'" << "P" << "G - Prenha Gemelar|PN - Prenha Normal"
                                   << "'PN'|60|'2026-01-10'|'PN'";
    // A lower-case va shows as its item and is saved back unchanged, with no days or date.
    QTest::newRow("va") << "dg_prenhez = 'va', dias_gestacao = NULL, data_prev_parto = NULL" << ""
                        << "A - Vazia Anestro|PN - Prenha Normal" << "'va'|NULL|NULL|'PN'";
    // A code no item names is not judged: its days and calving date stay as stored.
    QTest::newRow("XX with days") << "dg_prenhez = 'XX', dias_gestacao = 40, data_prev_parto = '2026-02-01'" << ""
                                  << "XX|PN - Prenha Normal" << "'XX'|40|'2026-02-01'|'PN'";
    // V selects the item coded VS; saving it clears both the days and the calving date.
    QTest::newRow("XX, V pressed") << "dg_prenhez = 'XX', dias_gestacao = 40, data_prev_parto = '2026-02-01'" << "V"
                                   << "XX|PN - Prenha Normal" << "'VS'|NULL|NULL|'PN'";
    // Days with no diagnosis are a normal pregnancy, as for a new animal.
    QTest::newRow("none with days") << "dg_prenhez = NULL" << "" << "|PN - Prenha Normal" << "'PN'|60|'2026-01-10'|'PN'";
    // A stored previous pg shows as the upper-case PG item, yet is saved back as pg.
    QTest::newRow("previous pg") << "dg_prenhez_anterior = 'pg'" << "" << "P - Prenha Normal|PG - Prenha Gemelar"
                                 << "'PN'|60|'2026-01-10'|'pg'";
    // A previous code with no matching item shows as the raw code and is kept.
    QTest::newRow("previous XX") << "dg_prenhez_anterior = 'XX'" << "" << "P - Prenha Normal|XX"
                                 << "'PN'|60|'2026-01-10'|'XX'";
}

// A stored diagnosis shows as its item (in any case) or as itself, and an animal saved
// unchanged keeps it with its days; a key the user presses replaces it.
void TestJanelasApenasDg::codigosAVistaEGuardados()
{
    QFETCH(QString, guardado);
    QFETCH(QString, tecla);
    QFETCH(QString, mostrado);
    QFETCH(QString, gravado);
    // The row is inserted with common values, then one UPDATE applies the case, so each case
    // states only what differs.
    db->exec(QStringLiteral("INSERT INTO tb_ap_dg2(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, "
                            "data_dg, dg_prenhez, dias_gestacao, data_prev_parto, dg_prenhez_anterior) "
                            "VALUES(-11, -1, '0101', 1, 2, '2025-05-20', 'PN', 60, '2026-01-10', 'PN');"
                            "UPDATE tb_ap_dg2 SET %1 WHERE id_animal = -11;")
                 .arg(guardado));
    DialogScript dialogs;
    TfrmAnimaisApenasDg2Cadastro frm;
    frm.Modo = 1;
    frm.IdAnimal = -11;
    frm.IdLote = -1;
    frm.DataDg = TDateTime::EncodeDate(2025, 5, 20);
    frm.show();
    QVERIFY(ativar(&frm));
    QCOMPARE(frm.cbDiagnostico->currentText() + QLatin1Char('|') + frm.cbDgAnterior->currentText(), mostrado);
    if (!tecla.isEmpty()) {
        frm.cbDiagnostico->setFocus();
        // keyClicks types the letters into the combo, selecting an item by key as a user would.
        QTest::keyClicks(frm.cbDiagnostico, tecla);
    }
    frm.btnGravar->click();
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    // quote() wraps text in quotes and renders NULL as NULL, so the comparison tells an empty
    // value from a missing one.
    QCOMPARE(db->scalar(QStringLiteral("SELECT quote(dg_prenhez) || '|' || quote(dias_gestacao) || '|' || "
                                       "quote(data_prev_parto) || '|' || quote(dg_prenhez_anterior) FROM tb_ap_dg2 "
                                       "WHERE id_animal = -11"))
                 .toString(),
             gravado);
}

void TestJanelasApenasDg::inventarioAposGravar()
{
    // The inventory and utility data modules live for the whole test, while the inventory animal
    // window may be opened.
    TdmInventario inventario;
    TdmUtils utils;
    DialogScript dialogs;
    ModalScript modal;
    QString numeroNoInventario;
    modal.on<TfrmAnimaisInventarioCadastro>([&](TfrmAnimaisInventarioCadastro *a) {
        numeroNoInventario = a->edNumeroAnimal->text();
        return int(mrCancel);
    });
    TfrmAnimaisApenasDg1Cadastro frm;
    frm.IdLote = -1;
    // With InventarioDg at 1, the save goes on to open the inventory animal window; it is
    // cancelled here after its number box is read.
    frm.InventarioDg = 1;
    frm.DataDg = TDateTime::EncodeDate(2025, 5, 21);
    frm.show();
    preencherNovo(&frm);
    frm.btnGravar->click();
    QCOMPARE(modal.shown, QStringList{"TfrmAnimaisInventarioCadastro"});
    QCOMPARE(numeroNoInventario, QStringLiteral("0200"));
}

void TestJanelasApenasDg::buscaLiteral_data()
{
    QTest::addColumn<int>("tipoBusca");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("achados");
    // Part of a number matches anywhere in it, so 10 finds all four seeded numbers; the test body
    // also adds 10%.
    QTest::newRow("number part") << 0 << "10" << QStringList{"0101", "0102", "0103", "0104"};
    QTest::newRow("chip") << 1 << "c3" << QStringList{"0103"};
    // % and _ are LIKE wildcards; each case expects only the row holding the character itself,
    // e.g. 1_ finds 1_A but not 1XA.
    QTest::newRow("percent") << 0 << "%" << QStringList{"10%"};
    QTest::newRow("underscore") << 0 << "1_" << QStringList{"1_A"};
    // The apostrophe must reach the query as text without breaking it.
    QTest::newRow("apostrophe") << 0 << "D'A" << QStringList{"D'AVILA"};
}

// Search text is taken literally, and only the lot's animals are listed.
void TestJanelasApenasDg::buscaLiteral()
{
    QFETCH(int, tipoBusca);
    QFETCH(QString, texto);
    QFETCH(QStringList, achados);
    preencher(2);
    db->exec(QStringLiteral("INSERT INTO tb_ap_dg2(id_animal, id_lote, numero_animal) VALUES"
                            "(-21, -1, '10%'), (-22, -1, '1_A'), (-23, -1, 'D''AVILA'), (-24, -1, '1XA')"));
    // Type 8 searches round 2 within lot -1 only, so -19 of lot -9, also 0101, must not appear.
    SqlDataSet busca(TfrmLocalizarAnimaisApenasDg::SqlBusca(8, tipoBusca, texto, -1));
    busca.Open();
    QStringList numeros;
    for (int r = 0; r < busca.RecordCount(); ++r)
        numeros << busca.FieldAt(r, QStringLiteral("numero_animal")).AsString();
    // The row 10% contains 10 too, so for that case it joins the end of the expected list.
    if (tipoBusca == 0 && texto == QLatin1String("10"))
        achados << QStringLiteral("10%");
    QCOMPARE(numeros, achados);
    // Type 7 would be round 1, which has no search, so SqlBusca throws.
    QVERIFY_THROWS_EXCEPTION(Exception, TfrmLocalizarAnimaisApenasDg::SqlBusca(7, 0, texto, -1));
}

// Typing narrows the list; Enter opens the animal for a change on its own date, and
// the search is emptied for the next animal.
void TestJanelasApenasDg::buscaAbreOAnimal()
{
    preencher(3);
    DialogScript dialogs;
    ModalScript modal;
    QString aberto;
    modal.on<TfrmAnimaisApenasDg3Cadastro>([&](TfrmAnimaisApenasDg3Cadastro *a) {
        aberto = QStringLiteral("modo %1 id %2 %3 %4").arg(a->Modo).arg(a->IdAnimal).arg(data(a->DataDg),
                                                                                    a->edNumeroAnimal->text());
        return int(mrCancel);
    });
    TfrmLocalizarAnimaisApenasDg frm;
    // TipoDg 9 searches round 3, the round seeded above.
    frm.TipoDg = 9;
    frm.IdLote = -1;
    frm.show();
    QVERIFY(ativar(&frm));
    // With empty search text the list holds all four lot -1 animals.
    QCOMPARE(frm.tbBuscaAnimais->RecordCount(), 4);
    QTest::keyClicks(frm.edBusca, QStringLiteral("103"));
    QCOMPARE(frm.tbBuscaAnimais->RecordCount(), 1);
    tecla(Qt::Key_Return); // to the open button
    tecla(Qt::Key_Return); // opens
    // The animal opens in mode 1 on its own date, 2025-05-19, not on today's date.
    QCOMPARE(aberto, QStringLiteral("modo 1 id -13 2025-05-19 0103"));
    // Afterwards the box is empty, the result list closed and focus back on the box for the next
    // number.
    QCOMPARE(frm.edBusca->text(), QString());
    QVERIFY(!frm.tbBuscaAnimais->Active());
    QCOMPARE(frm.focusWidget(), frm.edBusca);
    // Nothing found: Enter opens nothing.
    QTest::keyClicks(frm.edBusca, QStringLiteral("999"));
    // With nothing found, the open button opens no window, so only the earlier animal window was
    // shown.
    frm.btnOpenDiagnosticoClick();
    QCOMPARE(modal.shown.size(), 1);
}

// From the operations window: an opening that fails shows its
// message, leaves the round as it was and opens no work window.
void TestJanelasApenasDg::aberturaQueFalhaNaoAbreORound()
{
    // Round 1 is seeded so that opening DG2 has rows to copy; the failing queue insert must undo
    // that copy.
    preencher(1);
    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_apenas_dg WHERE id_lote = :id"));
    lista.SetParam(QStringLiteral("id"), -1);
    lista.Open();
    TfrmOperacoesLotesApenasDg operacoes;
    operacoes.IdLote = -1;
    operacoes.CarregarLote(lista.Fields());
    falharFila();
    DialogScript dialogs;
    ModalScript modal;
    // The opening window is accepted with mrOk and a date; the copy into round 2 then fails on the
    // queue trigger.
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 6, 20));
        return int(mrOk);
    });
    operacoes.btnDg2->click();
    // Only the opening window appeared; the DG2 work window never opened.
    QCOMPARE(modal.shown, QStringList{"TfrmAberturaDg"});
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(dialogs.last().text.contains(QStringLiteral("disco cheio")));
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2")), 0);
    QCOMPARE(fila(), QString());
}

QTEST_MAIN(TestJanelasApenasDg)
#include "tst_JanelasApenasDg.moc"
