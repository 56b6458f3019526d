/*
 * Drives the diagnosis-opening window through its modal loop with QtTest. In each case ModalScript
 * acts on the open window, DialogScript records any message box, and the value ShowModal returns
 * is checked. Before each case a fresh database with two active technicians is built, then the
 * combo data module is created. Cleanup destroys them in the reverse order. The cases cover a save
 * that returns the chosen date and technician, dates that are refused while the window stays open,
 * and the two ways of closing without saving.
 */
#include "core/DataModuleCombos.h"
#include "diagnosis/AberturaDg.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestAberturaDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        // Technicians 4 and 7 give the first case a key to pick and a name to check: key 7 must
        // show "JOSÉ".
        db->exec(QStringLiteral("INSERT INTO tb_tecnicos(id, nome_tecnico, ativo) VALUES(4, 'ANA', 1), (7, 'JOSÉ', 1)"));
        // The combo module is created after the inserts, and cleanup resets it before the
        // database, the reverse of creation order.
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        combos.reset();
        db.reset();
    }

    void gravarComDataDevolveDataETecnico();
    void dataVaziaERecusadaEAJanelaFicaAberta_data();
    void dataVaziaERecusadaEAJanelaFicaAberta();
    void cancelarEEscFechamSemOk_data();
    void cancelarEEscFechamSemOk();
};

void TestAberturaDg::gravarComDataDevolveDataETecnico()
{
    DialogScript dialogs;
    ModalScript modal;
    TfrmAberturaDg frm;
    frm.DefinirTitulo(QStringLiteral("Abertura do DG3"));
    // The added half day puts the time at noon, but the date box is expected to hold only 9 April
    // 2025.
    frm.DefinirDataDiagnostico(TDateTime::EncodeDate(2025, 4, 9) + 0.5);
    // A filter another window left on the shared list does not hide anyone here.
    dmCombos->tbComboTecnicos->SetOnFilterRecord([](const TFields &) { return false; });
    dmCombos->tbComboTecnicos->SetFiltered(true);
    QString mostrado;
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        f->cbTecnicos->SetKeyValue(7);
        mostrado = f->cbTecnicos->DisplayValue();
        f->btnGravar->click();
        // Returning mrNone leaves the result to the window: Gravar has already set mrOk, which
        // ShowModal returns below.
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrOk));
    QCOMPARE(frm.windowTitle(), QStringLiteral("Abertura do DG3"));
    QCOMPARE(frm.edDataDiagnostico->Date().ToDate(), QDate(2025, 4, 9));
    QCOMPARE(frm.cbTecnicos->KeyValueInt(), 7);
    QCOMPARE(mostrado, QStringLiteral("JOSÉ"));
    QVERIFY(dialogs.shown.isEmpty());
    // After closing, the shared list is left unfiltered as well as closed.
    QVERIFY(!dmCombos->tbComboTecnicos->Filtered());
    // The list is the technicians' and goes back to closed when the window closes.
    QVERIFY(!dmCombos->tbComboTecnicos->Active());
}

void TestAberturaDg::dataVaziaERecusadaEAJanelaFicaAberta_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::newRow("cleared to the empty mask") << "";
    QTest::newRow("half a date") << "12/0";
    // A date of the right shape but an impossible day, refused like the empty and partial entries.
    QTest::newRow("no such day") << "31/02/2025";
}

void TestAberturaDg::dataVaziaERecusadaEAJanelaFicaAberta()
{
    QFETCH(QString, digitado);
    DialogScript dialogs;
    ModalScript modal;
    TfrmAberturaDg frm;
    frm.DefinirDataDiagnostico(TDateTime::EncodeDate(2025, 4, 9));
    bool abertaDepois = false;
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        f->edDataDiagnostico->clear();
        // Typing key by key goes through the edit's own input handling, unlike setting a date
        // directly.
        QTest::keyClicks(f->edDataDiagnostico, digitado);
        f->btnGravar->click();
        abertaDepois = f->isVisible();
        // The window is still open after the refusal, so returning mrCancel is what closes it and
        // what ShowModal gives below.
        return int(mrCancel);
    });
    QCOMPARE(frm.ShowModal(), int(mrCancel));
    QVERIFY(abertaDepois);
    // Exactly one message box is shown, the error, with no confirmation before it.
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.last().text, QStringLiteral("A data do DG é inválida."));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
}

void TestAberturaDg::cancelarEEscFechamSemOk_data()
{
    QTest::addColumn<bool>("esc");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Esc") << true;
}

void TestAberturaDg::cancelarEEscFechamSemOk()
{
    QFETCH(bool, esc);
    ModalScript modal;
    TfrmAberturaDg frm;
    frm.DefinirDataDiagnostico(TDateTime::EncodeDate(2025, 4, 9));
    bool fechada = false;
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        if (esc) {
            f->activateWindow();
            f->edDataDiagnostico->setFocus();
            // On failure QTRY_VERIFY does a bare return, which the int-returning lambda cannot
            // take, so it is wrapped in a void lambda. It waits until the date edit has focus so
            // the Escape key reaches the window.
            [&] { QTRY_VERIFY(f->edDataDiagnostico->hasFocus()); }();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else
            f->btnCancelar->click();
        fechada = !f->isVisible();
        return int(mrOk); // ignored: the window already closed itself
    });
    QCOMPARE(frm.ShowModal(), int(mrCancel));
    QVERIFY(fechada);
}

// QTEST_MAIN supplies main and the QApplication the widgets need.
QTEST_MAIN(TestAberturaDg)
#include "tst_AberturaDg.moc"
