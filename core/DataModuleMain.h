#pragma once

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

// Owns the one database connection of the process.
class TdmMain : public QObject
{
    Q_OBJECT
public:
    explicit TdmMain(QObject *parent = nullptr);
    ~TdmMain() override;

    static QString ConnectionName() { return QStringLiteral("morvanta_main"); }
    // AppHome()/database/morvanta.db3
    static QString DatabasePath();

    // Opens the connection; raises "Erro ao conectar na base de dados" on any failure.
    void DataModuleCreate();
    void Connect();
    void Disconnect();
    // Closes the file but keeps the connection, so Connect() reopens it for every
    // query bound to it (the backup copies the closed file).
    void Close();
    bool Connected() const;
    QSqlDatabase ZConnection() const;

    // Units of work (see TTransaction). Nested units, and a unit opened while
    // statements run without commit are pending, become savepoints.
    void BeginTransaction();
    // The outermost unit commits, pending statements included. A failed COMMIT
    // rolls back and raises; the unit stays open until RollbackTransaction.
    void CommitTransaction();
    void RollbackTransaction();
    int TransactionDepth() const { return int(m_units.size()); }

    // Opens the connection's own transaction for statements run without commit.
    void EnsurePendingTransaction();
    // Commit of the query object: commits pending statements, but inside a unit of
    // work the unit decides. A failed COMMIT rolls back and raises.
    void Commit();

    // One call of the query object under a savepoint of its own, so that a failure
    // undoes that call only. Outside any transaction the savepoint is the
    // transaction, and EndCall commits it.
    void BeginCall();
    void EndCall();
    // True when the engine had already ended the transaction the call ran in.
    bool UndoCall();

    // Raises inside a unit whose transaction the engine has ended: the rest of the
    // unit must not be written in autocommit.
    void RequireLiveTransaction() const;
    // After a statement failed: notes whether the engine ended the open transaction
    // (a trigger's RAISE(ROLLBACK), a full disk, an I/O error); true when it did.
    bool CheckTransaction();
    // What a call is told once the engine has ended its transaction.
    static QString TransactionLostMessage();
    // A top-level commit forgets a loss of pending work that was already reported.
    void ForgetLostPending() { m_pendingLost = false; }

private:
    void execOrRaise(const QString &sql);
    bool exec(const QString &sql);
    bool inTransaction() const { return m_pending || !m_units.isEmpty(); }
    bool engineInTransaction();
    void transactionEnded();
    void commitOrRollBack();
    void reset();

    // One entry per open unit: true when that unit issued the BEGIN.
    QList<bool> m_units;
    // Statements run without commit hold the transaction open.
    bool m_pending = false;
    // The engine ended the transaction under the open units.
    bool m_lost = false;
    // The engine ended the transaction that held pending statements.
    bool m_pendingLost = false;
    // The call savepoint began the transaction.
    bool m_callIsRoot = false;
};

extern TdmMain *dmMain;

// What belongs together commits together: rolls back unless Commit() was called.
class TTransaction
{
public:
    TTransaction();
    ~TTransaction();
    void Commit();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

private:
    bool m_done = false;
};
