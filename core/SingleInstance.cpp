#include "core/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>

TSingleInstance::TSingleInstance(const QString &channelName) : m_name(channelName) {}

TSingleInstance::~TSingleInstance() { delete m_server; }

QString TSingleInstance::UserId()
{
    // The login name, as each system gives it; the home folder's name where neither is set.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = QDir::home().dirName();
    // The name becomes part of a socket or pipe name: plain characters only,
    // every other byte written as its hexadecimal code.
    return QString::fromLatin1(QUrl::toPercentEncoding(user)).replace(QLatin1Char('%'), QLatin1Char('_'));
}

QString TSingleInstance::DefaultChannelName()
{
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QStringLiteral("tuniqueinstance_") + exe + QLatin1Char('_') + UserId();
}

bool TSingleInstance::AnotherIsRunning()
{
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(500)) {
        probe.disconnectFromServer();
        return true;
    }
    // Nobody answers: a socket file left by a crashed copy is stale.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        delete m_server;
        m_server = nullptr;
    }
    return false;
}
