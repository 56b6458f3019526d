/*
 * Drives the demo's diagnosis-only lot end to end through the real windows, by keyboard.
 * ModalScript handlers stand in for each modal window and type into whichever widget has focus.
 * They are registered per window class in the order the windows are expected to appear.
 * DialogScript captures the message boxes. Each handler appends to the shared visto list, which is
 * printed and partly checked. The test then reads tb_ap_dg1, tb_ap_dg2 and the upload queue
 * directly to compare what the windows saved.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "diagnosis/AberturaDg.h"
#include "dg_only/OperacoesLotesApenasDg.h"
#include "dg_only/AnimaisApenasDgCadastro.h"
#include "dg_only/ControleApenasDg.h"
#include "dg_only/LocalizarAnimaisApenasDg.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {
// Keystrokes go to QApplication::focusWidget(), so a scripted window must be the active one before
// any key is sent; on a timeout this returns false and the handlers cancel their window.
bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Events are processed after every press so that focus moves, and any modal window opened by the
// key, run before the next press; vezes repeats the press, e.g. 4 walks past four boxes.
void tecla(Qt::Key k, int vezes = 1)
{
    for (int i = 0; i < vezes; ++i) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
}

// Types into whatever has focus at the moment of the call, with no event processing afterwards.
void digitar(const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }

// The labels are read in the order animals, without diagnosis, pregnant, empty; so "002 000 001
// 001" reads two animals, none undiagnosed, one pregnant, one empty.
QString contadores(TfrmControleApenasDg *f)
{
    return QStringList{f->lbQtdAnimais->text(), f->lbQtdSemDg->text(), f->lbQtdPrenhas->text(),
                       f->lbQtdVazias->text()}
        .join(QLatin1Char(' '));
}
} // namespace

// The demo's diagnosis-only lot -1 "DG TOUROS REPASSE" worked as at the chute, by
// keyboard: DG1 opened from the lot's operations window with two new animals
// (3001 pregnant with 45 days, 3002 empty), then DG2 opened from DG1 thirty days
// later, where the search finds each animal and its diagnosis is recorded.
class TestDemoApenasDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Owned by the test and released in cleanup, before the database.
    std::unique_ptr<TdmCombos> combos;

private Q_SLOTS:
    void init()
    {
        // Every test function starts from a fresh database filled with the demo data, so runs do
        // not depend on each other.
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        // Only the two diagnosis codes the script selects are added; typing "P" and "A" in the
        // diagnosis box gives PN and VA in the saved rows.
        db->exec(QStringLiteral("INSERT INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PN', 'P - Prenha Normal'),"
                                "('VA', 'A - Vazia Anestro');"));
        combos = std::make_unique<TdmCombos>();
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        // The clock is fixed at 2024-11-10 for DG1; it is moved to 2024-12-10 before DG2, thirty
        // days later, which turns 3001's 45 days into 75.
        Clock::setFixed(QDateTime(QDate(2024, 11, 10), QTime(8, 0)));
    }
    void cleanup()
    {
        // Undone in reverse order of init, with the database released last.
        Clock::clearFixed();
        TLeitorBastao::FreeInstance();
        combos.reset();
        db.reset();
    }

    void dg1EDg2DoLoteApenasDg();
};

void TestDemoApenasDg::dg1EDg2DoLoteApenasDg()
{
    // The operations window is loaded from the lot's row in the same view the lots are listed
    // from, so its DG buttons act on lot -1.
    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_apenas_dg WHERE id_lote = :id"));
    lista.SetParam(QStringLiteral("id"), -1);
    lista.Open();
    TfrmOperacoesLotesApenasDg operacoes;
    operacoes.IdLote = -1;
    operacoes.CarregarLote(lista.Fields());

    DialogScript dialogs;
    ModalScript modal;
    QStringList visto;
    // Builds an opening-window handler for one date; it sets the diagnosis date and clicks Gravar,
    // and the two uses below differ only in that date.
    auto abertura = [](int ano, int mes, int dia) {
        return [=](TfrmAberturaDg *f) {
            f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(ano, mes, dia));
            f->btnGravar->click();
            return int(mrNone);
        };
    };

    // DG1: Novo by Enter on its button; each animal typed from its number to Gravar.
    modal.on<TfrmAberturaDg>(abertura(2024, 11, 10));
    // Handlers for one class are used in registration order; the single Return on Novo opens the
    // animal window, whose handler enters both animals before this handler reads the counters
    // again.
    modal.on<TfrmControleApenasDg1>([&](TfrmControleApenasDg1 *f) {
        if (!ativar(f))
            return int(mrCancel);
        visto << QStringLiteral("DG1 opened: ") + contadores(f);
        f->btnNovoAnimal->setFocus();
        tecla(Qt::Key_Return);
        visto << QStringLiteral("DG1 after two animals: ") + contadores(f);
        return int(mrNone);
    });
    // The animal window stays open after each save, so this one handler enters both animals and
    // closes the window with Escape at the end.
    modal.on<TfrmAnimaisApenasDg1Cadastro>([&](TfrmAnimaisApenasDg1Cadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        digitar(QStringLiteral("3001"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("2.5")); // the score box turns the point into a comma
        // The score box is read while it still has focus, before Return moves on.
        visto << QStringLiteral("score typed 2.5 shows ") + QApplication::focusWidget()->property("text").toString();
        // Two Returns: past the score and past the weight, onto the breed box for the "N".
        tecla(Qt::Key_Return, 2);
        digitar(QStringLiteral("N")); // NELORE
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("M")); // MULTÍPARA
        tecla(Qt::Key_Return, 4);     // note, experiment, treatment, diagnosis
        digitar(QStringLiteral("P"));
        tecla(Qt::Key_Return);
        // The 45 goes in the gestation days box reached after the diagnosis; the DG2 row later
        // keeps the same calving date, 2025-07-18, while its days grow to 75.
        digitar(QStringLiteral("45"));
        tecla(Qt::Key_Return, 2); // to Gravar, which saves
        visto << QStringLiteral("3001: ") + dialogs.texts().join(QLatin1Char('|'));
        // Cleared for the next animal, breed and category kept, on the number box.
        visto << QStringLiteral("next animal starts in %1 with %2 / %3")
                     .arg(QApplication::focusWidget()->objectName(), f->cbRacas->currentText(),
                          f->cbCategoriasParto->currentText());
        // 3002 gets only a number and a diagnosis; eight Returns skip straight to the diagnosis
        // box, and the breed and category kept from 3001 are why both DG1 rows show 1 and 3.
        digitar(QStringLiteral("3002"));
        tecla(Qt::Key_Return, 8); // score, weight, breed, category, note, experiment, treatment, diagnosis
        digitar(QStringLiteral("A"));
        // As for 3001 after its days: one Return past the diagnosis, two more past the empty days
        // box to Gravar.
        tecla(Qt::Key_Return, 3);
        // Only this save's message is taken, whereas for 3001 every text shown so far was joined.
        visto << QStringLiteral("3002: ") + dialogs.last().text;
        // Escape closes the animal window, returning control to the tecla call inside the DG1
        // handler.
        tecla(Qt::Key_Escape);
        return int(mrNone);
    });

    // DG2: F5, the number, Enter to the open button, Enter; the diagnosis by its key.
    modal.on<TfrmAberturaDg>(abertura(2024, 12, 10));
    // Opening DG2 has already copied the DG1 animals into round 2, as the expected DG2 rows show,
    // so the search below finds both.
    modal.on<TfrmControleApenasDg2>([&](TfrmControleApenasDg2 *f) {
        if (!ativar(f))
            return int(mrCancel);
        visto << QStringLiteral("DG2 opened: ") + contadores(f);
        // F5 is sent to the grid, where the work window handles it.
        f->GridAnimais->setFocus();
        tecla(Qt::Key_F5);
        visto << QStringLiteral("DG2 after the search: ") + contadores(f);
        return int(mrNone);
    });
    modal.on<TfrmLocalizarAnimaisApenasDg>([&](TfrmLocalizarAnimaisApenasDg *f) {
        if (!ativar(f))
            return int(mrCancel);
        // Each number is typed into a search box that was emptied after the previous opening; two
        // Returns reach the open button and open the animal, whose window is handled by the
        // diagnosticar handlers in order.
        for (const char *numero : {"3001", "3002"}) {
            digitar(QLatin1String(numero));
            visto << QStringLiteral("search %1: %2 hit(s)").arg(QLatin1String(numero)).arg(f->tbBuscaAnimais->RecordCount());
            tecla(Qt::Key_Return, 2);
            // The animal window took activation, so the search window is activated again before
            // the next keys.
            ativar(f);
        }
        tecla(Qt::Key_Escape);
        return int(mrNone);
    });
    // codigo is captured by value because the handler runs later, after the temporary QString
    // passed at registration is gone; visto is still captured by reference.
    auto diagnosticar = [&](const QString &codigo) {
        return [&, codigo](TfrmAnimaisApenasDg2Cadastro *f) {
            if (!ativar(f))
                return int(mrCancel);
            visto << QStringLiteral("%1 in DG2: previous %2, days %3, date %4")
                         .arg(f->edNumeroAnimal->text(), f->cbDgAnterior->currentText(), f->edDiasGestacao->text(),
                              f->edDataDg->text());
            // Eight Returns lead from the number box to the diagnosis box, where the key letter
            // picks the code.
            tecla(Qt::Key_Return, 8);
            digitar(codigo);
            tecla(Qt::Key_Return, 3);
            return int(mrNone);
        };
    };
    modal.on<TfrmAnimaisApenasDg2Cadastro>(diagnosticar(QStringLiteral("P")));
    modal.on<TfrmAnimaisApenasDg2Cadastro>(diagnosticar(QStringLiteral("A")));

    // All of DG1 runs inside this first click; the clock moves only afterwards, so DG1 is opened
    // and saved on 2024-11-10 and DG2 on 2024-12-10.
    operacoes.btnDg1->click();
    Clock::setFixed(QDateTime(QDate(2024, 12, 10), QTime(8, 0)));
    operacoes.btnDg2->click();
    qInfo().noquote() << visto.join(QLatin1Char('\n'));
    // The test fails, listing their names, if the modal script recorded anything it did not
    // expect.
    QVERIFY2(modal.unexpected.isEmpty(), qPrintable(modal.unexpected.join(QLatin1Char(' '))));

    QSqlQuery q(db->db());
    QStringList linhas;
    for (int n : {1, 2}) {
        // Round 1 has no dg_prenhez_anterior column, so the literal '-' is selected in its place;
        // that way every row has nine values.
        q.exec(QStringLiteral("SELECT numero_animal, data_dg, dg_prenhez, dias_gestacao, data_prev_parto, ecc_dg, "
                              "id_raca, id_categoria_partos, %2 FROM tb_ap_dg%1 ORDER BY numero_animal")
                   .arg(n)
                   .arg(n > 1 ? QStringLiteral("dg_prenhez_anterior") : QStringLiteral("'-'")));
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 9; ++i)
                c << q.value(i).toString();
            linhas << QStringLiteral("DG%1 ").arg(n) + c.join(QLatin1Char('|'));
        }
    }
    qInfo().noquote() << linhas.join(QLatin1Char('\n'));
    // 3001's days go from 45 to 75 over the thirty days, with its calving date unchanged; the
    // score was typed only in DG1; and 3002 keeps VA with no days.
    QCOMPARE(linhas, QStringList({"DG1 3001|2024-11-10|PN|45|2025-07-18|2.5|1|3|-",
                                  "DG1 3002|2024-11-10|VA|||0|1|3|-",
                                  "DG2 3001|2024-12-10|PN|75|2025-07-18|0|1|3|PN",
                                  "DG2 3002|2024-12-10|VA|||0|1|3|VA"}));
    // Exactly one queue row per round, named and numbered after the round.
    QCOMPARE(db->scalar(QStringLiteral("SELECT group_concat(nome_operacao || '/' || id_operacao, ' ') "
                                       "FROM tb_uploads_apenas_dg WHERE id_lote = -1"))
                 .toString(),
             QStringLiteral("DG1/1 DG2/2"));
    // After the search: two animals, none without a diagnosis, one pregnant, one empty.
    QVERIFY(visto.contains(QStringLiteral("DG2 after the search: 002 000 001 001")));
}

QTEST_MAIN(TestDemoApenasDg)
#include "tst_DemoApenasDg.moc"
