#include "platform/NumberFormat.h"

#include <QRegularExpression>

#include <cmath>

namespace {
bool isPicture(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}
} // namespace

QString FormatFloat(const QString &format, double value)
{
    if (format.isEmpty())
        return FormatFloat(QStringLiteral("0.##############"), value);
    qsizetype first = 0;
    while (first < format.size() && !isPicture(format[first]))
        ++first;
    qsizetype last = format.size() - 1;
    while (last >= first && !isPicture(format[last]))
        --last;
    const QString prefix = format.left(first);
    const QString suffix = last + 1 < format.size() ? format.mid(last + 1) : QString();
    const QString picture = format.mid(first, last - first + 1);

    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const QString intPic = point < 0 ? picture : picture.left(point);
    const QString fracPic = point < 0 ? QString() : picture.mid(point + 1);
    const bool thousands = intPic.contains(QLatin1Char(','));
    const int minInt = int(intPic.count(QLatin1Char('0')));
    const int minDec = int(fracPic.count(QLatin1Char('0')));
    const int maxDec = minDec + int(fracPic.count(QLatin1Char('#')));

    if (!std::isfinite(value))
        value = 0.0;
    QString digits = QString::number(std::fabs(value), 'f', maxDec);
    QString intPart = digits, fracPart;
    if (const qsizetype dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        intPart = digits.left(dot);
        fracPart = digits.mid(dot + 1);
    }
    while (fracPart.size() > minDec && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    if (thousands) {
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char('.'));
    }
    QString text = intPart;
    if (!fracPart.isEmpty())
        text += QLatin1Char(',') + fracPart;
    if (text.isEmpty())
        text = QStringLiteral("0");
    const bool zero = !text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (value < 0 && !zero)
        text.prepend(QLatin1Char('-'));
    return prefix + text + suffix;
}

double ParseDecimal(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (t.count(QLatin1Char('.')) > 1
               || QRegularExpression(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$")).match(t).hasMatch()) {
        t.remove(QLatin1Char('.'));
    }
    bool good = false;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}
