// The TETF and bull upload windows: their pages as a table over the shared design.
#include "app/Main.h"
#include "breeding_stock/ListaTouros.h"
#include "core/Backup.h"
#include "core/DataModuleCombos.h"
#include "core/Utils.h"
#include "platform/Clock.h"
#include "platform/DbGrid.h"
#include "platform/IniFile.h"
#include "support/DialogScript.h"
#include "support/FakeWebService.h"
#include "support/FixturesUpload.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "sync/UploadsTetf.h"
#include "sync/UploadsTouros.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace FixturesUpload;

namespace {
// Base path under which every fake service route and request is registered and compared, joined
// with each page's upload path.
const QString kBase = QStringLiteral("/wsmorvanta/php");

// Collects the integer field from every row of the list and sorts it ascending, so the comparisons
// do not depend on the order in which the dataset returns rows: pre-lots -11, -12, -13 come back
// as {-13, -12, -11}.
QList<int> valores(SqlDataSet *lista, const QString &campo)
{
    QList<int> v;
    for (int r = 0; r < lista->RecordCount(); ++r)
        v << lista->FieldAt(r, campo).AsInteger();
    std::sort(v.begin(), v.end());
    return v;
}

// Column titles in grid order, left unsorted, so the tests also check the order of the columns and
// not only their names.
QStringList titulos(DbGrid *grade)
{
    QStringList t;
    for (int c = 0; c < grade->ColumnCount(); ++c)
        t << grade->Column(c).Title;
    return t;
}

// A local bull and a local donor, unsent.
const char *kLocais = "INSERT INTO tb_touros (id, nome_touro) VALUES (-6, 'NOVO LOCAL');"
                      "INSERT INTO tb_doadoras (id, nome_doadora, rgd) VALUES (-3, 'DOADORA LOCAL', 'RG3');";
} // namespace

// Drives the real upload windows against a fake HTTP service and a fresh database, answering modal
// windows through ModalScript and message boxes through DialogScript, then checks the requests,
// dialog texts and rows left in each table.
class tst_UploadsTetfTouros : public QObject
{
    Q_OBJECT

    FakeWebService m_service;
    // Held by pointer so that init can build a new seeded database for every test function and
    // cleanup can destroy it.
    std::unique_ptr<FreshDatabase> m_db;

    // One showing of a window ("tetf" or "touros"), driven by the test while it is open.
    void sessao(const QString &janela, const std::function<void(TJanelaUploads *)> &acoes, ModalScript &modal)
    {
        // The modal handler is looked up by class name, so the name must match the window built
        // below or the actions never run.
        const QString classe = janela == u"tetf" ? QStringLiteral("TfrmUploadsTetf") : QStringLiteral("TfrmUploadsTouros");
        // Registers one handler for this showing: it runs the test's actions while the window is
        // open, then answers mrCancel so ShowModal returns and the test can continue.
        modal.on(classe, [&](Form *f) {
            acoes(static_cast<TJanelaUploads *>(f));
            return int(mrCancel);
        });
        // The window is destroyed when the session returns, so any pointer the actions kept to it
        // or its children is only usable inside the actions.
        std::unique_ptr<TJanelaUploads> frm;
        if (janela == u"tetf")
            frm = std::make_unique<TfrmUploadsTetf>();
        else
            frm = std::make_unique<TfrmUploadsTouros>();
        frm->ShowModal();
    }

private Q_SLOTS:
    // The fake service is started once for the whole run; routes and recorded requests are reset
    // per test in init.
    void initTestCase() { QVERIFY(m_service.start()); }

    // Clearing routes and requests first keeps a handler or request count from a previous test
    // from leaking into this one.
    void init()
    {
        m_service.clearRoutes();
        m_service.requests.clear();
        m_db = std::make_unique<FreshDatabase>();
        Semear(*m_db);
        EnviarTouroLocal(*m_db);
        // Points the application at the fake service by writing its URL into the settings file
        // under SISTEMA/UrlServico, where the windows read the service address.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), m_service.url(kBase));
        // A fixed clock keeps any timestamps the uploads produce identical on every run.
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(8, 30, 15, 123)));
        // The bull and donor uploads pause between records: not on the wall clock here.
        Delay::setHook([](int) {});
    }

    // Undoes init in reverse: the delay hook and fixed clock are restored before the database is
    // dropped.
    void cleanup()
    {
        Delay::setHook({});
        Clock::clearFixed();
        m_db.reset();
    }

    // Each page lists what waits, under its columns, the first page active.
    void pagesListWhatWaits_data()
    {
        // One row per page: the window, the grid's object name, the key field listed by valores,
        // the expected sorted keys and the expected column titles.
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("colunas");
        QTest::newRow("TETF lots") << "tetf" << "GridUploadsLotesTetf" << "id" << QList<int>{1, 2, 3}
                                   << QStringList{"[ ]", "ID", "Lote", "Fazenda", "Estação", "Operação"};
        // Pre-lots are keyed by id_lote rather than id, so valores reads that field for this row.
        QTest::newRow("TETF pre-lots") << "tetf" << "GridUploadsPreLotes" << "id_lote" << QList<int>{-13, -12, -11}
                                       << QStringList{"[ ]", "ID", "Lote", "Fazenda", "Estação"};
        // The donor and bull rows only appear because the test inserts kLocais first; the seeded
        // data alone would not list them.
        QTest::newRow("donors") << "tetf" << "GridUploadsDoadoras" << "id" << QList<int>{-3}
                                << QStringList{"[ ]", "ID", "Doadora", "RGD", "Raça", "Fazenda"};
        QTest::newRow("collections") << "tetf" << "GridUploadsColetaOvulos" << "id" << QList<int>{-33, -32, -31}
                                     << QStringList{"[ ]", "ID", "Data", "Média", "Média Viáveis", "% Viáveis", "Fazenda",
                                                    "Produtor"};
        QTest::newRow("bulls") << "touros" << "GridUploadTouros" << "id" << QList<int>{-6}
                               << QStringList{"[ ]", "ID", "Touro", "Raça", "Central"};
    }
    // Opens the window and checks its title, the first tab active when the window has a tab
    // control, the rows and columns of one grid, and that no backup has been offered and no token
    // is set yet; no modal other than the window and no message box may appear.
    void pagesListWhatWaits()
    {
        QFETCH(QString, janela);
        QFETCH(QString, grade);
        QFETCH(QString, chave);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, colunas);
        m_db->exec(kLocais);
        ModalScript modal;
        DialogScript dialogs;
        sessao(
            janela,
            [&](TJanelaUploads *f) {
                QCOMPARE(f->windowTitle(), janela == u"tetf" ? QStringLiteral("Uploads - TETF") : QStringLiteral("Upload de Touros"));
                // The bull window may have no tab control, so the index is only checked when
                // PageControl1 exists.
                if (auto *abas = f->findChild<QTabWidget *>(QStringLiteral("PageControl1")))
                    QCOMPARE(abas->currentIndex(), 0);
                auto *g = f->findChild<DbGrid *>(grade);
                QVERIFY(g);
                QCOMPARE(valores(g->DataSet(), chave), ids);
                QCOMPARE(titulos(g), colunas);
                QVERIFY(!f->BackupOferecido && f->Token.isEmpty());
            },
            modal);
        QVERIFY(modal.unexpected.isEmpty());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Nothing ticked: the page's message; an empty list: not even that.
    void nothingTicked_data()
    {
        // One row per button: the window, the button's object name and the error text expected
        // when it is clicked with nothing ticked.
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("mensagem");
        const QString nenhum = QStringLiteral("Nenhum registro foi selecionado.");
        QTest::newRow("TETF lots") << "tetf" << "bnUploadLotesTetf" << nenhum;
        QTest::newRow("remove TETF lots") << "tetf" << "btnRemoveLotesTetf" << nenhum;
        QTest::newRow("TETF pre-lots") << "tetf" << "bnUploadPreLotes" << nenhum;
        QTest::newRow("donors") << "tetf" << "bnUploadDoadoras" << nenhum;
        QTest::newRow("collections") << "tetf" << "bnUploadColetaOvulos" << nenhum;
        QTest::newRow("bulls") << "touros" << "bnUploadTouros" << "Nenhum touro foi selecionado.";
    }
    // First click with rows present but none ticked must show exactly the page's message with
    // caption Erro; after every list is emptied, a second click must show no dialog at all, and no
    // request may reach the service either way.
    void nothingTicked()
    {
        QFETCH(QString, janela);
        QFETCH(QString, botao);
        QFETCH(QString, mensagem);
        m_db->exec(kLocais);
        ModalScript modal;
        DialogScript dialogs;
        sessao(
            janela,
            [&](TJanelaUploads *f) {
                auto *b = f->findChild<QPushButton *>(botao);
                QVERIFY(b);
                b->click();
                QCOMPARE(dialogs.texts(), QStringList{mensagem});
                QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
                dialogs.clear();
                m_db->exec("DELETE FROM tb_uploads_tetf; DELETE FROM tb_pre_lotes_tetf; DELETE FROM tb_doadoras;"
                           "DELETE FROM tb_coleta_ovulos; DELETE FROM tb_touros;");
                // Refreshing each SqlDataSet child makes the grids see the emptied tables; without
                // it the button would still find the old rows.
                for (SqlDataSet *l : f->findChildren<SqlDataSet *>())
                    l->Refresh();
                b->click();
                QVERIFY(dialogs.shown.isEmpty());
            },
            modal);
        QVERIFY(m_service.requests.isEmpty());
    }

    // The upload of each page: confirmation, the worker of the page, the ticks gone,
    // the sent row gone from the list. A second click while the run waits on the
    // service starts nothing. Donors and bulls run with a local bull unsent.
    void uploadOfAPage_data()
    {
        // resposta is the JSON the fake service returns; preparo is SQL run before opening the
        // window, used by the donor and bull rows to create their unsent record.
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("confirma");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("preparo");
        const QByteArray ok = R"({"success":true,"message":"ok"})";
        QTest::newRow("TETF lots") << "tetf" << "GridUploadsLotesTetf" << "bnUploadLotesTetf" << "id"
                                   << "Confirma upload dos lotes selecionados?" << "/uploads/tetf/uploadTetf1.php" << ok << "";
        QTest::newRow("TETF pre-lots") << "tetf" << "GridUploadsPreLotes" << "bnUploadPreLotes" << "id_lote"
                                       << "Confirma o upload dos pré-lotes selecionados?" << "/uploads/uploadPreLotesTetf.php"
                                       << ok << "";
        QTest::newRow("donors") << "tetf" << "GridUploadsDoadoras" << "bnUploadDoadoras" << "id"
                                << "Confirma o upload das doadoras selecionadas?" << "/uploads/uploadDoadoras.php"
                                << QByteArray(R"({"success":true,"new_number":903,"old_number":-3})") << QString(kLocais);
        QTest::newRow("collections") << "tetf" << "GridUploadsColetaOvulos" << "bnUploadColetaOvulos" << "id"
                                     << "Confirma o upload dos protocolos selecionados?" << "/uploads/uploadColetaOvulos.php"
                                     << ok << "";
        QTest::newRow("bulls") << "touros" << "GridUploadTouros" << "bnUploadTouros" << "id"
                               << "Confirma upload dos touros selecionados?" << "/uploads/uploadTouros.php"
                               << QByteArray(R"({"success":true,"new_number":906,"old_number":-6})") << QString(kLocais);
    }
    // Ticks the first row of one page, uploads it with the confirmation answered Yes and the
    // backup window cancelled, and checks that exactly one request reached the page's path with
    // the token header, that the success message followed the confirmation, and that only the sent
    // key left the list.
    void uploadOfAPage()
    {
        QFETCH(QString, janela);
        QFETCH(QString, grade);
        QFETCH(QString, botao);
        QFETCH(QString, chave);
        QFETCH(QString, confirma);
        QFETCH(QString, caminho);
        QFETCH(QByteArray, resposta);
        QFETCH(QString, preparo);
        if (!preparo.isEmpty())
            m_db->exec(preparo);
        TJanelaUploads *janelaAberta = nullptr;
        QPushButton *enviar = nullptr;
        bool ocupada = false;
        // The handler runs while the upload waits on the service, so it can observe the window
        // busy and disabled and try a second click at that moment.
        m_service.setHandler("POST", kBase + caminho, [&](const FakeWebService::Request &) {
            // Records whether the window reported itself running and disabled during the request;
            // the test requires both.
            ocupada = janelaAberta->EmExecucao() && !janelaAberta->isEnabled();
            // The click reaches the handler even past the disabled button.
            QTest::mouseClick(enviar, Qt::LeftButton);
            emit enviar->clicked(false);
            return FakeWebService::Reply::json(resposta);
        });
        ModalScript modal;
        modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        // antes and depois hold the sorted keys before and after the upload; enviado is the key of
        // the first row, the one ticked.
        QList<int> antes, depois;
        qint32 enviado = 0;
        sessao(
            janela,
            [&](TJanelaUploads *f) {
                janelaAberta = f;
                // The token set here must come back in the x-access-token header of the request.
                f->Token = QStringLiteral("tk");
                auto *g = f->findChild<DbGrid *>(grade);
                enviar = f->findChild<QPushButton *>(botao);
                QVERIFY(g && enviar);
                antes = valores(g->DataSet(), chave);
                // Moving to the first row before SetTicked makes that row the ticked one, so
                // enviado is known.
                g->DataSet()->First();
                enviado = g->DataSet()->FieldByName(chave).AsInteger();
                g->SetTicked(true);
                enviar->click();
                // Read inside the session, after the click returns, so it reflects the list the
                // window shows once the upload finished.
                depois = valores(g->DataSet(), chave);
                QCOMPARE(g->TickedCount(), 0);
                QVERIFY(!f->EmExecucao() && f->isEnabled());
            },
            modal);
        QVERIFY(ocupada);
        QCOMPARE(m_service.requests.size(), 1);
        QCOMPARE(m_service.last().path, kBase + caminho);
        QCOMPARE(m_service.last().header("x-access-token"), QByteArray("tk"));
        QCOMPARE(dialogs.texts(), (QStringList{confirma, "Upload efetuado com sucesso."}));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Sucesso"));
        // removeOne drops a single occurrence: with keys {1, 2, 3} and the first row 1 sent, the
        // list after must be {2, 3}; for the bull page {-6} must become empty.
        antes.removeOne(enviado);
        QCOMPARE(depois, antes);
    }

    // A local bull stops the guarded pages with the page's context line.
    void unsentBullStopsTheGuardedPages_data()
    {
        // Only the three TETF pages that depend on bulls are listed; the donor page is not part of
        // this guard.
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("prefixo");
        QTest::newRow("TETF lots") << "GridUploadsLotesTetf" << "bnUploadLotesTetf" << "Erro no upload dos lotes.";
        QTest::newRow("TETF pre-lots") << "GridUploadsPreLotes" << "bnUploadPreLotes" << "Erro no upload dos pré-lotes.";
        QTest::newRow("collections") << "GridUploadsColetaOvulos" << "bnUploadColetaOvulos" << "Erro no upload dos protocolos.";
    }
    // With the unsent local bull -6 from kLocais present, selecting all rows and clicking must
    // clear the ticks, show the page's prefix followed by the bull message with caption Erro, send
    // nothing and leave the three tables' snapshots unchanged.
    void unsentBullStopsTheGuardedPages()
    {
        QFETCH(QString, grade);
        QFETCH(QString, botao);
        QFETCH(QString, prefixo);
        m_db->exec(kLocais);
        // Snapshot of the three TETF tables before the click, compared after the window closes to
        // prove nothing was written.
        const QString antes = Retrato(*m_db, "tb_uploads_tetf", "1") + Retrato(*m_db, "tb_pre_lotes_tetf", "1")
                              + Retrato(*m_db, "tb_coleta_ovulos", "1");
        ModalScript modal;
        modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        sessao(
            "tetf",
            [&](TJanelaUploads *f) {
                f->Token = QStringLiteral("tk");
                auto *g = f->findChild<DbGrid *>(grade);
                g->SelectAll();
                f->findChild<QPushButton *>(botao)->click();
                QCOMPARE(g->TickedCount(), 0);
            },
            modal);
        // The prefix and the bull message are joined by two carriage returns, the separator the
        // windows use between context and cause.
        QCOMPARE(dialogs.texts().last(), prefixo + "\r\rÉ necessário efetuar o upload dos Touros.");
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QVERIFY(m_service.requests.isEmpty());
        QCOMPARE(Retrato(*m_db, "tb_uploads_tetf", "1") + Retrato(*m_db, "tb_pre_lotes_tetf", "1")
                     + Retrato(*m_db, "tb_coleta_ovulos", "1"),
                 antes);
    }

    // Donors, then collections in one showing: the backup once, before the donors; the
    // next showing offers it again. A refusal's text is cut like any other error text.
    void backupOncePerShowing()
    {
        // The donor is inserted without an RGD, so this test does not depend on that column being
        // filled.
        m_db->exec("INSERT INTO tb_doadoras (id, nome_doadora) VALUES (-3, 'DOADORA LOCAL');");
        m_service.setRoute("POST", kBase + "/uploads/uploadDoadoras.php",
                           FakeWebService::Reply::json(R"({"success":true,"new_number":903,"old_number":-3})"));
        // The collection upload is refused with a 5000-character message, used to check that the
        // error text shown is shortened.
        m_service.setRoute("POST", kBase + "/uploads/uploadColetaOvulos.php",
                           FakeWebService::Reply::json(R"({"success":false,"message":")" + QByteArray(5000, 'x') + R"("})"));
        ModalScript modal;
        // Two backup handlers, one for each showing; modal.shown then proves exactly one backup
        // window per showing.
        modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
        modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
        DialogScript dialogs;
        // Three Yes answers: the donor confirmation and the collection confirmation in the first
        // showing, and the collection confirmation in the second.
        for (int i = 0; i < 3; ++i)
            dialogs.answer(Dialogs::Yes);
        // Selects every collection and calls the upload handler directly, bypassing the button.
        const auto coletas = [](TJanelaUploads *f) {
            auto *t = static_cast<TfrmUploadsTetf *>(f);
            t->GridUploadsColetaOvulos->SelectAll();
            t->bnUploadColetaOvulosClick();
        };
        sessao(
            "tetf",
            [&](TJanelaUploads *f) {
                auto *t = static_cast<TfrmUploadsTetf *>(f);
                f->Token = QStringLiteral("tk");
                t->GridUploadsDoadoras->SelectAll();
                t->bnUploadDoadorasClick();
                // The donor list must be empty right after the upload, before the collections are
                // tried in the same showing.
                QVERIFY(t->tbUploadsDoadoras->IsEmpty());
                coletas(f);
            },
            modal);
        sessao(
            "tetf",
            [&](TJanelaUploads *f) {
                f->Token = QStringLiteral("tk");
                coletas(f);
            },
            modal);
        // The order shows the backup offered once inside each showing and not again for the
        // collections of the first showing.
        QCOMPARE(modal.shown, (QStringList{"TfrmUploadsTetf", "TfrmBackup", "TfrmUploadsTetf", "TfrmBackup"}));
        QCOMPARE(m_db->count("tb_doadoras", "id = 903"), 1);
        const QString recusa = dialogs.texts().last();
        // The refusal keeps the page prefix and the start of the service message; only a prefix of
        // the text is printed on failure to keep the log short.
        QVERIFY2(recusa.startsWith("Erro no upload dos protocolos.\r\rxxx"), qPrintable(recusa.left(80)));
        // The 5000-character message must be cut so that the whole dialog text stays under 600
        // characters.
        QVERIFY2(recusa.size() < 600, qPrintable(QString::number(recusa.size())));
        // A refused upload removes no collection: all three stay.
        QCOMPARE(m_db->count("tb_coleta_ovulos"), 3);
    }

    // "Retirar da Remessa" takes the ticked queue rows only: lots, rounds and other rows stay.
    void removalTakesOnlyTheQueueRow()
    {
        // Only the removal confirmation is answered; no backup or upload happens here.
        ModalScript modal;
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        // Snapshot of the lots and their round tables, which must survive the removal unchanged.
        const QString rodadas = Retrato(*m_db, "tb_lotes_tetf", "1") + Retrato(*m_db, "tb_tetf1", "1")
                                + Retrato(*m_db, "tb_tedg1", "1");
        sessao(
            "tetf",
            [&](TJanelaUploads *f) {
                auto *t = static_cast<TfrmUploadsTetf *>(f);
                // Locate makes row 2 current so SetTicked ticks that row only.
                t->tbUploadsLotesTetf->Locate(QStringLiteral("id"), 2);
                t->GridUploadsLotesTetf->SetTicked(true);
                t->btnRemoveLotesTetfClick();
                // Only the ticked queue row 2 leaves the list; rows 1 and 3 stay.
                QCOMPARE(valores(t->tbUploadsLotesTetf, "id"), (QList<int>{1, 3}));
            },
            modal);
        QCOMPARE(dialogs.texts(), QStringList{"Confirma retirar os lotes selecionados da remessa?"});
        QCOMPARE(Retrato(*m_db, "tb_lotes_tetf", "1") + Retrato(*m_db, "tb_tetf1", "1") + Retrato(*m_db, "tb_tedg1", "1"),
                 rodadas);
        QVERIFY(m_service.requests.isEmpty());
    }

    // The main window's actions and the bull list's button open the windows; the bull
    // list then shows the renumbered bull.
    void openedFromTheMainWindowAndTheBullList()
    {
        // The unsent bull -6 must exist for the bull list search and the upload below.
        m_db->exec(kLocais);
        // The route renumbers bull -6 to 906, which the bull list must then show.
        m_service.setRoute("POST", kBase + "/uploads/uploadTouros.php",
                           FakeWebService::Reply::json(R"({"success":true,"new_number":906,"old_number":-6})"));
        TdmCombos combos;
        ModalScript modal;
        // These two handlers answer the two windows opened from the main window's actions, in that
        // order.
        modal.on<TfrmUploadsTetf>([](TfrmUploadsTetf *) { return int(mrCancel); });
        modal.on<TfrmUploadsTouros>([](TfrmUploadsTouros *) { return int(mrCancel); });
        {
            // The main window lives only in this block, so it is destroyed before the bull list is
            // shown.
            TfrmMain w;
            QVERIFY(w.actOpenUploadTetf->isEnabled() && w.actOpenUploadTouros->isEnabled());
            w.actOpenUploadTetf->trigger();
            w.actOpenUploadTouros->trigger();
        }
        QList<int> lista;
        bool habilitado = false;
        // Records whether the upload button of the bull list is enabled, opens the upload window
        // through it, and reads the list once that window has closed.
        modal.on<TfrmListaTouros>([&](TfrmListaTouros *l) {
            habilitado = l->btnOpenUpload->isEnabled();
            l->btnOpenUpload->click();
            lista = valores(l->tbListaTouros, QStringLiteral("id"));
            return int(mrCancel);
        });
        // Second handler for the bull upload window, reached from the bull list: it sets the
        // token, marks the backup as already offered so no backup window appears, and uploads all
        // bulls.
        modal.on<TfrmUploadsTouros>([](TfrmUploadsTouros *u) {
            u->Token = QStringLiteral("tk");
            u->BackupOferecido = true;
            u->GridUploadTouros->SelectAll();
            u->bnUploadTourosClick();
            return int(mrCancel);
        });
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        {
            TfrmListaTouros l;
            // The search limits the list so that only the local bull is expected, renumbered after
            // the upload.
            l.DefinirBusca(QStringLiteral("NOVO"));
            l.ShowModal();
        }
        // No TfrmBackup appears because BackupOferecido was set before the upload.
        QCOMPARE(modal.shown, (QStringList{"TfrmUploadsTetf", "TfrmUploadsTouros", "TfrmListaTouros", "TfrmUploadsTouros"}));
        QVERIFY(habilitado);
        // The list refreshed after the upload window closed shows the bull under the service's
        // number 906 instead of -6.
        QCOMPARE(lista, QList<int>{906});
    }

    // A walk against the fake service: a local bull and a local donor named by a TETF
    // lot and a collection go first, then the collection and the lot's TETF1 carry the
    // service's ids.
    void walkBullDonorCollectionAndTetf1()
    {
        // Makes TETF1 animal -2101 and collection animal row 1 refer to the local bull -6 and
        // donor -3, so their uploads must carry the service's numbers instead.
        m_db->exec(QString::fromLatin1(kLocais)
                   + "UPDATE tb_tetf1 SET id_touro = -6, id_doadora = -3 WHERE id_animal = -2101;"
                     "UPDATE tb_coleta_ovulos_animais SET id_touro1 = -6, id_doadora = -3 WHERE id = 1;");
        // The service gives each record 900 + its local number without the sign.
        const auto renumerar = [](const char *membro) {
            // Reads the first uploaded file as JSON, takes the id of the named member and replies
            // with new number 900 - id: bull -6 becomes 906 and donor -3 becomes 903.
            return [membro](const FakeWebService::Request &r) {
                const QJsonObject doc = QJsonDocument::fromJson(r.files.at(0).content).object();
                const int id = doc.value(QLatin1String(membro)).toObject().value(QStringLiteral("id")).toInt();
                return FakeWebService::Reply::json(
                    QStringLiteral(R"({"success":true,"new_number":%1,"old_number":%2})").arg(900 - id).arg(id).toUtf8());
            };
        };
        m_service.setHandler("POST", kBase + "/uploads/uploadTouros.php", renumerar("touro"));
        m_service.setHandler("POST", kBase + "/uploads/uploadDoadoras.php", renumerar("doadora"));
        m_service.setRoute("POST", kBase + "/uploads/uploadColetaOvulos.php", FakeWebService::Reply::json(R"({"success":true})"));
        m_service.setRoute("POST", kBase + "/uploads/tetf/uploadTetf1.php", FakeWebService::Reply::json(R"({"success":true})"));
        ModalScript modal;
        // One backup handler per showing, both cancelled.
        modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
        modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
        DialogScript dialogs;
        // Four Yes answers, one confirmation each for bulls, donors, collections and the TETF lot.
        for (int i = 0; i < 4; ++i)
            dialogs.answer(Dialogs::Yes);
        // The bull window runs first so the bull is renumbered before the TETF pages that refer to
        // it.
        sessao(
            "touros",
            [&](TJanelaUploads *f) {
                f->Token = QStringLiteral("tk");
                static_cast<TfrmUploadsTouros *>(f)->btnSelectAllTourosClick();
                static_cast<TfrmUploadsTouros *>(f)->bnUploadTourosClick();
            },
            modal);
        sessao(
            "tetf",
            [&](TJanelaUploads *f) {
                auto *t = static_cast<TfrmUploadsTetf *>(f);
                f->Token = QStringLiteral("tk");
                t->btnSelectAllDoadorasClick();
                t->bnUploadDoadorasClick();
                // Only collection -31 and queue row 1 are ticked, so one request goes to each of
                // those paths.
                t->tbUploadsColetaOvulos->Locate(QStringLiteral("id"), -31);
                t->GridUploadsColetaOvulos->SetTicked(true);
                t->bnUploadColetaOvulosClick();
                t->tbUploadsLotesTetf->Locate(QStringLiteral("id"), 1);
                t->GridUploadsLotesTetf->SetTicked(true);
                t->bnUploadLotesTetfClick();
            },
            modal);
        QCOMPARE(dialogs.texts().filter(QStringLiteral("Upload efetuado com sucesso.")).size(), 4);
        // Exactly four requests in the order uploaded: bull, donor, collection, TETF lot.
        QCOMPARE(m_service.requests.size(), 4);
        // Each request carries its record as JSON in its first file; doc parses the request at the
        // given index.
        const auto doc = [this](int i) { return QJsonDocument::fromJson(m_service.requests.at(i).files.at(0).content).object(); };
        QCOMPARE(doc(0).value("touro").toObject().value("nome_touro").toString(), QStringLiteral("NOVO LOCAL"));
        QCOMPARE(doc(1).value("doadora").toObject().value("rgd").toString(), QStringLiteral("RG3"));
        // The first animal row of the collection must already use the renumbered bull 906 and
        // donor 903.
        const QJsonObject linha = doc(2).value("coleta").toObject().value("animais").toArray().at(0).toObject();
        QCOMPARE(linha.value("id_touro1").toInt(), 906);
        QCOMPARE(linha.value("id_doadora").toInt(), 903);
        const QJsonObject lote = doc(3).value("lote").toObject();
        QCOMPARE(lote.value("operacao").toString(), QStringLiteral("tetf1"));
        // Scans the lot's animals for -2101 and records whether it carries both renumbered ids.
        bool achou = false;
        for (const QJsonValue &a : lote.value("animais").toArray())
            if (a.toObject().value("id_animal").toInt() == -2101)
                achou = a.toObject().value("id_touro").toInt() == 906 && a.toObject().value("id_doadora").toInt() == 903;
        QVERIFY(achou);
        // The uploaded collection and the queue row of the sent lot are removed after success.
        QCOMPARE(m_db->count("tb_coleta_ovulos", "id = -31") + m_db->count("tb_uploads_tetf", "id = 1"), 0);
        QCOMPARE(m_db->count("tb_lotes_tetf", "id = -21"), 1); // its DG1 is still queued
    }
};

// Generates the test executable's main function for this test class.
QTEST_MAIN(tst_UploadsTetfTouros)
#include "tst_UploadsTetfTouros.moc"
