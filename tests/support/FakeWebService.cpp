/*
 * Serves scripted HTTP answers from a QAbstractHttpServer on 127.0.0.1. handleRequest turns each
 * connection's request into a Request, with the form fields and uploaded files that parseBody
 * finds, and appends it to requests. It then picks a Reply from the outage, the route matching the
 * method and path, or unmatched. The Reply's flags shape what goes on the wire: nothing at all, a
 * missing or false Content-Length, or a body sent a byte at a time. start or startHttps must run
 * before url() carries a real port. makeCertificate calls openssl for a self-signed certificate,
 * and TrustCertificate adds it to the process's default SSL configuration until destroyed.
 */
#include "support/FakeWebService.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {
// Turns the method back into its HTTP token so Request.method and routes compare as plain bytes; a
// method not listed becomes "UNKNOWN".
QByteArray methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

// Plus signs become spaces before percent-decoding, so "a+b%2B" gives "a b+".
QString formDecode(QByteArray part)
{
    part.replace('+', ' ');
    return QUrl::fromPercentEncoding(part);
}

// The value of a parameter such as name="x" in a header value.
QString headerParam(const QByteArray &value, const QByteArray &param)
{
    // The match must begin at the start or after a semicolon, so "name" cannot match inside
    // "filename". Group 2 holds a quoted value as is and group 3 holds a bare one, which is
    // trimmed. For form-data; name="a"; filename=b.txt the name is "a" and the filename is
    // "b.txt".
    const QRegularExpression re(QStringLiteral("(?:^|;)\\s*%1=(\"([^\"]*)\"|([^;]*))")
                                    .arg(QRegularExpression::escape(QString::fromLatin1(param))),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromUtf8(value));
    if (!m.hasMatch())
        return QString();
    return m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3).trimmed();
}

// Content-Type decides the parse. Url-encoded pairs split on '&', empty pairs are skipped, and a
// pair without '=' gets an empty value. Multipart parts go to form or files. Any other type leaves
// both lists empty.
void parseBody(FakeWebService::Request &r)
{
    const QByteArray type = r.header("Content-Type");
    if (type.toLower().startsWith("application/x-www-form-urlencoded")) {
        for (const QByteArray &pair : r.body.split('&')) {
            if (pair.isEmpty())
                continue;
            const qsizetype eq = pair.indexOf('=');
            r.form.append({formDecode(eq < 0 ? pair : pair.left(eq)), formDecode(eq < 0 ? QByteArray() : pair.mid(eq + 1))});
        }
        return;
    }
    if (!type.toLower().startsWith("multipart/form-data"))
        return;
    // A missing boundary parameter leaves just "--", which has size 2, so the check below returns
    // before any search.
    const QByteArray boundary = "--" + headerParam(type, "boundary").toUtf8();
    if (boundary.size() <= 2)
        return;
    qsizetype pos = r.body.indexOf(boundary);
    while (pos >= 0) {
        pos += boundary.size();
        if (r.body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF after the boundary
        // Each part ends at the CRLF before the next boundary; if no further boundary follows, the
        // loop stops and that part is not read.
        const qsizetype next = r.body.indexOf("\r\n" + boundary, pos);
        if (next < 0)
            break;
        const QByteArray part = r.body.mid(pos, next - pos);
        const qsizetype headEnd = part.indexOf("\r\n\r\n");
        // Headers and content split at the first blank line; a part without one is taken as all
        // headers and no content.
        const QByteArray head = headEnd < 0 ? part : part.left(headEnd);
        const QByteArray content = headEnd < 0 ? QByteArray() : part.mid(headEnd + 4);
        QByteArray disposition;
        for (const QByteArray &line : head.split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-disposition:"))
                disposition = l.mid(int(sizeof("content-disposition:") - 1)).trimmed();
        }
        const QString name = headerParam(disposition, "name");
        // A disposition naming a filename makes an UploadedFile holding the raw bytes; any other
        // part becomes a text field decoded as UTF-8.
        if (disposition.toLower().contains("filename="))
            r.files.append({name, headerParam(disposition, "filename"), content});
        else
            r.form.append({name, QString::fromUtf8(content)});
        pos = next + 2;
    }
}
} // namespace

FakeWebService::Reply FakeWebService::Reply::json(const QByteArray &body, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    return r;
}

FakeWebService::Reply FakeWebService::Reply::json(const QJsonDocument &document, int status)
{
    return json(document.toJson(QJsonDocument::Compact), status);
}

FakeWebService::Reply FakeWebService::Reply::text(const QByteArray &body, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    return r;
}

FakeWebService::Reply FakeWebService::Reply::never()
{
    Reply r;
    r.hang = true;
    return r;
}

QByteArray FakeWebService::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

bool FakeWebService::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString FakeWebService::Request::formValue(const QString &name) const
{
    for (const auto &f : form)
        if (f.first == name)
            return f.second;
    return QString();
}

FakeWebService::FakeWebService(QObject *parent) : QAbstractHttpServer(parent) {}

FakeWebService::~FakeWebService() = default;

bool FakeWebService::listenOn()
{
    // Port 0 lets the system pick a free port; listen gives 0 on failure, which start and
    // startHttps then report as false.
    m_port = listen(QHostAddress::LocalHost, 0);
    return m_port != 0;
}

bool FakeWebService::start()
{
    m_https = false;
    return listenOn();
}

bool FakeWebService::startHttps(const QSslCertificate &certificate, const QSslKey &key)
{
    m_https = true;
    sslSetup(certificate, key);
    return listenOn();
}

QString FakeWebService::url(const QString &path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_https ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port).arg(path);
}

void FakeWebService::setRoute(const QByteArray &method, const QString &path, const Reply &reply)
{
    setHandler(method, path, [reply](const Request &) { return reply; });
}

// Setting the same method and path again replaces that handler in place, so each pair keeps a
// single route.
void FakeWebService::setHandler(const QByteArray &method, const QString &path, Handler handler)
{
    for (Route &r : m_routes)
        if (r.method == method && r.path == path) {
            r.handler = std::move(handler);
            return;
        }
    m_routes.append({method, path, std::move(handler)});
}

void FakeWebService::clearRoutes() { m_routes.clear(); }

int FakeWebService::count(const QByteArray &method, const QString &path) const
{
    int n = 0;
    for (const Request &r : requests)
        n += (r.method == method && r.path == path) ? 1 : 0;
    return n;
}

bool FakeWebService::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Request r;
    r.method = methodName(request.method());
    r.path = request.url().path();
    r.query = request.query();
    r.headers = request.headers();
    r.body = request.body();
    parseBody(r);
    requests.append(r);

    // A service out of order answers without doing the route's work (a number it gives).
    Reply reply = unmatched;
    // The outage is matched by path prefix alone, for any method, and takes precedence over the
    // routes; the request has already been logged either way.
    if (outage && r.path.startsWith(outage->pathPrefix))
        reply = outage->reply;
    else
        for (const Route &route : m_routes)
            if ((route.method == r.method || (r.method == "HEAD" && route.method == "GET")) && route.path == r.path) {
                reply = route.handler(r);
                break;
            }
    Q_EMIT requestReceived(r.method, r.path);
    if (reply.hang)
        return true; // the client waits for an answer that never comes

    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    for (const auto &h : reply.headers)
        responder.writeHeader(h.first, h.second);
    // With no length, or a false one, the connection closes after the body so the client sees
    // where it ends. For example, announcedLength 100 with a 10-byte body sends Content-Length:
    // 100, then closes after 10 bytes.
    const bool closeAfter = reply.withoutLength || reply.announcedLength >= 0;
    if (closeAfter)
        responder.writeHeader("Connection", "close");
    if (!reply.withoutLength)
        responder.writeHeader("Content-Length",
                              QByteArray::number(reply.announcedLength >= 0 ? reply.announcedLength : reply.body.size()));
    if (r.method == "HEAD") {
        responder.writeBody("", 0);
    } else if (reply.dripMs > 0 && !reply.body.isEmpty()) {
        // Never silent for long, never done: only a limit on the whole transfer ends it.
        responder.writeBody(reply.body.constData(), 1);
        // The timer is a child of the socket, so it goes away with the connection. The shared
        // counter starts at 1 because the first byte is already written. Each tick sends one more
        // byte; once all bytes are out, the timer deletes itself and, with closeAfter,
        // disconnects.
        auto *drip = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(1);
        const QByteArray body = reply.body;
        connect(drip, &QTimer::timeout, socket, [socket, drip, sent, body, closeAfter] {
            if (*sent >= body.size()) {
                drip->deleteLater();
                if (closeAfter)
                    socket->disconnectFromHost();
                return;
            }
            socket->write(body.constData() + *sent, 1);
            ++*sent;
        });
        drip->start(reply.dripMs);
        return true;
    } else {
        responder.writeBody(reply.body);
    }
    if (closeAfter)
        socket->disconnectFromHost();
    return true;
}

// handleRequest returns true on every path, so no request is left for this handler.
void FakeWebService::missingHandler(const QHttpServerRequest &, QTcpSocket *) {}

FakeWebService::TestCertificate FakeWebService::makeCertificate()
{
    TestCertificate out;
    QTemporaryDir dir;
    if (!dir.isValid())
        return out;
    const QString keyFile = dir.filePath(QStringLiteral("key.pem"));
    const QString certFile = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"), certFile, QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return out;
    QFile k(keyFile), c(certFile);
    if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly))
        return out;
    out.key = QSslKey(k.readAll(), QSsl::Ec, QSsl::Pem);
    const auto certs = QSslCertificate::fromData(c.readAll(), QSsl::Pem);
    if (!certs.isEmpty())
        out.certificate = certs.first();
    return out;
}

// Installs a copy of the default configuration with the certificate added as a CA; the destructor
// restores the saved copy, so any other change made to the default meanwhile is undone too.
TrustCertificate::TrustCertificate(const QSslCertificate &certificate)
    : m_previous(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration c = m_previous;
    c.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(c);
}

TrustCertificate::~TrustCertificate() { QSslConfiguration::setDefaultConfiguration(m_previous); }
