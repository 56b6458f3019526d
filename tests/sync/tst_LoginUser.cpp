/*
 * Tests sign-in at each layer. TAuthenticateUser checks input and judges the service's answer,
 * THttpClient sends the token header, and TfrmLoginUser is driven by clicks and keys. A successful
 * login hands the token to every window registered with TRegistroToken, and
 * PedidoLogin::GarantirToken opens the sign-in only when a window has no token. initTestCase
 * points an environment variable at a temporary home folder, starts the fake service and writes
 * its URL into the settings. init clears routes and requests per test. tokenOnDisk and a captured
 * message log let one test check that a received token reaches neither files under that folder nor
 * logged messages.
 */
#include "core/HttpClient.h"
#include "core/Utils.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "support/DialogScript.h"
#include "support/FakeWebService.h"
#include "support/ModalScript.h"
#include "support/PortaFechada.h"
#include "sync/AuthenticateUser.h"
#include "sync/JanelasToken.h"
#include "sync/LoginUser.h"
#include "sync/PedidoLogin.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kBase = QStringLiteral("/wsmorvanta/php");
const QString kAuth = kBase + QStringLiteral("/seguranca/authenticate.php");
// Distinctive token text, searched for in files and in the log.
const QByteArray kToken = "tok-3f9a-secreto";

// Function-local static, so the plain-function message handler, which cannot capture anything, can
// still reach the log.
QStringList &capturedLog()
{
    static QStringList log;
    return log;
}

// Keeps only the text, ignoring message type and context, and prints nothing.
void captureMessages(QtMsgType, const QMessageLogContext &, const QString &text) { capturedLog() << text; }
} // namespace

class tst_LoginUser : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    FakeWebService m_service;

    // Every file under the program folder, none of which may hold the token.
    bool tokenOnDisk() const
    {
        // Walks hidden files too, through every subfolder.
        QDirIterator it(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // Files that cannot be opened are skipped rather than treated as holding the token.
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(kToken))
                return true;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before the settings file is first written in this run.
        qputenv("MORVANTA_HOME", m_home.path().toUtf8());
        QVERIFY(m_service.start());
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                m_service.url() + kBase);
    }

    void init()
    {
        m_service.clearRoutes();
        m_service.requests.clear();
    }

    void validateListsEveryMissingInput_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // Each missing field adds a line ending in "\r", login first, so both empty gives both
        // lines in that order.
        QTest::newRow("both") << "" << "" << "* É necessário informar o usuário.\r* É necessário informar a senha.\r";
        QTest::newRow("login") << "" << "x" << "* É necessário informar o usuário.\r";
        QTest::newRow("password") << "joao" << "" << "* É necessário informar a senha.\r";
    }
    void validateListsEveryMissingInput()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TAuthenticateUser a;
        a.Login = login;
        a.Password = password;
        try {
            a.Authenticate();
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), message);
        }
        // A failed check sends nothing.
        QVERIFY(m_service.requests.isEmpty());
    }

    void authenticateJudgesTheAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("token"); // after the call; "prev" = unchanged
        QTest::addColumn<QString>("error"); // beginning of the message, empty = none
        // A null token leaves the old token without an error. A number is taken as its text,
        // "12345". true is rejected as not text.
        QTest::newRow("ok") << 200 << QByteArray(R"({"token":"novo","nome":"x"})") << "novo" << "";
        QTest::newRow("null token") << 200 << QByteArray(R"({"token":null})") << "prev" << "";
        QTest::newRow("401") << 401 << QByteArray("{}") << "prev" << "Usuário ou senha inválidos.";
        QTest::newRow("500") << 500 << QByteArray("{}") << "prev" << "Erro na requisição: Status Code = 500";
        QTest::newRow("not json") << 200 << QByteArray("<html>") << "prev" << "A resposta do servidor não é um JSON válido";
        QTest::newRow("no token") << 200 << QByteArray(R"({"success":true})") << "prev"
                                  << "Resposta inválida do servidor: o campo \"token\" não foi informado.";
        QTest::newRow("number token") << 200 << QByteArray(R"({"token":12345})") << "12345" << "";
        QTest::newRow("true token") << 200 << QByteArray(R"({"token":true})") << "prev"
                                    << "Resposta inválida do servidor: o campo \"token\" não é um texto.";
    }
    void authenticateJudgesTheAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, token);
        QFETCH(QString, error);
        m_service.setRoute("POST", kAuth, FakeWebService::Reply::json(body, status));
        TAuthenticateUser a;
        a.Init();
        // "&", "=", spaces and "+" must survive form encoding: formValue below must return them
        // unchanged.
        a.Login = QStringLiteral("joão&1");
        a.Password = QStringLiteral("s=nh a+");
        // Preset so that any row that must not change the token is seen to keep "prev".
        a.Token = QStringLiteral("prev");
        QString got;
        try {
            a.Authenticate();
        } catch (const Exception &e) {
            got = e.Message();
        }
        // Error rows match only the start of the message, and on failure the whole message
        // received is printed.
        QVERIFY2(error.isEmpty() ? got.isEmpty() : got.startsWith(error), qPrintable(got));
        QCOMPARE(a.GetToken(), token);

        // Exactly one request is made, even when the answer is rejected.
        QCOMPARE(m_service.requests.size(), 1);
        const auto &r = m_service.last();
        QCOMPARE(r.formValue("login"), QStringLiteral("joão&1"));
        QCOMPARE(r.formValue("password"), QStringLiteral("s=nh a+"));
        // The sign-in carries the header, empty.
        QVERIFY(r.hasHeader("x-access-token"));
        QCOMPARE(r.header("x-access-token"), QByteArray());
    }

    // A request without a token, as the sign-in is, carries the token header empty,
    // however the empty token was made; a token goes out as it is.
    void emptyTokenSendsAnEmptyHeader_data()
    {
        QTest::addColumn<QString>("token");
        // A null QString and an empty one both give an empty UTF-8 byte array, so both rows expect
        // an empty header.
        QTest::newRow("null") << QString();
        QTest::newRow("empty text") << QStringLiteral("");
        QTest::newRow("token") << QStringLiteral("tk");
    }
    void emptyTokenSendsAnEmptyHeader()
    {
        QFETCH(QString, token);
        m_service.setRoute("POST", kAuth, FakeWebService::Reply::json(R"({"token":"x"})"));
        // The client is used directly, with the token set after Init and before the post.
        THttpClient requisicao;
        requisicao.Init();
        requisicao.Token = token;
        requisicao.Path = QStringLiteral("/seguranca/authenticate.php");
        requisicao.PostForm();
        QVERIFY(m_service.last().hasHeader("x-access-token"));
        QCOMPARE(m_service.last().header("x-access-token"), token.toUtf8());
    }

    void transportFailureKeepsTheToken()
    {
        // A port with nothing listening, so the sign-in fails in transport before any answer.
        const PortaFechada closed;
        QVERIFY(closed.ok());
        const QString url = closed.endereco();
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), url + kBase);
        TAuthenticateUser a;
        a.Login = QStringLiteral("joao");
        a.Password = QStringLiteral("x");
        QVERIFY_THROWS_EXCEPTION(Exception, a.Authenticate());
        // A transport failure leaves the token empty, as it was before the call.
        QVERIFY(a.Token.isEmpty());
        // Restored because the settings file is shared by the tests that follow.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                m_service.url() + kBase);
    }

    // The sign-in writes the token into the open windows only, and nowhere else.
    void signInReachesEveryOpenWindowAndNothingElse()
    {
        m_service.setRoute("POST", kAuth, FakeWebService::Reply::json(R"({"token":")" + kToken + R"("})"));
        QString uploads, inventarios, downloads = QStringLiteral("antigo");
        // Two windows registered with empty tokens receive the token.
        TRegistroToken r1(TJanelaToken::UploadsIatf, &uploads);
        TRegistroToken r2(TJanelaToken::ListaInventarios, &inventarios);
        {
            // Destroyed at the end of the block, so this window is unregistered before the sign-in
            // and keeps "antigo".
            TRegistroToken r3(TJanelaToken::ImportadorLotesIatf, &downloads);
        } // closed again: it takes nothing
        QVERIFY(!JanelasToken::Aberta(TJanelaToken::ImportadorLotesIatf));

        capturedLog().clear();
        // The handler is installed only around the sign-in and restored right after it.
        const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
        DialogScript dialogs;
        TfrmLoginUser w;
        // Spaces around login and password are trimmed before sending, as the form values checked
        // below show.
        w.edLogin->setText(QStringLiteral("  joao  "));
        w.edSenha->setText(QStringLiteral(" segredo "));
        w.btnOkClick();
        qInstallMessageHandler(previous);

        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(w.ModalResult(), int(mrOk));
        QCOMPARE(uploads, QString::fromUtf8(kToken));
        QCOMPARE(inventarios, QString::fromUtf8(kToken));
        QCOMPARE(downloads, QStringLiteral("antigo"));
        QCOMPARE(m_service.last().formValue("login"), QStringLiteral("joao"));
        QCOMPARE(m_service.last().formValue("password"), QStringLiteral("segredo"));
        // The token is written to no file under the temporary home and to no captured message.
        QVERIFY(!tokenOnDisk());
        for (const QString &line : capturedLog())
            QVERIFY(!line.contains(QString::fromUtf8(kToken)));
    }

    void failedSignInKeepsTheWindowOpenAndTheTokens()
    {
        m_service.setRoute("POST", kAuth, FakeWebService::Reply::json("{}", 401));
        QString uploads = QStringLiteral("antigo");
        TRegistroToken r(TJanelaToken::UploadsIatf, &uploads);
        DialogScript dialogs;
        TfrmLoginUser w;
        w.edLogin->setText(QStringLiteral("joao"));
        w.edSenha->setText(QStringLiteral("errada"));
        w.btnOkClick();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QCOMPARE(dialogs.last().text, QStringLiteral("Usuário ou senha inválidos."));
        // After a refused login the window stays open, and the password box keeps what was typed.
        QCOMPARE(w.ModalResult(), int(mrNone));
        QCOMPARE(uploads, QStringLiteral("antigo"));
        QCOMPARE(w.edSenha->text(), QStringLiteral("errada"));

        // Both boxes empty: nothing is sent.
        const qsizetype sent = m_service.requests.size();
        // A login of spaces only counts as missing, just like an empty one.
        w.edLogin->setText(QStringLiteral("   "));
        w.edSenha->clear();
        w.btnOkClick();
        QCOMPARE(m_service.requests.size(), sent);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("* É necessário informar o usuário.\r* É necessário informar a senha.\r"));

        // Corrected, the second OK succeeds.
        m_service.setRoute("POST", kAuth, FakeWebService::Reply::json(R"({"token":"t2"})"));
        w.edLogin->setText(QStringLiteral("joao"));
        w.edSenha->setText(QStringLiteral("certa"));
        w.btnOkClick();
        QCOMPARE(w.ModalResult(), int(mrOk));
        QCOMPARE(uploads, QStringLiteral("t2"));

        // Cancel changes nobody's token.
        TfrmLoginUser w2;
        w2.btnCancelarClick();
        QCOMPARE(w2.ModalResult(), int(mrCancel));
        QCOMPARE(uploads, QStringLiteral("t2"));
    }

    // Enter walks login, password and OK; Enter on OK signs in. Esc leaves tokens alone.
    void keyboardSignIn()
    {
        m_service.setRoute("POST", kAuth, FakeWebService::Reply::json(R"({"token":"kb"})"));
        QString token = QStringLiteral("antigo");
        TRegistroToken r(TJanelaToken::UploadsTetf, &token);
        DialogScript dialogs;
        {
            TfrmLoginUser esc;
            esc.show();
            QVERIFY(QTest::qWaitForWindowExposed(&esc));
            // Activation and focus arrive asynchronously, hence QTRY_VERIFY waits until the login
            // box really has focus.
            esc.activateWindow();
            esc.edLogin->setFocus();
            QTRY_VERIFY(esc.edLogin->hasFocus());
            QTest::keyClicks(esc.edLogin, QStringLiteral("joao"));
            // Esc cancels the window even though a login is typed, and the token stays "antigo".
            QTest::keyClick(esc.edLogin, Qt::Key_Escape);
            QCOMPARE(esc.ModalResult(), int(mrCancel));
            QCOMPARE(token, QStringLiteral("antigo"));
        }
        TfrmLoginUser w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        w.edLogin->setFocus();
        QTRY_VERIFY(w.edLogin->hasFocus());
        QTest::keyClicks(w.edLogin, QStringLiteral("joao"));
        // Return in the login box moves focus to the password box instead of signing in.
        QTest::keyClick(w.edLogin, Qt::Key_Return);
        QVERIFY(w.edSenha->hasFocus());
        QTest::keyClicks(w.edSenha, QStringLiteral("x"));
        QCOMPARE(w.edSenha->echoMode(), QLineEdit::Password);
        QTest::keyClick(w.edSenha, Qt::Key_Return);
        QVERIFY(w.btnOk->hasFocus());
        // Two Returns moved focus only, and nothing was sent yet.
        QVERIFY(m_service.requests.isEmpty());
        QTest::keyClick(w.btnOk, Qt::Key_Return);
        // Waits, because the sign-in after Return on OK may finish after the key event.
        QTRY_COMPARE(w.ModalResult(), int(mrOk));
        QCOMPARE(token, QStringLiteral("kb"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A window without a token asks for one and goes on only when it then holds one.
    void garantirTokenOpensTheSignIn_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("signed in") << QByteArray(R"({"token":"abc"})") << false << true;
        // A null token counts as no token, so GarantirToken reports false even though the login
        // succeeded.
        QTest::newRow("null token") << QByteArray(R"({"token":null})") << false << false;
        QTest::newRow("cancelled") << QByteArray(R"({"token":"abc"})") << true << false;
    }
    void garantirTokenOpensTheSignIn()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, cancel);
        QFETCH(bool, goesOn);
        m_service.setRoute("POST", kAuth, FakeWebService::Reply::json(answer));
        QString token;
        // Registers the token under one window type, so a successful sign-in fills this variable,
        // which starts empty.
        TRegistroToken r(TJanelaToken::UploadsTouros, &token);
        ModalScript modals;
        QWidget janela;
        QWidget *dono = nullptr;
        // Records the sign-in's parent to prove it is opened over the window passed to
        // GarantirToken.
        modals.on<TfrmLoginUser>([cancel, &dono](TfrmLoginUser *w) {
            dono = w->parentWidget();
            if (cancel)
                return int(mrCancel);
            w->edLogin->setText(QStringLiteral("joao"));
            w->edSenha->setText(QStringLiteral("x"));
            w->btnOkClick();
            return w->ModalResult();
        });
        QCOMPARE(PedidoLogin::GarantirToken(token, &janela), goesOn);
        QCOMPARE(modals.shown, QStringList{QStringLiteral("TfrmLoginUser")});
        QCOMPARE(dono, &janela);

        // With a token nothing is asked.
        ModalScript none;
        if (goesOn) {
            // With the token now filled, GarantirToken returns true without showing anything.
            QVERIFY(PedidoLogin::GarantirToken(token, &janela));
            QVERIFY(none.shown.isEmpty());
        }
    }
};

QTEST_MAIN(tst_LoginUser)
#include "tst_LoginUser.moc"
