#include "platform/DateEdit.h"

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

namespace {
bool hasDigit(const QString &text)
{
    for (const QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}

QDate typedDate(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }
QTime typedTime(const QString &text) { return QTime::fromString(text.trimmed(), QStringLiteral("HH:mm")); }

// The text as typed, blanks of the mask shown as "_", so a half-typed value shows what is missing.
QString shown(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char(' '), QLatin1Char('_'));
    return t;
}
} // namespace

MaskedValueEdit::MaskedValueEdit(const QString &mask, QWidget *parent) : QLineEdit(parent)
{
    setInputMask(mask);
    setAlignment(Qt::AlignCenter);
}

bool MaskedValueEdit::IsEmpty() const { return !hasDigit(displayText()); }

void MaskedValueEdit::RequireAcceptable() const
{
    const QString problem = Problem();
    if (problem.isEmpty())
        return;
    auto *self = const_cast<MaskedValueEdit *>(this);
    if (isVisible())
        self->setFocus(Qt::OtherFocusReason);
    self->selectAll();
    Raise(problem);
}

void MaskedValueEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Going to a pop-up or another window is no leaving; a read-only box was not typed in.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason || isReadOnly()
        || Problem().isEmpty())
        return;
    // After the focus change is over. A handler that read the box meanwhile has already
    // refused it and put the focus back; a window that closed has nothing to refuse.
    QTimer::singleShot(0, this, [self = QPointer<MaskedValueEdit>(this)] {
        if (!self || self->hasFocus() || !self->isVisible() || !self->window()->isActiveWindow())
            return;
        const QString problem = self->Problem();
        if (problem.isEmpty())
            return;
        Dialogs::Error(problem);
        if (self) {
            self->setFocus(Qt::OtherFocusReason);
            self->selectAll();
        }
    });
}

DateEdit::DateEdit(QWidget *parent) : MaskedValueEdit(QStringLiteral("99/99/9999; "), parent) {}

bool DateEdit::IsValid() const
{
    const QDate d = typedDate(displayText());
    // Days before 31/12/1899 would read as no date.
    return d.isValid() && TDateTime::FromDate(d).Value > 0;
}

QString DateEdit::Problem() const
{
    if (IsEmpty() || IsValid())
        return QString();
    return QStringLiteral("Data inválida: %1.\rInforme uma data que exista, com dia, mês e ano (dd/mm/aaaa).")
        .arg(shown(displayText()));
}

TDateTime DateEdit::Date() const
{
    RequireAcceptable();
    return IsEmpty() ? TDateTime() : TDateTime::FromDate(typedDate(displayText()));
}

void DateEdit::SetDate(TDateTime date)
{
    if (date.IsEmpty())
        clear();
    else
        setText(date.ToDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TimeEdit::TimeEdit(QWidget *parent) : MaskedValueEdit(QStringLiteral("99:99; "), parent) {}

QString TimeEdit::Problem() const
{
    if (IsEmpty() || typedTime(displayText()).isValid())
        return QString();
    return QStringLiteral("Hora inválida: %1.\rInforme uma hora que exista, com horas e minutos (hh:mm, de 00:00 a 23:59).")
        .arg(shown(displayText()));
}

bool TimeEdit::IsValid() const
{
    RequireAcceptable();
    return !IsEmpty();
}

TDateTime TimeEdit::Time() const
{
    RequireAcceptable();
    return IsEmpty() ? TDateTime() : TDateTime::FromTime(typedTime(displayText()));
}

void TimeEdit::SetTime(TDateTime time) { setText(time.TimeOnly().ToDateTime().time().toString(QStringLiteral("HH:mm"))); }
