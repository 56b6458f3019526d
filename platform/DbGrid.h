#pragma once

#include "platform/SqlDataSet.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <functional>

// One declared column of a grid.
struct TDbGridColumn
{
    QString Title;
    QString FieldName;
    int Width = 80;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString DisplayFormat;            // numbers, e.g. "###,##0.00" (see FormatFloat)
    SqlDataSet::GetTextHook OnGetText; // wins over the format and the data set's hook
    bool Tick = false;                // the check-box column
    bool Button = false;              // a picture the user clicks (EditButtonClick)
    QIcon Icon;
};

class DbGridModel;

// A read-only table view on a SqlDataSet. Its current row is the data set's
// current row (both ways). With a tick column the ticked rows are kept by the
// value of a key field, so they survive Refresh and re-sort; rows that are no
// longer listed lose their tick. Enter and double-click give one signal; a
// grid keeps its Enter inside a Form ("acceptsEnter") only while something
// listens to that signal, so on a list whose rows open nothing Enter moves on.
//
// Look: ticked row black on (250,128,114); the focused cell (or, with row
// selection, the focused row) bold white on (30,144,255) over it, unless the
// grid turns that off (then the style's own selection shows, the tick colour
// winning on a ticked row); alternate rows (220,220,220); rows a hook names are
// struck through.
class DbGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(bool acceptsEnter READ AcceptsEnter)
public:
    explicit DbGrid(QWidget *parent = nullptr);
    ~DbGrid() override;

    void SetDataSet(SqlDataSet *dataSet);
    SqlDataSet *DataSet() const { return m_dataSet; }

    // Columns in screen order. Without declared columns every field is shown.
    int AddColumn(const QString &title, const QString &fieldName, int width = 80,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, const QString &displayFormat = QString());
    void SetColumnGetText(int column, SqlDataSet::GetTextHook hook);
    // A column showing a picture on every row; a click on it sends EditButtonClick.
    int AddButtonColumn(const QString &title, const QIcon &icon, int width = 60);
    const TDbGridColumn &Column(int column) const { return m_columns.at(column); }
    // Widens a column, if needed, to show its title and each of the given texts whole as
    // they are drawn: the current column's title and the focused cell in bold.
    void WidenColumnToFit(int column, const QStringList &samples = {});
    int ColumnCount() const { return int(m_columns.size()); }
    void ClearColumns();

    // Ticks. The tick column is put first.
    void SetTickColumn(const QString &keyField, const QString &title = QStringLiteral("[ ]"), int width = 30);
    bool HasTickColumn() const { return !m_tickKey.isEmpty(); }
    QString TickKeyField() const { return m_tickKey; }
    bool IsTicked() const; // the current row
    bool IsRowTicked(int row) const;
    void SetTicked(bool ticked);
    void ToggleTick();
    void SelectAll();
    void ClearTicks();
    int TickedCount() const { return int(m_ticks.size()); }
    // The key (or another integer field) of every ticked row, in list order.
    QVector<qint32> TickedKeys() const;
    QVector<qint32> TickedValues(const QString &fieldName) const;

    // True while DblClick has a receiver: only then is Enter the grid's own.
    bool AcceptsEnter() const;

    void SetFocusHighlight(bool on);
    bool FocusHighlight() const { return m_focusHighlight; }

    void SetRowSelect(bool rowSelect);
    bool RowSelect() const { return m_rowSelect; }
    using RowTest = std::function<bool(const TFields &row)>;
    void SetStrikeOut(RowTest test);
    bool IsRowStruckOut(int row) const;

    static QColor TickColor() { return QColor(250, 128, 114); }
    static QColor FocusColor() { return QColor(30, 144, 255); }
    static QColor AlternateColor() { return QColor(220, 220, 220); }

Q_SIGNALS:
    void DblClick();            // double-click, or Enter
    void CellClick(int column); // after a tick toggled by the click
    void EditButtonClick(int column); // a click on a button column, the row already current
    void TicksChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class DbGridModel;
    void columnsChanged();
    void applyWidths();
    void afterReset();
    void syncFromDataSet();
    int tickColumn() const;
    QString keyAt(int row) const;
    void onClicked(const QModelIndex &index);

    QPointer<SqlDataSet> m_dataSet;
    DbGridModel *m_model = nullptr;
    QVector<TDbGridColumn> m_columns;
    QString m_tickKey;
    QSet<QString> m_ticks;
    bool m_rowSelect = false;
    bool m_focusHighlight = true;
    RowTest m_strikeOut;
    bool m_syncing = false;
    QMetaObject::Connection m_scrollConnection;
};
