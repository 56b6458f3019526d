/*
 * Reads a field's QVariant as the requested type. NULL or invalid gives 0, an empty string or a
 * default TDateTime, and numbers stored as text are parsed after trimming.
 */
#include "platform/Field.h"

#include <cmath>

// Truncates the 64-bit result to int.
int TField::AsInteger() const { return int(AsLargeInt()); }

qint64 TField::AsLargeInt() const
{
    if (IsNull())
        return 0;
    bool ok = false;
    const qint64 v = m_value.toLongLong(&ok);
    if (ok)
        return v;
    // This is the fallback for text such as " 2.6 ", rounded to the nearest integer with halves
    // away from zero: 2.6 gives 3 and -2.5 gives -3. Unparsable text gives 0.
    const double d = m_value.toString().trimmed().toDouble(&ok);
    return ok ? qint64(std::llround(d)) : 0;
}

QString TField::AsString() const
{
    if (IsNull())
        return QString();
    if (m_value.typeId() == QMetaType::Double)
        return QString::number(m_value.toDouble(), 'g', 15);
    return m_value.toString();
}

double TField::AsFloat() const
{
    if (IsNull())
        return 0.0;
    bool ok = false;
    const double d = m_value.toDouble(&ok);
    if (ok)
        return d;
    const double t = m_value.toString().trimmed().toDouble(&ok);
    return ok ? t : 0.0;
}

TDateTime TField::AsDateTime() const
{
    if (IsNull())
        return TDateTime();
    switch (m_value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return TDateTime(m_value.toDouble());
    case QMetaType::QDate:
        return TDateTime::FromDate(m_value.toDate());
    case QMetaType::QDateTime:
        return TDateTime::FromDateTime(m_value.toDateTime());
    default:
        // Text, and any type not listed above, goes through FromSqlText.
        return TDateTime::FromSqlText(m_value.toString());
    }
}
