/*
 * Walks the demo lot's DG1 round by keyboard, from the lot operations window through the work form
 * and its child windows. Helpers in the anonymous namespace activate a window, send keys to
 * whatever widget has focus, and snapshot the work form's count labels and rows. init fills the
 * demo data, adds diagnosis names, writes an ini into the database's home directory and fixes the
 * clock. The single test registers one ModalScript handler per window showing, in the order the
 * windows open. It logs what each handler saw and then checks the log, the unexpected-window list
 * and the stored rows.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "diagnosis/AberturaDg.h"
#include "iatf/diagnosis/AnimaisSemOrigemIatfCadastro.h"
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/diagnosis/EdicaoDgIatf.h"
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatf.h"
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/lots/OperacoesLotesIatf.h"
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
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Returns false if the window did not become active in time, and handlers then return mrCancel
// instead of sending keys to another window.
bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Keys go to QApplication::focusWidget(), so the right window must be active first. Pending events
// are processed after each key so its effects are handled before the next key.
void tecla(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
    QCoreApplication::processEvents();
}

// Types into the focused widget without processing events afterwards.
void digitar(const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }

// Label order is total, without DG, pregnant, empty. TfrmControleIatfDg1 is passed in here, so it
// converts to TfrmControleDg.
QStringList contadores(TfrmControleDg *f)
{
    return {f->lbQtdAnimais->text(), f->lbQtdSemDg->text(), f->lbQtdPrenhas->text(), f->lbQtdVazias->text()};
}

// One string per record, with seven columns joined by '|'.
QStringList linhas(TfrmControleDg *f)
{
    QStringList out;
    SqlDataSet *ds = f->tbListaAnimais;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        QStringList c;
        for (const char *campo : {"numero_animal", "data_dg", "dg_prenhez", "dias_gestacao", "origem_prenhez",
                                  "data_prev_parto", "id_tecnico_us"})
            c << ds->FieldAt(r, QLatin1String(campo)).AsString();
        out << c.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// The demo database walked through as a technician at the chute would: lot 500
// (imported, animals 2001 and 2002 in IATF1) gets its DG1 opened from the lot's
// operations window; in the work form F5 finds 2001, which is diagnosed empty by
// code ("V", the first empty code), then 2002, diagnosed by typed gestation days, then 2999, which is not in
// the lot and is recorded as an animal without origin. Everything by keyboard but
// the no-origin form's lookups.
class TestDemoDiagnosticoDg1 : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        // The diagnosis names a full load brings.
        db->exec(QStringLiteral("INSERT INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PN', 'P - Prenha Normal'),"
                                "('VA', 'A - Vazia Anestro'), ('VC', 'C - Vazia Ciclando');"));
        // The ini goes into the database's home directory with CRLF line endings.
        QFile ini(QDir(db->home()).filePath(QStringLiteral("morvanta.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[DIAGNOSTICO]\r\nAbrirAnimaisSemOrigem=1\r\n");
        ini.close();
        combos = std::make_unique<TdmCombos>();
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        // A fixed clock keeps dates written by the round predictable.
        Clock::setFixed(QDateTime(QDate(2024, 11, 6), QTime(9, 15)));
    }
    void cleanup()
    {
        Clock::clearFixed();
        // Frees the reader singleton whose type init set, so the next test starts without it.
        TLeitorBastao::FreeInstance();
        combos.reset();
        db.reset();
    }

    void dg1DoLote500();
};

void TestDemoDiagnosticoDg1::dg1DoLote500()
{
    // The lot's summary row is loaded by parameter and handed to CarregarLote along with IdLote.
    SqlDataSet resumo(QStringLiteral("SELECT * FROM view_resumo_lotes_iatf WHERE id_lote = :id"));
    resumo.SetParam(QStringLiteral("id"), 500);
    resumo.Open();
    TfrmOperacoesLotesIatf operacoes;
    operacoes.IdLote = 500;
    operacoes.CarregarLote(resumo.Fields());

    DialogScript dialogs;
    ModalScript modal;
    QStringList visto;
    // Opening dialog: date, technician 1 and save. The stored rows later carry technician 1.
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2024, 11, 6));
        f->cbTecnicos->SetKeyValue(1);
        f->btnGravar->click();
        return int(mrNone);
    });
    modal.on<TfrmControleIatfDg1>([&](TfrmControleIatfDg1 *f) {
        if (!ativar(f))
            return int(mrCancel);
        visto << QStringLiteral("opened: ") + contadores(f).join(QLatin1Char(' '));
        visto << linhas(f);
        // Back in the work form after each child window: the focus returns to it.
        auto voltar = [f] {
            ativar(f);
            if (!QApplication::focusWidget())
                f->GridAnimais->setFocus();
        };
        f->GridAnimais->setFocus();
        tecla(Qt::Key_F5); // 2001 by code
        voltar();
        visto << QStringLiteral("after 2001: ") + contadores(f).join(QLatin1Char(' '));
        tecla(Qt::Key_F5); // 2002 by typed days
        voltar();
        visto << QStringLiteral("after 2002: ") + contadores(f).join(QLatin1Char(' '));
        tecla(Qt::Key_F5); // 2999, not in the lot
        voltar();
        tecla(Qt::Key_F9);
        visto << linhas(f);
        return int(mrNone);
    });
    // Search: the number, Enter to the open button, Enter to open; Esc closes.
    auto buscar = [&](const QString &numero) {
        // numero is copied because buscar's argument is a temporary string that is gone by the
        // time the window opens; the log list is captured by reference.
        return [&, numero](TfrmLocalizarAnimaisDgIatf *f) {
            if (!ativar(f))
                return int(mrCancel);
            digitar(numero);
            visto << QStringLiteral("search %1: %2 hit(s)").arg(numero).arg(f->tbBuscaAnimais->RecordCount());
            tecla(Qt::Key_Return);
            tecla(Qt::Key_Return);
            // The edit form opened from this search window has closed by now, so the search window
            // is activated again before Esc closes it.
            ativar(f);
            tecla(Qt::Key_Escape);
            return int(mrNone);
        };
    };
    // Registration order follows the opening order: search for 2001, its edit form, search for
    // 2002, its edit form, search for 2999, the no-origin form and the no-origin list.
    modal.on<TfrmLocalizarAnimaisDgIatf>(buscar(QStringLiteral("2001")));
    modal.on<TfrmEdicaoDg1Iatf>([&](TfrmEdicaoDg1Iatf *f) {
        if (!ativar(f))
            return int(mrCancel);
        tecla(Qt::Key_Return); // score -> weight
        tecla(Qt::Key_Return); // -> note
        tecla(Qt::Key_Return); // -> gestation days
        tecla(Qt::Key_Return); // empty: -> diagnosis
        // With gestation days left empty, Return reached the diagnosis combo, and V selects an
        // entry there by keyboard.
        tecla(Qt::Key_V);
        visto << QStringLiteral("2001 code: ") + f->cbDiagnostico->currentText();
        tecla(Qt::Key_Return); // -> the diagnosis button
        tecla(Qt::Key_Return); // saves
        return int(mrNone);
    });
    modal.on<TfrmLocalizarAnimaisDgIatf>(buscar(QStringLiteral("2002")));
    modal.on<TfrmEdicaoDg1Iatf>([&](TfrmEdicaoDg1Iatf *f) {
        if (!ativar(f))
            return int(mrCancel);
        visto << QStringLiteral("2002 days since insemination: ") + f->edDiasInseminada->text();
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        // Already diagnosed on 2024-11-05, the animal keeps that date and its 35 days
        // when the round is opened again a day later: the gestation agrees with them.
        digitar(QStringLiteral("35"));
        tecla(Qt::Key_Return); // -> the days button
        tecla(Qt::Key_Return); // saves
        return int(mrNone);
    });
    modal.on<TfrmLocalizarAnimaisDgIatf>(buscar(QStringLiteral("2999")));
    // Only the lookups are set by value; the number and mode are logged as the form received them.
    modal.on<TfrmAnimaisSemOrigemIatfCadastro>([&](TfrmAnimaisSemOrigemIatfCadastro *f) {
        visto << QStringLiteral("no-origin form: number %1, mode %2")
                     .arg(f->edNumeroAnimal->text(), QString::number(f->Modo));
        f->cbRacas->SetKeyValue(1);
        f->cbCategoriasParto->SetKeyValue(2);
        f->btnGravar->click();
        return int(mrNone);
    });
    modal.on<TfrmListaAnimaisSemOrigemIatf>([&](TfrmListaAnimaisSemOrigemIatf *f) {
        visto << QStringLiteral("no-origin list: ") + f->lbQtdAnimais->text();
        return int(mrCancel);
    });

    // Everything above runs inside this click, and the log is printed afterwards for reading the
    // walk.
    operacoes.btnDg1->click();
    qInfo().noquote() << "\n" + visto.join(QLatin1Char('\n'));
    qInfo().noquote() << "boxes:" << dialogs.texts().join(QStringLiteral(" / "));

    // No window opened without a handler, and the edit form opened once per diagnosed animal.
    QVERIFY(modal.unexpected.isEmpty());
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmEdicaoDg1Iatf")), 2);
    // Opening shows 2 animals, 1 pregnant and 1 empty. After 2001 the counts are 0 and 2, so 2001
    // went from pregnant to empty; after 2002 they are back to 1 and 1.
    QCOMPARE(visto.first(), QStringLiteral("opened: 002 000 001 001"));
    QVERIFY(visto.contains(QStringLiteral("after 2001: 002 000 000 002")));
    QVERIFY(visto.contains(QStringLiteral("after 2002: 002 000 001 001")));
    QVERIFY(visto.contains(QStringLiteral("no-origin list: 001")));
    QCOMPARE(db->scalar(QStringLiteral("SELECT dg_prenhez || '|' || id_tecnico_us FROM tb_dg1 WHERE id_animal = 9001"))
                 .toString(),
             QStringLiteral("VS|1"));
    // 2002 keeps its earlier diagnosis date and stores the 35 typed days as both gestation and
    // insemination days, with origin IATF1.
    QCOMPARE(db->scalar(QStringLiteral("SELECT dg_prenhez || '|' || dias_gestacao || '|' || origem_prenhez || '|' || "
                                       "dias_inseminacao || '|' || data_dg FROM tb_dg1 WHERE id_animal = 9002"))
                 .toString(),
             QStringLiteral("PN|35|IATF1|35|2024-11-05"));
    QCOMPARE(db->count(QStringLiteral("tb_animais_sem_origem"), QStringLiteral("id_lote = 500 AND numero_animal = '2999'")),
             1);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = 500 AND nome_operacao = 'DG1'")), 1);
}

QTEST_MAIN(TestDemoDiagnosticoDg1)
#include "tst_DemoDiagnosticoDg1.moc"
