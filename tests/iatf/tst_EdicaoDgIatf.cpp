/*
 * Drives the single-animal diagnosis forms of rounds DG1 to DG5 through QTest on lot 800's animal
 * 1. Each modal form is scripted with ModalScript, and message boxes are recorded with
 * DialogScript. Each test checks what the form shows, where Enter moves the focus, what the save
 * writes to tb_dgN, its queue row, and the refresh counted for the round's work form. Clock is
 * fixed at 2025-06-01 10:30, so operation times and day counts are stable. init and cleanup
 * register and remove the refresh callbacks, the inventory opener and the delay hook around every
 * test.
 */
#include "diagnosis/ControleDgAtivo.h"
#include "iatf/diagnosis/EdicaoDgIatf.h"
#include "iatf/diagnosis/ImportadorAnimaisToDg.h"
#include "iatf/diagnosis/InventarioAnimalDg.h"
#include "iatf/diagnosis/JanelaAlteracaoDadosAnimalDgIatf.h"
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "platform/Clock.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <map>
#include <memory>

namespace {
// The success box text, the prefix of every error box, and the coverage error line. A refused
// entry shows CONTEXTO followed by one line per failed check.
const QString SUCESSO = QStringLiteral("Registro gravado com sucesso.");
const QString CONTEXTO = QStringLiteral("Erro na alteração dos dados\r\r");
const QString COBERTURA = QStringLiteral("* Gestação inválida. Verifique a data de cobertura.\r");

// Key presses go to QApplication::focusWidget(), which needs the form to be the active window.
// This returns false if activation times out, so the script can return early and let the later
// checks fail instead of typing into nothing.
bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    const bool ativa = QTest::qWaitForWindowActive(w);
    QCoreApplication::processEvents();
    return ativa;
}

QString foco()
{
    // The focused widget's object name, or empty when nothing has focus; used to record the Enter
    // path.
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Presses Enter where the focus is and returns where it went.
QString enter()
{
    // processEvents lets the form move the focus before foco() reads it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    return foco();
}
} // namespace

// Lot 800 (bull released 2025-04-02) with animal 1 in each of its rounds DG1..DG5,
// diagnosis date 2025-06-01, 40 days after its insemination in the round's own IATF,
// cow breed 3 with bull 9 of breed 5 (a cross of 290 days), empty ("VC") at the round
// before. The technician of every row is 3.
class TestEdicaoDgIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created after the fixture rows are in and released before the database in cleanup.
    std::unique_ptr<TdmCombos> combos;
    std::map<int, int> atualizados; // round code -> refreshes of its work form

    QString campo(int n, const QString &colunas)
    {
        // Returns the given SQL expression, read as text from round n's row for animal 1.
        return db->scalar(QStringLiteral("SELECT %1 FROM tb_dg%2 WHERE id_animal = 1").arg(colunas).arg(n)).toString();
    }
    // What a save writes, as one text.
    QString diagnostico(int n)
    {
        // NULL reads as '-', so an untouched row gives '-|-|-|-' and a saved one something like
        // 'PN|40|IATF2|2026-02-06'.
        return campo(n, QStringLiteral("COALESCE(dg_prenhez, '-') || '|' || COALESCE(dias_gestacao, '-') || '|' || "
                                       "COALESCE(origem_prenhez, '-') || '|' || COALESCE(data_prev_parto, '-')"));
    }
    // Counts queue rows across all lots and rounds.
    int fila() { return db->count(QStringLiteral("tb_uploads_iatf")); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        // Nelore cows (breed 3) and bull 9 of Angus (breed 5) with a 290-day cross, three
        // diagnosis codes, and lot 800 with its bull released on 2025-04-02.
        QString sql = QStringLiteral(
            "INSERT INTO tb_racas(id, nome_raca) VALUES(3, 'NELORE'), (5, 'ANGUS');"
            "INSERT INTO tb_categorias_parto(id, nome_categoria) VALUES(7, 'NULÍPARA'), (8, 'PRIMÍPARA');"
            "INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES(9, 'TOURO NOVE', 5);"
            "INSERT INTO tb_cruzamentos(id, id_raca_macho, id_raca_femea, dias_gestacao) VALUES(1, 5, 3, 290);"
            "INSERT INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PN', 'P - Prenha Normal'), "
            "('VA', 'A - Vazia Anestro'), ('VC', 'C - Vazia Ciclando');"
            "INSERT INTO tb_lotes_iatf(id, nome_lote, data_lib_touro) VALUES(800, 'LOTE DG', '2025-04-02');");
        // One row per round, each 40 days after insemination on 2025-06-01, with origin IATFn and
        // technician 3. From DG2 on, the previous diagnosis is 'VC'.
        for (int n = 1; n <= 5; ++n)
            sql += QStringLiteral("INSERT INTO tb_dg%1(id_animal, id_lote, numero_animal, numero_chip, id_raca, "
                                  "id_categoria_partos, id_touro, data_dg, dias_inseminacao, origem_animal, "
                                  "id_tecnico_us) "
                                  "VALUES(1, 800, '101', 'CHIP101', 3, 7, 9, '2025-06-01', 40, 'IATF%1', 3);")
                       .arg(n)
                   + (n > 1 ? QStringLiteral("UPDATE tb_dg%1 SET dg_prenhez_anterior = 'VC';").arg(n) : QString());
        db->exec(sql);
        combos = std::make_unique<TdmCombos>();
        // A fixed now, so each save's data_hora_op reads 2025-06-01 10:30:00.
        Clock::setFixed(QDateTime(QDate(2025, 6, 1), QTime(10, 30)));
        // The delay hook is replaced by one that does nothing until cleanup clears it.
        Delay::setHook([](int) {});
        atualizados.clear();
        // In the tests below, codes 7 to 11 belong to DG1 to DG5. Each refresh of a registered
        // code adds one to atualizados, so a test can check that exactly one round's work form was
        // refreshed, and how often.
        for (int tipo : {7, 8, 9, 10, 11, 22})
            ControleDgAtivo::Registrar(tipo, [this, tipo] { ++atualizados[tipo]; });
    }
    void cleanup()
    {
        // Unregistered before anything else, so no callback capturing this runs after the test.
        for (int tipo : {7, 8, 9, 10, 11, 22})
            ControleDgAtivo::Remover(tipo);
        // Clears the inventory opener inventarioDepoisDeGravar may have set, so later saves open
        // nothing.
        InventarioAnimalDg::AbrirAnimalInventario() = {};
        Delay::setHook({});
        Clock::clearFixed();
        TLeitorBastao::FreeInstance();
        combos.reset();
        db.reset();
    }

    void rodadasPorCodigoNoTeclado_data();
    void rodadasPorCodigoNoTeclado();
    void porDiasDigitadosNoTeclado_data();
    void porDiasDigitadosNoTeclado();
    void entradaRecusadaNaoGrava_data();
    void entradaRecusadaNaoGrava();
    void gravacaoQueFalhaNaoDeixaNada_data();
    void gravacaoQueFalhaNaoDeixaNada();
    void animalNuncaDiagnosticado();
    void tecnicoEHoraDaPrimeiraGravacao_data();
    void tecnicoEHoraDaPrimeiraGravacao();
    void inventarioDepoisDeGravar_data();
    void inventarioDepoisDeGravar();
    void f2CorrigeOsDadosDoAnimal();
    void demoAbreDg1EDiagnosticaDoisNoTeclado();
    void rotulosJuntoDasCaixas_data();
    void rotulosJuntoDasCaixas();
};

// One table of rounds: each form by its name, caption, previous-diagnosis group, and a
// diagnosis chosen by code from the keyboard, saved with the round's queue row and the
// round's work form refreshed.
void TestEdicaoDgIatf::rodadasPorCodigoNoTeclado_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<int>("tipoDg");
    QTest::addColumn<bool>("anterior");
    // DG1 is the only round without gbDgAnterior, and so the only one whose Enter path skips
    // edDiasGestacaoAnterior.
    QTest::newRow("DG1") << 1 << "TfrmEdicaoDg1Iatf" << 7 << false;
    QTest::newRow("DG2") << 2 << "TfrmEdicaoDg2Iatf" << 8 << true;
    QTest::newRow("DG3") << 3 << "TfrmEdicaoDg3Iatf" << 9 << true;
    QTest::newRow("DG4") << 4 << "TfrmEdicaoDg4Iatf" << 10 << true;
    QTest::newRow("DG5") << 5 << "TfrmEdicaoDg5Iatf" << 11 << true;
}

void TestEdicaoDgIatf::rodadasPorCodigoNoTeclado()
{
    QFETCH(int, n);
    QFETCH(QString, classe);
    QFETCH(int, tipoDg);
    QFETCH(bool, anterior);
    DialogScript dialogs;
    ModalScript modal;
    // CriarEdicaoDgIatf picks the form class from the round number; the checks confirm the class,
    // title, round code and group.
    auto frm = CriarEdicaoDgIatf(n, nullptr);
    QCOMPARE(QString::fromLatin1(frm->metaObject()->className()), classe);
    QCOMPARE(frm->windowTitle(), QStringLiteral("Dados do Animal - DG%1").arg(n));
    QCOMPARE(frm->Rodada().tipoDg, tipoDg);
    QCOMPARE(frm->findChild<QGroupBox *>(QStringLiteral("gbDgAnterior")) != nullptr, anterior);
    frm->IdAnimal = 1;
    frm->IdLote = 800;
    // Technician 4 replaces the row's 3 on save; IdLote ties the queue row to lot 800.
    frm->IdTecnico = 4;
    QStringList caminho;
    QStringList mostrado;
    // Runs while the form is shown modally. Returning mrNone leaves the result to the form, and
    // the successful save ends it with mrOk.
    modal.on(classe, [&](Form *f) {
        auto *e = static_cast<TfrmEdicaoDgIatf *>(f);
        if (!ativar(e))
            return int(mrNone);
        // The loaded values: number, days since insemination, last service (the origin), bull name
        // and an empty diagnosis. From DG2 on, the previous diagnosis is also shown as code and
        // name.
        mostrado << e->edNumeroAnimal->text() << e->edDiasInseminada->text() << e->edUltimoServico->text()
                 << e->edNomeTouro->text() << e->cbDiagnostico->currentText();
        if (e->edPrenhezAnterior)
            mostrado << e->edPrenhezAnterior->text();
        // The focus starts in edEcc.
        caminho << foco();
        QTest::keyClicks(e->edEcc, QStringLiteral("3.25"));
        caminho << enter() << enter();
        QTest::keyClicks(e->edObservacao, QStringLiteral("ok"));
        caminho << enter();
        if (anterior)
            caminho << enter();
        caminho << enter(); // the days box is empty: on to the diagnosis
        // P picks the 'PN' item. Enter then moves to the diagnosis save button, and the final
        // Return presses it.
        QTest::keyClick(e->cbDiagnostico, Qt::Key_P);
        caminho << enter();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return int(mrNone);
    });
    QCOMPARE(frm->ShowModal(), int(mrOk));
    QStringList esperado{"edEcc", "edPesoAnimalKg", "edObservacao"};
    if (anterior)
        esperado << "edDiasGestacaoAnterior";
    esperado << "edDiasGestacao" << "cbDiagnostico" << "btnGravarDiagnostico";
    QCOMPARE(caminho, esperado);
    QStringList carregado{"101", "40", QStringLiteral("IATF%1").arg(n), "TOURO NOVE", ""};
    if (anterior)
        carregado << "VC - C - Vazia Ciclando";
    QCOMPARE(mostrado, carregado);
    QCOMPARE(dialogs.texts(), QStringList{SUCESSO});
    // 40 days by the 290-day cross: calving 250 days after the diagnosis.
    QCOMPARE(diagnostico(n), QStringLiteral("PN|40|IATF%1|2026-02-06").arg(n));
    QCOMPARE(campo(n, QStringLiteral("ecc_dg || '|' || obs || '|' || id_tecnico_us || '|' || data_hora_op")),
             QStringLiteral("3.25|ok|4|2025-06-01 10:30:00"));
    // One queue row for lot 800, with operation 2n, name DGn and status 0; e.g. DG3 gives
    // '800|6|DG3|0'.
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_lote || '|' || id_operacao || '|' || nome_operacao || '|' || "
                                       "status_upload FROM tb_uploads_iatf"))
                 .toString(),
             QStringLiteral("800|%1|DG%2|0").arg(2 * n).arg(n));
    // Only this round's work form was refreshed, and only once.
    QCOMPARE(atualizados, (std::map<int, int>{{tipoDg, 1}}));
}

// Typed gestation days, Enter to the days button and Enter again: a pregnancy dated
// from the insemination keeps the animal's origin and the breed cross; other days
// within the bull's time in the lot are natural service at 295 days. The diagnosis
// shown before (here "VA", then taken away with Delete) gives way to "PN".
void TestEdicaoDgIatf::porDiasDigitadosNoTeclado_data()
{
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("gravado");
    // At 40 days, matching the days since insemination, the origin IATF2 and the 290-day cross
    // stay: 250 days from 2025-06-01 gives 2026-02-06. Natural service counts 295 − typed days: 30
    // gives 265 days (2026-02-21) and 20 gives 275 days (2026-03-03).
    QTest::newRow("the days since insemination") << "40" << "PN|40|IATF2|2026-02-06";
    QTest::newRow("natural service") << "30" << "PN|30|TOURO|2026-02-21";
    QTest::newRow("natural service, shortest") << "20" << "PN|20|TOURO|2026-03-03";
}

void TestEdicaoDgIatf::porDiasDigitadosNoTeclado()
{
    QFETCH(QString, dias);
    QFETCH(QString, gravado);
    // A stored 'VA', so the form opens with a diagnosis selected.
    db->exec(QStringLiteral("UPDATE tb_dg2 SET dg_prenhez = 'VA' WHERE id_animal = 1"));
    DialogScript dialogs;
    ModalScript modal;
    TfrmEdicaoDg2Iatf frm;
    frm.IdAnimal = 1;
    QStringList caminho;
    int escolhido = -2;
    int apagado = -2;
    modal.on<TfrmEdicaoDg2Iatf>([&](TfrmEdicaoDg2Iatf *f) {
        if (!ativar(f))
            return int(mrNone);
        escolhido = f->cbDiagnostico->currentIndex();
        // Delete in the list takes the diagnosis away.
        f->cbDiagnostico->setFocus();
        QTest::keyClick(f->cbDiagnostico, Qt::Key_Delete);
        apagado = f->cbDiagnostico->currentIndex();
        f->edEcc->setFocus();
        // Three Enters from edEcc pass the weight and observation boxes to the previous-days box;
        // the fourth, recorded, reaches the days box.
        enter();
        enter();
        enter();
        caminho << enter();
        QTest::keyClicks(QApplication::focusWidget(), dias);
        caminho << enter();
        // Return on the focused days button saves by the typed days.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrOk));
    // 'VA' loads as item 4 and Delete leaves no item (-1), so the saved 'PN' can only come from
    // the typed days.
    QCOMPARE(escolhido, 4);
    QCOMPARE(apagado, -1);
    QCOMPARE(caminho, (QStringList{"edDiasGestacao", "btnGravarDiasGestacao"}));
    QCOMPARE(dialogs.texts(), QStringList{SUCESSO});
    QCOMPARE(diagnostico(2), gravado);
    QCOMPARE(fila(), 1);
    QCOMPARE(atualizados, (std::map<int, int>{{8, 1}}));
}

// Bad input is refused with its message; the form stays open with the user's entries
// and nothing is written, queued or refreshed.
void TestEdicaoDgIatf::entradaRecusadaNaoGrava_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("ajuste"); // SQL applied to the row before the form opens
    QTest::addColumn<QString>("dias");   // typed days; empty = save by diagnosis
    QTest::addColumn<int>("item");       // diagnosis chosen
    QTest::addColumn<QString>("ecc");
    QTest::addColumn<QString>("erro");
    // The bull was in the lot from 2025-04-02 to the diagnosis on 2025-06-01, 60 days, so 61 is
    // too many. 19 is one under the shortest natural service accepted above, 20. 45 fits the
    // bull's time but exceeds the 40 days since insemination.
    QTest::newRow("days beyond the bull's time") << 2 << "" << "61" << -1 << "" << COBERTURA;
    QTest::newRow("days too few for natural service") << 2 << "" << "19" << -1 << "" << COBERTURA;
    QTest::newRow("natural service beyond the days since insemination")
        << 2 << "" << "45" << -1 << "" << "* Os dias de gestação estão superiores aos dias de inseminacão.\r";
    QTest::newRow("bull never released, DG2 lists both tests")
        << 2 << "UPDATE tb_lotes_iatf SET data_lib_touro = NULL" << "30" << 2 << "" << COBERTURA + COBERTURA;
    QTest::newRow("bull never released, DG1 says it once")
        << 1 << "UPDATE tb_lotes_iatf SET data_lib_touro = NULL" << "30" << 2 << "" << COBERTURA;
    QTest::newRow("no diagnosis chosen") << 3 << "" << "" << -1 << ""
                                        << "* É necessário informar o diagnóstico de prenhez.\r";
    QTest::newRow("stored code outside the list")
        << 3 << "UPDATE tb_dg3 SET dg_prenhez = 'XX'" << "" << -1 << ""
        << "* É necessário informar o diagnóstico de prenhez.\r";
    QTest::newRow("score outside the list") << 4 << "" << "" << 2 << "2.3" << "* O Ecc do animal é inválido.\r";
    // 15 days since insemination with a pregnancy chosen: under the 19-day minimum that the
    // message states.
    QTest::newRow("pregnant too soon after insemination")
        << 5 << "UPDATE tb_dg5 SET dias_inseminacao = 15" << "" << 2 << "" << "* Gestação inferior a 19 dias.\r";
    QTest::newRow("empty before and not inseminated again")
        << 5 << "UPDATE tb_dg5 SET origem_animal = 'IATF4'" << "" << 0 << ""
        << "* O Animal está vázio no DG Anterior e não fez a IATF5.\r";
}

void TestEdicaoDgIatf::entradaRecusadaNaoGrava()
{
    QFETCH(int, n);
    QFETCH(QString, ajuste);
    QFETCH(QString, dias);
    QFETCH(int, item);
    QFETCH(QString, ecc);
    QFETCH(QString, erro);
    // The row change is applied before the form loads the row.
    if (!ajuste.isEmpty())
        db->exec(ajuste);
    // Snapshot of the saved diagnosis, to prove the refusal wrote nothing.
    const QString antes = diagnostico(n);
    DialogScript dialogs;
    ModalScript modal;
    auto frm = CriarEdicaoDgIatf(n, nullptr);
    frm->IdAnimal = 1;
    frm->IdTecnico = 4;
    bool aberta = false;
    QString obs;
    modal.on(QString::fromLatin1(frm->metaObject()->className()), [&](Form *f) {
        auto *e = static_cast<TfrmEdicaoDgIatf *>(f);
        // Item -1 leaves nothing chosen.
        e->cbDiagnostico->setCurrentIndex(item);
        if (!ecc.isEmpty()) {
            e->edEcc->clear();
            QTest::keyClicks(e->edEcc, ecc);
        }
        QTest::keyClicks(e->edObservacao, QStringLiteral("anotado"));
        QTest::keyClicks(e->edDiasGestacao, dias);
        (dias.isEmpty() ? e->btnGravarDiagnostico : e->btnGravarDiasGestacao)->click();
        // Visibility and the typed note are read before returning mrCancel closes the form.
        aberta = e->isVisible();
        obs = e->edObservacao->text();
        return int(mrCancel);
    });
    QCOMPARE(frm->ShowModal(), int(mrCancel));
    QVERIFY(aberta);
    QCOMPARE(obs, QStringLiteral("anotado"));
    QCOMPARE(dialogs.texts(), QStringList{CONTEXTO + erro});
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
    QCOMPARE(diagnostico(n), antes);
    // obs still NULL and technician still 3: neither the typed note nor technician 4 was written.
    QCOMPARE(campo(n, QStringLiteral("COALESCE(obs, '-') || '|' || id_tecnico_us")), QStringLiteral("-|3"));
    QCOMPARE(fila(), 0);
    QVERIFY(atualizados.empty());
}

// The diagnosis and its queue row are one unit: either statement refused by the
// database leaves the row and the queue as they were and the form open; the same
// entries then save once the fault is gone.
void TestEdicaoDgIatf::gravacaoQueFalhaNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::newRow("queue row refused") << "BEFORE INSERT ON tb_uploads_iatf";
    QTest::newRow("diagnosis row refused") << "BEFORE UPDATE ON tb_dg3";
}

void TestEdicaoDgIatf::gravacaoQueFalhaNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    QSqlQuery t(db->db());
    // A TEMP trigger raising 'disco cheio'. The same query object drops it inside the script,
    // between the two saves.
    QVERIFY(t.exec(QStringLiteral("CREATE TEMP TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                       .arg(gatilho)));
    DialogScript dialogs;
    ModalScript modal;
    TfrmEdicaoDg3Iatf frm;
    frm.IdAnimal = 1;
    frm.IdTecnico = 4;
    QString depoisDaFalha;
    modal.on<TfrmEdicaoDg3Iatf>([&](TfrmEdicaoDg3Iatf *f) {
        f->cbDiagnostico->setCurrentIndex(2);
        f->btnGravarDiagnostico->click();
        // Snapshot straight after the failed save: diagnosis '-|-|-|-', technician 3, no queue
        // row, no refresh, and the form still visible (1).
        depoisDaFalha = diagnostico(3) + QLatin1Char('|') + campo(3, QStringLiteral("id_tecnico_us")) +
                        QLatin1Char('|') + QString::number(fila()) + QLatin1Char('|') +
                        QString::number(int(atualizados.size())) + QLatin1Char('|') +
                        QString::number(f->isVisible());
        t.exec(QStringLiteral("DROP TRIGGER falha"));
        // The same entries, saved again once the trigger is gone.
        f->btnGravarDiagnostico->click();
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrOk));
    QCOMPARE(depoisDaFalha, QStringLiteral("-|-|-|-|3|0|0|1"));
    // Two boxes: first the error, with CONTEXTO and the database's text, then the success box.
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY2(dialogs.shown.first().text.startsWith(CONTEXTO), qPrintable(dialogs.shown.first().text));
    QVERIFY2(dialogs.shown.first().text.contains(QStringLiteral("disco cheio")), qPrintable(dialogs.shown.first().text));
    QCOMPARE(dialogs.last().text, SUCESSO);
    QCOMPARE(diagnostico(3), QStringLiteral("PN|40|IATF3|2026-02-06"));
    QCOMPARE(fila(), 1);
    QCOMPARE(atualizados, (std::map<int, int>{{9, 1}}));
}

// No diagnosis, no previous diagnosis, no score or weight: nothing is chosen, the days
// box is empty, the previous diagnosis reads " - " and the score and weight read zero.
void TestEdicaoDgIatf::animalNuncaDiagnosticado()
{
    // No previous diagnosis and no bull, on top of the diagnosis fields that are already empty.
    db->exec(QStringLiteral("UPDATE tb_dg2 SET dg_prenhez_anterior = NULL, id_touro = NULL"));
    ModalScript modal;
    TfrmEdicaoDg2Iatf frm;
    frm.IdAnimal = 1;
    QStringList mostrado;
    modal.on<TfrmEdicaoDg2Iatf>([&](TfrmEdicaoDg2Iatf *f) {
        mostrado << QString::number(f->cbDiagnostico->currentIndex()) << f->edDiasGestacao->text()
                 << f->edPrenhezAnterior->text() << f->edDiasGestacaoAnterior->text() << f->edPesoAnimalKg->text()
                 << QString::number(f->edEcc->Value()) << QString::number(f->edDataPrevisaoParto->Date().Value)
                 << f->edDataLibTouro->text() << f->edNomeTouro->text();
        return int(mrCancel);
    });
    QCOMPARE(frm.ShowModal(), int(mrCancel));
    // The weight shows as '0,00', and the release date 02/04/2025 comes from lot 800, while the
    // bull name stays empty.
    QCOMPARE(mostrado, (QStringList{"-1", "", " - ", "", "0,00", "0", "0", "02/04/2025", ""}));
}

// A technician chosen at the opening replaces the row's on every save; without one the
// row keeps its own. The time of the first save stays.
void TestEdicaoDgIatf::tecnicoEHoraDaPrimeiraGravacao_data()
{
    QTest::addColumn<int>("tecnico");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("technician of the opening") << 4 << "4|2025-05-30 08:00:00";
    QTest::newRow("none chosen") << 0 << "3|2025-05-30 08:00:00";
}

void TestEdicaoDgIatf::tecnicoEHoraDaPrimeiraGravacao()
{
    QFETCH(int, tecnico);
    QFETCH(QString, gravado);
    // A diagnosis and an earlier operation time, so the test can see that this time is kept.
    db->exec(QStringLiteral("UPDATE tb_dg4 SET dg_prenhez = 'VA', data_hora_op = '2025-05-30 08:00:00'"));
    DialogScript dialogs;
    ModalScript modal;
    TfrmEdicaoDg4Iatf frm;
    frm.IdAnimal = 1;
    frm.IdTecnico = tecnico;
    modal.on<TfrmEdicaoDg4Iatf>([&](TfrmEdicaoDg4Iatf *f) {
        // Days typed, then a diagnosis saved: the typed days play no part.
        QTest::keyClicks(f->edDiasGestacao, QStringLiteral("45"));
        f->cbDiagnostico->setCurrentIndex(2);
        f->btnGravarDiagnostico->click();
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrOk));
    // Saved by diagnosis, so the days come from dias_inseminacao (40), not from the typed 45.
    QCOMPARE(diagnostico(4), QStringLiteral("PN|40|IATF4|2026-02-06"));
    QCOMPARE(campo(4, QStringLiteral("id_tecnico_us || '|' || data_hora_op")), gravado);
}

// With the switch on, the inventory animal form follows the success message and comes
// before the form closes, with the saved record; off, or while the inventory is not
// there, nothing opens and the save stands.
void TestEdicaoDgIatf::inventarioDepoisDeGravar_data()
{
    QTest::addColumn<int>("inventarioDg");
    QTest::addColumn<bool>("disponivel");
    QTest::addColumn<QString>("aberto");
    QTest::newRow("switch on") << 1 << true << "PN|101|1";
    QTest::newRow("switch off") << 0 << true << "";
    QTest::newRow("inventory not there") << 1 << false << "";
}

void TestEdicaoDgIatf::inventarioDepoisDeGravar()
{
    QFETCH(int, inventarioDg);
    QFETCH(bool, disponivel);
    QFETCH(QString, aberto);
    DialogScript dialogs;
    ModalScript modal;
    TfrmEdicaoDg1Iatf frm;
    frm.IdAnimal = 1;
    frm.InventarioDg = inventarioDg;
    QString visto;
    if (disponivel)
        InventarioAnimalDg::AbrirAnimalInventario() = [&](QWidget *dono, const TRecordAnimalDgIatf &r) {
            visto = r.dg_prenhez + QLatin1Char('|') + r.numero_animal + QLatin1Char('|') +
                    QString::number(int(dono == &frm && frm.isVisible() && dialogs.texts() == QStringList{SUCESSO}));
        };
    modal.on<TfrmEdicaoDg1Iatf>([&](TfrmEdicaoDg1Iatf *f) {
        f->cbDiagnostico->setCurrentIndex(2);
        f->btnGravarDiagnostico->click();
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrOk));
    QCOMPARE(visto, aberto);
    QCOMPARE(diagnostico(1), QStringLiteral("PN|40|IATF1|2026-02-06"));
}

// F2 opens the correction with the round's code and a copy of the record; after OK the
// form says so, shows the corrected animal and stays open; the diagnosis row is marked.
void TestEdicaoDgIatf::f2CorrigeOsDadosDoAnimal()
{
    DialogScript dialogs;
    // Answers Yes to the confirmation that comes before the correction.
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    TfrmEdicaoDg4Iatf frm;
    frm.IdAnimal = 1;
    QStringList correcao;
    QStringList depois;
    modal.on<TfrmEdicaoDg4Iatf>([&](TfrmEdicaoDg4Iatf *f) {
        if (!ativar(f))
            return int(mrNone);
        // F2 in the DG4 form opens the correction form.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        depois << f->edNumeroAnimal->text() << f->edNomeRaca->text() << QString::number(f->isVisible());
        return int(mrCancel);
    });
    modal.on<TfrmAlteracaoDadosAnimalDgIatf>([&](TfrmAlteracaoDadosAnimalDgIatf *c) {
        // The correction form gets round code 10 (DG4) and shows the animal's number, chip and
        // breed name.
        correcao << QString::number(c->TipoDg) << c->edNumeroAnimal->text() << c->edNumeroChip->text()
                 << c->cbRacas->DisplayValue();
        c->edNumeroAnimal->clear();
        // Typed in lower case; the stored and shown number is 'B-202'.
        QTest::keyClicks(c->edNumeroAnimal, QStringLiteral("b-202"));
        // Breed 5 is shown as ANGUS afterwards.
        c->cbRacas->SetKeyValue(5);
        c->btnGravar->click();
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrCancel));
    QCOMPARE(modal.unexpected, QStringList{});
    QCOMPARE(correcao, (QStringList{"10", "101", "CHIP101", "NELORE"}));
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma alterar os dados do animal?", "Registro alterado com sucesso."}));
    QCOMPARE(depois, (QStringList{"B-202", "ANGUS", "1"}));
    // The number and breed change in every round table, but alt_dados is set only in DG4, the
    // round the correction came from.
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(campo(n, QStringLiteral("numero_animal || '|' || id_raca || '|' || COALESCE(alt_dados, 0)")),
                 QStringLiteral("B-202|5|%1").arg(n == 4 ? 1 : 0));
    // A correction is not a diagnosis: the diagnosis untouched; the round it came
    // from is queued, so the correction reaches the service.
    QCOMPARE(diagnostico(4), QStringLiteral("-|-|-|-"));
    QCOMPARE(fila(), 1);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("nome_operacao = 'DG4'")), 1);
}

// The demo farm: DG1 of lot -1 (three heifers inseminated on 2024-11-11, no bull
// released) opened 40 days later, then two animals diagnosed from the keyboard, one by
// code and one by the days typed.
void TestEdicaoDgIatf::demoAbreDg1EDiagnosticaDoisNoTeclado()
{
    DemoData::Preencher(db->db());
    {
        // Opens DG1 of lot -1 dated 2024-12-21, 40 days after the 2024-11-11 insemination.
        TImportadorAnimaisToDg1 abertura;
        abertura.IdLote = -1;
        abertura.DataDg = TDateTime::EncodeDate(2024, 12, 21);
        abertura.Executar();
    }
    DialogScript dialogs;
    ModalScript modal;
    // Opens a DG1 form for one animal and returns 'result:Enter path'. Empty days save by the code
    // 'PN'; typed days save through the days button.
    auto diagnosticar = [&](qint32 idAnimal, const QString &dias) {
        TfrmEdicaoDg1Iatf frm;
        frm.IdAnimal = idAnimal;
        frm.IdLote = -1;
        frm.IdTecnico = 1;
        QStringList caminho;
        modal.on<TfrmEdicaoDg1Iatf>([&](TfrmEdicaoDg1Iatf *f) {
            if (!ativar(f))
                return int(mrNone);
            QTest::keyClicks(f->edEcc, QStringLiteral("2.75"));
            // From edEcc three Enters reach edPesoAnimalKg, edObservacao and edDiasGestacao; DG1
            // has no previous-days box.
            caminho << enter() << enter() << enter();
            QTest::keyClicks(f->edDiasGestacao, dias);
            caminho << enter();
            if (dias.isEmpty()) {
                QTest::keyClick(f->cbDiagnostico, Qt::Key_P);
                caminho << enter();
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return int(mrNone);
        });
        const int resultado = frm.ShowModal();
        return QString::number(resultado) + QLatin1Char(':') + caminho.join(QLatin1Char(','));
    };
    QCOMPARE(diagnosticar(-1, QString()),
             QStringLiteral("1:edPesoAnimalKg,edObservacao,edDiasGestacao,cbDiagnostico,btnGravarDiagnostico"));
    QCOMPARE(diagnosticar(-2, QStringLiteral("40")),
             QStringLiteral("1:edPesoAnimalKg,edObservacao,edDiasGestacao,btnGravarDiasGestacao"));
    QCOMPARE(dialogs.texts(), (QStringList{SUCESSO, SUCESSO}));
    QSqlQuery q(db->db());
    QVERIFY(q.exec(QStringLiteral(
        "SELECT id_animal || '|' || COALESCE(dg_prenhez, '-') || '|' || COALESCE(dias_gestacao, '-') || '|' || "
        "COALESCE(origem_prenhez, '-') || '|' || COALESCE(data_prev_parto, '-') || '|' || COALESCE(ecc_dg, '-') || "
        "'|' || COALESCE(id_tecnico_us, '-') FROM tb_dg1 WHERE id_lote = -1 ORDER BY id_animal DESC")));
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toString();
    // No breed cross for the unknown bull: 295 days.
    QCOMPARE(linhas, (QStringList{"-1|PN|40|IATF1|2025-09-02|2.75|1", "-2|PN|40|IATF1|2025-09-02|2.75|1",
                                  "-3|-|-|-|-|-|-"}));
    // The two saves share one queue row for lot -1 DG1, while the work form was refreshed twice.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = -1 AND nome_operacao = 'DG1'")), 1);
    QCOMPARE(atualizados, (std::map<int, int>{{7, 2}}));
}

void TestEdicaoDgIatf::rotulosJuntoDasCaixas_data()
{
    QTest::addColumn<int>("rodada");
    QTest::newRow("DG1") << 1;
    QTest::newRow("DG2") << 2;
}

// Each label stands right above its box, whatever height the window gives the row.
void TestEdicaoDgIatf::rotulosJuntoDasCaixas()
{
    QFETCH(int, rodada);
    std::unique_ptr<TfrmEdicaoDgIatf> frm;
    if (rodada == 1)
        frm = std::make_unique<TfrmEdicaoDg1Iatf>();
    else
        frm = std::make_unique<TfrmEdicaoDg2Iatf>();
    frm->IdAnimal = 1;
    // Shown, not modal, so the layout gives the widgets their real geometry.
    frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    const QList<QPair<QString, QWidget *>> pares{{QStringLiteral("Ecc:"), frm->edEcc},
                                                 {QStringLiteral("Peso Kg:"), frm->edPesoAnimalKg},
                                                 {QStringLiteral("Observação:"), frm->edObservacao},
                                                 {QStringLiteral("Nº Chip:"), frm->edNumeroChip},
                                                 {QStringLiteral("Dias de Gestação:"), frm->edDiasGestacao}};
    for (const auto &[texto, caixa] : pares) {
        QLabel *rotulo = nullptr;
        // The label is found among the box parent's direct children by its exact text.
        for (QLabel *l : caixa->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (l->text() == texto)
                rotulo = l;
        QVERIFY2(rotulo, qPrintable(texto));
        // Compared in form coordinates because label and box may sit in nested widgets. The box
        // top must be below the label's centre, and no farther from it than the label's preferred
        // height.
        const int centroDoTexto = rotulo->mapTo(frm.get(), rotulo->rect().center()).y();
        const int topoDaCaixa = caixa->mapTo(frm.get(), QPoint(0, 0)).y();
        QVERIFY2(topoDaCaixa > centroDoTexto && topoDaCaixa - centroDoTexto <= rotulo->sizeHint().height(),
                 qPrintable(QStringLiteral("%1 %2 px above its box").arg(texto).arg(topoDaCaixa - centroDoTexto)));
    }
}

QTEST_MAIN(TestEdicaoDgIatf)
#include "tst_EdicaoDgIatf.moc"
