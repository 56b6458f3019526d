#pragma once

#include "platform/Field.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QSqlQuery;

using ArrIntegers = QVector<qint32>;

// Runs the program's statements on dmMain's connection. Every failure comes out
// as an Exception saying in Portuguese what went wrong, the driver's message after it.
class TZeosQuery
{
public:
    TZeosQuery();
    ~TZeosQuery();
    TZeosQuery(const TZeosQuery &) = delete;
    TZeosQuery &operator=(const TZeosQuery &) = delete;

    QString SQL;

    void Init();
    void Done();

    void ExecSQL();          // INSERT / UPDATE / DELETE, committed at once
    void ExecSQLNoCommit();  // stays pending until Commit()
    void Commit();
    void Open();             // fetches every row; the cursor stays on the first
    ArrIntegers GetArrIntegers(const QString &fieldName);
    int Count();
    // Runs the statement and hands over its rows one at a time without keeping them,
    // for reads of thousands of rows: `colunas` gets the result's columns before the
    // first row, `linha` each row in turn (values by column index).
    void Percorrer(const std::function<void(const QSqlRecord &)> &colunas,
                   const std::function<void(const QSqlQuery &)> &linha);

    // The rows of the last Open.
    bool Active() const { return m_active; }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    int RecordCount() const { return int(m_rows.size()); }
    bool Eof() const { return m_pos >= m_rows.size(); }
    void First() { m_pos = 0; }
    void Next()
    {
        if (m_pos < m_rows.size())
            ++m_pos;
    }
    void Close();
    bool HasField(const QString &name) const;
    // The current row's field; raises when the result has no such field.
    TField FieldByName(const QString &name) const;
    QStringList FieldNames() const;
    // The current row whole, each field with its declared type; empty past the last row.
    QSqlRecord CurrentRecord() const { return m_pos < m_rows.size() ? m_rows.at(m_pos) : m_columns; }

    // Splits a text of several statements at the semicolons outside quotes and comments.
    static QStringList SplitStatements(const QString &sql);

private:
    void execute(bool commit);
    void fetch();

    bool m_initialised = false;
    bool m_active = false;
    QList<QSqlRecord> m_rows;
    QSqlRecord m_columns;
    qsizetype m_pos = 0;
};

// Runs one statement and commits it.
class TSqlRunnable
{
public:
    TSqlRunnable() = default;
    void Run(const QString &sql);
    TZeosQuery Query;
};
