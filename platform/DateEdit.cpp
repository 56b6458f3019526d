#include "platform/DateEdit.h"

#include <QRegularExpression>

namespace {
bool hasDigit(const QString &text)
{
    for (const QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}
} // namespace

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999; "));
    setAlignment(Qt::AlignCenter);
}

TDateTime DateEdit::Date() const
{
    const QDate d = QDate::fromString(displayText().trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? TDateTime::FromDate(d) : TDateTime();
}

void DateEdit::SetDate(TDateTime date)
{
    if (date.IsEmpty())
        clear();
    else
        setText(date.ToDate().toString(QStringLiteral("dd/MM/yyyy")));
}

bool DateEdit::IsEmpty() const { return !hasDigit(displayText()); }

TimeEdit::TimeEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99:99; "));
    setAlignment(Qt::AlignCenter);
}

bool TimeEdit::IsValid() const
{
    return QTime::fromString(displayText().trimmed(), QStringLiteral("HH:mm")).isValid();
}

TDateTime TimeEdit::Time() const
{
    const QTime t = QTime::fromString(displayText().trimmed(), QStringLiteral("HH:mm"));
    return t.isValid() ? TDateTime::FromTime(t) : TDateTime();
}

void TimeEdit::SetTime(TDateTime time) { setText(time.TimeOnly().ToDateTime().time().toString(QStringLiteral("HH:mm"))); }

bool TimeEdit::IsEmpty() const { return !hasDigit(displayText()); }
