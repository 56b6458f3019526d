/*
 * Gives each test its own program folder and database. It points MORVANTA_HOME at a temporary
 * folder and copies the prebuilt template into database/morvanta.db3. When asked, it replaces the
 * global dmMain with a new data module opened on that copy. The destructor undoes both: it frees
 * dmMain and restores or removes the variable. The query helpers all go through dmMain's
 * connection, so they need a fixture built with connect=true, or a dmMain set up by the test.
 */
#include "support/FreshDatabase.h"

#include "core/DataModuleMain.h"
#include "core/ZeosQuery.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

FreshDatabase::FreshDatabase(bool connect) : m_connected(connect)
{
    m_hadHome = qEnvironmentVariableIsSet("MORVANTA_HOME");
    m_previousHome = qgetenv("MORVANTA_HOME");
    // The variable is set before the data module is created, so DataModuleCreate opens the copy
    // and not a real installation.
    qputenv("MORVANTA_HOME", m_dir.path().toUtf8());
    QDir(m_dir.path()).mkpath(QStringLiteral("database"));
    // The template was built from the schema SQL by the build.
    if (!QFile::copy(QStringLiteral(MORVANTA_TEMPLATE_DB), path()))
        qFatal("cannot copy the template database %s", MORVANTA_TEMPLATE_DB);
    // Makes the copy writable by its owner, whatever permissions the template file has.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    if (!connect)
        return;
    // A data module left by an earlier fixture or test is deleted before the new one takes the
    // global.
    if (dmMain)
        delete dmMain;
    dmMain = new TdmMain();
    dmMain->DataModuleCreate();
}

FreshDatabase::~FreshDatabase()
{
    // Only a fixture that created dmMain frees it. A connect=false fixture leaves the test's own
    // module alone.
    if (m_connected) {
        delete dmMain;
        dmMain = nullptr;
    }
    if (m_hadHome)
        qputenv("MORVANTA_HOME", m_previousHome);
    else
        qunsetenv("MORVANTA_HOME");
}

QString FreshDatabase::path() const { return QDir(m_dir.path()).filePath(QStringLiteral("database/morvanta.db3")); }

QSqlDatabase FreshDatabase::db() const { return dmMain->ZConnection(); }

void FreshDatabase::exec(const QString &sql) const
{
    for (const QString &s : TZeosQuery::SplitStatements(sql)) {
        QSqlQuery q(db());
        if (!q.exec(s))
            qFatal("fixture SQL failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(s));
    }
}

QVariant FreshDatabase::scalar(const QString &sql) const
{
    QSqlQuery q(db());
    if (!q.exec(sql))
        qFatal("fixture SQL failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
    // A query with no rows gives a null QVariant, which count turns into 0.
    return q.next() ? q.value(0) : QVariant();
}

QStringList FreshDatabase::rows(const QString &sql) const
{
    QStringList r;
    QSqlQuery q(db());
    // A failing statement does not stop the test here; its error text comes back as the only row,
    // for the test to compare.
    if (!q.exec(sql))
        return {q.lastError().text()};
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.isNull(i) ? QStringLiteral("null") : q.value(i).toString());
        r << c.join(QLatin1Char(':'));
    }
    return r;
}

int FreshDatabase::count(const QString &table, const QString &where) const
{
    return scalar(QStringLiteral("SELECT count(*) FROM ") + table
                  + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
        .toInt();
}
