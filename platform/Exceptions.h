#pragma once

#include <QString>
#include <exception>

// The one exception class of the program: failures carry the text the user sees.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message) : m_message(message), m_utf8(message.toUtf8()) {}
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Stops a handler without any message box.
class EAbort : public Exception
{
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

[[noreturn]] inline void Raise(const QString &message) { throw Exception(message); }
[[noreturn]] inline void Abort() { throw EAbort(); }
