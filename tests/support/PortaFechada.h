#pragma once

#include <QHostAddress>
#include <QTcpSocket>

// A port of 127.0.0.1 held without listening, for a service that is not there: every
// connection to it is refused, and while the object lives no other program can listen on
// it. A port found free and let go may be another test's service by the time a request
// goes out.
class PortaFechada
{
public:
    PortaFechada() { m_ok = m_socket.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress); }
    bool ok() const { return m_ok; }
    quint16 porta() const { return m_socket.localPort(); }
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta()); }

private:
    QTcpSocket m_socket;
    bool m_ok = false;
};
