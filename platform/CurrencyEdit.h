#pragma once

#include <QLineEdit>

// A decimal box with the decimal comma: a typed "." (or the keypad's decimal
// key) enters ",". While it has the focus it shows the plain number
// ("1234,5"); otherwise the display format ("###,##0.00" -> "1.234,50").
// An empty box reads as 0.
class CurrencyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget *parent = nullptr);

    double Value() const;
    void SetValue(double value);
    bool IsEmpty() const { return text().trimmed().isEmpty(); }

    // The picture of FormatFloat; its decimals limit what can be typed.
    void SetDisplayFormat(const QString &format);
    QString DisplayFormat() const { return m_format; }
    void SetAllowNegative(bool allow);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString plainText(double value) const;
    void updateValidator();

    QString m_format = QStringLiteral("###,##0.00");
    int m_decimals = 2;
    bool m_allowNegative = true;
};
