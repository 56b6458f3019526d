/*
 * Exercises the update-check window against a local FakeWebService that serves a JSON manifest and
 * files under kSite. Each test gets a new temporary directory as MORVANTA_HOME, plus an installed
 * version and update URL written to the SISTEMA section of the settings file. Consultar fetches
 * infoVersao.json, compares versions and fills ListFiles. Baixar asks for confirmation and
 * downloads each listed file into DownloadsDir(); once the updater arrives, it is copied to
 * AppDir(), run, and the terminate hook is called. Here that hook only increments m_terminated.
 */
#include "core/ConsultarAtualizacoes.h"
#include "core/HttpClient.h"
#include "core/Utils.h"
#include "platform/IniFile.h"
#include "support/DialogScript.h"
#include "support/FakeWebService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Every route the fake site serves sits under this path, and the update URL setting points at it.
const QString kSite = QStringLiteral("/wsmorvanta/atualizadorMorvanta/");

// Builds a compact manifest with "versao" and a "files" array of name/type objects; file order
// becomes the row order in ListFiles.
QByteArray manifest(const QString &versao, const QList<QPair<QString, QString>> &files)
{
    QJsonArray list;
    for (const auto &f : files)
        list.append(QJsonObject{{"name", f.first}, {"type", f.second}});
    return QJsonDocument(QJsonObject{{"versao", versao}, {"files", list}}).toJson(QJsonDocument::Compact);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unreadable or absent file reads as "<missing>", so it never matches expected content,
    // including empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Stands in for the real updater: records its arguments beside itself.
const QByteArray kUpdaterScript = "#!/bin/sh\nprintf '%s' \"$*\" > \"$(dirname \"$0\")/updater-ran.txt\"\n";
} // namespace

class tst_ConsultarAtualizacoes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    FakeWebService m_site;
    // Counts calls to the terminate hook; reset in init so each test sees only its own.
    int m_terminated = 0;

    static void setting(const QString &key, const QString &value)
    {
        // Writes one key of the SISTEMA section of the settings file in the current home.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), key, value);
    }

    QStringList column(QTableWidget *t, int col)
    {
        // Assumes every row has an item in the given column.
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r)
            out << t->item(r, col)->text();
        return out;
    }

    // A non-200 status lets failure tests serve error replies with a body.
    void serveManifest(const QByteArray &body, int status = 200)
    {
        m_site.setRoute("GET", kSite + "infoVersao.json", FakeWebService::Reply::json(body, status));
    }

    void serveFile(const QString &name, const QByteArray &content, int status = 200, bool withoutLength = false)
    {
        auto reply = FakeWebService::Reply::text(content, status);
        // When set, the reply carries no length, so the window cannot show a percentage.
        reply.withoutLength = withoutLength;
        m_site.setRoute("GET", kSite + name, reply); // the server logs paths decoded
    }

    // True once no override cursor is left, so every path must restore the busy cursor it sets.
    bool settled() const { return QApplication::overrideCursor() == nullptr; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_site.start());
        // Installed once for the whole run; it captures this, so cleanupTestCase clears it again.
        TfrmConsultarAtualizacoes::SetTerminateHook([this] { ++m_terminated; });
    }

    void cleanupTestCase() { TfrmConsultarAtualizacoes::SetTerminateHook({}); }
    // failedDownloadInstallsNothing lowers the timeout to 2000 ms; setting it back to 0 after each
    // test keeps that from reaching other tests.
    void cleanup() { Http::SetDefaultTimeoutMs(0); }

    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        // Points MORVANTA_HOME at the fresh directory before any setting is written, so files from
        // one test never reach another.
        qputenv("MORVANTA_HOME", m_home->path().toUtf8());
        setting(QStringLiteral("Versao"), QStringLiteral("1.00"));
        setting(QStringLiteral("UrlAtualizacao"), m_site.url(kSite));
        m_site.clearRoutes();
        m_site.requests.clear();
        m_terminated = 0;
    }

    void showsInstalledVersion()
    {
        setting(QStringLiteral("Versao"), QStringLiteral("2.50.12345678"));
        TfrmConsultarAtualizacoes frm;
        QCOMPARE(frm.windowTitle(), QStringLiteral("Consultar Atualizações"));
        // Given "2.50.12345678", the label shows "2.50.12345".
        QCOMPARE(frm.lbVersao->text(), QStringLiteral("2.50.12345"));
        QVERIFY(frm.ListFiles->isColumnHidden(TfrmConsultarAtualizacoes::colType));
        QCOMPARE(frm.btnConsultar->focusPolicy(), Qt::ClickFocus);
    }

    void consultar_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("rows");

        QTest::newRow("newer") << "1.00" << "2.00" << QStringList{"Nova versão disponível: 2.00"}
                               << QStringList{"Nova Versão"} << 2;
        QTest::newRow("equal") << "2.00" << "2.00" << QStringList{"Não foi encontrada nenhuma atualização!"}
                               << QStringList{"Aviso"} << 0;
        // Versions compare by their numbers, not as text: "9.99" is older than "10.0" although it
        // sorts after it as a string.
        QTest::newRow("older by its numbers") << "10.0" << "9.99"
                                              << QStringList{"Não foi encontrada nenhuma atualização!"}
                                              << QStringList{"Aviso"} << 0;
        // A version without digits raises no dialog, yet both files are still listed.
        QTest::newRow("no digits") << "1.00" << "beta" << QStringList{} << QStringList{} << 2;
    }

    void consultar()
    {
        QFETCH(QString, installed);
        QFETCH(QString, versao);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, captions);
        QFETCH(int, rows);
        setting(QStringLiteral("Versao"), installed);
        const QByteArray body = manifest(versao, {{"morvanta.zip", "programa"}, {"AtualizadorMorvanta", "atualizador"}});
        serveManifest(body);
        // Leftovers of an earlier run go.
        QDir().mkpath(DownloadsDir() + "old/sub");
        QFile stale(DownloadsDir() + ".stale");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();

        DialogScript dialogs;
        TfrmConsultarAtualizacoes frm;
        frm.btnConsultar->click();
        QCOMPARE(dialogs.texts(), messages);
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(dialogs.shown[i].caption, captions[i]);
        QCOMPARE(frm.ListFiles->rowCount(), rows);
        if (rows) {
            QCOMPARE(column(frm.ListFiles, 0), (QStringList{"morvanta.zip", "AtualizadorMorvanta"}));
            QCOMPARE(column(frm.ListFiles, 1), (QStringList{versao, versao}));
            QCOMPARE(column(frm.ListFiles, 2), (QStringList{"O%", "O%"}));
            QCOMPARE(column(frm.ListFiles, 3), (QStringList{"programa", "atualizador"}));
        }
        // QDir::Hidden is included so the dot-file would show up if it had survived; only the
        // fresh manifest may remain.
        QCOMPARE(QDir(DownloadsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"infoVersao.json"});
        // The manifest is stored byte for byte as served.
        QCOMPARE(readFile(DownloadsDir() + "infoVersao.json"), body);
        QVERIFY(frm.btnConsultar->isEnabled());
        QVERIFY(settled());
    }

    void consultarFailureKeepsTheList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");

        QTest::newRow("404") << 404 << QByteArray("{}") << "Erro na consulta\r\rErro na requisição: Status Code = 404";
        QTest::newRow("array") << 200 << QByteArray("[]") << "Erro na consulta\r\rO arquivo de versão não é um objeto JSON.";
        // Rejected names: a parent-folder step, a folder part, a leading dot, "..", and an entry
        // with no name, which is reported as "".
        QTest::newRow("parent folder")
            << 200 << manifest("3.00", {{"ok.zip", ""}, {"../morvanta", ""}})
            << "Erro na consulta\r\rNome de arquivo inválido na lista de atualização: \"../morvanta\".";
        QTest::newRow("folder part") << 200 << manifest("3.00", {{"bin/morvanta", ""}})
                                     << "Erro na consulta\r\rNome de arquivo inválido na lista de atualização: \"bin/morvanta\".";
        QTest::newRow("hidden") << 200 << manifest("3.00", {{".profile", ""}})
                                << "Erro na consulta\r\rNome de arquivo inválido na lista de atualização: \".profile\".";
        QTest::newRow("dot dot") << 200 << manifest("3.00", {{"..", ""}})
                                 << "Erro na consulta\r\rNome de arquivo inválido na lista de atualização: \"..\".";
        QTest::newRow("no name") << 200 << QByteArray(R"({"versao":"3.00","files":[{"type":"x"}]})")
                                 << "Erro na consulta\r\rNome de arquivo inválido na lista de atualização: \"\".";
    }

    void consultarFailureKeepsTheList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        DialogScript dialogs;
        TfrmConsultarAtualizacoes frm;
        serveManifest(manifest("2.00", {{"a.zip", ""}}));
        // A first good query fills one row, which the failing second query must leave in place.
        frm.btnConsultar->click();
        QCOMPARE(frm.ListFiles->rowCount(), 1);
        dialogs.clear();

        serveManifest(body, status);
        frm.btnConsultar->click();
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
        QCOMPARE(column(frm.ListFiles, 0), QStringList{"a.zip"});
        QVERIFY(frm.btnConsultar->isEnabled());
        QVERIFY(settled());
    }

    void downloadAndHandOver()
    {
        // The file name contains a space, so the request path must be encoded and decoded
        // correctly to reach the route.
        const QByteArray program(300000, 'x');
        serveManifest(manifest("2.00", {{"morvanta 2.00.zip", "programa"}, {"AtualizadorMorvanta", "atualizador"}}));
        serveFile("morvanta 2.00.zip", program);
        serveFile("AtualizadorMorvanta", kUpdaterScript);
        // An old updater already in AppDir is overwritten by the downloaded one.
        QFile old(AppDir() + TfrmConsultarAtualizacoes::UpdaterFileName());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old updater");
        old.close();

        DialogScript dialogs;
        TfrmConsultarAtualizacoes frm;
        frm.btnConsultar->click();
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        frm.btnBaixar->click();

        QCOMPARE(dialogs.texts(), QStringList{"Confirma baixar e instalar a nova versão?"});
        QCOMPARE(dialogs.last().caption, QStringLiteral("Confirme"));
        // The confirmation defaults to No.
        QCOMPARE(dialogs.last().defaultButton, Dialogs::No);
        QCOMPARE(readFile(DownloadsDir() + "morvanta 2.00.zip"), program);
        QCOMPARE(column(frm.ListFiles, 2), (QStringList{"100%", "100%"}));
        const QString installed = AppDir() + TfrmConsultarAtualizacoes::UpdaterFileName();
        QCOMPARE(readFile(installed), kUpdaterScript);
        // The script writes its arguments beside itself, so finding the file in AppDir proves the
        // installed copy ran with "-a". The process runs asynchronously, hence the wait of up to
        // 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(readFile(AppDir() + "updater-ran.txt"), QByteArray("-a"), 10000);
        QCOMPARE(m_terminated, 1);
        QVERIFY(settled());
    }

    void failedDownloadInstallsNothing_data()
    {
        // 0 serves status 404, 1 announces 100 bytes more than it sends, and 2 never replies.
        QTest::addColumn<int>("failure"); // 0 status 404, 1 cut short, 2 never answers
        QTest::addColumn<QString>("message");
        QTest::newRow("404") << 0 << "Erro no download\r\rArquivo AtualizadorMorvanta: Status Code = 404";
        // Only the prefix is compared, because the detail after the colon is not fixed.
        QTest::newRow("cut short") << 1 << "Erro no download\r\rArquivo AtualizadorMorvanta: ";
        QTest::newRow("time-out") << 2 << "Erro no download\r\rArquivo AtualizadorMorvanta: Tempo de espera esgotado";
    }

    void failedDownloadInstallsNothing()
    {
        QFETCH(int, failure);
        QFETCH(QString, message);
        serveManifest(manifest("2.00", {{"a.zip", ""}, {"AtualizadorMorvanta", "atualizador"}, {"c.zip", ""}}));
        serveFile("a.zip", "A");
        auto updater = FakeWebService::Reply::text(kUpdaterScript, failure == 0 ? 404 : 200);
        if (failure == 1)
            updater.announcedLength = kUpdaterScript.size() + 100;
        if (failure == 2)
            updater = FakeWebService::Reply::never();
        m_site.setRoute("GET", kSite + "AtualizadorMorvanta", updater);
        serveFile("c.zip", "C");
        // Only the silent route waits this long.
        Http::SetDefaultTimeoutMs(2000); // only the silent route runs into it

        DialogScript dialogs;
        TfrmConsultarAtualizacoes frm;
        frm.btnConsultar->click();
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        frm.btnBaixar->click();

        // Two dialogs: the confirmation and the single error box.
        QCOMPARE(dialogs.texts().size(), 2);
        QVERIFY2(dialogs.texts().last().startsWith(message), qPrintable(dialogs.texts().last()));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QVERIFY(!QFileInfo::exists(DownloadsDir() + "AtualizadorMorvanta")); // no partial file
        QCOMPARE(readFile(DownloadsDir() + "c.zip"), QByteArray("C"));       // the others were still tried
        // The failed file keeps its initial progress text, while the files before and after it
        // reach 100%.
        QCOMPARE(column(frm.ListFiles, 2), (QStringList{"100%", "O%", "100%"})); // the failed one shows no progress
        QCOMPARE(QDir(DownloadsDir()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"a.zip", "c.zip", "infoVersao.json"}));
        // No updater is installed and the hook is not called, so a failure in any one file stops
        // the hand-over.
        QVERIFY(!QFileInfo::exists(AppDir() + TfrmConsultarAtualizacoes::UpdaterFileName()));
        QCOMPARE(m_terminated, 0);
        QVERIFY(frm.btnBaixar->isEnabled());
        QVERIFY(frm.btnConsultar->isEnabled());
        QVERIFY(settled());
    }

    void answerWithoutLengthShowsBytes()
    {
        serveManifest(manifest("2.00", {{"a.zip", "programa"}}));
        serveFile("a.zip", QByteArray(1234, 'a'), 200, true);

        DialogScript dialogs;
        TfrmConsultarAtualizacoes frm;
        frm.btnConsultar->click();
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        frm.btnBaixar->click();

        QCOMPARE(readFile(DownloadsDir() + "a.zip"), QByteArray(1234, 'a'));
        // With no length, progress is shown as a byte count instead of a percentage.
        QCOMPARE(column(frm.ListFiles, 2), QStringList{"1234 bytes"});
        // No updater listed: the files stay downloaded, nothing is installed, the window is usable again.
        QCOMPARE(dialogs.texts().last(),
                 QStringLiteral("Download concluído. Nenhum atualizador foi listado; nada foi instalado."));
        QCOMPARE(m_terminated, 0);
        QVERIFY(frm.btnBaixar->isEnabled());
        QVERIFY(settled());
    }

    void declinedDownloadDoesNothing()
    {
        serveManifest(manifest("2.00", {{"a.zip", ""}}));
        serveFile("a.zip", "A");
        DialogScript dialogs;
        TfrmConsultarAtualizacoes frm;
        frm.btnConsultar->click();
        dialogs.answer(Dialogs::No);
        frm.btnBaixar->click();
        // Answering No sends no request for the file.
        QCOMPARE(m_site.count("GET", kSite + "a.zip"), 0);
    }

    void busyWhileDownloading()
    {
        serveManifest(manifest("2.00", {{"a.zip", ""}}));
        DialogScript dialogs;
        TfrmConsultarAtualizacoes frm;
        frm.btnConsultar->click();
        dialogs.clear();
        bool consultarIgnored = false, closeRefused = false;
        // The handler runs while the download is in progress. A query started then must send no
        // manifest request, and a cancel must leave the window visible.
        m_site.setHandler("GET", kSite + "a.zip", [&](const FakeWebService::Request &) {
            // The download is running: a query does nothing and the window stays open.
            const int before = m_site.count("GET", kSite + "infoVersao.json");
            frm.btnConsultarClick();
            consultarIgnored = m_site.count("GET", kSite + "infoVersao.json") == before;
            frm.show();
            // Setting mrCancel while busy must not hide the window.
            frm.SetModalResult(mrCancel);
            closeRefused = frm.isVisible();
            return FakeWebService::Reply::text("A");
        });
        dialogs.answer(Dialogs::Yes);
        frm.btnBaixar->click();
        QVERIFY(consultarIgnored);
        QVERIFY(closeRefused);
        QCOMPARE(readFile(DownloadsDir() + "a.zip"), QByteArray("A"));
    }
};

QTEST_MAIN(tst_ConsultarAtualizacoes)
#include "tst_ConsultarAtualizacoes.moc"
