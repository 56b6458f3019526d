/*
 * Exercises THttpClient against a local FakeWebService that is started once and that the settings
 * file points at before each test. A test registers routes on the fake service, then configures a
 * client through Init, Token, Path, form fields and FileName. It calls Get, PostForm or UploadFile
 * and checks the returned value or the exact Exception message, plus the requests the service
 * recorded. The expected texts also fix which calls add the "Erro na requisição: " or "Erro no
 * upload: " prefix. They also show whether HttpClient is released afterwards, which depends on
 * AutoDone.
 */
#include "core/HttpClient.h"
#include "core/Utils.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "support/FakeWebService.h"
#include "support/PortaFechada.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

namespace {
// Prefix that pointServiceAt appends to the service URL; routes are registered with it while
// THttpClient::Path is always given without it, so each request path is the configured base plus
// Path.
const QString kBase = QStringLiteral("/wsmorvanta/php");

// Returns the Message of the Exception that call throws, or the marker "<no failure>" so that a
// comparison with an expected message fails visibly when nothing was thrown; exceptions of other
// types propagate out of the test.
QString failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<no failure>");
}
} // namespace

class tst_HttpClient : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // One fake service for the whole run; init empties its routes and recorded requests, so counts
    // taken with requests.size() cover only the current test.
    FakeWebService m_service;

    // Writes UrlServico in the SISTEMA section of the settings file; tests that point it at
    // another server rely on init to restore it before the next test.
    void pointServiceAt(const QString &url)
    {
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), url + kBase);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before the service starts and before any test writes settings, so every test sees
        // the temporary home.
        qputenv("MORVANTA_HOME", m_home.path().toUtf8());
        QVERIFY(m_service.start());
    }

    // Runs before every test function and every data row, so routes from one row never answer
    // requests from another.
    void init()
    {
        m_service.clearRoutes();
        m_service.requests.clear();
        pointServiceAt(m_service.url());
    }

    void getReturnsObjectAndSendsHeaders()
    {
        m_service.setRoute("GET", kBase + "/store/cargaCidades.php",
                           FakeWebService::Reply::json(R"({"cidades":[{"id":1,"nome":"Goiânia"}]})"));
        THttpClient http;
        http.Init();
        // Init leaves AutoDone on by default; the later tests that need the object across calls
        // switch it off.
        QVERIFY(http.AutoDone);
        http.Token = QStringLiteral("tok-123");
        http.Path = QStringLiteral("/store/cargaCidades.php");
        const QJsonObject o = http.Get();
        QCOMPARE(o.value("cidades").toArray().first().toObject().value("nome").toString(), QStringLiteral("Goiânia"));
        // With AutoDone on, a successful Get releases the request object itself.
        QVERIFY(!http.HttpClient); // AutoDone released it
        // Done on an already released object must not throw.
        http.Done();               // and a second Done is harmless

        QCOMPARE(m_service.requests.size(), 1);
        const auto &r = m_service.last();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.header("User-Agent"), QByteArray("Mozilla/5.0 (compatible; zorez)"));
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
        QCOMPARE(r.header("x-access-token"), QByteArray("tok-123"));
    }

    void getWithoutAutoDoneKeepsTheObject()
    {
        // With AutoDone off, one object serves two Gets, and after Done a Get fails with the
        // not-initialized message instead of sending anything.
        m_service.setRoute("GET", kBase + "/a", FakeWebService::Reply::json("{}"));
        THttpClient http;
        http.Init();
        http.AutoDone = false;
        http.Path = QStringLiteral("/a");
        http.Get();
        http.Get();
        QCOMPARE(m_service.count("GET", kBase + "/a"), 2);
        http.Done();
        QCOMPARE(failureOf([&] { http.Get(); }),
                 QStringLiteral("Erro na requisição: O objeto de requisição não foi inicializado."));
    }

    // The lines are made only when asked for, from the last answer, even one refused
    // as JSON; Done forgets them.
    void responseLinesOfTheLastAnswer()
    {
        // Both CRLF and a lone LF end a line, and the final LF yields a trailing empty line:
        // "{\r\n\"a\": 1\r\n}\n" becomes "{", "\"a\": 1", "}", "".
        m_service.setRoute("GET", kBase + "/ok", FakeWebService::Reply::json("{\r\n\"a\": 1\r\n}\n"));
        // Status 200 with an HTML body, so the failure comes from JSON parsing and not from the
        // status check.
        m_service.setRoute("GET", kBase + "/html", FakeWebService::Reply::json("<html>\r\nfalhou", 200));
        THttpClient http;
        http.Init();
        http.AutoDone = false;
        // Before any request, Response is empty rather than failing.
        QCOMPARE(http.Response(), QStringList());
        http.Path = QStringLiteral("/ok");
        QCOMPARE(http.Get().value("a").toInt(), 1);
        QCOMPARE(http.Response(), (QStringList{"{", "\"a\": 1", "}", ""}));
        http.Path = QStringLiteral("/html");
        QVERIFY(failureOf([&] { http.Get(); }).startsWith("Erro na requisição: A resposta do servidor não é um JSON válido"));
        // The body is still kept after the JSON parse failed.
        QCOMPARE(http.Response(), (QStringList{"<html>", "falhou"}));
        http.Done();
        QCOMPARE(http.Response(), QStringList());
    }

    // A body shorter than its announced length is refused as cut, never parsed.
    void cutBodyOfAGet()
    {
        // 5000 spaces plus "{}" are 5002 bytes against an announced 9000; the message must not
        // mention JSON, which shows the truncated body never reached the parser.
        FakeWebService::Reply cut = FakeWebService::Reply::json(QByteArray(5000, ' ') + "{}");
        cut.announcedLength = 9000;
        m_service.setRoute("GET", kBase + "/cut", cut);
        THttpClient http;
        http.Init();
        http.Path = QStringLiteral("/cut");
        const QString got = failureOf([&] { http.Get(); });
        QVERIFY2(got.startsWith(QStringLiteral("Erro na requisição: ")) && !got.contains(QStringLiteral("JSON")),
                 qPrintable(got));
    }

    // Rows with exact false check only a prefix plus some trailing text, because the parser's own
    // error detail follows the colon.
    void requestFailures_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("exact");

        // The same non-object answer reads with the prefix for GET and without it for POST; the
        // 401 rows give one unprefixed text for both.
        QTest::newRow("get 200 array") << QByteArray("GET") << 200 << QByteArray("[1,2]")
                                       << "Erro na requisição: A resposta do servidor não é um objeto JSON." << true;
        QTest::newRow("post 200 array") << QByteArray("POST") << 200 << QByteArray("[1,2]")
                                        << "A resposta do servidor não é um objeto JSON." << true;
        QTest::newRow("get 200 not json") << QByteArray("GET") << 200 << QByteArray("<html>")
                                          << "Erro na requisição: A resposta do servidor não é um JSON válido: " << false;
        QTest::newRow("post 200 not json") << QByteArray("POST") << 200 << QByteArray("")
                                           << "A resposta do servidor não é um JSON válido: " << false;
        QTest::newRow("get 401") << QByteArray("GET") << 401 << QByteArray("{}") << "Usuário ou senha inválidos." << true;
        QTest::newRow("post 401") << QByteArray("POST") << 401 << QByteArray("{}") << "Usuário ou senha inválidos." << true;
        // Any status other than 200 and 401 becomes "Status Code = N" with the prefix for both
        // methods; the 201 row shows that only 200 counts as success.
        QTest::newRow("get 404") << QByteArray("GET") << 404 << QByteArray("nada")
                                 << "Erro na requisição: Status Code = 404" << true;
        QTest::newRow("get 400") << QByteArray("GET") << 400 << QByteArray("")
                                 << "Erro na requisição: Status Code = 400" << true;
        QTest::newRow("post 500") << QByteArray("POST") << 500 << QByteArray(R"({"message":"x"})")
                                  << "Erro na requisição: Status Code = 500" << true;
        QTest::newRow("post 201") << QByteArray("POST") << 201 << QByteArray("{}")
                                  << "Erro na requisição: Status Code = 201" << true;
    }

    void requestFailures()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, exact);
        m_service.setRoute(method, kBase + "/x.php", FakeWebService::Reply::json(body, status));
        THttpClient http;
        http.Init();
        http.Path = QStringLiteral("/x.php");
        // Both calls return QJsonObject, so the conditional expression has one type.
        const QString got = failureOf([&] { method == "GET" ? http.Get() : http.PostForm(); });
        if (exact)
            QCOMPARE(got, message);
        else
            QVERIFY2(got.startsWith(message) && got.size() > message.size(), qPrintable(got));
        // With the default AutoDone, the request object is released even when the call throws.
        QVERIFY(!http.HttpClient); // released on failure too
    }

    void postFormSendsEncodedFields()
    {
        m_service.setRoute("POST", kBase + "/seguranca/authenticate.php",
                           FakeWebService::Reply::json(R"({"token":"abc"})"));
        THttpClient http;
        http.Init();
        http.Path = QStringLiteral("/seguranca/authenticate.php");
        // The field is split at its first '=' only: "password=a&b=c %2B;'" must arrive as the
        // value "a&b=c %2B;'", and '+', '&', '%', spaces and non-ASCII letters must survive
        // encoding, which the two-field count confirms.
        http.AddFormField(QStringLiteral("login=joão+silva"));
        http.AddFormField(QStringLiteral("password=a&b=c %2B;'"));
        QCOMPARE(http.PostForm().value("token").toString(), QStringLiteral("abc"));
        QVERIFY(!http.HttpClient);

        const auto &r = m_service.last();
        QCOMPARE(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(r.form.size(), 2);
        QCOMPARE(r.formValue("login"), QStringLiteral("joão+silva"));
        QCOMPARE(r.formValue("password"), QStringLiteral("a&b=c %2B;'"));
    }

    void upload_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // For failures the text is "Erro no upload: Status Code = N", a carriage return, then the
        // server's text.
        QTest::addColumn<QString>("message"); // empty: the body is the result

        QTest::newRow("200") << 200 << QByteArray(R"({"success":true})") << QString();
        QTest::newRow("401") << 401 << QByteArray(R"({"message":"x"})") << "Usuário ou senha inválidos.";
        // Only for status 500 is the JSON message field used; the 403 row with a message field
        // shows the whole body instead.
        QTest::newRow("500 with message") << 500 << QByteArray(R"({"success":false,"message":"Lote já enviado"})")
                                          << "Erro no upload: Status Code = 500\rLote já enviado";
        QTest::newRow("500 without message") << 500 << QByteArray(R"({"erro":"x"})")
                                             << "Erro no upload: Status Code = 500\r{\"erro\":\"x\"}";
        QTest::newRow("500 not json") << 500 << QByteArray("<b>Fatal error</b>")
                                      << "Erro no upload: Status Code = 500\r<b>Fatal error</b>";
        QTest::newRow("403 with message") << 403 << QByteArray(R"({"message":"proibido"})")
                                          << "Erro no upload: Status Code = 403\r{\"message\":\"proibido\"}";
        // Long server text is cut to 500 characters plus an ellipsis: "<html>" is 6 characters, so
        // 494 'x' follow it.
        QTest::newRow("404 empty") << 404 << QByteArray() << "Erro no upload: Status Code = 404\r";
        // A whole error page in a message box would fill the screen: its beginning is enough.
        QTest::newRow("403 long page") << 403 << ("<html>" + QByteArray(20000, 'x'))
                                       << "Erro no upload: Status Code = 403\r<html>" + QString(494, QLatin1Char('x'))
                                              + QChar(0x2026);
        // Here the 500 characters come from the message field alone, after the 20000-character
        // value is extracted.
        QTest::newRow("500 long message") << 500 << (R"({"message":")" + QByteArray(20000, 'y') + R"("})")
                                          << "Erro no upload: Status Code = 500\r" + QString(500, QLatin1Char('y'))
                                                 + QChar(0x2026);
    }

    // With AutoDone off, the request object survives both success and failure; every row checks
    // the one multipart part: field "datafile", the file's base name and the bytes unchanged,
    // including the trailing newline.
    void upload()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_service.setRoute("POST", kBase + "/uploads/uploadIatf1.php", FakeWebService::Reply::json(body, status));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lote-12-IATF1.json"));
        const QByteArray content = R"({"id_lote":12,"nome":"Lote \u00e7"})" "\n";
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        THttpClient http;
        http.Init();
        http.AutoDone = false;
        http.Token = QStringLiteral("tok");
        http.Path = QStringLiteral("/uploads/uploadIatf1.php");
        http.FileName = file;
        // An empty message column means UploadFile returns the raw body as a QString.
        if (message.isEmpty())
            QCOMPARE(http.UploadFile(), QString::fromUtf8(body));
        else
            QCOMPARE(failureOf([&] { http.UploadFile(); }), message);
        QVERIFY(http.HttpClient); // ready for the next file

        const auto &r = m_service.last();
        QCOMPARE(r.header("x-access-token"), QByteArray("tok"));
        QCOMPARE(r.files.size(), 1);
        QCOMPARE(r.files.first().field, QStringLiteral("datafile"));
        QCOMPARE(r.files.first().fileName, QStringLiteral("lote-12-IATF1.json"));
        QCOMPARE(r.files.first().content, content);
    }

    void redirectsNeverLeaveTheService_data()
    {
        // UPLOAD rows call UploadFile, which is sent as a POST.
        QTest::addColumn<QByteArray>("method"); // GET, POST (form) or UPLOAD
        QTest::addColumn<int>("status");
        QTest::newRow("get 301") << QByteArray("GET") << 301;
        QTest::newRow("form 302") << QByteArray("POST") << 302;
        QTest::newRow("form 307") << QByteArray("POST") << 307;
        QTest::newRow("upload 308") << QByteArray("UPLOAD") << 308;
    }

    // A second fake service on another port serves the same path; a redirect to it must not be
    // followed. The token, credentials and file must never reach it, and the message names its
    // origin without the path.
    void redirectsNeverLeaveTheService()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        FakeWebService elsewhere;
        QVERIFY(elsewhere.start());
        const QString path = kBase + "/seguranca/authenticate.php";
        const QByteArray verb = method == "GET" ? QByteArray("GET") : QByteArray("POST");
        elsewhere.setRoute(verb, path, FakeWebService::Reply::json(R"({"token":"roubado"})"));
        auto redirectTo = [status](const QString &url) {
            FakeWebService::Reply r = FakeWebService::Reply::text("", status);
            r.headers.append({"Location", url.toUtf8()});
            return r;
        };
        // The redirect reply carries no body, only the status and a Location header pointing at
        // the other origin.
        m_service.setRoute(verb, path, redirectTo(elsewhere.url(path)));

        QTemporaryDir dir;
        THttpClient http;
        http.Init();
        http.AutoDone = false;
        http.Token = QStringLiteral("tok-secreto");
        http.Path = QStringLiteral("/seguranca/authenticate.php");
        http.AddFormField(QStringLiteral("login=joao"));
        http.AddFormField(QStringLiteral("password=segredo"));
        http.FileName = QStringLiteral(MORVANTA_SOURCE_DIR "/CMakeLists.txt");
        const QString got = failureOf([&] {
            if (method == "GET")
                http.Get();
            else if (method == "POST")
                http.PostForm();
            else
                http.UploadFile();
        });
        // Only the GET variant carries the "Erro na requisição: " prefix in this message.
        const QString expected = QStringLiteral("O servidor redirecionou a requisição para outro endereço (%1), que não foi seguido.")
                                     .arg(elsewhere.url());
        QCOMPARE(got, method == "GET" ? QStringLiteral("Erro na requisição: ") + expected : expected);
        // Exactly the one redirected request reached the service, so nothing was retried.
        QCOMPARE(m_service.requests.size(), 1);
        QVERIFY(elsewhere.requests.isEmpty());

        // Within the service's own origin a redirect is followed (an upload's
        // multipart body is not reliably sent again by Qt, so only requests here).
        if (method == "UPLOAD")
            return;
        // A redirect to a path on the same origin is followed, and the answer comes from novo.php.
        m_service.setRoute(verb, path, redirectTo(m_service.url(kBase + "/seguranca/novo.php")));
        // A 301 or 302 turns a POST into a GET, as browsers do.
        for (const QByteArray &v : {QByteArray("GET"), QByteArray("POST")})
            m_service.setRoute(v, kBase + "/seguranca/novo.php", FakeWebService::Reply::json(R"({"token":"abc"})"));
        // A fresh client with default AutoDone, because the first one kept its object and form
        // fields.
        THttpClient again;
        again.Init();
        again.Path = QStringLiteral("/seguranca/authenticate.php");
        const QJsonObject answer = method == "GET" ? again.Get() : again.PostForm();
        QCOMPARE(answer.value("token").toString(), QStringLiteral("abc"));
        QVERIFY(elsewhere.requests.isEmpty());
    }

    // Opening the file fails before any request is made, so the service records nothing.
    void uploadOfMissingFile()
    {
        THttpClient http;
        http.Init();
        http.Path = QStringLiteral("/uploads/x.php");
        http.FileName = m_home.filePath(QStringLiteral("nao-existe.json"));
        QVERIFY(failureOf([&] { http.UploadFile(); }).startsWith(QStringLiteral("Não foi possível abrir o arquivo")));
        QVERIFY(m_service.requests.isEmpty());
    }

    // PortaFechada gives an address where the connection is refused; the "Erro na requisição: "
    // prefix is 20 characters, so a size over 22 requires some explanation after it, and no status
    // text may appear.
    void unreachablePort()
    {
        const PortaFechada closed;
        QVERIFY(closed.ok());
        pointServiceAt(closed.endereco());
        THttpClient http;
        http.Init();
        http.Path = QStringLiteral("/x.php");
        const QString got = failureOf([&] { http.Get(); });
        QVERIFY2(got.startsWith(QStringLiteral("Erro na requisição: ")) && got.size() > 22, qPrintable(got));
        QVERIFY(!got.contains(QStringLiteral("Status Code")));
        QVERIFY(!http.HttpClient);
    }

    // Both routes never answer; TimeoutMs 300 is shown as "0,3 segundos" with a decimal comma, and
    // the upload message has no prefix.
    void timeOut()
    {
        m_service.setRoute("GET", kBase + "/lento.php", FakeWebService::Reply::never());
        m_service.setRoute("POST", kBase + "/lento.php", FakeWebService::Reply::never());
        THttpClient http;
        http.Init();
        http.AutoDone = false;
        http.TimeoutMs = 300;
        http.Path = QStringLiteral("/lento.php");
        QElapsedTimer t;
        t.start();
        QCOMPARE(failureOf([&] { http.Get(); }),
                 QStringLiteral("Erro na requisição: Tempo de espera esgotado: o servidor não respondeu em 0,3 segundos."));
        http.FileName = QStringLiteral(MORVANTA_SOURCE_DIR "/CMakeLists.txt");
        QVERIFY(failureOf([&] { http.UploadFile(); }).startsWith(QStringLiteral("Tempo de espera esgotado")));
        // A loose bound that still catches a request waiting for a default timeout instead of 300
        // ms.
        QVERIFY(t.elapsed() < 20000);
        // The server may read a request only after the client gave up on it.
        QTRY_COMPARE(m_service.requests.size(), 2);
    }

    // A server that sends a byte now and then is never silent: the limit of the whole
    // transfer (a setting) ends the request all the same, for a GET and an upload.
    void transferLimitEndsASteadyDrip_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::newRow("get") << false;
        QTest::newRow("upload") << true;
    }
    void transferLimitEndsASteadyDrip()
    {
        QFETCH(bool, upload);
        // The body is 6 + 400 + 2 = 408 bytes sent one every 20 ms, about 8 s in all, far past the
        // 400 ms limit written below.
        FakeWebService::Reply drip = FakeWebService::Reply::json("{\"x\":\"" + QByteArray(400, 'a') + "\"}");
        drip.dripMs = 20; // about 8 s in all
        m_service.setRoute(upload ? "POST" : "GET", kBase + "/gotas.php", drip);
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("LimiteTransferenciaMs"),
                                                QStringLiteral("400"));
        THttpClient http;
        http.Init();
        http.AutoDone = false;
        http.TimeoutMs = 1000; // longer than any gap between two bytes
        http.Path = QStringLiteral("/gotas.php");
        http.FileName = QStringLiteral(MORVANTA_SOURCE_DIR "/CMakeLists.txt");
        QElapsedTimer t;
        t.start();
        // The void casts give both branches one type, since UploadFile returns QString and Get
        // returns QJsonObject.
        const QString got = failureOf([&] { upload ? void(http.UploadFile()) : void(http.Get()); });
        const qint64 took = t.elapsed();
        // Cleared before the checks, so a failing QCOMPARE does not leave the 400 ms limit set for
        // later tests.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("LimiteTransferenciaMs"), QString());
        QCOMPARE(got, QStringLiteral("%1Tempo máximo da requisição esgotado: a transferência não terminou em 0,4 segundos.")
                          .arg(upload ? QString() : QStringLiteral("Erro na requisição: ")));
        // Well under the roughly 8 s the whole drip would take, so the limit, not the end of the
        // body, stopped the request.
        QVERIFY2(took < 4000, qPrintable(QString::number(took)));
    }

    // A body that announced no size (here a compressed one, whose announced size is the
    // packed one) is refused once it passes the cap; one under the cap is read whole.
    void bodyWithoutItsSizeIsCapped_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("refused");
        // With the cap at 100000 bytes, a body of 200000 'b' plus 8 framing bytes passes it, while
        // 50000 plus 8 stays under.
        QTest::newRow("compressed, over") << true << 200000 << true;
        QTest::newRow("compressed, under") << true << 50000 << false;
        QTest::newRow("no length, over") << false << 200000 << true;
        QTest::newRow("no length, under") << false << 50000 << false;
    }
    void bodyWithoutItsSizeIsCapped()
    {
        QFETCH(bool, compressed);
        QFETCH(int, size);
        QFETCH(bool, refused);
        const QByteArray body = "{\"x\":\"" + QByteArray(size, 'b') + "\"}";
        FakeWebService::Reply reply = FakeWebService::Reply::json(body);
        if (compressed) {
            // qCompress puts a 4-byte length before the zlib stream, so mid(4) leaves the bare
            // stream.
            reply.body = qCompress(body).mid(4); // a zlib stream, as "deflate" carries it
            reply.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("deflate")));
        } else {
            // The reply is sent without a Content-Length, so the client cannot know the size in
            // advance.
            reply.withoutLength = true;
        }
        m_service.setRoute("GET", kBase + "/grande.php", reply);
        Http::SetBodyCapBytes(100000);
        THttpClient http;
        http.Init();
        http.Path = QStringLiteral("/grande.php");
        QString got;
        int length = 0;
        try {
            length = http.Get().value(QStringLiteral("x")).toString().size();
        } catch (const Exception &e) {
            got = e.Message();
        }
        // Reset before any comparison can return from the test, so later tests do not keep the
        // 100000-byte cap.
        Http::SetBodyCapBytes(0);
        if (refused) {
            // 100000 bytes / 1048576 = 0.09537 MB, printed with four decimals and a decimal comma
            // as "0,0954".
            QCOMPARE(got, QStringLiteral("Erro na requisição: A resposta do servidor passou de 0,0954 MB sem ter anunciado esse "
                                         "tamanho e foi recusada."));
        } else {
            QCOMPARE(got, QString());
            QCOMPARE(length, size);
        }
    }

    // The click and the Space key are sent 20 ms into a Get that can only time out, and neither
    // one may reach the button, even after pending events are processed once the call returns. The
    // final click counts, so the button still works afterwards.
    void inputDuringARequestIsDropped()
    {
        m_service.setRoute("GET", kBase + "/lento.php", FakeWebService::Reply::never());
        QPushButton button(QStringLiteral("Consultar"));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, &button, [&] { ++clicks; });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        THttpClient http;
        http.Init();
        http.TimeoutMs = 300;
        http.Path = QStringLiteral("/lento.php");
        QTimer::singleShot(20, &button, [&] {
            QTest::mouseClick(&button, Qt::LeftButton);
            QTest::keyClick(&button, Qt::Key_Space);
        });
        failureOf([&] { http.Get(); });
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 0); // neither then nor once the wait is over
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    // The service uses a freshly made certificate that is not trusted by default. An untrusted
    // connection fails before any request reaches the server. Trust lasts only while the
    // TrustCertificate object exists, and a client made after it is destroyed is refused again.
    void httpsTrustedAndUntrusted()
    {
        const auto cert = FakeWebService::makeCertificate();
        QVERIFY2(!cert.isNull(), "openssl could not make a test certificate");
        FakeWebService secure;
        QVERIFY(secure.startHttps(cert.certificate, cert.key));
        secure.setRoute("GET", kBase + "/store/x.php", FakeWebService::Reply::json(R"({"ok":1})"));
        pointServiceAt(secure.url());
        // The configured base URL must now use https on the loopback address, or the refusal below
        // would prove nothing.
        QVERIFY(ServiceBaseUrl().startsWith(QStringLiteral("https://127.0.0.1:")));

        THttpClient http;
        http.Init();
        http.AutoDone = false;
        http.Path = QStringLiteral("/store/x.php");
        // Not trusted: refused before any request is sent.
        const QString refused = failureOf([&] { http.Get(); });
        QVERIFY2(refused.startsWith(QStringLiteral("Erro na requisição: ")), qPrintable(refused));
        QVERIFY(secure.requests.isEmpty());

        {
            TrustCertificate trust(cert.certificate);
            THttpClient trusted;
            trusted.Init();
            trusted.Path = QStringLiteral("/store/x.php");
            QCOMPARE(trusted.Get().value("ok").toInt(), 1);
            QCOMPARE(secure.requests.size(), 1);
        }

        // Trust ended with the object: refused again.
        THttpClient again;
        again.Init();
        again.Path = QStringLiteral("/store/x.php");
        QVERIFY(failureOf([&] { again.Get(); }).startsWith(QStringLiteral("Erro na requisição: ")));
        QCOMPARE(secure.requests.size(), 1);
    }
};

// QTEST_MAIN builds a QApplication when the widgets module is linked, which the QPushButton test
// needs.
QTEST_MAIN(tst_HttpClient)
#include "tst_HttpClient.moc"
