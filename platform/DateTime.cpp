/*
 * Converts between Qt date and time types and the single double that TDateTime holds. That value
 * is whole days counted from kEpoch plus the time of day as a fraction of 86400000 ms. Invalid Qt
 * input becomes the default value 0, which IsEmpty reads as no date. FromSqlText parses database
 * text by hand onto the same scale. The To... methods go back, using floor so that the fraction is
 * the non-negative time of day even for values below zero.
 */
#include "platform/DateTime.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

TDateTime TDateTime::FromDate(const QDate &date)
{
    if (!date.isValid())
        return TDateTime();
    // For example 1900-01-01 is two days after kEpoch, so it gives 2.0.
    return TDateTime(double(kEpoch.daysTo(date)));
}

TDateTime TDateTime::FromTime(const QTime &time)
{
    if (!time.isValid())
        return TDateTime();
    // For example noon is 43200000 ms, so it gives 0.5.
    return TDateTime(time.msecsSinceStartOfDay() / kMsPerDay);
}

TDateTime TDateTime::FromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return TDateTime();
    return TDateTime(FromDate(dateTime.date()).Value + FromTime(dateTime.time()).Value);
}

TDateTime TDateTime::EncodeDate(int year, int month, int day) { return FromDate(QDate(year, month, day)); }

TDateTime TDateTime::EncodeTime(int hour, int minute, int second, int msec)
{
    return FromTime(QTime(hour, minute, second, msec));
}

namespace {
// n decimal digits of t from position `de`; false on anything else.
bool LerDigitos(const QString &t, int de, int n, int &valor)
{
    valor = 0;
    // The caller has already checked that t holds at least de + n characters; this loop does no
    // bounds check of its own.
    for (int i = de; i < de + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        valor = valor * 10 + int(c - u'0');
    }
    return true;
}

// "yyyy-MM-dd" at the start of t.
QDate LerData(const QString &t)
{
    int ano, mes, dia;
    if (t.size() < 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-') || !LerDigitos(t, 0, 4, ano)
        || !LerDigitos(t, 5, 2, mes) || !LerDigitos(t, 8, 2, dia))
        return QDate();
    // A well-formed but impossible date such as 2025-02-31 gives an invalid QDate here, which the
    // caller treats as no date.
    return QDate(ano, mes, dia);
}
} // namespace

// The fields are read as they stand, never through the local time zone: a parse in
// local time asks the system for the zone on every value (the reports read thousands)
// and refuses a time that a daylight-saving change skips.
TDateTime TDateTime::FromSqlText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return TDateTime();
    const QDate d = LerData(t);
    // Position 10 is never checked, so a space and a "T" are both accepted between date and time.
    if (d.isValid() && t.size() >= 19) {
        int hora, minuto, segundo;
        if (t[13] == QLatin1Char(':') && t[16] == QLatin1Char(':') && LerDigitos(t, 11, 2, hora)
            && LerDigitos(t, 14, 2, minuto) && LerDigitos(t, 17, 2, segundo)) {
            const QTime tm(hora, minuto, segundo);
            // An impossible time such as 25:00:00 is not an error: it falls through to the date
            // alone below.
            if (tm.isValid())
                return TDateTime(FromDate(d).Value + FromTime(tm).Value);
        }
    }
    if (d.isValid())
        return FromDate(d);
    if (t.size() >= 8 && t[2] == QLatin1Char(':')) {
        const QTime tm = QTime::fromString(t.left(8), QStringLiteral("HH:mm:ss"));
        if (tm.isValid())
            return FromTime(tm);
    }
    if (t.size() == 5 && t[2] == QLatin1Char(':')) {
        const QTime tm = QTime::fromString(t, QStringLiteral("HH:mm"));
        if (tm.isValid())
            return FromTime(tm);
    }
    return TDateTime();
}

QDate TDateTime::ToDate() const
{
    if (std::isnan(Value))
        return QDate();
    // Floor, rather than truncation, puts a negative value with a fraction on the earlier day:
    // -0.5 gives kEpoch minus one day.
    return kEpoch.addDays(qint64(std::floor(Value)));
}

QTime TDateTime::ToTime() const
{
    if (std::isnan(Value))
        return QTime();
    const double frac = Value - std::floor(Value);
    qint64 ms = qint64(std::llround(frac * kMsPerDay));
    // A fraction just under 1 can round up to a full day of milliseconds, which QTime cannot hold,
    // so it is clamped to 23:59:59.999.
    if (ms >= qint64(kMsPerDay))
        ms = qint64(kMsPerDay) - 1;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime TDateTime::ToDateTime() const
{
    // Rounding to the millisecond first keeps 08:05:09 from printing as 08:05:08.
    const qint64 totalMs = qint64(std::llround(Value * kMsPerDay));
    // Floor division for negatives too, so rest stays within one day. For example, -0.25 days is
    // -21600000 ms, which gives days -1 and rest 64800000, that is 18:00 on 1899-12-29.
    const qint64 days = totalMs >= 0 ? totalMs / qint64(kMsPerDay)
                                     : -((-totalMs + qint64(kMsPerDay) - 1) / qint64(kMsPerDay));
    const qint64 rest = totalMs - days * qint64(kMsPerDay);
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(rest)));
}

TDateTime TDateTime::DateOnly() const { return TDateTime(std::floor(Value)); }
// The result is always in [0, 1): 2.75 gives 0.75, and -0.25 gives 0.75.
TDateTime TDateTime::TimeOnly() const { return TDateTime(Value - std::floor(Value)); }
