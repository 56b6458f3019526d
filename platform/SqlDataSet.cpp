/*
 * Runs a parameterised SQL query through a connection from a process-wide provider and keeps every
 * fetched row in memory. It serves the rows as a Qt table model with a cursor, a filtered and
 * sorted view, display-text hooks and master-detail chaining. SetSQL rewrites named placeholders
 * as positional ones, and Open fetches and installs the result. After that, m_view holds the
 * indices into m_rows of the rows that pass the filter, in sort order, and m_pos is a position in
 * m_view. Cursor moves go through notifyScroll, which lets every detail re-query when its master
 * value changed and then emits AfterScroll. A shared data set stays open while any registered user
 * holds it. TFields reads one row's values by case-insensitive name over a name table shared with
 * the data set.
 */
#include "platform/SqlDataSet.h"

#include "platform/DateTime.h"
#include "platform/ErrosBanco.h"
#include "platform/Exceptions.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <vector>
#include <cmath>

namespace {

// The provider is empty until SetDefaultConnection installs one.
SqlDataSet::ConnectionProvider &providerRef()
{
    static SqlDataSet::ConnectionProvider provider;
    return provider;
}

QSqlDatabase connection()
{
    // Without a provider, every fetch raises before touching any database.
    if (!providerRef())
        Raise(QStringLiteral("Erro ao conectar na base de dados"));
    return providerRef()();
}

// Every database error met here is reported through RaiseErroBanco as a read.
[[noreturn]] void raiseFrom(const QSqlError &e) { RaiseErroBanco(e, AcaoBanco::Ler); }

[[noreturn]] void raiseNoField(const QString &name)
{
    Raise(QStringLiteral("Campo não encontrado: %1").arg(name));
}

// An invalid variant and a null one both count as null.
bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Bool counts as a number, so true compares as 1.
bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isIntegral(const QVariant &v) { return isNumeric(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float; }

// Nulls sort before every value. Two integral values compare exactly as 64-bit integers, and any
// other pair of numbers compares as doubles. Everything else compares as text: first without
// regard to case, then with case to break ties, so "A" sorts before "a" and the order stays
// deterministic. A number against a text compares as text, so 10 sorts before "9".
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isIntegral(a) && isIntegral(b)) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isNumeric(a) && isNumeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QString x = a.toString(), y = b.toString();
    const int c = QString::compare(x, y, Qt::CaseInsensitive);
    return c != 0 ? c : QString::compare(x, y, Qt::CaseSensitive);
}

// A sort value taken out of its row once per sort, so that the comparisons
// neither copy variants nor jump from row to row in memory. Compares exactly
// as compareValues does.
struct SortValue
{
    enum Kind : quint8 { Null, Integral, Floating, Other };
    Kind kind = Null;
    // i is filled only for Integral values. d is filled for both numeric kinds, so an integral
    // against a floating value can compare on d.
    qint64 i = 0;
    double d = 0;
    // v points into the row data and is used only for the mixed number-and-text case. It is valid
    // only while the rows it was built from live.
    const QVariant *v = nullptr;
    QString s;      // the text of an Other
    QString folded; // s case-folded, when s has no surrogate pairs
    bool hasFolded = false;

    explicit SortValue(const QVariant &value) : v(&value)
    {
        if (isNull(value))
            kind = Null;
        else if (isIntegral(value)) {
            kind = Integral;
            i = value.toLongLong();
            d = value.toDouble();
        } else if (isNumeric(value)) {
            kind = Floating;
            d = value.toDouble();
        } else {
            kind = Other;
            s = value.toString();
            // Without surrogates, comparing case-folded texts unit by unit orders
            // exactly as a comparison without regard to case, and much faster.
            hasFolded = std::none_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSurrogate(); });
            if (hasFolded)
                folded = s.toCaseFolded();
        }
    }
};

int compareSortValues(const SortValue &a, const SortValue &b)
{
    if (a.kind == SortValue::Null || b.kind == SortValue::Null)
        return a.kind == b.kind ? 0 : (a.kind == SortValue::Null ? -1 : 1);
    // Two integers compare exactly. Any other pair of numbers falls to the doubles below.
    if (a.kind == SortValue::Integral && b.kind == SortValue::Integral)
        return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    if (a.kind != SortValue::Other && b.kind != SortValue::Other)
        return a.d < b.d ? -1 : (a.d > b.d ? 1 : 0);
    if (a.kind == SortValue::Other && b.kind == SortValue::Other) {
        // The folded texts are used only when both sides have them. Otherwise the slower
        // comparison without regard to case is used, and case still breaks ties as in
        // compareValues.
        const int c = a.hasFolded && b.hasFolded ? QString::compare(a.folded, b.folded, Qt::CaseSensitive)
                                                 : QString::compare(a.s, b.s, Qt::CaseInsensitive);
        return c != 0 ? c : QString::compare(a.s, b.s, Qt::CaseSensitive);
    }
    return compareValues(*a.v, *b.v); // a number against a text: rare, compared as texts
}

// Null equals only null. Otherwise 5 and 5.0 are the same, but "x" and "X" are not, because of the
// case tie-break.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (isNull(a) || isNull(b))
        return isNull(a) == isNull(b);
    return compareValues(a, b) == 0;
}

const QRegularExpression &isoDate()
{
    // Matches a date alone, or a date followed by a space or 'T', hours and minutes, optional
    // seconds and an optional fraction. It is compiled once.
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2})?(\\.\\d+)?)?$"));
    return re;
}

} // namespace

// ---------------------------------------------------------------- TFields

TFields::TFields(const QStringList &names, const QVector<QVariant> &values)
{
    // For a repeated name compared without case, the first column keeps the index entry. The list
    // still holds every column.
    auto n = std::make_shared<Names>();
    n->list = names;
    for (int i = 0; i < names.size(); ++i) {
        if (!n->index.contains(names.at(i).toLower()))
            n->index.insert(names.at(i).toLower(), i);
    }
    m_names = n;
    m_values = values;
    // Values are padded with nulls, or cut, to the number of names.
    m_values.resize(names.size());
}

int TFields::indexOf(const QString &name) const
{
    // A default-constructed TFields has no name table, so every lookup misses.
    if (!m_names)
        return -1;
    return m_names->index.value(name.toLower(), -1);
}

bool TFields::HasField(const QString &name) const { return indexOf(name) >= 0; }

TField TFields::FieldByName(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        raiseNoField(name);
    // The returned field carries the column's own spelling, not the one asked for. A short value
    // vector yields null.
    return TField(m_names->list.at(i), i < m_values.size() ? m_values.at(i) : QVariant());
}

// A missing field yields a null field under the asked name instead of raising.
TField TFields::FindField(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        return TField(name, QVariant());
    return TField(m_names->list.at(i), i < m_values.size() ? m_values.at(i) : QVariant());
}

QStringList TFields::FieldNames() const { return m_names ? m_names->list : QStringList(); }

// ---------------------------------------------------------------- SqlDataSet

SqlDataSet::SqlDataSet(QObject *parent) : QAbstractTableModel(parent) {}

SqlDataSet::SqlDataSet(const QString &sql, QObject *parent) : QAbstractTableModel(parent) { SetSQL(sql); }

SqlDataSet::~SqlDataSet()
{
    // The destroyed connections are cut so releaseUser cannot run on this object after it is gone.
    for (auto it = m_users.begin(); it != m_users.end(); ++it)
        QObject::disconnect(it.value());
    m_users.clear();
    // Details lose their master pointer and this set leaves its master's list, so neither side
    // keeps a pointer to a destroyed object.
    for (SqlDataSet *d : std::as_const(m_details))
        d->m_master = nullptr;
    if (m_master)
        m_master->m_details.removeAll(this);
}

void SqlDataSet::SetDefaultConnection(ConnectionProvider provider) { providerRef() = std::move(provider); }

// ---- SQL text and parameters

void SqlDataSet::SetSQL(const QString &sql)
{
    // New SQL text drops every user and closes the data, because the old rows no longer belong to
    // the new query.
    if (m_active || !m_users.isEmpty()) {
        for (auto it = m_users.begin(); it != m_users.end(); ++it)
            QObject::disconnect(it.value());
        m_users.clear();
        closeData();
    }
    m_sql = sql;
    parseSql();
}

// Placeholders are found outside quotes and comments, replaced by "?" and
// bound in order, so a value never becomes SQL text.
void SqlDataSet::parseSql()
{
    QString out;
    out.reserve(m_sql.size());
    m_paramOrder.clear();
    m_paramNames.clear();
    const QString &s = m_sql;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        // Quoted text and bracketed identifiers are copied as they are, up to the matching closer,
        // so a colon inside them is never taken for a placeholder. An unclosed quote copies the
        // rest of the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar closing = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            out += c;
            ++i;
            while (i < n) {
                out += s[i];
                if (s[i] == closing)
                    break;
                ++i;
            }
            continue;
        }
        // Comments are dropped: the driver would take a colon in them for a placeholder.
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // A line comment becomes a newline, so the lines around it stay apart.
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            out += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment drops the rest of the text. Otherwise i stops on the
            // closing '/', and the loop steps past it.
            i = end < 0 ? n : end + 1;
            out += QLatin1Char(' ');
            continue;
        }
        // A cast such as "x::int" is left alone, because the second colon follows a colon.
        if (c == QLatin1Char(':') && (next.isLetter() || next == QLatin1Char('_'))
            && !(i > 0 && s[i - 1] == QLatin1Char(':'))) {
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
                ++j;
            const QString name = s.mid(i + 1, j - i - 1);
            const QString key = name.toLower();
            // m_paramOrder has one entry per occurrence, while m_paramNames lists each name once,
            // in its first spelling. "a = :Id OR b = :id" becomes "a = ? OR b = ?", with order
            // ["id","id"] and names ["Id"].
            m_paramOrder << key;
            bool known = false;
            for (const QString &p : std::as_const(m_paramNames))
                known = known || p.toLower() == key;
            if (!known)
                m_paramNames << name;
            out += QLatin1Char('?');
            // The loop's increment then lands on the first character after the name.
            i = j - 1;
            continue;
        }
        out += c;
    }
    m_execSql = out;
}

bool SqlDataSet::HasParam(const QString &name) const { return m_paramOrder.contains(name.toLower()); }

void SqlDataSet::SetParam(const QString &name, const QVariant &value)
{
    // A name not in the SQL raises rather than being ignored.
    if (!HasParam(name))
        Raise(QStringLiteral("Parâmetro não encontrado: %1").arg(name));
    m_params.insert(name.toLower(), value);
}

QVariant SqlDataSet::Param(const QString &name) const { return m_params.value(name.toLower()); }

// ---- Open / close

SqlDataSet::Result SqlDataSet::fetch() const
{
    if (m_sql.trimmed().isEmpty())
        Raise(QStringLiteral("Nenhum comando SQL definido."));
    QSqlQuery q(connection());
    // Forward-only mode is enough, because the rows are copied once, in order.
    q.setForwardOnly(true);
    if (!q.prepare(m_execSql))
        raiseFrom(q.lastError());
    // Values are bound by position in occurrence order. A parameter never set binds as a null
    // variant.
    for (const QString &p : m_paramOrder)
        q.addBindValue(m_params.value(p));
    if (!q.exec())
        raiseFrom(q.lastError());
    Result r;
    auto names = std::make_shared<TFields::Names>();
    const QSqlRecord rec = q.record();
    const int cols = rec.count();
    for (int c = 0; c < cols; ++c) {
        const QString name = rec.fieldName(c);
        names->list << name;
        // With repeated column names, for example from a join, name lookups reach the first
        // column. Every column is still read by position.
        if (!names->index.contains(name.toLower()))
            names->index.insert(name.toLower(), c);
    }
    r.names = names;
    while (q.next()) {
        QVector<QVariant> row(cols);
        for (int c = 0; c < cols; ++c)
            row[c] = q.value(c);
        r.rows.append(std::move(row));
    }
    // An error raised while stepping through rows raises instead of returning a partial result.
    if (q.lastError().isValid())
        raiseFrom(q.lastError());
    return r;
}

void SqlDataSet::install(Result &&result, int recNo, bool noChoice)
{
    // The whole swap is wrapped in a model reset, so attached views re-read everything.
    beginResetModel();
    m_noChoice = noChoice;
    m_names = std::move(result.names);
    m_rows = std::move(result.rows);
    m_active = true;
    resolveSort();
    rebuildView();
    if (m_view.isEmpty()) {
        m_pos = -1;
        m_eof = m_bof = true;
    } else {
        // recNo is 1-based and clamped. With 10 rows, recNo 15 puts m_pos at 9, and recNo 0 puts
        // it at 0.
        m_pos = std::clamp(recNo, 1, int(m_view.size())) - 1;
        m_eof = false;
        m_bof = m_pos == 0;
    }
    endResetModel();
    // Forced, so details re-query even when the row index did not change.
    notifyScroll(true);
}

void SqlDataSet::openData()
{
    // A detail copies its master's current value into its own parameter before fetching.
    if (m_master)
        m_params.insert(m_masterParam.toLower(), masterValue());
    install(fetch(), 1);
    Q_EMIT AfterOpen();
}

void SqlDataSet::closeData()
{
    // Closing a closed data set emits nothing.
    if (!m_active)
        return;
    beginResetModel();
    m_active = false;
    m_rows.clear();
    m_view.clear();
    m_names.reset();
    m_sort.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    m_noChoice = false;
    endResetModel();
    notifyScroll(true);
    Q_EMIT AfterClose();
}

void SqlDataSet::Open() { Open(nullptr); }
void SqlDataSet::Close() { Close(nullptr); }

void SqlDataSet::Open(QObject *user)
{
    // A set that is not shared ignores the user, and opening it again while it is open does
    // nothing. A shared set is re-read on every Open.
    if (!m_shared) {
        if (!m_active)
            openData();
        return;
    }
    const bool wasOpen = m_active;
    if (wasOpen)
        Refresh();
    else
        openData();
    // Each user is registered once. A null user is a valid key with no connection attached.
    if (!m_users.contains(user)) {
        QMetaObject::Connection c;
        // A user destroyed without calling Close still releases its hold.
        if (user)
            c = connect(user, &QObject::destroyed, this, [this, user] { releaseUser(user); });
        m_users.insert(user, c);
    }
}

void SqlDataSet::Close(QObject *user)
{
    // A set that is not shared closes on any Close, whoever asks.
    if (!m_shared) {
        closeData();
        return;
    }
    auto it = m_users.find(user);
    // Closing for a user that never opened is ignored.
    if (it == m_users.end())
        return;
    QObject::disconnect(it.value());
    m_users.erase(it);
    if (m_users.isEmpty())
        closeData();
}

void SqlDataSet::releaseUser(QObject *user)
{
    // The destroyed connection ended with its sender, so only the entry is removed.
    m_users.remove(user);
    if (m_users.isEmpty())
        closeData();
}

void SqlDataSet::Refresh()
{
    if (!m_active)
        return;
    if (m_master)
        m_params.insert(m_masterParam.toLower(), masterValue());
    // Re-reading is no choice: a cleared lookup keeps its details empty.
    install(fetch(), RecNo(), m_noChoice);
}

// ---- View: filter and sort

int SqlDataSet::columnOf(const QString &name) const
{
    if (!m_names)
        return -1;
    return m_names->index.value(name.toLower(), -1);
}

const QVariant &SqlDataSet::cell(int row, int column) const
{
    // A static null lets out-of-range reads return a reference. row is a position in the view, not
    // an index into m_rows.
    static const QVariant null;
    if (row < 0 || row >= m_view.size() || column < 0)
        return null;
    const QVector<QVariant> &r = m_rows.at(m_view.at(row));
    return column < r.size() ? r.at(column) : null;
}

void SqlDataSet::resolveSort()
{
    m_sort.clear();
    if (!m_names)
        return;
    for (const auto &sortField : std::as_const(m_sortFields)) {
        const int c = columnOf(sortField.first);
        // A sort field missing from the result raises.
        if (c < 0)
            raiseNoField(sortField.first);
        m_sort.append({c, sortField.second});
    }
}

void SqlDataSet::rebuildView()
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) {
        // The filter applies only while filtering is on and a hook is set.
        if (m_filtered && m_filter && !m_filter(TFields(m_names, m_rows.at(i))))
            continue;
        m_view.append(i);
    }
    if (m_sort.isEmpty() || m_view.size() < 2)
        return;
    // The keys of every listed row, side by side: keys[position * fields + field].
    static const QVariant null;
    // With 3 rows and 2 sort fields, keys[4] is row 2, field 0. Short rows use null keys.
    const qsizetype fields = m_sort.size();
    std::vector<SortValue> keys;
    keys.reserve(size_t(m_view.size() * fields));
    for (int row : std::as_const(m_view)) {
        const QVector<QVariant> &r = m_rows.at(row);
        for (const SortKey &k : std::as_const(m_sort))
            keys.emplace_back(k.column < r.size() ? r.at(k.column) : null);
    }
    // The first field that differs decides, with descending fields reversed. Full ties return
    // false, so the original order is kept.
    const auto before = [&](qsizetype a, qsizetype b) {
        const SortValue *x = keys.data() + a * fields;
        const SortValue *y = keys.data() + b * fields;
        for (qsizetype f = 0; f < fields; ++f) {
            const int c = compareSortValues(x[f], y[f]);
            if (c != 0)
                return m_sort.at(f).descending ? c > 0 : c < 0;
        }
        return false;
    };
    // order holds positions within m_view, which are mapped back to row indices after sorting.
    std::vector<qsizetype> order(size_t(m_view.size()));
    for (size_t p = 0; p < order.size(); ++p)
        order[p] = qsizetype(p);
    // Lists often arrive in the order asked for already.
    if (std::is_sorted(order.begin(), order.end(), before))
        return;
    // A stable sort keeps rows with equal keys in the order they were fetched.
    std::stable_sort(order.begin(), order.end(), before);
    QVector<int> sorted;
    sorted.reserve(m_view.size());
    for (qsizetype p : order)
        sorted.append(m_view.at(p));
    m_view = std::move(sorted);
}

void SqlDataSet::SetSortedFields(const QString &fields)
{
    QVector<QPair<QString, bool>> wanted;
    // Entries are separated by commas or semicolons, as in "nome DESC; codigo". Only a second word
    // of "DESC" makes an entry descending. Further words are ignored.
    for (const QString &part : fields.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        bool desc = false;
        if (words.size() > 1)
            desc = words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        wanted.append({words.at(0), desc});
    }
    const QVector<QPair<QString, bool>> old = m_sortFields;
    m_sortFields = wanted;
    m_sortText = fields.trimmed();
    // While closed, the fields are only stored. install resolves them on the next open.
    if (!m_active)
        return;
    // A field missing from the result restores the previous sort and rethrows, leaving the view
    // untouched.
    try {
        resolveSort();
    } catch (...) {
        m_sortFields = old;
        resolveSort();
        throw;
    }
    // current is the row index in m_rows, so the cursor stays on the same record after re-sorting.
    const int current = m_pos >= 0 ? m_view.at(m_pos) : -1;
    beginResetModel();
    rebuildView();
    m_pos = current >= 0 ? int(m_view.indexOf(current)) : (m_view.isEmpty() ? -1 : 0);
    m_eof = m_bof = m_view.isEmpty();
    endResetModel();
    notifyScroll(true);
}

void SqlDataSet::SetOnFilterRecord(FilterHook hook)
{
    m_filter = std::move(hook);
    // A new hook is applied at once while filtering is on.
    if (m_filtered)
        SetFiltered(true);
}

void SqlDataSet::SetFiltered(bool filtered)
{
    m_filtered = filtered;
    if (!m_active)
        return;
    // The cursor stays on its record when that record still passes the filter. Otherwise it goes
    // to the first row.
    const int current = m_pos >= 0 ? m_view.at(m_pos) : -1;
    beginResetModel();
    rebuildView();
    m_pos = current >= 0 ? int(m_view.indexOf(current)) : -1;
    if (m_pos < 0 && !m_view.isEmpty())
        m_pos = 0;
    m_eof = m_bof = m_view.isEmpty();
    endResetModel();
    notifyScroll(true);
}

// ---- Cursor

void SqlDataSet::moveTo(int pos)
{
    if (m_view.isEmpty())
        return;
    // Any move ends the no-choice state and forces a notification, so details emptied by
    // ClearChoice re-query even on the same row.
    const bool hadNoChoice = m_noChoice;
    m_noChoice = false;
    m_pos = std::clamp(pos, 0, int(m_view.size()) - 1);
    notifyScroll(hadNoChoice);
}

void SqlDataSet::ClearChoice()
{
    if (!m_active || m_noChoice)
        return;
    m_noChoice = true;
    // While controls are disabled, the details' notice is only marked pending. The last
    // EnableControls sends it through notifyScroll.
    if (m_disable > 0) {
        m_scrollPending = true;
        return;
    }
    for (SqlDataSet *d : std::as_const(m_details))
        d->masterChanged(true);
}

void SqlDataSet::SetRecNo(int recNo)
{
    if (m_view.isEmpty())
        return;
    // SetRecNo takes a 1-based record number.
    m_eof = m_bof = false;
    moveTo(recNo - 1);
}

void SqlDataSet::First()
{
    m_bof = true;
    // On an empty view moveTo does nothing, and both flags stay true.
    m_eof = m_view.isEmpty();
    moveTo(0);
}

void SqlDataSet::Last()
{
    m_eof = true;
    m_bof = m_view.isEmpty();
    moveTo(int(m_view.size()) - 1);
}

void SqlDataSet::Next()
{
    m_bof = false;
    // At the last row, Next only sets m_eof without moving, which ends a loop that steps until end
    // of data.
    if (m_pos + 1 >= m_view.size()) {
        m_eof = true;
        return;
    }
    m_eof = false;
    moveTo(m_pos + 1);
}

void SqlDataSet::Prior()
{
    m_eof = false;
    // At the first row, Prior only sets m_bof without moving.
    if (m_pos <= 0) {
        m_bof = true;
        return;
    }
    m_bof = false;
    moveTo(m_pos - 1);
}

bool SqlDataSet::Locate(const QString &fieldNames, const QVariant &values, LocateOptions options)
{
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVariantList wanted;
    // Several names are separated by ';' and need a list of values of the same length: "a;b" takes
    // a list such as {1, "x"}.
    if (names.size() > 1)
        wanted = values.toList();
    else
        wanted << values;
    if (names.isEmpty() || wanted.size() != names.size())
        Raise(QStringLiteral("Localização inválida: %1").arg(fieldNames));
    QVector<int> cols;
    for (const QString &n : names) {
        const int c = columnOf(n.trimmed());
        if (c < 0) {
            // On a closed data set, an unknown field means no match instead of an error.
            if (!m_active)
                return false;
            raiseNoField(n.trimmed());
        }
        cols << c;
    }
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The search runs over the view in order, and the first match wins.
    for (int row = 0; row < m_view.size(); ++row) {
        bool match = true;
        for (int k = 0; k < cols.size() && match; ++k) {
            const QVariant &v = cell(row, cols.at(k));
            const QVariant &w = wanted.at(k);
            // Null matches only null.
            if (isNull(w) || isNull(v)) {
                match = isNull(w) && isNull(v);
            } else if (options & loPartialKey) {
                match = v.toString().startsWith(w.toString(), cs);
            } else if (isNumeric(v) && (isNumeric(w) || w.typeId() == QMetaType::QString)) {
                bool ok = false;
                const double d = w.toDouble(&ok);
                match = ok && d == v.toDouble();
            } else {
                match = v.toString().compare(w.toString(), cs) == 0;
            }
        }
        if (match) {
            m_eof = m_bof = false;
            moveTo(row);
            return true;
        }
    }
    return false;
}

// ---- Fields

QStringList SqlDataSet::FieldNames() const { return m_names ? m_names->list : QStringList(); }
int SqlDataSet::FieldCount() const { return m_names ? int(m_names->list.size()) : 0; }
bool SqlDataSet::HasField(const QString &name) const { return columnOf(name) >= 0; }

TField SqlDataSet::FieldAt(int row, const QString &name) const
{
    // An unknown field raises while open. While closed it yields a null field.
    const int c = columnOf(name);
    if (c < 0) {
        if (m_active)
            raiseNoField(name);
        return TField(name, QVariant());
    }
    return TField(m_names->list.at(c), cell(row, c));
}

TField SqlDataSet::FieldByName(const QString &name) const { return FieldAt(m_pos, name); }

TFields SqlDataSet::RowFields(int row) const
{
    // An out-of-range row yields an empty TFields.
    if (!m_names || row < 0 || row >= m_view.size())
        return TFields();
    return TFields(m_names, m_rows.at(m_view.at(row)));
}

TFields SqlDataSet::Fields() const { return RowFields(m_pos); }

// ---- Display text

void SqlDataSet::SetOnGetText(const QString &fieldName, GetTextHook hook)
{
    // An empty hook removes the field's hook.
    if (hook)
        m_hooks.insert(fieldName.toLower(), std::move(hook));
    else
        m_hooks.remove(fieldName.toLower());
    // Every cell is announced as changed, so views repaint with the new text.
    if (m_active && !m_view.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString SqlDataSet::LookupName(const QString &key, const QString &coluna) const
{
    // Without a lookup table or a column, the result is an empty string.
    if (m_lookupNames.isEmpty() || coluna.isEmpty())
        return QString();
    // The table and the column come from code; the key is bound.
    SqlDataSet nomes(QStringLiteral("SELECT %1 FROM %2 WHERE id = :key;").arg(coluna, m_lookupNames));
    nomes.SetParam(QStringLiteral("key"), key);
    // The lookup runs as a separate query through the default connection, and only its first row
    // is read.
    nomes.Open();
    return nomes.IsEmpty() ? QString() : nomes.FieldAt(0, coluna).AsString();
}

QString SqlDataSet::DefaultText(const QVariant &value)
{
    if (isNull(value))
        return QString();
    // Floating values use a decimal comma, no grouping and up to 15 significant digits: 1234.5
    // gives "1234,5".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        QLocale pt(QLocale::Portuguese, QLocale::Brazil);
        pt.setNumberOptions(QLocale::OmitGroupSeparator);
        return pt.toString(d, 'g', 15);
    }
    const QString text = value.toString();
    // The length check, 10 to 26 characters, skips the expression for text that cannot be a date.
    if (text.size() >= 10 && text.size() <= 26 && isoDate().match(text).hasMatch()) {
        const TDateTime dt = TDateTime::FromSqlText(text);
        if (!dt.IsEmpty()) {
            const QDateTime qdt = dt.ToDateTime();
            // Date-only text, or a time of exactly midnight, shows just the date.
            if (text.size() == 10 || qdt.time() == QTime(0, 0))
                return qdt.date().toString(QStringLiteral("dd/MM/yyyy"));
            return qdt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
    }
    return text;
}

QString SqlDataSet::CountOrDash(const TField &field)
{
    // Zero, a negative count and null all show "-".
    return field.AsInteger() > 0 ? DefaultText(field.Value()) : QStringLiteral("-");
}

QString SqlDataSet::TextOrDash(const TField &field)
{
    const QString text = DefaultText(field.Value());
    return text.trimmed().isEmpty() ? QStringLiteral("-") : text;
}

QString SqlDataSet::DisplayTextAt(int row, const QString &fieldName) const
{
    const TField f = FieldAt(row, fieldName);
    const auto hook = m_hooks.constFind(fieldName.toLower());
    // A hook registered for the field, matched without case, replaces the default text.
    if (hook != m_hooks.constEnd())
        return hook.value()(f);
    return DefaultText(f.Value());
}

QString SqlDataSet::DisplayText(const QString &fieldName) const { return DisplayTextAt(m_pos, fieldName); }

// ---- Controls and notifications

void SqlDataSet::DisableControls() { ++m_disable; }

void SqlDataSet::EnableControls()
{
    // Extra EnableControls calls are ignored, so the counter never goes below zero.
    if (m_disable == 0)
        return;
    // Only the call that brings the counter back to zero sends a deferred notification.
    if (--m_disable == 0 && m_scrollPending)
        notifyScroll();
}

void SqlDataSet::notifyScroll(bool force)
{
    if (m_disable > 0) {
        m_scrollPending = true;
        return;
    }
    const int rowId = m_pos >= 0 ? m_view.at(m_pos) : -1;
    const bool pendingForce = m_scrollPending;
    m_scrollPending = false;
    // Moving to the row already announced sends nothing, unless forced or owed. A deferred notice
    // counts as forced.
    if (!force && !pendingForce && rowId == m_notifiedRow)
        return;
    m_notifiedRow = rowId;
    // Details re-query before AfterScroll, so its handlers see the details' new rows.
    for (SqlDataSet *d : std::as_const(m_details))
        d->masterChanged(force);
    Q_EMIT AfterScroll();
}

// ---- Master-detail

void SqlDataSet::SetMaster(SqlDataSet *master, const QString &masterField, const QString &paramName)
{
    // The set leaves its old master before joining the new one. The parameter must appear in the
    // SQL, or the call raises.
    if (m_master)
        m_master->m_details.removeAll(this);
    m_master = master;
    m_masterField = masterField;
    m_masterParam = paramName;
    if (master) {
        if (!HasParam(paramName))
            Raise(QStringLiteral("Parâmetro não encontrado: %1").arg(paramName));
        master->m_details.append(this);
    }
}

QVariant SqlDataSet::masterValue() const
{
    // Without a master, or with no choice made in it, the value is null.
    if (!m_master || !m_master->HasChoice())
        return QVariant();
    return m_master->FieldByName(m_masterField).Value();
}

void SqlDataSet::masterChanged(bool)
{
    const QVariant v = masterValue();
    const QString key = m_masterParam.toLower();
    // A detail re-fetches only when the value really changed, so moving between two master rows
    // with the same key leaves it as it is. The value is stored even while closed, for the next
    // Open.
    const bool changed = !sameValue(v, m_params.value(key));
    m_params.insert(key, v);
    if (m_active && changed)
        install(fetch(), 1);
}

// ---- Model

int SqlDataSet::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_view.size()); }
int SqlDataSet::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : FieldCount(); }

QVariant SqlDataSet::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_view.size() || index.column() >= FieldCount())
        return QVariant();
    // The display role goes through the field hooks. The user and edit roles give the raw value.
    if (role == Qt::DisplayRole)
        return DisplayTextAt(index.row(), m_names->list.at(index.column()));
    if (role == Qt::UserRole || role == Qt::EditRole)
        return cell(index.row(), index.column());
    return QVariant();
}

QVariant SqlDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal headers are the column names as the query returned them.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FieldCount())
        return m_names->list.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
