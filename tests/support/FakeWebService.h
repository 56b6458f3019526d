#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <optional>

// A real HTTP(S) server on 127.0.0.1 and a free port standing for the vendor's web
// service and update site. Each test sets the answers per method and path and reads
// the log of every request that arrived.
class FakeWebService : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Reply
    {
        int status = 200;
        Headers headers;
        QByteArray body;
        bool withoutLength = false; // no Content-Length: the body ends when the connection closes
        bool hang = false;          // never answers
        qint64 announcedLength = -1; // a Content-Length other than the body's; the connection then closes
        int dripMs = 0;              // the body goes a byte at a time, one every dripMs

        static Reply json(const QByteArray &body, int status = 200);
        static Reply json(const QJsonDocument &document, int status = 200);
        static Reply text(const QByteArray &body, int status = 200);
        static Reply never();
    };

    struct UploadedFile
    {
        QString field;
        QString fileName;
        QByteArray content;
    };

    struct Request
    {
        QByteArray method; // "GET", "POST", ...
        QString path;
        QUrlQuery query;
        Headers headers;
        QByteArray body;
        QList<QPair<QString, QString>> form; // url-encoded fields, or the text parts of a multipart body
        QList<UploadedFile> files;           // file parts of a multipart body

        QByteArray header(const QByteArray &name) const; // case-insensitive, empty when absent
        bool hasHeader(const QByteArray &name) const;
        QString formValue(const QString &name) const;
    };

    using Handler = std::function<Reply(const Request &)>;

    explicit FakeWebService(QObject *parent = nullptr);
    ~FakeWebService() override;

    bool start();
    bool startHttps(const QSslCertificate &certificate, const QSslKey &key);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:port" (or https) followed by the path.
    QString url(const QString &path = QString()) const;

    void setRoute(const QByteArray &method, const QString &path, const Reply &reply);
    void setHandler(const QByteArray &method, const QString &path, Handler handler);
    void clearRoutes();
    Reply unmatched = Reply::text("not found", 404);
    // While set, every request whose path starts with `pathPrefix` gets `reply` in
    // place of its route: a service that fails or stalls for a while.
    struct Outage
    {
        QString pathPrefix;
        Reply reply;
    };
    std::optional<Outage> outage;

    QList<Request> requests;
    int count(const QByteArray &method, const QString &path) const;
    const Request &last() const { return requests.last(); }

    // A certificate for 127.0.0.1 made for one test run (openssl CLI); null on failure.
    struct TestCertificate
    {
        QSslCertificate certificate;
        QSslKey key;
        bool isNull() const { return certificate.isNull() || key.isNull(); }
    };
    static TestCertificate makeCertificate();

Q_SIGNALS:
    void requestReceived(const QByteArray &method, const QString &path);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Route
    {
        QByteArray method;
        QString path;
        Handler handler;
    };
    bool listenOn();

    QList<Route> m_routes;
    quint16 m_port = 0;
    bool m_https = false;
};

// Trusts a certificate in this process only, for as long as the object lives.
class TrustCertificate
{
public:
    explicit TrustCertificate(const QSslCertificate &certificate);
    ~TrustCertificate();
    TrustCertificate(const TrustCertificate &) = delete;
    TrustCertificate &operator=(const TrustCertificate &) = delete;

private:
    QSslConfiguration m_previous;
};
