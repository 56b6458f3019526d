#pragma once

#include <QLineEdit>

// Whatever is typed or pasted comes out in upper case ("ç" -> "Ç").
class UpperEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit UpperEdit(QWidget *parent = nullptr);
};

// Only the digits of what is typed or pasted are kept.
class DigitsEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DigitsEdit(QWidget *parent = nullptr);
    // 0 when empty or too large.
    qint64 Value() const;
};
