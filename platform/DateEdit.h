#pragma once

#include "platform/DateTime.h"

#include <QLineEdit>

// Day-month-year typed into the mask "  /  /    ". A text without a complete,
// valid date (the empty mask "/  /" trimmed, a half-typed date) reads as no
// date: TDateTime 0.
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    TDateTime Date() const;
    void SetDate(TDateTime date); // no date empties the mask
    bool IsEmpty() const;         // no digit typed
    void ClearDate() { SetDate(TDateTime()); }
};

// Hours and minutes typed into "  :  ". Time() is the fraction of a day
// (00:00 reads as 0); IsEmpty tells an untouched box from midnight.
class TimeEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TimeEdit(QWidget *parent = nullptr);

    TDateTime Time() const;
    void SetTime(TDateTime time); // the time of day of the value
    bool IsEmpty() const;
    bool IsValid() const; // a complete, valid time
    void ClearTime() { clear(); }
};
