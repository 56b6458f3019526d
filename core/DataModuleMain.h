#pragma once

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

    // Units of work (see TTransaction). Nested units become savepoints.
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    int TransactionDepth() const { return m_depth; }

    // Opens the connection's own transaction for statements run without commit.
    void EnsurePendingTransaction();
    // Commit of the query object: commits pending statements, but inside a unit of
    // work the unit decides.
    void Commit();

private:
    void execOrRaise(const QString &sql);

    int m_depth = 0;
    bool m_pending = false;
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
