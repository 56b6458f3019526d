#include "core/SingleInstance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

TSingleInstance::TSingleInstance(const QString &channelName) : m_name(channelName) {}

TSingleInstance::~TSingleInstance() { delete m_server; }

QString TSingleInstance::DefaultChannelName()
{
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QStringLiteral("tuniqueinstance_") + exe + QLatin1Char('_') + QString::number(getuid());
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
