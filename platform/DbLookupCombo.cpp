#include "platform/DbLookupCombo.h"

#include "platform/SlotGuard.h"
#include "platform/ValorRetido.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>

// The list field of every listed row, then the held key the list leaves out, when
// there is one: the box shows what it holds.
class DbLookupListModel : public QAbstractListModel
{
public:
    explicit DbLookupListModel(QObject *parent) : QAbstractListModel(parent) {}

    void reset(bool begin)
    {
        if (begin)
            beginResetModel();
        else
            endResetModel();
    }
    void bind(SqlDataSet *lookup, const QString &listField)
    {
        beginResetModel();
        m_lookup = lookup;
        m_listField = listField;
        m_hasExtra = false;
        endResetModel();
    }

    int listed() const { return m_lookup ? m_lookup->RecordCount() : 0; }
    // The row of the entry of its own, or -1.
    int extraRow() const { return m_hasExtra ? listed() : -1; }
    void showExtra(const QString &text)
    {
        const int row = listed();
        if (!m_hasExtra) {
            beginInsertRows(QModelIndex(), row, row);
            m_extra = text;
            m_hasExtra = true;
            endInsertRows();
        } else if (m_extra != text) {
            m_extra = text;
            Q_EMIT dataChanged(index(row), index(row));
        }
    }
    void hideExtra()
    {
        if (!m_hasExtra)
            return;
        const int row = listed();
        beginRemoveRows(QModelIndex(), row, row);
        m_hasExtra = false;
        m_extra.clear();
        endRemoveRows();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : listed() + (m_hasExtra ? 1 : 0);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        if (index.row() == extraRow())
            return m_extra;
        if (!m_lookup || index.row() >= m_lookup->RecordCount())
            return QVariant();
        try {
            return m_lookup->FieldAt(index.row(), m_listField).AsString();
        } catch (...) {
            return QVariant();
        }
    }

private:
    QPointer<SqlDataSet> m_lookup;
    QString m_listField;
    bool m_hasExtra = false;
    QString m_extra;
};

DbLookupCombo::DbLookupCombo(QWidget *parent) : QComboBox(parent)
{
    m_model = new DbLookupListModel(this);
    m_held = new ValorRetido(
        this, [this](int) { return m_key == heldKey(); }, [this](const QVariant &, int) { hideHeld(); });
    setModel(m_model);
    setEditable(false);
    setMaxVisibleItems(10);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
    setPlaceholderText(QStringLiteral("Não Informado"));
    setCurrentIndex(-1);
    // Runs after the combo's own reset handling, which would pick the first entry.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A list read again names a held key it leaves out anew.
        m_rename = true;
        syncIndex();
    });
    connect(this, &QComboBox::activated, this, [this](int row) { Guard([&] { chooseRow(row); }); });
}

DbLookupCombo::~DbLookupCombo() = default;

void DbLookupCombo::SetLookup(SqlDataSet *lookup, const QString &keyField, const QString &listField)
{
    if (m_lookup)
        disconnect(m_lookup, nullptr, this, nullptr);
    m_lookup = lookup;
    m_keyField = keyField;
    m_listField = listField;
    m_model->bind(lookup, listField);
    if (lookup) {
        connect(lookup, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_model->reset(true); });
        connect(lookup, &QAbstractItemModel::modelReset, this, [this] { m_model->reset(false); });
        connect(lookup, &QObject::destroyed, this, [this] { m_model->bind(nullptr, m_listField); });
        // A window opens its lists once its combos are shown: the list just
        // opened takes the shown combo's value, so its details follow it.
        connect(lookup, &SqlDataSet::AfterOpen, this, [this] {
            if (isVisible())
                Guard([this] { pushChoice(); });
        });
    }
    syncIndex();
}

void DbLookupCombo::SetLookup(SqlDataSet *lookup)
{
    SetLookup(lookup, lookup ? lookup->LookupKeyField() : QString(), lookup ? lookup->LookupListField() : QString());
}

bool DbLookupCombo::isEmptyKey(const QString &key) const
{
    const QString k = key.trimmed();
    return k.isEmpty() || k == QLatin1String("0") || (!m_emptyValue.isEmpty() && k == m_emptyValue);
}

QString DbLookupCombo::KeyValue() const { return m_key.isEmpty() ? m_emptyValue : m_key; }

qint32 DbLookupCombo::KeyValueInt() const
{
    bool ok = false;
    const qint32 v = m_key.toInt(&ok);
    return ok ? v : 0;
}

int DbLookupCombo::rowOfKey(const QString &key) const
{
    if (!m_lookup || !m_lookup->Active() || key.isEmpty())
        return -1;
    try {
        for (int r = 0; r < m_lookup->RecordCount(); ++r) {
            if (m_lookup->FieldAt(r, m_keyField).AsString() == key)
                return r;
        }
    } catch (...) {
    }
    return -1;
}

QString DbLookupCombo::heldKey() const { return m_held->Retendo() ? m_held->Valor().toString() : QString(); }

// The combo moves off the entry before it goes, or it would choose a neighbour.
void DbLookupCombo::hideHeld()
{
    if (currentIndex() >= 0 && currentIndex() == m_model->extraRow())
        setCurrentIndex(-1);
    m_model->hideExtra();
}

// What is saved is what is shown: a key the open list leaves out gets an entry of its
// own. A closed list is a window still loading: the key waits for it.
void DbLookupCombo::syncIndex()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const bool open = m_lookup && m_lookup->Active();
    if (m_held->Retendo() && (!open || rowOfKey(heldKey()) >= 0))
        m_held->Soltar();
    int row = rowOfKey(m_key);
    // An unlisted value is the one held: it replaces a key the user passed by when a list
    // read again leaves out the value too.
    if (row < 0 && !m_key.isEmpty() && open && heldKey() != m_key) {
        m_held->Soltar();
        m_held->Reter(m_key, 0, true);
        m_rename = true;
    }
    if (m_held->Retendo() && (m_rename || m_model->extraRow() < 0))
        m_model->showExtra(nameOf(heldKey()));
    m_rename = false;
    if (row < 0 && m_held->Mostrando())
        row = m_model->extraRow();
    if (currentIndex() != row)
        setCurrentIndex(row);
    m_syncing = false;
}

QString DbLookupCombo::nameOf(const QString &key) const
{
    // The names are of the list's own key and shown fields, not of others a combo may use.
    auto same = [](const QString &declared, const QString &used) {
        return declared.isEmpty() || declared.compare(used, Qt::CaseInsensitive) == 0;
    };
    if (same(m_lookup->LookupKeyField(), m_keyField) && same(m_lookup->LookupListField(), m_listField)) {
        // A name that cannot be read leaves the key to show for itself.
        try {
            if (const QString name = m_lookup->LookupName(key, m_listField); !name.isEmpty())
                return name;
        } catch (...) {
        }
    }
    return key;
}

void DbLookupCombo::SetKeyValue(const QString &key)
{
    m_key = isEmptyKey(key) ? QString() : key.trimmed();
    // Set by the window: a key held before goes, unless it is the one set again.
    if (m_held->Retendo() && heldKey() != m_key)
        m_held->Soltar();
    pushChoice();
    syncIndex();
}

// The lookup's current row becomes this combo's value, or "nothing chosen".
void DbLookupCombo::pushChoice()
{
    if (!m_lookup)
        return;
    const int row = rowOfKey(m_key);
    if (row >= 0)
        m_lookup->SetRecNo(row + 1);
    else
        m_lookup->ClearChoice();
}

void DbLookupCombo::showEvent(QShowEvent *event)
{
    QComboBox::showEvent(event);
    if (!event->spontaneous())
        Guard([this] { pushChoice(); });
}

// A box with the focus is framed in the highlight colour: the style's own mark of a
// list box is too faint (or none) for a keyboard user to find.
void DbLookupCombo::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void DbLookupCombo::ClearValue() { SetKeyValue(QString()); }

void DbLookupCombo::ProposeKeyValue(qint64 key)
{
    SetKeyValue(key);
    if (!ValueListed())
        ClearValue();
}

QString DbLookupCombo::DisplayValue() const
{
    int row = rowOfKey(m_key);
    if (row < 0 && m_held->Mostrando())
        row = m_model->extraRow();
    return row >= 0 ? m_model->data(m_model->index(row), Qt::DisplayRole).toString() : QString();
}

void DbLookupCombo::chooseRow(int row)
{
    if (!m_lookup)
        return;
    const QString old = m_key;
    // The held key's own entry: the value already, or again after the user passed by.
    if (row >= 0 && row == m_model->extraRow()) {
        m_key = heldKey();
        pushChoice();
        syncIndex();
        if (m_key != old)
            Q_EMIT Change();
        return;
    }
    if (row < 0 || row >= m_lookup->RecordCount())
        return;
    m_key = m_lookup->FieldAt(row, m_keyField).AsString();
    m_lookup->SetRecNo(row + 1);
    syncIndex();
    if (m_key != old)
        Q_EMIT Change();
}

void DbLookupCombo::focusOutEvent(QFocusEvent *event)
{
    m_search.Encerrar();
    QComboBox::focusOutEvent(event);
}

void DbLookupCombo::showPopup()
{
    m_search.Encerrar();
    QComboBox::showPopup();
}

void DbLookupCombo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        event->accept();
        const bool had = HasValue();
        ClearValue();
        if (had)
            Guard([this] { Q_EMIT Change(); });
        return;
    }
    int row = -1;
    if (m_search.Tecla(this, event, row)) {
        event->accept();
        if (row >= 0)
            Guard([&] { chooseRow(row); });
        return;
    }
    QComboBox::keyPressEvent(event);
}
