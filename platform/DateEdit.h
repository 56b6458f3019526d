#pragma once

#include "platform/DateTime.h"

#include <QLineEdit>

// A masked box for a date or a time. What is typed is either nothing (no digit:
// the empty mask) or a complete value that exists; anything else (31/02/2025,
// 25:99, a half-typed value) is refused where it was typed: leaving the box shows
// why and brings the focus back, and reading the value raises the same message
// with the focus put back, so a save never takes it for "not informed".
class MaskedValueEdit : public QLineEdit
{
    Q_OBJECT
public:
    bool IsEmpty() const; // no digit typed
    // Why the text is refused; empty when the box is empty or holds a value.
    virtual QString Problem() const = 0;

protected:
    MaskedValueEdit(const QString &mask, QWidget *parent);
    // Raises the problem, the focus back in the box, when there is one.
    void RequireAcceptable() const;
    void focusOutEvent(QFocusEvent *event) override;
};

// Day-month-year typed into the mask "  /  /    ".
class DateEdit : public MaskedValueEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    TDateTime Date() const; // no date when empty; raises when the text is no date
    void SetDate(TDateTime date); // no date empties the mask
    void ClearDate() { SetDate(TDateTime()); }
    bool IsValid() const; // a complete date that exists (no message, no focus change)
    QString Problem() const override;
};

// Hours and minutes typed into "  :  ". Time() is the fraction of a day
// (00:00 reads as 0); IsEmpty tells an untouched box from midnight.
class TimeEdit : public MaskedValueEdit
{
    Q_OBJECT
public:
    explicit TimeEdit(QWidget *parent = nullptr);

    TDateTime Time() const; // raises when the text is no time
    void SetTime(TDateTime time); // the time of day of the value
    // True for a time, false for an empty box; raises when the text is no time.
    bool IsValid() const;
    void ClearTime() { clear(); }
    QString Problem() const override;
};
