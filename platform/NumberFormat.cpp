/*
 * Formats a double from a picture string and reads typed decimals back, both with a comma for
 * decimals and a dot for thousands. FormatFloat splits the format into prefix, picture and suffix,
 * and takes from the picture the minimum integer digits, the minimum and maximum decimals, and
 * whether to group. It then rounds a 15-significant-digit decimal text of the value by hand, so
 * the result never depends on the machine's locale.
 */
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
    // An empty format shows up to 14 decimals, with trailing zeros removed.
    if (format.isEmpty())
        return FormatFloat(QStringLiteral("0.##############"), value);
    // The prefix is everything before the first picture character, and the suffix everything after
    // the last one. For "R$ 0.00 un", the prefix is "R$ " and the suffix is " un".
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
    // For "###,##0.00": thousands is true, minInt is 1, minDec is 2 and maxDec is 2.
    const int minInt = int(intPic.count(QLatin1Char('0')));
    const int minDec = int(fracPic.count(QLatin1Char('0')));
    const int maxDec = minDec + int(fracPic.count(QLatin1Char('#')));

    // NaN and infinities are formatted as zero.
    if (!std::isfinite(value))
        value = 0.0;
    // Rounded from the 15 significant digits a user would write (2.675 -> 2,68),
    // not from the binary value just below it.
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    // The mantissa is the 15 digits without the point. 1234.5 gives "123450000000000".
    const QString mantissa = e.left(1) + e.mid(2, 14);
    // This is the number of digits before the point: "e+03" gives 4. A value of 0.05 gives "e-02",
    // so pointPos is -1.
    const int pointPos = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt() + 1;
    QString intPart, fracPart;
    if (pointPos <= 0) {
        intPart = QStringLiteral("0");
        // For pointPos -1, one zero is placed before the mantissa, giving 0.05 as intPart "0" and
        // fracPart "05000…".
        fracPart = QString(-pointPos, QLatin1Char('0')) + mantissa;
    } else if (pointPos >= mantissa.size()) {
        intPart = mantissa + QString(pointPos - mantissa.size(), QLatin1Char('0'));
    } else {
        intPart = mantissa.left(pointPos);
        fracPart = mantissa.mid(pointPos);
    }
    // Rounding is half-up on the first dropped digit. The carry runs through intPart and fracPart
    // as one digit string. For 9.995 with "0.00", "999" becomes "000", then "1000", which splits
    // into "10" and "00".
    if (fracPart.size() > maxDec) {
        const bool up = fracPart[maxDec] >= QLatin1Char('5');
        fracPart.truncate(maxDec);
        if (up) {
            QString all = intPart + fracPart;
            qsizetype i = all.size() - 1;
            for (; i >= 0; --i) {
                if (all[i] == QLatin1Char('9')) {
                    all[i] = QLatin1Char('0');
                } else {
                    all[i] = QChar(all[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0)
                all.prepend(QLatin1Char('1'));
            // A carry past the first digit lengthens only the integer part, because the fraction
            // keeps its width.
            intPart = all.left(all.size() - fracPart.size());
            fracPart = all.right(fracPart.size());
        }
    }
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    // Trailing zeros are dropped down to the number of '0' places in the picture. 1234.5 with
    // "0.00" keeps "50", and with "0.##" keeps "5".
    while (fracPart.size() > minDec && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    // With no '0' in the integer picture, a zero integer part is omitted. 0.5 with "#.##" gives
    // ",5", and 0 gives an empty text that becomes "0" below.
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    if (thousands) {
        // A dot goes every three digits from the right: "1234567" becomes "1.234.567".
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char('.'));
    }
    QString text = intPart;
    if (!fracPart.isEmpty())
        text += QLatin1Char(',') + fracPart;
    if (text.isEmpty())
        text = QStringLiteral("0");
    // The sign is decided on the rounded text, so -0.001 with "0.00" prints "0,00", not "-0,00".
    const bool zero = !text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (value < 0 && !zero)
        text.prepend(QLatin1Char('-'));
    return prefix + text + suffix;
}

double ParseDecimal(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    // When a comma is present, it is the decimal mark and every dot is grouping: "1.234,5" becomes
    // "1234.5".
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (t.count(QLatin1Char('.')) > 1
               || QRegularExpression(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$")).match(t).hasMatch()) {
        // Several dots, or a dot followed by exactly three digits as in "1.234" or "-12.345.678",
        // are read as grouping. "1.5" keeps its dot as the decimal point.
        t.remove(QLatin1Char('.'));
    }
    bool good = false;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}
