/*
 * Carries out HTTP requests against the service base URL and turns Qt replies into THttpAnswer
 * values and exceptions. Http::Wait runs a local event loop until a reply finishes, streaming the
 * body into a sink or into memory under a total-transfer limit and a size cap. It then reduces
 * Qt's error codes to one error text. THttpClient builds requests from Path, Token and TimeoutMs.
 * Init must run before a request; PostForm, and the GET calls when AutoDone is set, call Done
 * afterwards, so the next request needs a new Init.
 */
#include "core/HttpClient.h"

#include "core/Utils.h"
#include "platform/Exceptions.h"
#include "platform/InputBlocker.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QLocale>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>

QString BaseUrl() { return ServiceBaseUrl(); }

namespace {
// Process-wide default kept in a function-local static, changed only through SetDefaultTimeoutMs.
int &timeoutRef()
{
    static int ms = 60000;
    return ms;
}

// 256 MiB: 256 shifted left by 20 bits is 256 × 1,048,576 bytes.
constexpr qint64 kBodyCap = qint64(256) << 20;

qint64 &bodyCapRef()
{
    static qint64 bytes = kBodyCap;
    return bytes;
}

QString seconds(int milliseconds)
{
    // Milliseconds as seconds, with up to three significant digits in Brazilian Portuguese format:
    // 60000 gives "60" and 1500 gives "1,5".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(milliseconds / 1000.0, 'g', 3);
}

// Status errors pass through Get unchanged; they carry their own prefix.
class EStatus : public Exception
{
public:
    using Exception::Exception;
};

// Decodes as UTF-8 whatever charset the headers name.
QString bodyText(const QByteArray &body) { return QString::fromUtf8(body); }

// Keeps only scheme, host and port, so a message names the redirect target without its path, query
// or credentials.
QString origin(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString();
}
} // namespace

namespace Http {
int DefaultTimeoutMs() { return timeoutRef(); }
// Zero or a negative value restores 60 seconds.
void SetDefaultTimeoutMs(int milliseconds) { timeoutRef() = milliseconds > 0 ? milliseconds : 60000; }
qint64 BodyCapBytes() { return bodyCapRef(); }
// Zero or a negative value restores the 256 MiB default.
void SetBodyCapBytes(qint64 bytes) { bodyCapRef() = bytes > 0 ? bytes : kBodyCap; }

// An error page can be megabytes long: a message shows its beginning only.
QString MessageText(const QString &text)
{
    constexpr qsizetype kMax = 500;
    if (text.size() <= kMax)
        return text;
    qsizetype cut = kMax;
    // Avoids splitting a surrogate pair. If the 500th character is a high surrogate, the cut moves
    // to 499 before the ellipsis is added.
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

// Starts a single-shot timer of TransferLimitMs, parented to the reply so it dies with it. On
// expiry the timer sets the shared flag and aborts the reply. The flag outlives the reply and lets
// the caller tell this abort apart from other cancellations.
std::shared_ptr<bool> LimitTransfer(QNetworkReply *reply)
{
    auto passed = std::make_shared<bool>(false);
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, passed] {
        *passed = true;
        reply->abort();
    });
    timer->start(TransferLimitMs());
    return passed;
}

QNetworkRequest MakeRequest(const QUrl &url, int timeoutMs)
{
    QNetworkRequest r(url);
    // Qt's transfer timeout fires only after that long with no data, unlike the total limit set by
    // LimitTransfer.
    r.setTransferTimeout(timeoutMs > 0 ? timeoutMs : DefaultTimeoutMs());
    return r;
}

// Blocks in a nested event loop while a TInputBlocker is alive. The reply is scheduled for
// deletion before returning, so callers must not use it afterwards.
THttpAnswer Wait(QNetworkReply *reply, QIODevice *sink, const Progress &progress)
{
    THttpAnswer a;
    QString sinkError;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    bool reserved = false;
    // Reads whatever is buffered. It runs on each readyRead and once more after the loop, so bytes
    // that arrive together with finished are kept. After a sink write fails, later data is still
    // counted but no longer written.
    auto drain = [&] {
        if (!reply->isOpen())
            return;
        if (sink) {
            const QByteArray data = reply->readAll();
            a.Received += data.size();
            if (sinkError.isEmpty() && sink->write(data) != data.size())
                sinkError = QStringLiteral("Não foi possível gravar o arquivo: ") + sink->errorString();
            return;
        }
        // A body of tens of megabytes is read straight into its place: one copy, and
        // room made once from the announced length (bounded, as a header can lie).
        if (!reserved) {
            reserved = true;
            bool ok = false;
            // After a redirect the header may hold several values; only the last is used.
            const qint64 announced = reply->rawHeader("Content-Length").split(',').last().trimmed().toLongLong(&ok);
            constexpr qint64 kMaxReserve = qint64(256) << 20;
            if (ok && announced > 0)
                a.Body.reserve(qsizetype(std::min(announced, kMaxReserve)));
        }
        // When room runs out, capacity at least doubles, so many small chunks cost little copying.
        // The buffer is sized before read and trimmed to what read returned. Example: 100 bytes
        // held, capacity 128, 64 available gives reserve(max(164, 256)) = 256.
        for (qint64 available = reply->bytesAvailable(); available > 0; available = reply->bytesAvailable()) {
            const qsizetype before = a.Body.size();
            if (before + available > a.Body.capacity())
                a.Body.reserve(std::max(before + qsizetype(available), 2 * a.Body.capacity()));
            a.Body.resize(before + qsizetype(available));
            const qint64 got = reply->read(a.Body.data() + before, available);
            a.Body.resize(before + qsizetype(std::max<qint64>(got, 0)));
            if (got <= 0)
                break;
            a.Received += got;
        }
    };
    const std::shared_ptr<bool> overLimit = LimitTransfer(reply);
    QString bodyError;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        drain();
        // Only a body that announced no size can outgrow it: refused before it fills the memory.
        if (bodyError.isEmpty() && a.Received > BodyCapBytes() && reply->rawHeader("Content-Length").isEmpty())
            bodyError = QStringLiteral("A resposta do servidor passou de %1 MB sem ter anunciado esse tamanho e foi recusada.")
                            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(BodyCapBytes() / 1048576.0, 'g', 3));
        // abort() makes the reply emit finished, which ends the loop; the recorded text is used
        // below.
        if (!sinkError.isEmpty() || !bodyError.isEmpty())
            reply->abort();
    });
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                         [&](qint64 received, qint64 total) { progress(received, total); });
    // A reply that has already finished skips the loop, whose quit signal would never come.
    if (!reply->isFinished()) {
        const TInputBlocker noInput;
        loop.exec();
    }
    // Picks up anything still buffered when the loop ended.
    drain();

    a.StatusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // After a redirect Qt may keep the first answer's length in front of the last
    // one's ("0, 15"): the last is this body's.
    const QByteArray length = reply->rawHeader("Content-Length").split(',').last().trimmed();
    bool lengthOk = false;
    a.ContentLength = length.toLongLong(&lengthOk);
    if (!lengthOk)
        a.ContentLength = -1;
    a.Error = reply->error();
    // Qt turns 4xx/5xx answers into errors; they are answers: the status decides.
    const bool fromStatus = a.StatusCode >= 400
                            && ((a.Error >= QNetworkReply::ContentAccessDenied && a.Error <= QNetworkReply::UnknownContentError)
                                || a.Error == QNetworkReply::ProtocolInvalidOperationError
                                || (a.Error >= QNetworkReply::InternalServerError && a.Error <= QNetworkReply::UnknownServerError));
    if (fromStatus)
        a.Error = QNetworkReply::NoError;
    // The order of these branches picks a single message: local write or size errors first, then
    // the total limit, then silence time-outs, refused redirects, other Qt errors, and last a
    // short body. On a local error the partial body is cleared.
    if (!sinkError.isEmpty() || !bodyError.isEmpty()) {
        a.Error = QNetworkReply::UnknownContentError;
        a.ErrorText = sinkError.isEmpty() ? bodyError : sinkError;
        a.Body.clear();
    } else if (*overLimit) {
        a.Error = QNetworkReply::TimeoutError;
        a.TimedOut = true;
        a.ErrorText = QStringLiteral("Tempo máximo da requisição esgotado: a transferência não terminou em %1 segundos.")
                          .arg(seconds(TransferLimitMs()));
    } else if (a.Error == QNetworkReply::OperationCanceledError || a.Error == QNetworkReply::TimeoutError) {
        // Otherwise only the silence time-out cancels a request here.
        a.TimedOut = true;
        a.ErrorText = QStringLiteral("Tempo de espera esgotado: o servidor não respondeu em %1 segundos.")
                          .arg(seconds(reply->request().transferTimeout()));
    } else if (a.Error == QNetworkReply::InsecureRedirectError) {
        const QUrl target = QUrl::fromEncoded(reply->rawHeader("Location"));
        a.ErrorText = QStringLiteral("O servidor redirecionou a requisição para outro endereço (%1), que não foi seguido.")
                          .arg(origin(reply->url().resolved(target)));
    } else if (a.Error != QNetworkReply::NoError) {
        a.ErrorText = reply->errorString();
    } else if (a.ContentLength >= 0 && a.Received != a.ContentLength
               && reply->operation() != QNetworkAccessManager::HeadOperation) {
        a.Error = QNetworkReply::UnknownContentError;
        a.ErrorText = QStringLiteral("A resposta chegou incompleta (%1 de %2 bytes).")
                .arg(QString::number(a.Received), QString::number(a.ContentLength));
    }
    reply->deleteLater();
    return a;
}
} // namespace Http

// Takes the default at construction, so a later SetDefaultTimeoutMs does not change this client.
THttpClient::THttpClient() : TimeoutMs(Http::DefaultTimeoutMs()) {}

THttpClient::~THttpClient() { Done(); }

// Resets all per-request state and creates a fresh network manager. Token, Path and FileName are
// cleared too, so callers set them after Init.
void THttpClient::Init()
{
    AutoDone = true;
    m_body.clear();
    m_answered = false;
    FormFields.clear();
    HttpClient = std::make_unique<QNetworkAccessManager>();
    Token.clear();
    Path.clear();
    FileName.clear();
}

// Keeps Token, Path and FileName but releases the manager, so requireReady fails until the next
// Init.
void THttpClient::Done()
{
    m_body.clear();
    m_answered = false;
    FormFields.clear();
    HttpClient.reset();
}

// Empty until answerObject has stored a body. Lines are split on LF with a trailing CR removed, so
// CRLF and LF bodies give the same lines.
QStringList THttpClient::Response() const
{
    if (!m_answered)
        return {};
    QStringList lines = bodyText(m_body).split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

void THttpClient::AddFormField(const QString &line) { FormFields.append(line); }

void THttpClient::requireReady() const
{
    if (!HttpClient)
        Raise(QStringLiteral("O objeto de requisição não foi inicializado."));
}

QNetworkRequest THttpClient::request() const
{
    QNetworkRequest r = Http::MakeRequest(QUrl(BaseUrl() + Path), TimeoutMs);
    r.setRawHeader("User-Agent", "Mozilla/5.0 (compatible; zorez)");
    r.setRawHeader("Accept", "application/json");
    // Every request carries the header, the sign-in's empty. Qt leaves out a
    // header whose value is a null byte array, so an empty token goes as "".
    r.setRawHeader("x-access-token", Token.isEmpty() ? QByteArray("") : Token.toUtf8());
    // The token, the form and the password never go to another server.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return r;
}

// Order matters. No status (a failed connection or a time-out) or a refused redirect raises the
// transport text. 401 and any other non-200 throw EStatus, which runGet rethrows unchanged. Only a
// 200 that still carries an error, such as an incomplete body, raises that error's text.
void THttpClient::judgeStatus(const THttpAnswer &answer, const QString &statusPrefix) const
{
    if (answer.StatusCode == 0 || answer.Error == QNetworkReply::InsecureRedirectError)
        Raise(answer.ErrorText);
    if (answer.StatusCode == 401)
        throw EStatus(QStringLiteral("Usuário ou senha inválidos."));
    if (answer.StatusCode != 200)
        throw EStatus(statusPrefix + QString::number(answer.StatusCode));
    if (answer.Error != QNetworkReply::NoError)
        Raise(answer.ErrorText);
}

// The body is stored before parsing, so Response still returns the text when the JSON then proves
// invalid.
QJsonObject THttpClient::answerObject(const THttpAnswer &answer, const QString &statusPrefix)
{
    judgeStatus(answer, statusPrefix);
    m_body = answer.Body; // shared, not copied
    m_answered = true;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.Body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        Raise(QStringLiteral("A resposta do servidor não é um JSON válido: ") + parseError.errorString());
    if (!doc.isObject())
        Raise(QStringLiteral("A resposta do servidor não é um objeto JSON."));
    return doc.object();
}

QJsonObject THttpClient::PostForm()
{
    // Done runs on every exit, exceptions included, whatever AutoDone says.
    struct DoneAtEnd
    {
        THttpClient *c;
        ~DoneAtEnd() { c->Done(); }
    } doneAtEnd{this};
    requireReady();
    // Every character but the unreserved ones is escaped; QUrlQuery would leave "+",
    // which the service reads as a blank.
    QByteArray body;
    for (const QString &line : FormFields) {
        // A line without '=' becomes a name with an empty value: "x" is sent as "x=".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    QNetworkRequest r = request();
    r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const THttpAnswer answer = Http::Wait(HttpClient->post(r, body));
    return answerObject(answer, QStringLiteral("Erro na requisição: Status Code = "));
}

void THttpClient::runGet(const std::function<void(const THttpAnswer &)> &take)
{
    // Done runs only when AutoDone is set, so clearing AutoDone keeps the manager alive for more
    // GETs with the same Path and Token.
    struct DoneAtEnd
    {
        THttpClient *c;
        ~DoneAtEnd()
        {
            if (c->AutoDone)
                c->Done();
        }
    } doneAtEnd{this};
    try {
        requireReady();
        take(Http::Wait(HttpClient->get(request())));
    } catch (const EStatus &) {
        throw;
    } catch (const Exception &e) {
        Raise(QStringLiteral("Erro na requisição: ") + e.Message());
    }
}

QJsonObject THttpClient::Get()
{
    QJsonObject object;
    runGet([&](const THttpAnswer &answer) { object = answerObject(answer, QStringLiteral("Erro na requisição: Status Code = ")); });
    return object;
}

// Same status rules as Get, but the body is returned raw: it is not parsed as JSON and Response is
// not filled.
QByteArray THttpClient::GetBody()
{
    QByteArray body;
    runGet([&](const THttpAnswer &answer) {
        judgeStatus(answer, QStringLiteral("Erro na requisição: Status Code = "));
        body = answer.Body;
    });
    return body;
}

// Unlike PostForm and the GETs it never calls Done. It judges the status itself so that a 500 can
// show the JSON "message" field.
QString THttpClient::UploadFile()
{
    requireReady();
    auto *file = new QFile(FileName);
    if (!file->open(QIODevice::ReadOnly)) {
        const QString why = file->errorString();
        delete file;
        Raise(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(FileName, why));
    }
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // Ownership chain: the file belongs to the multipart, the multipart to the reply, and Wait
    // deletes the reply, so all three go together.
    file->setParent(multi);
    QHttpPart part;
    QString name = QFileInfo(FileName).fileName();
    // A quote would end the filename parameter early, so quotes are removed.
    name.remove(QLatin1Char('"'));
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"datafile\"; filename=\"%1\"").arg(name));
    part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    part.setBodyDevice(file);
    multi->append(part);

    QNetworkReply *reply = HttpClient->post(request(), multi);
    multi->setParent(reply);
    const THttpAnswer answer = Http::Wait(reply);
    if (answer.StatusCode == 0 || answer.Error == QNetworkReply::InsecureRedirectError)
        Raise(answer.ErrorText);
    const QString body = bodyText(answer.Body);
    if (answer.StatusCode == 401)
        Raise(QStringLiteral("Usuário ou senha inválidos."));
    if (answer.StatusCode != 200) {
        QString detail = body;
        if (answer.StatusCode == 500) {
            const QJsonDocument doc = QJsonDocument::fromJson(answer.Body);
            if (doc.isObject() && doc.object().contains(QStringLiteral("message"))) {
                const QJsonValue m = doc.object().value(QStringLiteral("message"));
                // A non-string message goes through QVariant, so a number shows as its digits.
                detail = m.isString() ? m.toString() : m.toVariant().toString();
            }
        }
        // MessageText cuts the detail to 500 characters; a CR separates it from the status line.
        Raise(QStringLiteral("Erro no upload: Status Code = ") + QString::number(answer.StatusCode)
              + QLatin1Char('\r') + Http::MessageText(detail));
    }
    if (answer.Error != QNetworkReply::NoError)
        Raise(answer.ErrorText);
    return body;
}
