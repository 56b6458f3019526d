#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Days since 1899-12-30 with the time of day as the fraction; 0 or less is "no date".
struct TDateTime
{
    double Value = 0.0;

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double v) : Value(v) {}

    static TDateTime FromDate(const QDate &date);
    static TDateTime FromDateTime(const QDateTime &dateTime);
    static TDateTime FromTime(const QTime &time);
    static TDateTime EncodeDate(int year, int month, int day);
    static TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
    // Parses "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" (also with "T") and "hh:mm:ss"; empty or bad text is no date.
    static TDateTime FromSqlText(const QString &text);

    bool IsEmpty() const { return !(Value > 0.0); }
    QDate ToDate() const;
    QTime ToTime() const;
    QDateTime ToDateTime() const;
    TDateTime DateOnly() const;
    TDateTime TimeOnly() const;

    // Formatting in the forms SQL and the screens use ("yyyy-MM-dd", "dd/MM/yyyy" ...).
    QString Format(const QString &qtFormat) const { return ToDateTime().toString(qtFormat); }

    TDateTime operator+(double days) const { return TDateTime(Value + days); }
    TDateTime operator-(double days) const { return TDateTime(Value - days); }
    double operator-(const TDateTime &other) const { return Value - other.Value; }
    bool operator==(const TDateTime &o) const { return Value == o.Value; }
    bool operator<(const TDateTime &o) const { return Value < o.Value; }
};
