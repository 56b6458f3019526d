/*
 * Qt Test cases drive the TETF lot and pre-lot registration windows over a fresh database filled
 * with demo data, then check what the windows show, the dialogs they raise and the rows they
 * write. Each test first builds an Ambiente, which opens every lookup dataset of the combos module
 * and closes them all again when the test ends. The form is then shown, and activated wherever
 * keyboard focus matters, before it is driven by key presses or by direct calls to its click
 * handlers. DialogScript records message texts and supplies scripted answers, and ModalScript
 * intercepts the modal windows that the operations window opens. Because digitarEEnter types into
 * whichever widget holds focus, the order of calls in a test follows the form's Enter and Tab
 * order.
 */
#include "core/DataModuleCombos.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/lots/LotesTetfCadastro.h"
#include "tetf/lots/OperacoesLotesTetf.h"
#include "tetf/lots/PreLotesTetfCadastro.h"
#include "tetf/rounds/ControleTetfRodada.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {
// The lookups open as the control centre leaves them, over the demo data.
struct Ambiente
{
    // Members are built in declaration order, so the database exists and is filled before the
    // combos module opens over it, and it is destroyed after the combos module.
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    // Used only as the token handed to each dataset's Open and Close, so the same holder opens and
    // closes every lookup.
    QObject usuario;

    Ambiente()
    {
        // The demo rows go in before any lookup opens, so every combo list sees them.
        DemoData::Preencher(db.db());
        for (SqlDataSet *l : combos.DataSets())
            l->Open(&usuario);
    }
    // The destructor body runs before any member is destroyed, so the combos module and the token
    // are still alive when the datasets are closed.
    ~Ambiente()
    {
        for (SqlDataSet *l : combos.DataSets())
            l->Close(&usuario);
    }
};

// Key clicks and QApplication::focusWidget depend on the active window, so a test that types must
// check that this returns true before it sends any keys.
bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Types into the focused control, then Enter as the user presses it.
void digitarEEnter(const QString &texto = QString())
{
    // Focus is read again on each call, so the text goes wherever the previous Enter moved it; a
    // failed QVERIFY returns only from this helper, and the failure is still recorded.
    QWidget *foco = QApplication::focusWidget();
    QVERIFY(foco);
    // With no text, only Enter is pressed, which accepts the value the control already proposes.
    if (!texto.isEmpty())
        QTest::keyClicks(foco, texto);
    QTest::keyClick(foco, Qt::Key_Return);
    // Pending events are handled here, so the focus change caused by Enter has taken place before
    // the caller checks the focus.
    QCoreApplication::processEvents();
}

// An empty DateEdit maps to a null QDate, so comparing it with any real date fails.
QDate data(const DateEdit *ed) { return ed->Date().IsEmpty() ? QDate() : ed->Date().ToDate(); }
} // namespace

class TestLotesTetfCadastro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void novoLotePeloTecladoComProtocoloPadrao();
    void gravarSemUsoDoImplanteMostraARegra();
    void preLoteGravaGnrhETouroEPerguntaPeloPreLote();
    void protocoloPadraoSemDataDaTransferencia();
    void preLoteOfereceAsListasInteirasEPaginasComGrupos();
};

// A new lot typed from the first box to "Gravar", the standard protocol counted back
// from the transfer date of 20/03/2025.
void TestLotesTetfCadastro::novoLotePeloTecladoComProtocoloPadrao()
{
    Ambiente a;
    TfrmLotesTetfCadastro frm;
    frm.Modo = 0;
    frm.IdEstacaoSelecionada = DemoData::Estacao;
    frm.show();
    // The window must be active before typing starts, because digitarEEnter sends keys to the
    // focus widget.
    QVERIFY(ativar(&frm));
    QCOMPARE(frm.windowTitle(), QStringLiteral("Lote - TETF"));
    // These are the defaults before any input: 5 days to the bull, and a seventh protocol page
    // titled GNRH.
    QCOMPARE(frm.edDiasLibTouro->text(), QStringLiteral("5"));
    QCOMPARE(frm.pcProtocolo->tabText(6), QStringLiteral("GNRH"));

    frm.cbFazendas->setFocus();
    // The farm is picked from its typed name, and Enter moves focus to the season combo; the row
    // stored below shows farm 10 and season 1.
    digitarEEnter(QStringLiteral("FAZENDA B"));
    QCOMPARE(QApplication::focusWidget(), frm.cbEstacoesMonta);
    digitarEEnter(); // the proposed season stays
    // These are the name, the quantity, the breed and the calving category; the stored row shows
    // the name upper-cased and the typed prefixes saved as breed 1 and category 3.
    digitarEEnter(QStringLiteral("receptoras nov"));
    digitarEEnter(QStringLiteral("25"));
    digitarEEnter(QStringLiteral("NEL"));
    digitarEEnter(QStringLiteral("MUL"));
    QCOMPARE(QApplication::focusWidget(), frm.edDataTransferencia);
    // The date is typed as digits only, so 20032025 becomes 20/03/2025, and 0730 is then stored as
    // 07:30:00.
    digitarEEnter(QStringLiteral("20032025"));
    digitarEEnter(QStringLiteral("0730"));
    digitarEEnter(); // no mean calving date
    digitarEEnter(); // no programme
    // TETF: the standard protocol comes before the days to the bull.
    QCOMPARE(QApplication::focusWidget(), frm.cbProtocolosPadrao);
    digitarEEnter(QStringLiteral("PROT"));
    QCOMPARE(QApplication::focusWidget(), frm.btnAtualizarProtocolo);
    // The Yes answer is queued before Enter, so the confirmation that follows is answered and the
    // standard protocol is applied.
    a.dialogs.answer(Dialogs::Yes);
    digitarEEnter();
    QCOMPARE(a.dialogs.texts(), QStringList({"Confirma atualizar o protocolo do lote?"}));
    // Focus is put back on the button so that the Tab below tests the tab order from the button
    // itself, not from wherever applying the protocol left focus.
    frm.btnAtualizarProtocolo->setFocus(); // applying took the focus away
    QTest::keyClick(frm.btnAtualizarProtocolo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), frm.edDiasLibTouro);
    digitarEEnter(); // 5 days to the bull
    // Here Enter on the days to the bull moves into the protocol pages, which is not what happens
    // in the pre-lot window.
    QVERIFY(frm.pcProtocolo->isAncestorOf(QApplication::focusWidget()));

    TPaginasProtocolo *p = frm.pcProtocolo;
    // The start date lies 11 days before the transfer on 20/03 and the luteolysis and ovulatory
    // dates lie 2 days before it, so the dates are counted back from the transfer date.
    QCOMPARE(data(p->edDataInicio), QDate(2025, 3, 9));
    QCOMPARE(data(p->edDataLuteolise1), QDate(2025, 3, 18));
    QCOMPARE(data(p->edDataOvulatorio), QDate(2025, 3, 18));
    // Item 2 is the choice that the protocol row below stores as ECG.
    QCOMPARE(p->rgEstimuloFolicularFinal->ItemIndex(), 2);
    QVERIFY(p->edDataGnrh->Date().IsEmpty()); // a standard has no GnRH

    // "Sem ID" on the last page, chosen with the space bar.
    p->setCurrentIndex(p->count() - 1);
    p->rgUsoImplante->button(0)->setFocus();
    QTest::keyClick(p->rgUsoImplante->button(0), Qt::Key_Space);
    frm.btnGravar->setFocus();
    digitarEEnter();

    // The messages are unchanged since the confirmation, so saving raised none; picking this
    // button saves uso_implante as NULL, yet it passes the rule that the next test shows.
    QCOMPARE(a.dialogs.texts(), QStringList({"Confirma atualizar o protocolo do lote?"}));
    QCOMPARE(frm.ModalResult(), int(mrOk));
    // The demo's TETF lot is -1: the new one is -2, with its protocol.
    QCOMPARE(a.db.scalar("SELECT nome_lote || '|' || id_fazenda || '|' || id_estacao_monta || '|' || qtd_animais || "
                         "'|' || id_raca || '|' || id_categoria_partos || '|' || data_transferencia || '|' || "
                         "hora_transferencia || '|' || dias_lib_touro FROM tb_lotes_tetf WHERE id = -2")
                 .toString(),
             QStringLiteral("RECEPTORAS NOV|10|1|25|1|3|2025-03-20|07:30:00|5"));
    // Implant 1, dose 2.0 and product 3 come from the standard protocol; data_gnrh stays NULL,
    // matching the empty GnRH date checked above.
    QCOMPARE(a.db.scalar("SELECT data_inicio_protocolo || '|' || id_implante || '|' || dose_estrogeno || '|' || "
                         "data_luteolise1 || '|' || id_produto_luteolise1 || '|' || estimulo_folicular_final || '|' || "
                         "data_retirada_implante || '|' || COALESCE(uso_implante, 'null') || '|' || "
                         "COALESCE(data_gnrh, 'null') || '|' || data_transferencia "
                         "FROM tb_protocolos_tetf1 WHERE id_lote = -2")
                 .toString(),
             QStringLiteral("2025-03-09|1|2.0|2025-03-18|3|ECG|2025-03-18|null|null|2025-03-20"));

    // Its operations window: nothing done yet, nothing queued; TETF1 is allowed and opens the round.
    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = -2"));
    lista.Open();
    TfrmOperacoesLotesTetf operacoes;
    operacoes.IdLote = -2;
    operacoes.CarregarLote(lista.Fields());
    operacoes.show();
    QVERIFY(ativar(&operacoes));
    QCOMPARE(operacoes.edNomeLote->text(), QStringLiteral("RECEPTORAS NOV"));
    // The lot summary has one row and the upload queue has none.
    QCOMPARE(operacoes.tbResumoLote->RecordCount(), 1);
    QCOMPARE(operacoes.tbResumoUploads->RecordCount(), 0);
    QStringList abertas;
    ModalScript modal;
    // The handler records the round number and lot of the TETF1 window and cancels it, so no round
    // actually runs.
    modal.on<TfrmControleTetf1>([&](TfrmControleTetf1 *f) {
        abertas << QStringLiteral("TETF%1 %2").arg(QString::number(f->Rodada().numero), QString::number(f->IdLote));
        return int(mrCancel);
    });
    operacoes.btnTetf1->setFocus();
    QTest::keyClick(operacoes.btnTetf1, Qt::Key_Return);
    QCOMPARE(abertas, QStringList{"TETF1 -2"});
    operacoes.btnDg1->setFocus();
    QTest::keyClick(operacoes.btnDg1, Qt::Key_Return);
    // mid(1) skips the earlier protocol confirmation, leaving only the DG1 refusal.
    QCOMPARE(a.dialogs.texts().mid(1), QStringList({"* O DG1 só é permitido para lotes importados.\r"}));
}

void TestLotesTetfCadastro::gravarSemUsoDoImplanteMostraARegra()
{
    Ambiente a;
    TfrmLotesTetfCadastro frm;
    frm.Modo = 0;
    frm.show();
    // All fields are set directly, without keys, and the implant use is left unchosen.
    frm.cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
    frm.cbEstacoesMonta->SetKeyValue(qint64(DemoData::Estacao));
    frm.edNomeLote->setText(QStringLiteral("LOTE"));
    frm.edQtdAnimais->setText(QStringLiteral("3"));
    frm.cbRacas->SetKeyValue(qint64(1));
    frm.cbCategoriasParto->SetKeyValue(qint64(1));
    frm.edDataTransferencia->SetDate(TDateTime::EncodeDate(2025, 3, 20));
    frm.pcProtocolo->edDataInicio->SetDate(TDateTime::EncodeDate(2025, 3, 9));
    // The click handler is called directly, so the window does not need to be active.
    frm.btnGravarClick();
    QCOMPARE(a.dialogs.texts(),
             QStringList({"Erro na inserção dos dados.\r\r* É necessário informar o uso do implante.\r"}));
    QVERIFY(frm.isVisible());
    // The counts are still the single lot and single protocol from the demo data, so the refused
    // save wrote nothing.
    QCOMPARE(a.db.count(QStringLiteral("tb_lotes_tetf")), 1);
    QCOMPARE(a.db.count(QStringLiteral("tb_protocolos_tetf1")), 1);
}

void TestLotesTetfCadastro::preLoteGravaGnrhETouroEPerguntaPeloPreLote()
{
    Ambiente a;
    TfrmPreLotesTetfCadastro frm;
    frm.Modo = 0;
    frm.IdEstacaoSelecionada = DemoData::Estacao;
    frm.show();
    QCOMPARE(frm.windowTitle(), QStringLiteral("Pré-Lote TETF"));
    frm.cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
    // The name is typed with spaces around it in lower case; the stored value below is trimmed and
    // upper-cased.
    QTest::keyClicks(frm.edNomeLote, QStringLiteral("  pre-lote tetf  "));
    frm.edQtdAnimais->setText(QStringLiteral("12"));
    frm.cbRacas->SetKeyValue(qint64(2));
    frm.cbCategoriasParto->SetKeyValue(qint64(2));
    frm.edDataTransferencia->SetDate(TDateTime::EncodeDate(2025, 4, 10));
    frm.chkInformarTouro->setChecked(true);
    TPaginasProtocolo *p = frm.pcProtocolo;
    p->edDataInicio->SetDate(TDateTime::EncodeDate(2025, 3, 30));
    p->edDataGnrh->SetDate(TDateTime::EncodeDate(2025, 4, 2));
    p->cbProdutosGnrh->SetKeyValue(qint64(6));
    QTest::keyClicks(p->edDoseGnrh, QStringLiteral("2.5"));
    // The typed point is shown as a comma, yet the dose is stored as 2.5 and read back as 2.5.
    QCOMPARE(p->edDoseGnrh->text(), QStringLiteral("2,5"));
    p->rgUsoImplante->setItemIndex(3);

    frm.cbProtocolosPadrao->SetKeyValue(qint64(DemoData::ProtocoloPadrao));
    // Answering No keeps the standard protocol from replacing the GnRH date, product and dose
    // entered by hand, so these values reach the saved row.
    a.dialogs.answer(Dialogs::No);
    frm.btnAtualizarProtocoloClick();
    frm.btnGravarClick();

    QCOMPARE(a.dialogs.texts(), QStringList({"Confirma atualizar o protocolo do pré-lote?"}));
    QCOMPARE(frm.ModalResult(), int(mrOk));
    // informar_touro is 1 from the check box, and dias_lib_touro keeps the default 5; -1 is the id
    // of the first pre-lot in this database.
    QCOMPARE(a.db.scalar("SELECT nome_lote || '|' || informar_touro || '|' || dias_lib_touro || '|' || uso_implante "
                         "|| '|' || data_gnrh || '|' || id_produto_gnrh || '|' || dose_gnrh || '|' || "
                         "estimulo_folicular_final FROM tb_pre_lotes_tetf WHERE id = -1")
                 .toString(),
             QStringLiteral("PRE-LOTE TETF|1|5|3|2025-04-02|6|2.5|N"));

    // Changing it shows what was stored.
    TfrmPreLotesTetfCadastro alterar;
    alterar.Modo = 1;
    alterar.IdPreLote = -1;
    alterar.show();
    QCOMPARE(alterar.edNomeLote->text(), QStringLiteral("PRE-LOTE TETF"));
    QVERIFY(alterar.chkInformarTouro->isChecked());
    QCOMPARE(data(alterar.pcProtocolo->edDataGnrh), QDate(2025, 4, 2));
    // Value() gives the number, not the comma text.
    QCOMPARE(alterar.pcProtocolo->edDoseGnrh->Value(), 2.5);
    QCOMPARE(alterar.pcProtocolo->rgUsoImplante->ItemIndex(), 3);
}

void TestLotesTetfCadastro::protocoloPadraoSemDataDaTransferencia()
{
    Ambiente a;
    TfrmLotesTetfCadastro frm;
    frm.show();
    // No transfer date has been set, and the protocol can only be counted back from one.
    frm.cbProtocolosPadrao->SetKeyValue(qint64(DemoData::ProtocoloPadrao));
    frm.btnAtualizarProtocoloClick();
    QCOMPARE(a.dialogs.texts(), QStringList({"É necessário informar a data da transferência."}));
    QCOMPARE(a.dialogs.last().caption, QStringLiteral("Erro"));
    // The start date is still empty, so nothing was applied after the error.
    QVERIFY(frm.pcProtocolo->edDataInicio->Date().IsEmpty());
}

// The pre-lot register offers every breed even when a window before it left the list
// filtered; both TETF registers name each protocol step in a group; Enter reaches the
// standard protocol before the days to the bull and the bull check box.
void TestLotesTetfCadastro::preLoteOfereceAsListasInteirasEPaginasComGrupos()
{
    Ambiente a;
    // The filter rejects every record, standing in for a window that left the breed list filtered.
    SqlDataSet *racas = dmCombos->tbComboRacas;
    const int todas = racas->RecordCount();
    racas->SetOnFilterRecord([](const TFields &) { return false; });
    racas->SetFiltered(true);
    QCOMPARE(racas->RecordCount(), 0);
    TfrmPreLotesTetfCadastro frm;
    frm.Modo = 0;
    frm.show();
    QVERIFY(ativar(&frm));
    // Opening the pre-lot window switches the filter off, so all breeds come back.
    QVERIFY(!racas->Filtered());
    QCOMPARE(racas->RecordCount(), todas);
    QCOMPARE(frm.cbRacas->count(), todas);

    QStringList grupos;
    // Only direct children of each page are taken, in page order; RadioGroup is itself a
    // QGroupBox, so radio groups are skipped to leave only the step groups.
    for (int i = 0; i < frm.pcProtocolo->count(); ++i)
        for (QGroupBox *g : frm.pcProtocolo->widget(i)->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<RadioGroup *>(g))
                grupos << g->title();
    QCOMPARE(grupos, QStringList({"Início:", "Luteolíse 1:", "Luteolíse 2:", "Estímulo Folicular 1:",
                                  "Estímulo Folicular 2:", "Estímulo Ovulatório:", "GNRH:"}));

    frm.cbProgramasFomento->setFocus();
    digitarEEnter();
    QCOMPARE(QApplication::focusWidget(), frm.cbProtocolosPadrao);
    // The two Tabs pass the standard protocol combo and its update button, reaching the days to
    // the bull.
    QTest::keyClick(frm.cbProtocolosPadrao, Qt::Key_Tab);
    QTest::keyClick(frm.btnAtualizarProtocolo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), frm.edDiasLibTouro);
    // In the pre-lot window, Enter on the days goes to the bull check box instead of the protocol
    // pages.
    digitarEEnter();
    QCOMPARE(QApplication::focusWidget(), frm.chkInformarTouro);
}

QTEST_MAIN(TestLotesTetfCadastro)
#include "tst_LotesTetfCadastro.moc"
