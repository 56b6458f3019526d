/*
 * Draws a round lamp as a shaded circle. setStatus stores the lit state and repaints only when it
 * changes. paintEvent fills the largest centred circle with a gradient running from a lighter
 * highlight to the state's colour.
 */
#include "platform/LedIndicator.h"

#include <QPainter>
#include <QRadialGradient>

LedIndicator::LedIndicator(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(14, 14);
}

void LedIndicator::setStatus(bool lit)
{
    if (m_status == lit)
        return;
    m_status = lit;
    update();
}

void LedIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-pixel margin keeps the 1-pixel outline inside the widget, so at the 20x20 size hint
    // the circle's diameter is 18.
    const int d = qMin(width(), height()) - 2;
    const QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    const QColor base = m_status ? m_on : m_off;
    QRadialGradient g(r.center() - QPointF(d / 5.0, d / 5.0), d / 1.5);
    g.setColorAt(0, base.lighter(170));
    g.setColorAt(1, base);
    p.setBrush(g);
    p.setPen(QPen(base.darker(160), 1));
    p.drawEllipse(r);
}
