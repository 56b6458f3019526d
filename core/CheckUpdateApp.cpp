#include "core/CheckUpdateApp.h"

#include "core/HttpClient.h"
#include "core/Utils.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QUrl>
#include <memory>

TCheckUpdateApp::TCheckUpdateApp(QObject *parent) : QThread(parent)
{
    setStackSize(4 * 1024 * 1024);
}

void TCheckUpdateApp::Start()
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

void TCheckUpdateApp::run()
{
    Url = VersionInfoUrl();
    InstalledNumber = InstalledVersion();
    if (!HasConnection())
        return;
    // The request and the notice belong to the GUI thread; this thread waits for them.
    QMetaObject::invokeMethod(this, [this] { CheckVersion(); }, Qt::BlockingQueuedConnection);
}

// A TCP connection to the update host stands in for a ping, which needs privileges.
bool TCheckUpdateApp::HasConnection()
{
    const QUrl url(Url);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port(443)));
    const bool connected = socket.waitForConnected(ConnectTimeoutMs);
    socket.abort();
    return connected;
}

void TCheckUpdateApp::CheckVersion()
{
    QNetworkAccessManager http;
    std::unique_ptr<QNetworkReply> reply(http.get(Http::MakeRequest(QUrl(Url), RequestTimeoutMs)));
    Http::LimitTransfer(reply.get());
    // Nobody asked for this request: it waits without taking keys and clicks
    // away, so what the user (or a stick reader acting as keyboard) types
    // meanwhile still arrives.
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 100 || status > 299)
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    const QJsonValue versao = doc.object().value(QStringLiteral("versao"));
    if (!doc.isObject() || !versao.isString())
        return;
    const QString version = versao.toString().left(10);
    if (!VersionHasNumber(version) || CompareVersions(version, InstalledNumber) <= 0)
        return;
    Message = QStringLiteral("Existe uma nova versão disponível para atualização: ") + version + QLatin1Char('.');
    ShowNotice();
}

void TCheckUpdateApp::ShowNotice() { Q_EMIT Notice(Message); }
