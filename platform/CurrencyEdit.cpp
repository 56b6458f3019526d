/*
 * A right-aligned number box. The display picture sets how many decimals the validator accepts.
 * While focused, the box shows the value without grouping; on leaving, it is reformatted with the
 * full picture. Both "." and "," type the decimal comma.
 */
#include "platform/CurrencyEdit.h"

#include "platform/NumberFormat.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
// Decimals the picture shows at most (-1: any).
int decimalsOf(const QString &format)
{
    // An empty picture means any number of decimals (-1). A picture with no point means none.
    if (format.isEmpty())
        return -1;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    // Both "0" and "#" after the point count: "###,##0.00" gives 2.
    int n = 0;
    for (qsizetype i = point + 1; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#'))
            ++n;
    }
    return n;
}
} // namespace

CurrencyEdit::CurrencyEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateValidator();
}

void CurrencyEdit::updateValidator()
{
    // Digits with "." grouping (the shown form) and at most one decimal comma.
    QString decimals = m_decimals < 0 ? QStringLiteral("*") : QStringLiteral("{0,%1}").arg(m_decimals);
    // With 2 decimals and no negatives the pattern is "^[0-9.]*(,[0-9]{0,2})?$"; with 0 decimals
    // no comma part is added.
    QString pattern = QStringLiteral("^%1[0-9.]*").arg(m_allowNegative ? QStringLiteral("-?") : QString());
    if (m_decimals != 0)
        pattern += QStringLiteral("(,[0-9]%1)?").arg(decimals);
    pattern += QLatin1Char('$');
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

void CurrencyEdit::SetDisplayFormat(const QString &format)
{
    // The value is read under the old picture, then rewritten under the new one. An empty box
    // stays empty.
    const double v = Value();
    const bool empty = IsEmpty();
    m_format = format;
    m_decimals = decimalsOf(format);
    updateValidator();
    if (!empty)
        SetValue(v);
}

void CurrencyEdit::SetAllowNegative(bool allow)
{
    m_allowNegative = allow;
    updateValidator();
}

QString CurrencyEdit::plainText(double value) const
{
    QString picture = m_format;
    // Removing "," from the picture removes grouping. With no picture, up to 14 decimals are
    // shown.
    picture.remove(QLatin1Char(','));
    if (picture.isEmpty())
        picture = QStringLiteral("0.##############");
    return FormatFloat(picture, value);
}

double CurrencyEdit::Value() const { return ParseDecimal(text()); }

void CurrencyEdit::SetValue(double value) { setText(hasFocus() ? plainText(value) : FormatFloat(m_format, value)); }

void CurrencyEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    // A typed or keypad "." or "," always becomes a comma, and never reaches the base class.
    if (t == QLatin1String(".") || t == QLatin1String(",") || event->key() == Qt::Key_Period
        || event->key() == Qt::Key_Comma) {
        event->accept();
        // One comma, only where decimals may be typed.
        QString after = text();
        // The selected text is discounted because insert replaces it, so a selected comma can be
        // retyped.
        if (hasSelectedText())
            after.remove(selectionStart(), selectedText().size());
        if (m_decimals != 0 && !after.contains(QLatin1Char(',')))
            insert(QStringLiteral(","));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CurrencyEdit::focusInEvent(QFocusEvent *event)
{
    // Read-only boxes keep their formatted text when focused.
    if (!IsEmpty() && !isReadOnly())
        setText(plainText(Value()));
    QLineEdit::focusInEvent(event);
}

void CurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // An empty box stays empty rather than showing a formatted zero.
    if (!IsEmpty())
        setText(FormatFloat(m_format, Value()));
}
