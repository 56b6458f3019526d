#include "core/DataModuleMain.h"

#include "platform/AppHome.h"
#include "platform/ErrosBanco.h"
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
    QSqlError erro;
    if (ok) {
        QSqlDatabase db = QSqlDatabase::contains(ConnectionName())
                              ? QSqlDatabase::database(ConnectionName(), false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName());
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        ok = db.open();
        if (!ok) {
            erro = db.lastError();
        } else {
            QSqlQuery probe(db);
            ok = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && probe.next();
            if (!ok)
                erro = probe.lastError();
        }
        if (!ok)
            db.close();
    }
    if (!ok) {
        // A file that is there but cannot be used says why: held by another program, damaged.
        if (erro.isValid())
            Raise(QStringLiteral("Erro ao conectar na base de dados\r\r%1")
                      .arg(MensagemErroBanco(erro, AcaoBanco::Abrir)));
        Raise(QStringLiteral("Erro ao conectar na base de dados"));
    }
    reset();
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
        if (inTransaction())
            db.rollback();
        db.close();
    }
    reset();
}

void TdmMain::reset()
{
    m_units.clear();
    m_pending = false;
    m_lost = false;
    m_pendingLost = false;
    m_callIsRoot = false;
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

QString TdmMain::TransactionLostMessage()
{
    return QStringLiteral("O banco de dados desfez a transação em andamento: nada desta operação foi gravado.");
}

void TdmMain::execOrRaise(const QString &sql)
{
    QSqlQuery q(ZConnection());
    if (!q.exec(sql))
        RaiseErroBanco(q.lastError(), AcaoDoComando(sql));
}

bool TdmMain::exec(const QString &sql)
{
    QSqlQuery q(ZConnection());
    return q.exec(sql);
}

// BEGIN succeeds only in autocommit: then the transaction we believed open is gone.
bool TdmMain::engineInTransaction()
{
    if (!exec(QStringLiteral("BEGIN")))
        return true;
    exec(QStringLiteral("ROLLBACK"));
    return false;
}

void TdmMain::transactionEnded()
{
    if (!m_units.isEmpty())
        m_lost = true;
    if (m_pending) {
        m_pending = false;
        m_pendingLost = true;
    }
}

bool TdmMain::CheckTransaction()
{
    if (!inTransaction() || m_lost || engineInTransaction())
        return false;
    transactionEnded();
    return true;
}

void TdmMain::RequireLiveTransaction() const
{
    if (m_lost)
        Raise(TransactionLostMessage());
}

// A COMMIT that fails (another process holds a read lock past the busy time-out,
// an I/O error) leaves SQLite's transaction open: roll it back, so the connection
// is in autocommit again, and report the failure.
void TdmMain::commitOrRollBack()
{
    QSqlQuery q(ZConnection());
    if (q.exec(QStringLiteral("COMMIT")))
        return;
    const QSqlError e = q.lastError();
    exec(QStringLiteral("ROLLBACK"));
    transactionEnded();
    RaiseErroBanco(e, AcaoBanco::Gravar);
}

void TdmMain::BeginTransaction()
{
    RequireLiveTransaction();
    if (!inTransaction()) {
        // A loss of pending work was reported to the call that met it; a new unit starts clean.
        m_pendingLost = false;
        execOrRaise(QStringLiteral("BEGIN"));
        m_units.append(true);
    } else {
        execOrRaise(QStringLiteral("SAVEPOINT unit_%1").arg(m_units.size()));
        m_units.append(false);
    }
}

void TdmMain::CommitTransaction()
{
    if (m_units.isEmpty())
        return;
    RequireLiveTransaction();
    if (m_units.last()) {
        commitOrRollBack();
    } else {
        QSqlQuery q(ZConnection());
        if (!q.exec(QStringLiteral("RELEASE unit_%1").arg(m_units.size() - 1))) {
            const QSqlError e = q.lastError();
            if (CheckTransaction())
                Raise(TransactionLostMessage());
            RaiseErroBanco(e, AcaoBanco::Gravar);
        }
        // The outermost unit commits what statements without commit left pending.
        if (m_units.size() == 1 && m_pending)
            commitOrRollBack();
    }
    m_units.removeLast();
    if (m_units.isEmpty())
        m_pending = false;
}

void TdmMain::RollbackTransaction()
{
    if (m_units.isEmpty())
        return;
    const bool root = m_units.takeLast();
    if (m_lost) {
        // Nothing left to undo: the engine already did.
        if (m_units.isEmpty())
            m_lost = false;
        return;
    }
    if (root) {
        exec(QStringLiteral("ROLLBACK"));
        return;
    }
    const QString name = QStringLiteral("unit_%1").arg(m_units.size());
    if (exec(QStringLiteral("ROLLBACK TO ") + name) && exec(QStringLiteral("RELEASE ") + name))
        return;
    // The savepoint went with the whole transaction: the enclosing units fail too.
    if (!engineInTransaction())
        transactionEnded();
}

void TdmMain::EnsurePendingTransaction()
{
    if (!m_units.isEmpty())
        return;
    if (m_pendingLost)
        Raise(TransactionLostMessage());
    if (m_pending)
        return;
    execOrRaise(QStringLiteral("BEGIN"));
    m_pending = true;
}

void TdmMain::Commit()
{
    if (!m_units.isEmpty())
        return;
    if (m_pendingLost) {
        m_pendingLost = false;
        Raise(TransactionLostMessage());
    }
    if (!m_pending)
        return;
    try {
        commitOrRollBack();
    } catch (const Exception &) {
        // Reported here: the pending work is not lost to anyone else.
        m_pendingLost = false;
        throw;
    }
    m_pending = false;
}

void TdmMain::BeginCall()
{
    RequireLiveTransaction();
    m_callIsRoot = !inTransaction();
    execOrRaise(QStringLiteral("SAVEPOINT query_call"));
}

void TdmMain::EndCall()
{
    QSqlQuery q(ZConnection());
    if (q.exec(QStringLiteral("RELEASE query_call")))
        return;
    const QSqlError e = q.lastError();
    // Released as the outermost savepoint it was the COMMIT, and failed as one.
    if (m_callIsRoot)
        exec(QStringLiteral("ROLLBACK"));
    else if (CheckTransaction())
        Raise(TransactionLostMessage());
    RaiseErroBanco(e, AcaoBanco::Gravar);
}

bool TdmMain::UndoCall()
{
    if (m_callIsRoot) {
        exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (exec(QStringLiteral("ROLLBACK TO query_call")) && exec(QStringLiteral("RELEASE query_call")))
        return false;
    return CheckTransaction();
}

TTransaction::TTransaction()
{
    if (!dmMain)
        Raise(QStringLiteral("Erro ao conectar na base de dados"));
    dmMain->BeginTransaction();
}

TTransaction::~TTransaction()
{
    if (m_done || !dmMain)
        return;
    try {
        dmMain->RollbackTransaction();
    } catch (...) {
        // A destructor must not throw; the connection is already gone.
    }
}

// Done only once COMMIT succeeded: a failed one leaves the unit to roll back.
void TTransaction::Commit()
{
    if (m_done)
        return;
    dmMain->CommitTransaction();
    m_done = true;
}
