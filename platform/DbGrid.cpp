/*
 * Shows a SqlDataSet as a table. DbGridModel maps rows to the data set's records and columns to
 * the declared TDbGridColumn list, or to every field when none are declared. DbGridDelegate paints
 * ticked, struck-out and focus-highlighted rows. The grid keeps the view's current row and the
 * data set's RecNo in step in both directions, and m_syncing stops each direction from echoing the
 * other. Ticks are stored as key-field strings in m_ticks, so they survive a re-query while their
 * key is still listed.
 */
#include "platform/DbGrid.h"

#include "platform/NumberFormat.h"
#include "platform/SlotGuard.h"

#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QScrollBar>
#include <QStyledItemDelegate>

// The declared columns over the data set's rows.
class DbGridModel : public QAbstractTableModel
{
public:
    // Holds no data of its own: every count and cell is read from the grid's columns and data set
    // at the moment the view asks.
    explicit DbGridModel(DbGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    // Split into begin and end so that callers can change the grid's column list or data set
    // between the two calls, while the view holds off reading.
    void reset(bool begin)
    {
        if (begin)
            beginResetModel();
        else
            endResetModel();
    }
    void refreshAll()
    {
        if (rowCount() > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    void refreshRow(int row)
    {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    // With declared columns the index must lie within m_columns, since at() is used. With none, an
    // out-of-range column gives an empty name.
    QString fieldOf(int column) const
    {
        if (!m_grid->m_columns.isEmpty())
            return m_grid->m_columns.at(column).FieldName;
        return m_grid->m_dataSet ? m_grid->m_dataSet->FieldNames().value(column) : QString();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat table: any valid parent has no children, and without a data set there are no
        // rows.
        return parent.isValid() || !m_grid->m_dataSet ? 0 : m_grid->m_dataSet->RecordCount();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid())
            return 0;
        if (!m_grid->m_columns.isEmpty())
            return int(m_grid->m_columns.size());
        return m_grid->m_dataSet ? m_grid->m_dataSet->FieldCount() : 0;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        SqlDataSet *ds = m_grid->m_dataSet;
        // The record-count check covers a view that still holds indices from before the data set
        // shrank.
        if (!ds || !index.isValid() || index.row() >= ds->RecordCount())
            return QVariant();
        const TDbGridColumn *col = m_grid->m_columns.isEmpty() ? nullptr : &m_grid->m_columns.at(index.column());
        // A tick column shows only a check box, taken from the key-based ticks, with no text.
        if (col && col->Tick) {
            if (role == Qt::CheckStateRole)
                return m_grid->IsRowTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
            return QVariant();
        }
        // A button column shows only its icon.
        if (col && col->Button)
            return role == Qt::DecorationRole ? QVariant(col->Icon) : QVariant();
        if (role == Qt::TextAlignmentRole)
            return col ? QVariant(int(col->Alignment)) : QVariant();
        if (role != Qt::DisplayRole)
            return QVariant();
        // A wrong field name must not take the program down while painting.
        try {
            const QString field = fieldOf(index.column());
            // Text is chosen in order: the column's text hook, then its numeric display format,
            // then the data set's own display text. A null field under a display format shows
            // empty rather than a formatted 0.
            if (col && col->OnGetText)
                return col->OnGetText(ds->FieldAt(index.row(), field));
            if (col && !col->DisplayFormat.isEmpty()) {
                const TField f = ds->FieldAt(index.row(), field);
                return f.IsNull() ? QString() : FormatFloat(col->DisplayFormat, f.AsFloat());
            }
            return ds->DisplayTextAt(index.row(), field);
        } catch (...) {
            return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            if (!m_grid->m_columns.isEmpty())
                return section < m_grid->m_columns.size() ? m_grid->m_columns.at(section).Title : QString();
            return fieldOf(section);
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // No item carries the editable flag, which matches the NoEditTriggers the grid sets.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    DbGrid *m_grid;
};

namespace {
class DbGridDelegate : public QStyledItemDelegate
{
public:
    explicit DbGridDelegate(DbGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // With focus highlight on, the selected cell drops its selection colours and focus frame
        // and is drawn bold and white on FocusColor. Otherwise a ticked row gets TickColor with
        // black text. Strike-out is applied on top of either case.
        const bool highlight = m_grid->FocusHighlight();
        if (highlight)
            option->state &= ~QStyle::State_HasFocus;
        const bool focused = highlight && (option->state & QStyle::State_Selected);
        if (focused) {
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = DbGrid::FocusColor();
            option->palette.setColor(QPalette::Text, Qt::white);
            option->palette.setColor(QPalette::HighlightedText, Qt::white);
            option->font.setBold(true);
        } else if (m_grid->IsRowTicked(index.row())) {
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = DbGrid::TickColor();
            option->palette.setColor(QPalette::Text, Qt::black);
        }
        if (m_grid->IsRowStruckOut(index.row()))
            option->font.setStrikeOut(true);
    }

private:
    DbGrid *m_grid;
};
} // namespace

DbGrid::DbGrid(QWidget *parent) : QTableView(parent)
{
    m_model = new DbGridModel(this);
    setModel(m_model);
    setItemDelegate(new DbGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setAlternatingRowColors(true);
    // Tab leaves the grid instead of walking its cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Rows are the font height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QPalette pal = palette();
    pal.setColor(QPalette::AlternateBase, AlternateColor());
    setPalette(pal);
    // Clicks go through onClicked, which handles the tick and button columns.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { onClicked(index); });
}

DbGrid::~DbGrid() = default;

void DbGrid::SetDataSet(SqlDataSet *dataSet)
{
    // Setting the same data set again does nothing, so its ticks are kept.
    if (m_dataSet == dataSet)
        return;
    // Both this grid's and the model's connections are dropped, so the old data set no longer
    // drives the view.
    if (m_dataSet) {
        disconnect(m_dataSet, nullptr, this, nullptr);
        disconnect(m_dataSet, nullptr, m_model, nullptr);
    }
    m_model->reset(true);
    m_dataSet = dataSet;
    // Ticks are keys of the old data set's rows, so they are cleared.
    m_ticks.clear();
    if (dataSet) {
        // Forwarding the data set's reset pair keeps the view's own reset bracketed around the
        // re-query; afterReset then prunes the ticks.
        connect(dataSet, &QAbstractItemModel::modelAboutToBeReset, m_model, [this] { m_model->reset(true); });
        connect(dataSet, &QAbstractItemModel::modelReset, m_model, [this] {
            m_model->reset(false);
            afterReset();
        });
        connect(dataSet, &QAbstractItemModel::dataChanged, m_model, [this] { m_model->refreshAll(); });
        connect(dataSet, &SqlDataSet::AfterScroll, this, [this] { syncFromDataSet(); });
        // If the data set is destroyed while set here, the grid forgets it inside a reset, so the
        // view stops reading it.
        connect(dataSet, &QObject::destroyed, this, [this] {
            m_model->reset(true);
            m_dataSet = nullptr;
            m_model->reset(false);
        });
    }
    m_model->reset(false);
    applyWidths();
    syncFromDataSet();
}

int DbGrid::AddColumn(const QString &title, const QString &fieldName, int width, Qt::Alignment alignment,
                      const QString &displayFormat)
{
    TDbGridColumn c;
    c.Title = title;
    c.FieldName = fieldName;
    c.Width = width;
    c.Alignment = alignment;
    c.DisplayFormat = displayFormat;
    // The append sits inside a model reset so the view sees the new column count at once.
    m_model->reset(true);
    m_columns.append(c);
    m_model->reset(false);
    columnsChanged();
    return int(m_columns.size()) - 1;
}

int DbGrid::AddButtonColumn(const QString &title, const QIcon &icon, int width)
{
    // A button column has no field; the flags are set after AddColumn's reset, hence the refresh
    // below.
    const int column = AddColumn(title, QString(), width, Qt::AlignCenter);
    m_columns[column].Button = true;
    m_columns[column].Icon = icon;
    m_model->refreshAll();
    return column;
}

void DbGrid::SetColumnGetText(int column, SqlDataSet::GetTextHook hook)
{
    m_columns[column].OnGetText = std::move(hook);
    m_model->refreshAll();
}

void DbGrid::ClearColumns()
{
    m_model->reset(true);
    m_columns.clear();
    m_tickKey.clear();
    m_ticks.clear();
    m_model->reset(false);
    columnsChanged();
}

// There is at most one tick column: an existing one at position 0 is replaced. The new one always
// goes first, which shifts every other column index up by one.
void DbGrid::SetTickColumn(const QString &keyField, const QString &title, int width)
{
    m_model->reset(true);
    if (!m_columns.isEmpty() && m_columns.first().Tick)
        m_columns.removeFirst();
    TDbGridColumn c;
    c.Title = title;
    c.FieldName = keyField;
    c.Width = width;
    c.Alignment = Qt::AlignCenter;
    c.Tick = true;
    m_columns.prepend(c);
    m_tickKey = keyField;
    // The key field may differ from the previous one, so old ticks are dropped.
    m_ticks.clear();
    m_model->reset(false);
    columnsChanged();
}

void DbGrid::WidenColumnToFit(int column, const QStringList &samples)
{
    // Only ever widens the column. For example, samples needing 80 px on a column 100 wide change
    // nothing, while samples needing 130 px set the width to 130. An out-of-range column is
    // ignored.
    if (column < 0 || column >= m_columns.size())
        return;
    // The header asks room for its title in bold, as it draws the current column's.
    int largura = horizontalHeader()->sectionSizeHint(column);
    QFont fonte = font();
    fonte.setBold(m_focusHighlight);
    const QFontMetrics metricas(fonte);
    // A cell's text is drawn inside a margin on either side and the grid line.
    const int margens =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + (showGrid() ? 1 : 0);
    for (const QString &s : samples)
        largura = qMax(largura, metricas.horizontalAdvance(s) + margens);
    if (largura <= m_columns.at(column).Width)
        return;
    m_columns[column].Width = largura;
    setColumnWidth(column, largura);
}

void DbGrid::columnsChanged()
{
    applyWidths();
    syncFromDataSet();
}

void DbGrid::applyWidths()
{
    for (int i = 0; i < m_columns.size(); ++i)
        setColumnWidth(i, m_columns.at(i).Width);
}

int DbGrid::tickColumn() const { return HasTickColumn() ? 0 : -1; }

QString DbGrid::keyAt(int row) const
{
    // A null string means no key: no data set, no key field, a row out of range, or a read that
    // throws. The tick logic treats such rows as untickable.
    if (!m_dataSet || m_tickKey.isEmpty() || row < 0 || row >= m_dataSet->RecordCount())
        return QString();
    try {
        return m_dataSet->FieldAt(row, m_tickKey).AsString();
    } catch (...) {
        return QString();
    }
}

// Ticks of rows that are no longer listed are dropped, so the count and the
// collected keys always describe the visible list.
void DbGrid::afterReset()
{
    applyWidths();
    if (m_ticks.isEmpty())
        return;
    QSet<QString> present;
    if (m_dataSet && m_dataSet->Active()) {
        for (int r = 0; r < m_dataSet->RecordCount(); ++r)
            present.insert(keyAt(r));
    }
    const qsizetype before = m_ticks.size();
    // Keeps only the ticks whose key still appears among the current rows; TicksChanged fires only
    // when some were dropped.
    m_ticks.intersect(present);
    if (m_ticks.size() != before)
        Q_EMIT TicksChanged();
}

void DbGrid::syncFromDataSet()
{
    // Guards against re-entry: setting the current index below calls currentChanged, which must
    // not move the data set back.
    if (m_syncing)
        return;
    m_syncing = true;
    // RecNo is 1-based, so RecNo 0 gives -1 and clears the current cell.
    const int row = m_dataSet ? m_dataSet->RecNo() - 1 : -1;
    if (row < 0 || m_model->columnCount() == 0) {
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
    } else {
        int column = currentIndex().isValid() ? currentIndex().column() : -1;
        if (column < 0 || column >= m_model->columnCount())
            column = HasTickColumn() && m_model->columnCount() > 1 ? 1 : 0;
        const QModelIndex idx = m_model->index(row, column);
        if (idx != currentIndex())
            selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect
                                                       | (m_rowSelect ? QItemSelectionModel::Rows
                                                                      : QItemSelectionModel::NoUpdate));
        // Selecting again even when the current index is unchanged restores a selection that was
        // cleared while the index stayed.
        if (!selectionModel()->isSelected(idx))
            selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect
                                              | (m_rowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
        // Follow the row only: the columns in sight stay where they are. A grid not
        // yet laid out (a window still being filled) would otherwise keep a scroll
        // past its first column.
        const int coluna = horizontalScrollBar()->value();
        scrollTo(idx);
        horizontalScrollBar()->setValue(coluna);
    }
    m_syncing = false;
}

void DbGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Skips moves that come from syncFromDataSet or already match RecNo, so the data set is not
    // scrolled a second time.
    if (m_syncing || !m_dataSet || !current.isValid() || current.row() == m_dataSet->RecNo() - 1)
        return;
    m_syncing = true;
    Guard([&] { m_dataSet->SetRecNo(current.row() + 1); });
    m_syncing = false;
}

bool DbGrid::IsRowTicked(int row) const
{
    if (m_ticks.isEmpty())
        return false;
    // Ticks go by key, so every row sharing a ticked key shows as ticked.
    const QString key = keyAt(row);
    return !key.isNull() && m_ticks.contains(key);
}

bool DbGrid::IsTicked() const { return m_dataSet && IsRowTicked(m_dataSet->RecNo() - 1); }

void DbGrid::SetTicked(bool ticked)
{
    // Acts on the data set's current row, not on the view's current index.
    if (!m_dataSet || !HasTickColumn() || m_dataSet->IsEmpty())
        return;
    const int row = m_dataSet->RecNo() - 1;
    const QString key = keyAt(row);
    // Nothing happens, and no signal is sent, when the row has no key or is already in the wanted
    // state.
    if (key.isNull() || m_ticks.contains(key) == ticked)
        return;
    if (ticked)
        m_ticks.insert(key);
    else
        m_ticks.remove(key);
    m_model->refreshAll(); // other rows may share the key
    Q_EMIT TicksChanged();
}

void DbGrid::ToggleTick() { SetTicked(!IsTicked()); }

// Ticks every listed row that has a key. TicksChanged is emitted even when nothing new was ticked.
void DbGrid::SelectAll()
{
    if (!m_dataSet || !HasTickColumn() || !m_dataSet->Active())
        return;
    for (int r = 0; r < m_dataSet->RecordCount(); ++r) {
        const QString key = keyAt(r);
        if (!key.isNull())
            m_ticks.insert(key);
    }
    m_model->refreshAll();
    Q_EMIT TicksChanged();
}

void DbGrid::ClearTicks()
{
    const bool had = !m_ticks.isEmpty();
    m_ticks.clear();
    m_model->refreshAll();
    if (had)
        Q_EMIT TicksChanged();
}

QVector<qint32> DbGrid::TickedValues(const QString &fieldName) const
{
    QVector<qint32> out;
    if (!m_dataSet || m_ticks.isEmpty())
        return out;
    // Walks the rows in list order, one value per ticked row, so a key shared by two rows yields
    // two entries. Each value is read as an integer.
    for (int r = 0; r < m_dataSet->RecordCount(); ++r) {
        if (IsRowTicked(r))
            out.append(m_dataSet->FieldAt(r, fieldName).AsInteger());
    }
    return out;
}

QVector<qint32> DbGrid::TickedKeys() const { return TickedValues(m_tickKey); }

void DbGrid::SetRowSelect(bool rowSelect)
{
    m_rowSelect = rowSelect;
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Syncing again re-applies the selection as a whole row or a single cell.
    syncFromDataSet();
}

void DbGrid::SetFocusHighlight(bool on)
{
    m_focusHighlight = on;
    // Only a repaint is needed, since the delegate reads the flag while painting.
    viewport()->update();
}

void DbGrid::SetStrikeOut(RowTest test)
{
    m_strikeOut = std::move(test);
    m_model->refreshAll();
}

bool DbGrid::IsRowStruckOut(int row) const
{
    if (!m_strikeOut || !m_dataSet)
        return false;
    try {
        const TFields fields = m_dataSet->RowFields(row);
        // The test sees the row's fields; an empty row or a test that throws counts as not struck
        // out.
        return !fields.IsEmpty() && m_strikeOut(fields);
    } catch (...) {
        return false;
    }
}

void DbGrid::onClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    Guard([&] {
        // Clicking the tick column first makes the clicked row current, since ToggleTick acts on
        // the current row.
        if (index.column() == tickColumn()) {
            if (m_dataSet && index.row() != m_dataSet->RecNo() - 1)
                m_dataSet->SetRecNo(index.row() + 1);
            ToggleTick();
        }
        // CellClick fires for every column; EditButtonClick fires only for button columns.
        Q_EMIT CellClick(index.column());
        if (index.column() < m_columns.size() && m_columns.at(index.column()).Button)
            Q_EMIT EditButtonClick(index.column());
    });
}

void DbGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter without Ctrl or Alt is taken as a double-click; with either modifier it goes to the
    // table view's default handling.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        Guard([this] { Q_EMIT DblClick(); });
        return;
    }
    // Space toggles only when there is a tick column and no modifier is held.
    if (key == Qt::Key_Space && HasTickColumn() && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Guard([this] { ToggleTick(); });
        return;
    }
    QTableView::keyPressEvent(event);
}

bool DbGrid::AcceptsEnter() const
{
    // True only when something is connected to DblClick, the signal that Enter emits.
    return isSignalConnected(QMetaMethod::fromSignal(&DbGrid::DblClick));
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // DblClick is emitted for every double-click on the grid, whether or not it lands on a cell.
    Guard([this] { Q_EMIT DblClick(); });
}
