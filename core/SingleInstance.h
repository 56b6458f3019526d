#pragma once

#include <QString>

class QLocalServer;

// One running copy per user: the first copy listens on a local channel named
// "tuniqueinstance_" + executable name + user name; later copies find it there.
class TSingleInstance
{
public:
    explicit TSingleInstance(const QString &channelName = DefaultChannelName());
    ~TSingleInstance();

    static QString DefaultChannelName();
    // The user's login name, reduced to characters any channel name takes.
    static QString UserId();
    // True when another copy answers; otherwise this copy takes the channel.
    bool AnotherIsRunning();

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};
