/*
 * Tests TCheckUpdateApp, which fetches a version manifest (infoVersao.json) from the update URL in
 * the settings and emits Notice when the published version is newer than the installed one.
 * initTestCase points MORVANTA_HOME at a temporary folder and starts the FakeWebService. init
 * rewrites the settings with that site's URL and clears its routes and recorded requests, so each
 * test installs its own reply. runCheck runs the thread to its end and returns the notice texts.
 */
#include "core/CheckUpdateApp.h"
#include "core/Utils.h"
#include "platform/IniFile.h"
#include "support/FakeWebService.h"
#include "support/PortaFechada.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_CheckUpdateApp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    FakeWebService m_site;

    // Each call opens the settings file again and writes one key under SISTEMA.
    static void setting(const QString &key, const QString &value)
    {
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), key, value);
    }

    // Runs one check to its end; the notices it sent.
    QStringList runCheck()
    {
        TCheckUpdateApp check;
        QSignalSpy notices(&check, &TCheckUpdateApp::Notice);
        // start runs the check on its own thread; the notices come back through the spy.
        check.start();
        // Polled, not QSignalSpy::wait: a refused connection can end the thread before
        // the wait begins, and the spy's wait only counts later signals.
        if (!QTest::qWaitFor([&] { return check.isFinished(); }, 15000))
            return {QStringLiteral("<did not finish>")};
        // The first argument of each Notice is its text.
        QStringList out;
        for (const auto &args : notices)
            out << args.first().toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("MORVANTA_HOME", m_home.path().toUtf8());
        QVERIFY(m_site.start());
    }

    void init()
    {
        QFile::remove(SettingsFileName());
        setting(QStringLiteral("UrlAtualizacao"), m_site.url(QStringLiteral("/wsmorvanta/atualizadorMorvanta/")));
        m_site.clearRoutes();
        m_site.requests.clear();
    }

    void notice_data()
    {
        // Installed version, HTTP status, manifest body, and the notice expected.
        QTest::addColumn<QString>("installed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QString>("notice"); // empty: none

        const QString prefix = QStringLiteral("Existe uma nova versão disponível para atualização: ");
        QTest::newRow("newer") << "1.00" << 200 << QByteArray(R"({"versao":"2.00","files":[]})") << prefix + "2.00.";
        QTest::newRow("equal") << "2.00" << 200 << QByteArray(R"({"versao":"2.00"})") << QString();
        QTest::newRow("older") << "2.51" << 200 << QByteArray(R"({"versao":"2.50"})") << QString();
        // Versions compare by their numbers, not as text: "10.0" is newer than "9.99", and in the
        // next row "2.10" is newer than "2.9".
        QTest::newRow("not fooled by digit count") << "10.0" << 200 << QByteArray(R"({"versao":"9.99"})") << QString();
        QTest::newRow("two-digit minor") << "2.9" << 200 << QByteArray(R"({"versao":"2.10"})") << prefix + "2.10.";
        // The published version is cut to its first 10 characters, "2.51.00001", before it is
        // compared and shown.
        QTest::newRow("cut to 10") << "1.00" << 200 << QByteArray(R"({"versao":"2.51.00001-rc2"})")
                                   << prefix + "2.51.00001.";
        QTest::newRow("no digits") << "1.00" << 200 << QByteArray(R"({"versao":"beta"})") << QString();
        QTest::newRow("no versao") << "1.00" << 200 << QByteArray(R"({"files":[]})") << QString();
        QTest::newRow("not json") << "1.00" << 200 << QByteArray("<html>") << QString();
        // A failed status gives no notice even when the body names a higher version.
        QTest::newRow("404") << "1.00" << 404 << QByteArray(R"({"versao":"9.00"})") << QString();
        QTest::newRow("500") << "1.00" << 500 << QByteArray(R"({"versao":"9.00"})") << QString();
    }

    void notice()
    {
        QFETCH(QString, installed);
        QFETCH(int, status);
        QFETCH(QByteArray, manifest);
        QFETCH(QString, notice);
        setting(QStringLiteral("Versao"), installed);
        m_site.setRoute("GET", QStringLiteral("/wsmorvanta/atualizadorMorvanta/infoVersao.json"),
                        FakeWebService::Reply::json(manifest, status));
        const QStringList got = runCheck();
        QCOMPARE(got, notice.isEmpty() ? QStringList() : QStringList{notice});
        // Exactly one request per check: no retry, whatever the reply.
        QCOMPARE(m_site.requests.size(), 1);
    }

    void noConnectionEndsSilently()
    {
        const PortaFechada closed;
        QVERIFY(closed.ok());
        // Points the update URL at the PortaFechada address, where no service answers.
        setting(QStringLiteral("UrlAtualizacao"), closed.endereco() + QStringLiteral("/upd/"));
        QCOMPARE(runCheck(), QStringList());
    }

    void manifestThatNeverAnswersEndsSilently()
    {
        m_site.setRoute("GET", QStringLiteral("/wsmorvanta/atualizadorMorvanta/infoVersao.json"),
                        FakeWebService::Reply::never());
        // The check must end on its own, within runCheck's 15-second limit, with no notice.
        QCOMPARE(runCheck(), QStringList());
    }

    // Keys typed while the manifest request is pending (a stick reader acting as
    // keyboard) reach the window that has the focus.
    void keysReachTheWindowWhileTheRequestRuns()
    {
        QLineEdit edit;
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        m_site.setHandler("GET", QStringLiteral("/wsmorvanta/atualizadorMorvanta/infoVersao.json"),
                          [&](const FakeWebService::Request &) {
                              QTest::keyClicks(&edit, QStringLiteral("982 000123"));
                              QTest::keyClick(&edit, Qt::Key_Backspace);
                              return FakeWebService::Reply::json(R"({"versao":"9.00"})");
                          });
        TCheckUpdateApp check;
        // Url and InstalledNumber are set directly; CheckVersion runs on this thread, not through
        // start.
        check.Url = VersionInfoUrl();
        check.InstalledNumber = QStringLiteral("1.00");
        QSignalSpy notices(&check, &TCheckUpdateApp::Notice);
        check.CheckVersion();
        QCOMPARE(m_site.requests.size(), 1);
        // The handler types while the request is pending. The edit ends up with all ten characters
        // less the one removed by Backspace.
        QCOMPARE(edit.text(), QStringLiteral("982 00012"));
        QCOMPARE(notices.size(), 1);
    }

    void startDeletesItself()
    {
        m_site.setRoute("GET", QStringLiteral("/wsmorvanta/atualizadorMorvanta/infoVersao.json"),
                        FakeWebService::Reply::json(R"({"versao":"3.00"})"));
        QPointer<TCheckUpdateApp> check = new TCheckUpdateApp;
        QSignalSpy notices(check.data(), &TCheckUpdateApp::Notice);
        // Start, unlike start, deletes the object once the check ends; the QPointer turning null
        // shows that, and one notice was still sent.
        check->Start();
        QTRY_VERIFY_WITH_TIMEOUT(check.isNull(), 15000);
        QCOMPARE(notices.size(), 1);
    }
};

QTEST_MAIN(tst_CheckUpdateApp)
#include "tst_CheckUpdateApp.moc"
