#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary program folder (MORVANTA_HOME) holding a database freshly built
// from the schema SQL, with dmMain connected to it for the fixture's lifetime.
class FreshDatabase
{
public:
    // connect=false leaves dmMain alone (tests of the start-up open it themselves).
    explicit FreshDatabase(bool connect = true);
    ~FreshDatabase();
    FreshDatabase(const FreshDatabase &) = delete;
    FreshDatabase &operator=(const FreshDatabase &) = delete;

    QString home() const { return m_dir.path(); }
    QString path() const;
    QSqlDatabase db() const;

    // Runs statements (';'-separated) straight on the connection; fails the test on error.
    void exec(const QString &sql) const;
    // First column of the first row.
    QVariant scalar(const QString &sql) const;
    int count(const QString &table, const QString &where = QString()) const;
    // Every row as its columns joined by ':', NULL as "null"; the driver's message
    // as the one row when the statement fails.
    QStringList rows(const QString &sql) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
    bool m_hadHome = false;
    bool m_connected = false;
};
