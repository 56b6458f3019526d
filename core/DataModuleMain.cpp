#include "core/DataModuleMain.h"

#include "platform/AppHome.h"
#include "platform/Exceptions.h"
#include "platform/SqlDataSet.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

TdmMain *dmMain = nullptr;

TdmMain::TdmMain(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmMain"));
    // The data sets of platform/ run on this module's connection.
    SqlDataSet::SetDefaultConnection([] {
        if (!dmMain)
            Raise(QStringLiteral("Erro ao conectar na base de dados"));
        return dmMain->ZConnection();
    });
}

TdmMain::~TdmMain()
{
    Disconnect();
    if (dmMain == this)
        dmMain = nullptr;
}

QString TdmMain::DatabasePath() { return QDir(AppHome()).filePath(QStringLiteral("database/morvanta.db3")); }

void TdmMain::DataModuleCreate()
{
    Disconnect();
    Connect();
}

void TdmMain::Connect()
{
    const QString path = DatabasePath();
    // The driver would create a missing file; the program never makes its own schema.
    const QFileInfo info(path);
    bool ok = info.exists() && info.isFile() && info.isReadable();
    if (ok) {
        QSqlDatabase db = QSqlDatabase::contains(ConnectionName())
                              ? QSqlDatabase::database(ConnectionName(), false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName());
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        ok = db.open();
        if (ok) {
            QSqlQuery probe(db);
            ok = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && probe.next();
        }
        if (!ok)
            db.close();
    }
    if (!ok)
        Raise(QStringLiteral("Erro ao conectar na base de dados"));
    m_depth = 0;
    m_pending = false;
}

void TdmMain::Disconnect()
{
    if (!QSqlDatabase::contains(ConnectionName()))
        return;
    Close();
    QSqlDatabase::removeDatabase(ConnectionName());
}

void TdmMain::Close()
{
    if (!QSqlDatabase::contains(ConnectionName()))
        return;
    QSqlDatabase db = QSqlDatabase::database(ConnectionName(), false);
    if (db.isOpen()) {
        if (m_depth > 0 || m_pending)
            db.rollback();
        db.close();
    }
    m_depth = 0;
    m_pending = false;
}

bool TdmMain::Connected() const
{
    return QSqlDatabase::contains(ConnectionName()) && QSqlDatabase::database(ConnectionName(), false).isOpen();
}

QSqlDatabase TdmMain::ZConnection() const
{
    if (!Connected())
        Raise(QStringLiteral("Erro ao conectar na base de dados"));
    return QSqlDatabase::database(ConnectionName(), false);
}

void TdmMain::execOrRaise(const QString &sql)
{
    QSqlQuery q(ZConnection());
    if (!q.exec(sql)) {
        const QSqlError e = q.lastError();
        Raise(e.databaseText().isEmpty() ? e.text() : e.databaseText());
    }
}

void TdmMain::BeginTransaction()
{
    if (m_depth == 0) {
        if (!m_pending)
            execOrRaise(QStringLiteral("BEGIN"));
        m_pending = false; // statements run without commit join this unit
    } else {
        execOrRaise(QStringLiteral("SAVEPOINT unit_%1").arg(m_depth));
    }
    ++m_depth;
}

void TdmMain::CommitTransaction()
{
    if (m_depth <= 0)
        return;
    --m_depth;
    if (m_depth == 0)
        execOrRaise(QStringLiteral("COMMIT"));
    else
        execOrRaise(QStringLiteral("RELEASE unit_%1").arg(m_depth));
}

void TdmMain::RollbackTransaction()
{
    if (m_depth <= 0)
        return;
    --m_depth;
    QSqlQuery q(ZConnection());
    if (m_depth == 0) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO unit_%1").arg(m_depth));
        q.exec(QStringLiteral("RELEASE unit_%1").arg(m_depth));
    }
}

void TdmMain::EnsurePendingTransaction()
{
    if (m_depth > 0 || m_pending)
        return;
    execOrRaise(QStringLiteral("BEGIN"));
    m_pending = true;
}

void TdmMain::Commit()
{
    if (m_depth > 0 || !m_pending)
        return;
    execOrRaise(QStringLiteral("COMMIT"));
    m_pending = false;
}

TTransaction::TTransaction()
{
    if (!dmMain)
        Raise(QStringLiteral("Erro ao conectar na base de dados"));
    dmMain->BeginTransaction();
}

TTransaction::~TTransaction()
{
    if (!m_done && dmMain)
        dmMain->RollbackTransaction();
}

void TTransaction::Commit()
{
    if (m_done)
        return;
    m_done = true;
    dmMain->CommitTransaction();
}
