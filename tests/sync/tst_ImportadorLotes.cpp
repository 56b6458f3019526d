/*
 * Drives the three lot-download windows (IATF, TETF and animal checking) against a fake web
 * service and a freshly filled demo database, checking what each click asks, sends, stores and
 * shows. Before each test, init rebuilds the database, points the settings' service URL at the
 * fake service, installs a fresh copy of the download fixtures with token "tok" plus a sign-in
 * route, and opens the farm and season combo tables. Each window is built by criar and set to the
 * fixture farm and season by escolher before it lists. Sign-in windows and message boxes are
 * answered in advance by ModalScript and DialogScript, and the tests then compare the lists those
 * scripts record.
 */
#include "app/Main.h"
#include "core/DataModuleCombos.h"
#include "core/Utils.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/IniFile.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FakeWebService.h"
#include "support/FixturesDownloads.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "sync/ImportadorAnimaisConferencia.h"
#include "sync/ImportadorLotesIatf.h"
#include "sync/ImportadorLotesTetf.h"
#include "sync/LoginUser.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {
// Path prefix placed after the service address: the settings URL and every route below are built
// from it.
const QString kBase = QStringLiteral("/wsmorvanta/php");
// Sign-in route, which init answers with the same token "tok" that the fixtures expect.
const QString kAuth = kBase + QStringLiteral("/seguranca/authenticate.php");
using F = DownloadFixtures;

// Data-row index that criar maps to a window class.
enum Janela { Iatf, Tetf, Conferencia };

// Returns the window through its base class, owned by the caller. Conferencia and any unknown
// value both fall to the default branch.
std::unique_ptr<TfrmImportadorLotes> criar(int janela)
{
    switch (janela) {
    case Iatf:
        return std::make_unique<TfrmImportadorLotesIatf>();
    case Tetf:
        return std::make_unique<TfrmImportadorLotesTetf>();
    default:
        return std::make_unique<TfrmImportadorAnimaisConferencia>();
    }
}

// Scripted sign-in: fills both boxes and presses OK, then returns the form's modal result, which
// ModalScript hands back as the result of the modal window.
int assinar(TfrmLoginUser *l)
{
    l->edLogin->setText(QStringLiteral("joao"));
    l->edSenha->setText(QStringLiteral("x"));
    l->btnOkClick();
    return l->ModalResult();
}
} // namespace

// The three download windows on the demo farm 10, season 1, with the service's
// answers of the download fixtures.
class tst_ImportadorLotes : public QObject
{
    Q_OBJECT

    FakeWebService m_service;
    // Replaced with a fresh copy in each init, so a test's edits to the fixtures never reach the
    // next test.
    F m_fix;
    std::unique_ptr<FreshDatabase> m_db;
    std::unique_ptr<TdmCombos> m_combos;

    // Picks the farm first and then the season, both by key. With no arguments it uses the fixture
    // farm and season.
    void escolher(TfrmImportadorLotes *f, int fazenda = F::Fazenda, int estacao = F::Estacao)
    {
        f->cbFazendas->SetKeyValue(qint64(fazenda));
        f->cbEstacoesMonta->SetKeyValue(qint64(estacao));
    }

private Q_SLOTS:
    // Started once for the whole run. Routes and recorded requests are reset per test in init.
    void initTestCase() { QVERIFY(m_service.start()); }

    void init()
    {
        m_db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(m_db->db());
        // Rewritten for every test so that the windows' requests reach the fake service under
        // kBase.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                m_service.url() + kBase);
        // Clears routes and requests, so request counts checked in a test cover only that test.
        m_service.clearRoutes();
        m_service.requests.clear();
        m_fix = F();
        m_fix.token = "tok";
        m_fix.install(m_service);
        // Answers the sign-in with "tok", so a login through the window leaves the token the
        // fixture routes check.
        m_service.setRoute("POST", kAuth, FakeWebService::Reply::json(R"({"token":"tok"})"));
        m_combos = std::make_unique<TdmCombos>();
        // Both lookup tables are opened before any window is created.
        m_combos->tbComboFazendas->Open(this);
        m_combos->tbComboEstacoesMonta->Open(this);
    }

    // Releases the combos before the database, the reverse of the order init made them.
    void cleanup()
    {
        m_combos.reset();
        m_db.reset();
    }

    // Listing signs in first, shows the farm's and season's rows; every ticked row is
    // downloaded; the list and its ticks stay.
    void listAndDownload_data()
    {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("simPorPadrao");
        QTest::addColumn<QString>("confere"); // table, where
        QTest::addColumn<bool>("destaque");   // the current cell bold white on blue
        // IATF lists 4 rows and its confirm boxes default to No. TETF lists 2 rows and defaults to
        // Yes. Checking lists 2 rows and is the only window that highlights the current cell.
        QTest::newRow("iatf") << int(Iatf) << "Importar Lotes - IATF" << 4 << false
                              << "tb_lotes_iatf|id IN (7001, 7002)" << false;
        QTest::newRow("tetf") << int(Tetf) << "Importar Lotes - TETF" << 2 << true << "tb_lotes_tetf|id = 8001"
                              << false;
        QTest::newRow("checking") << int(Conferencia) << "Importar Animais p/ Conferência" << 2 << false
                                  << "tb_animais_conferencia|1 = 1" << true;
    }
    void listAndDownload()
    {
        QFETCH(int, janela);
        QFETCH(QString, titulo);
        QFETCH(int, linhas);
        QFETCH(bool, simPorPadrao);
        QFETCH(QString, confere);
        QFETCH(bool, destaque);
        ModalScript modal;
        // Listing without a token must open the sign-in, and assinar plays it.
        modal.on<TfrmLoginUser>(assinar);
        DialogScript dialogs;
        // Answers for the two confirms, list and import. The third box, the success message, is
        // only recorded.
        dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
        auto f = criar(janela);
        QCOMPARE(f->windowTitle(), titulo);
        escolher(f.get());
        // Token is still empty here, so this click goes through the sign-in before it lists.
        f->btnListarLotesClick();
        QCOMPARE(f->Token, QStringLiteral("tok"));
        QCOMPARE(modal.shown, QStringList{"TfrmLoginUser"});
        QVERIFY(f->tbDownloads->Active());
        QCOMPARE(f->tbDownloads->RecordCount(), linhas);
        f->btnSelectAllClick();
        f->btnImportarSelecionadosClick();

        QCOMPARE(dialogs.texts(), (QStringList{"Confirma listar os lotes para importação?",
                                              "Confirma importar os lotes selecionados?",
                                              "Importação efetuada com sucesso."}));
        // Both confirm boxes of one window share the same default button, and simPorPadrao gives
        // it.
        QCOMPARE(dialogs.shown.at(0).defaultButton, simPorPadrao ? Dialogs::Yes : Dialogs::No);
        QCOMPARE(dialogs.shown.at(1).defaultButton, simPorPadrao ? Dialogs::Yes : Dialogs::No);
        QCOMPARE(dialogs.last().caption, QStringLiteral("Sucesso"));
        // For example "tb_lotes_iatf|id IN (7001, 7002)" becomes the table "tb_lotes_iatf" and the
        // condition "id IN (7001, 7002)".
        const QStringList tw = confere.split(QLatin1Char('|'));
        QVERIFY(m_db->count(tw[0], tw[1]) > 0);
        // After the import the list is neither reloaded nor unticked: ticks and rows still equal
        // the listed count.
        QCOMPARE(f->GridLotes->TickedCount(), linhas);
        QCOMPARE(f->tbDownloads->RecordCount(), linhas);

        // Every row is ticked: the current cell is salmon like its row, but blue where the window highlights it.
        f->resize(720, 400);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        DbGrid *g = f->GridLotes;
        // Record 1 is the grid's row 0, so row 0 holds the current cell and row 1 is only ticked.
        f->tbDownloads->SetRecNo(1);
        const QImage img = g->grab().toImage();
        const auto pixelIn = [&](int row) {
            // Samples column 1 at 3 px inside the top-left corner to read the fill rather than the
            // border. mapTo turns viewport coordinates into the grid coordinates that the grabbed
            // image uses.
            const QRect r = g->visualRect(g->model()->index(row, 1));
            return QColor(img.pixel(g->viewport()->mapTo(g, r.topLeft() + QPoint(3, 3))));
        };
        // Row 0 is current: blue focus in the checking window, and the tick colour of its row
        // elsewhere.
        QCOMPARE(pixelIn(0), destaque ? DbGrid::FocusColor() : DbGrid::TickColor());
        QCOMPARE(pixelIn(1), DbGrid::TickColor());
    }

    // A sign-in that gives no token stops the listing without a message or a request.
    void cancelledSignInListsNothing()
    {
        ModalScript modal;
        // Cancelling the sign-in leaves no token.
        modal.on<TfrmLoginUser>([](TfrmLoginUser *) { return int(mrCancel); });
        DialogScript dialogs;
        // Only the list confirm is answered, since nothing should follow it.
        dialogs.answer(Dialogs::Yes);
        auto f = criar(Iatf);
        escolher(f.get());
        f->btnListarLotesClick();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(!f->tbDownloads->Active());
        // The modal script stands in for the window, so even the sign-in route is never called.
        QVERIFY(m_service.requests.isEmpty());
    }

    // A lot that fails in the middle: one "Erro" box and no success; the lot before it
    // stays stored, nothing of it or of the later records is written.
    void failureMidDownloadKeepsWhatCameBefore()
    {
        // With lot 7002 gone from the fixtures, its download fails after lot 7001 is stored.
        m_fix.lotesIatf.remove(F::OutroLoteIatf); // answered 404
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
        auto f = criar(Iatf);
        // A preset token skips the sign-in, so no ModalScript is needed.
        f->Token = QStringLiteral("tok");
        escolher(f.get());
        f->btnListarLotesClick();
        f->btnSelectAllClick();
        f->btnImportarSelecionadosClick();
        // Two confirms and then the error box, with no success box.
        QCOMPARE(dialogs.shown.size(), 3);
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = 7001"), 1);
        // Neither lot 7002 nor the later pre-lot 7101 is written once the failure is hit.
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = 7002"), 0);
        QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id = 7101"), 0);
        // All four ticks survive the failed import.
        QCOMPARE(f->GridLotes->TickedCount(), 4);
    }

    // Changing the farm closes the list; the download then asks and does nothing more.
    // Nothing ticked: the message.
    void closedOrUntickedListDownloadsNothing()
    {
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes).answer(Dialogs::Yes);
        auto f = criar(Tetf);
        f->Token = QStringLiteral("tok");
        escolher(f.get());
        f->btnListarLotesClick();
        // Nothing is ticked yet, so the import ends with the "none selected" error.
        f->btnImportarSelecionadosClick();
        QCOMPARE(dialogs.last().text, QStringLiteral("Nenhum lote foi selecionado."));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        f->btnSelectAllClick();
        // Changing the farm closes the list and drops the ticks made just before.
        f->cbFazendasChange();
        QVERIFY(!f->tbDownloads->Active());
        QCOMPARE(f->GridLotes->TickedCount(), 0);
        // Snapshot of the request count, so the next import is shown to send nothing.
        const int antes = m_service.requests.size();
        f->btnImportarSelecionadosClick();
        // The import still asks its confirm, even on a closed list.
        QCOMPARE(dialogs.last().text, QStringLiteral("Confirma importar os lotes selecionados?"));
        QCOMPARE(m_service.requests.size(), antes);
    }

    // A lot and a pre-lot with the same id are ticked apart.
    void lotAndPreLotWithTheSameIdStayApart()
    {
        // Sets the first pre-lot's id to the lot's id, so two listed rows share one id and differ
        // only in tipo.
        m_fix.alterar(m_fix.listaIatf, QStringLiteral("pre_lote"), 0, QStringLiteral("id"), F::LoteIatf);
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        auto f = criar(Iatf);
        f->Token = QStringLiteral("tok");
        escolher(f.get());
        f->btnListarLotesClick();
        // Tipo 2 is the pre-lot row and tipo 1 the lot row. Ticks are kept per tipo and id, so
        // ticking one leaves the other unticked.
        QVERIFY(f->tbDownloads->Locate(QStringLiteral("tipo;id_lote"), QVariantList{2, F::LoteIatf}));
        f->GridLotes->SetTicked(true);
        QCOMPARE(f->GridLotes->TickedCount(), 1);
        QVERIFY(f->tbDownloads->Locate(QStringLiteral("tipo;id_lote"), QVariantList{1, F::LoteIatf}));
        QVERIFY(!f->GridLotes->IsTicked());
    }

    // While a download waits on the service the window takes no input.
    void noInputWhileADownloadGoes()
    {
        TfrmImportadorLotes *janela = nullptr;
        bool ocupada = false;
        int chamadas = 0;
        // Runs inside the download. On the first call it records whether the window is busy and
        // disabled, then clicks import, list and clear, none of which may act while the download
        // runs.
        m_service.setHandler("GET", kBase + QStringLiteral("/store/cargaAnimaisConferenciaIatf.php"),
                             [&](const FakeWebService::Request &) {
                                 if (++chamadas == 1) {
                                     ocupada = janela->EmExecucao() && !janela->isEnabled();
                                     janela->btnImportarSelecionadosClick();
                                     janela->btnListarLotesClick();
                                     janela->btnClearSelectionClick();
                                 }
                                 // An empty data array is enough, since only the window's state is
                                 // under test.
                                 return FakeWebService::Reply::json(R"({"data":[]})");
                             });
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
        auto f = criar(Conferencia);
        janela = f.get();
        f->Token = QStringLiteral("tok");
        escolher(f.get());
        f->btnListarLotesClick();
        f->btnSelectAllClick();
        f->btnImportarSelecionadosClick();
        QVERIFY(ocupada);
        // One call in all: the clicks made during the download started no second request.
        QCOMPARE(chamadas, 1);
        // List confirm, import confirm and success. The inner clicks added no boxes.
        QCOMPARE(dialogs.shown.size(), 3);
        // The clear click made during the download did not remove the two ticks.
        QCOMPARE(f->GridLotes->TickedCount(), 2);
    }

    // The main window opens each download window between its farm and season lookups.
    void mainWindowOpensTheWindows()
    {
        ModalScript modal;
        QStringList abertas;
        // Each window class is scripted to record its title and close at once with Cancel.
        for (const char *c : {"TfrmImportadorLotesIatf", "TfrmImportadorLotesTetf", "TfrmImportadorAnimaisConferencia"})
            modal.on(QLatin1String(c), [&](Form *f) {
                abertas << f->windowTitle();
                return int(mrCancel);
            });
        TfrmMain w;
        // The actions are triggered in this order, so the titles must arrive in the same order.
        for (QAction *a : {w.actOpenDownloadsIatf, w.actOpenDownloadsTetf, w.actOpenImportadorAnimaisConferencia}) {
            QVERIFY(a->isEnabled());
            a->trigger();
        }
        QCOMPARE(abertas, (QStringList{"Importar Lotes - IATF", "Importar Lotes - TETF",
                                       "Importar Animais p/ Conferência"}));
        // No modal window opened that lacks a script.
        QVERIFY(modal.unexpected.isEmpty());
    }
};

QTEST_MAIN(tst_ImportadorLotes)
#include "tst_ImportadorLotes.moc"
