#pragma once

#include "platform/Field.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

// A copy of one row's fields (the caller's lot row handed to a work window ...).
// Field names are matched without regard to case.
class TFields
{
public:
    TFields() = default;
    // A row built by hand (tests, rows made in code); names and values pair up.
    TFields(const QStringList &names, const QVector<QVariant> &values);

    bool IsEmpty() const { return m_values.isEmpty(); }
    int Count() const { return int(m_values.size()); }
    bool HasField(const QString &name) const;
    // Raises when there is no such field.
    TField FieldByName(const QString &name) const;
    // A NULL field when there is no such field.
    TField FindField(const QString &name) const;
    QStringList FieldNames() const;

private:
    friend class SqlDataSet;
    struct Names
    {
        QStringList list;
        QHash<QString, int> index; // lower-case name -> column
    };
    TFields(std::shared_ptr<const Names> names, QVector<QVariant> values)
        : m_names(std::move(names)), m_values(std::move(values))
    {
    }
    int indexOf(const QString &name) const;

    std::shared_ptr<const Names> m_names;
    QVector<QVariant> m_values;
};

// The query component the windows are written against: SQL text with named
// parameters (":ip_lote", always bound, never pasted into the text), every row
// fetched on Open, a cursor (RecNo, First/Next/Eof ...), in-memory sort and
// filter, master-detail and display-text hooks. It is a Qt table model of all
// its fields, so views bind to it directly (DbGrid, DbLookupCombo).
//
// Shared lookups (SetShared): Open(user) / Close(user) are counted per user
// object, so a list closed by one window stays open for another; a user that is
// destroyed without closing is released on its own. Opening an open shared
// data set re-reads it, so it shows the last saved rows.
class SqlDataSet : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SqlDataSet(QObject *parent = nullptr);
    explicit SqlDataSet(const QString &sql, QObject *parent = nullptr);
    ~SqlDataSet() override;

    // The connection every data set runs on (the core registers dmMain's).
    using ConnectionProvider = std::function<QSqlDatabase()>;
    static void SetDefaultConnection(ConnectionProvider provider);

    // --- SQL text and parameters
    QString SQL() const { return m_sql; }
    // Closes the data set (shared users included); values of parameters that
    // keep their names are kept.
    void SetSQL(const QString &sql);
    QStringList ParamNames() const { return m_paramNames; }
    bool HasParam(const QString &name) const;
    // Raises when the SQL text has no such parameter.
    void SetParam(const QString &name, const QVariant &value);
    QVariant Param(const QString &name) const;

    // --- Open / close
    void Open();   // shared: counts the anonymous user
    void Close();  // shared: releases the anonymous user
    void Open(QObject *user);
    void Close(QObject *user);
    // Re-runs the query and returns to the same row number (clamped to the new
    // row count); sort, filter, hooks and "nothing chosen" stay. Does nothing
    // when closed.
    void Refresh();
    bool Active() const { return m_active; }
    void SetActive(bool active) { active ? Open() : Close(); }

    void SetShared(bool shared) { m_shared = shared; }
    bool Shared() const { return m_shared; }
    int UserCount() const { return int(m_users.size()); }

    // --- Cursor (RecNo counts from 1 in list order; 0 when empty)
    bool IsEmpty() const { return m_view.isEmpty(); }
    int RecordCount() const { return int(m_view.size()); }
    int RecNo() const { return m_pos + 1; }
    void SetRecNo(int recNo); // clamped
    void First();
    void Last();
    void Next();  // on the last row: stays there and sets Eof
    void Prior(); // on the first row: stays there and sets Bof
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }

    enum LocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
    using LocateOptions = int;
    // fieldNames may list several fields separated by ';' with a QVariantList of
    // values. Moves to the first matching row in list order; false leaves the
    // cursor where it was.
    bool Locate(const QString &fieldNames, const QVariant &values, LocateOptions options = 0);

    // --- Fields (names without regard to case)
    QStringList FieldNames() const;
    int FieldCount() const;
    bool HasField(const QString &name) const;
    // The current row's field; raises on an unknown field of an open data set.
    // Closed or empty: a NULL field (reads as 0 or empty).
    TField FieldByName(const QString &name) const;
    // A row in list order, counted from 0.
    TField FieldAt(int row, const QString &name) const;
    // A copy of the current row's fields (empty when there is no row).
    TFields Fields() const;
    TFields RowFields(int row) const;

    // --- Display text
    using GetTextHook = std::function<QString(const TField &)>;
    void SetOnGetText(const QString &fieldName, GetTextHook hook);
    QString DisplayText(const QString &fieldName) const;
    QString DisplayTextAt(int row, const QString &fieldName) const;
    // Without a hook: dates stored as "yyyy-mm-dd[ hh:mm:ss]" show as
    // "dd/MM/yyyy[ hh:mm:ss]", decimals with a decimal comma, NULL as empty.
    static QString DefaultText(const QVariant &value);
    // Hooks for summaries: "-" unless the text read as an integer is above 0;
    // "-" for an empty text (dates).
    static QString CountOrDash(const TField &field);
    static QString TextOrDash(const TField &field);

    // --- In-memory order: "sequencia, id_animal", "nome DESC"; empty = query
    // order. Kept across Refresh and re-open; the cursor stays on its row.
    void SetSortedFields(const QString &fields);
    QString SortedFields() const { return m_sortText; }

    // --- Filter: rows for which the hook answers false are hidden while
    // Filtered is on.
    using FilterHook = std::function<bool(const TFields &row)>;
    void SetOnFilterRecord(FilterHook hook);
    void SetFiltered(bool filtered);
    bool Filtered() const { return m_filtered; }

    // --- While disabled, cursor moves notify nobody (bound controls, details);
    // EnableControls sends one notification when the row changed meanwhile.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disable > 0; }

    // --- Master-detail: whenever the master's current row changes, this data
    // set (when open) re-opens with paramName = masterField of that row (NULL
    // when the master is closed or empty). Open takes the value the same way.
    void SetMaster(SqlDataSet *master, const QString &masterField, const QString &paramName);
    SqlDataSet *Master() const { return m_master; }
    bool HasDetails() const { return !m_details.isEmpty(); }
    // "Nothing chosen" for the details: they list nothing until the cursor
    // moves again (a lookup combo whose value was cleared). The cursor itself
    // stays where it was.
    void ClearChoice();
    bool HasChoice() const { return m_active && !m_view.isEmpty() && !m_noChoice; }

    // --- The key and shown fields of the combos bound to this lookup.
    void SetLookupFields(const QString &keyField, const QString &listField)
    {
        m_lookupKey = keyField;
        m_lookupList = listField;
    }
    QString LookupKeyField() const { return m_lookupKey; }
    QString LookupListField() const { return m_lookupList; }
    // The table this list reads some rows of (a filter, a detail of another master row):
    // those combos name a key the list leaves out from it, by its "id". Without it such a
    // key shows as itself.
    void SetLookupNames(const QString &tabela) { m_lookupNames = tabela; }
    QString LookupNames() const { return m_lookupNames; }
    // The `coluna` of that table's row `key`; empty without the table or the row.
    QString LookupName(const QString &key, const QString &coluna) const;

    // --- Qt model: one column per field, display text in DisplayRole, the raw
    // value in Qt::UserRole.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The current row changed (also after open, refresh, close, sort, filter).
    void AfterScroll();
    void AfterOpen();
    void AfterClose();

private:
    struct SortKey
    {
        int column;
        bool descending;
    };
    struct Result
    {
        std::shared_ptr<const TFields::Names> names;
        QVector<QVector<QVariant>> rows;
    };

    void parseSql();
    Result fetch() const;
    void install(Result &&result, int recNo, bool noChoice = false);
    void clearData();
    void rebuildView();
    void resolveSort();
    int columnOf(const QString &name) const;
    const QVariant &cell(int row, int column) const;
    void moveTo(int pos);
    void notifyScroll(bool force = false);
    void masterChanged(bool force);
    QVariant masterValue() const;
    void releaseUser(QObject *user);
    void openData();
    void closeData();

    QString m_sql;
    QString m_execSql;
    QStringList m_paramNames;         // first-appearance order
    QStringList m_paramOrder;         // one per placeholder, lower-case
    QHash<QString, QVariant> m_params; // lower-case name -> value

    bool m_active = false;
    std::shared_ptr<const TFields::Names> m_names;
    QVector<QVector<QVariant>> m_rows; // query order
    QVector<int> m_view;               // rows shown, in list order
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;
    int m_notifiedRow = -2; // m_rows index last notified

    QString m_sortText;
    QVector<QPair<QString, bool>> m_sortFields;
    QVector<SortKey> m_sort;
    FilterHook m_filter;
    bool m_filtered = false;

    int m_disable = 0;
    bool m_scrollPending = false;

    QHash<QString, GetTextHook> m_hooks; // lower-case field name

    SqlDataSet *m_master = nullptr;
    QString m_masterField;
    QString m_masterParam;
    QVector<SqlDataSet *> m_details;

    bool m_noChoice = false;

    bool m_shared = false;
    QHash<QObject *, QMetaObject::Connection> m_users; // nullptr = anonymous

    QString m_lookupKey;
    QString m_lookupList;
    QString m_lookupNames;
};
