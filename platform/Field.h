#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <QVariant>

// One field's value with the getters the code reads by (NULL reads as 0 or empty).
class TField
{
public:
    TField() = default;
    TField(const QString &name, const QVariant &value) : m_name(name), m_value(value) {}

    const QString &FieldName() const { return m_name; }
    const QVariant &Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull() || !m_value.isValid(); }

    int AsInteger() const;
    qint64 AsLargeInt() const;
    QString AsString() const;
    double AsFloat() const;
    bool AsBoolean() const { return AsInteger() != 0; }
    // Dates come from SQLite as text; see TDateTime::FromSqlText.
    TDateTime AsDateTime() const;

private:
    QString m_name;
    QVariant m_value;
};
