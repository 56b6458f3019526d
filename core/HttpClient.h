#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QIODevice;
class QNetworkAccessManager;
class QNetworkRequest;

// The web service's base address (see ServiceBaseUrl in core/Utils.h).
QString BaseUrl();

// What one request brought back.
struct THttpAnswer
{
    int StatusCode = 0; // 0 when no HTTP answer arrived
    QByteArray Body;    // empty when the body went to a sink
    QNetworkReply::NetworkError Error = QNetworkReply::NoError;
    QString ErrorText;        // why no complete answer arrived
    qint64 ContentLength = -1; // as announced, -1 when not
    qint64 Received = 0;
    bool TimedOut = false;

    bool Success2xx() const { return Error == QNetworkReply::NoError && StatusCode >= 200 && StatusCode < 300; }
};

// The common ground of every request of the program: TLS peers verified (Qt's
// default), a time-out for silence, a limit for the whole transfer, and the wait
// in a local event loop that holds user input back, so a click cannot start a
// second request meanwhile.
namespace Http {
int DefaultTimeoutMs();
void SetDefaultTimeoutMs(int milliseconds); // tests shorten it

// A body that grows past this without having announced its size is refused
// (a compressed answer's size is announced before it is unpacked).
qint64 BodyCapBytes();
void SetBodyCapBytes(qint64 bytes); // tests shorten it; 0 restores the default

QNetworkRequest MakeRequest(const QUrl &url, int timeoutMs);

// Aborts the reply once the whole-transfer limit (TransferLimitMs) has passed,
// however steadily the bytes come; the flag then reads true.
std::shared_ptr<bool> LimitTransfer(QNetworkReply *reply);

// An error text as a message box shows it: its first 500 characters.
QString MessageText(const QString &text);

using Progress = std::function<void(qint64 received, qint64 total)>;
// Waits until the reply ends and deletes it. With a sink the body is written there as it arrives.
THttpAnswer Wait(QNetworkReply *reply, QIODevice *sink = nullptr, const Progress &progress = {});
} // namespace Http

// The request object of the web service: one GET, form POST or file upload at a time.
class THttpClient
{
public:
    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient &) = delete;
    THttpClient &operator=(const THttpClient &) = delete;

    std::unique_ptr<QNetworkAccessManager> HttpClient;
    QStringList FormFields; // "name=value" lines
    QString Token;          // sent as "x-access-token"
    QString Path;           // under BaseUrl(), begins with "/"
    QString FileName;       // the file UploadFile sends
    bool AutoDone = false;
    int TimeoutMs;          // transfer time-out of each request

    // Body lines of the last GET or form POST, without their "\r". Made on demand:
    // an answer can be tens of megabytes that no caller reads as lines.
    QStringList Response() const;

    void Init();
    void Done(); // harmless when repeated
    void AddFormField(const QString &line);

    // Status 200 with a JSON object: the object. Always ends with Done.
    QJsonObject PostForm();
    // The same for a GET; every failure but the status ones comes as "Erro na requisição: ...".
    // Ends with Done when AutoDone is set.
    QJsonObject Get();
    // The same GET with the body of its 200 answer left unparsed, for a reader that
    // takes an answer of tens of megabytes apart one piece at a time.
    QByteArray GetBody();
    // Multipart POST of FileName as field "datafile"; status 200: the body text.
    QString UploadFile();

private:
    QByteArray m_body; // of the last GET or form POST
    bool m_answered = false;
    QNetworkRequest request() const;
    void requireReady() const;
    QJsonObject answerObject(const THttpAnswer &answer, const QString &statusPrefix);
    void judgeStatus(const THttpAnswer &answer, const QString &statusPrefix) const;
    // A GET with Done at its end when AutoDone is set; every failure but the status
    // ones comes as "Erro na requisição: ...".
    void runGet(const std::function<void(const THttpAnswer &)> &take);
};
