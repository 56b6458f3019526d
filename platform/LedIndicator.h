/*
 * Declares a circular status lamp that holds a lit flag and two colours. Changing the flag or the
 * lit colour schedules a repaint; the unlit colour is fixed.
 */
#pragma once

#include <QColor>
#include <QWidget>

// A round lamp: lit or off.
class LedIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit LedIndicator(QWidget *parent = nullptr);

    bool Status() const { return m_status; }
    void setStatus(bool lit);
    void setColorOn(const QColor &c) { m_on = c; update(); }
    QSize sizeHint() const override { return QSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_status = false;
    QColor m_on = QColor(0, 200, 0);
    QColor m_off = QColor(60, 60, 60);
};
