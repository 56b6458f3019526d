#pragma once

#include <QLineEdit>

// The first maxChars characters of text (a surrogate pair is never split).
QString LeftChars(const QString &text, int maxChars);

// The text a box stands for when its record is saved. A box cuts what it is given
// to its length, so while it still shows the start of the stored text, the stored
// text stands whole; anything else was typed and is taken trimmed, within the box's length.
QString TextoDaCaixa(const QLineEdit *caixa, const QString &guardado);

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
    // The number typed for a 32-bit column (0 when empty). A larger number is
    // refused where it was typed: the box takes the focus and an error naming
    // rotulo is raised, so the number is never stored wrapped or dropped.
    qint32 Inteiro(const QString &rotulo);
};
