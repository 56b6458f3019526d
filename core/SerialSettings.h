#pragma once

#include <QString>
#include <QStringList>

// Port settings as the settings file stores them (identifiers such as "br__9600").
struct TSerialSettings
{
    QString Device;
    QString BaudRate = QStringLiteral("br__9600");
    QString DataBits = QStringLiteral("db8bits");
    QString StopBits = QStringLiteral("sbOne");
    QString Parity = QStringLiteral("pNone");
    QString FlowControl = QStringLiteral("fcNone");

    static QStringList BaudRates();
    static QStringList DataBitsList();
    static QStringList StopBitsList();
    static QStringList ParityList();
    static QStringList FlowControlList();
};
