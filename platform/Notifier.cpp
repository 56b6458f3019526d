/*
 * Builds a frameless, always-on-top tool window with a bold title, a word-wrapped text and a close
 * button. The setters and getters pass straight through to the two labels. ShowAtPos sizes the
 * window to its content before placing and showing it. Both the close button and any mouse press
 * only hide the window, so one instance can be shown again.
 */
#include "platform/Notifier.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

Notifier::Notifier(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_title(new QLabel(this)), m_text(new QLabel(this))
{
    // Showing the pop-up does not activate it, so keyboard focus stays in the window the user is
    // working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(166, 202, 240)); // sky blue
    setPalette(pal);
    QFont f = m_title->font();
    f.setBold(true);
    m_title->setFont(f);
    m_text->setWordWrap(true);
    auto *close = new QToolButton(this);
    close->setText(QStringLiteral("x"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    auto *top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(close);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(m_text, 1);
    setMinimumSize(320, 110);
}

void Notifier::setTitle(const QString &title) { m_title->setText(title); }
void Notifier::setText(const QString &text) { m_text->setText(text); }
QString Notifier::Title() const { return m_title->text(); }
QString Notifier::Text() const { return m_text->text(); }

void Notifier::ShowAtPos(int x, int y)
{
    // The size is fitted to the current texts first, so the window appears at the given position
    // already at its final size.
    adjustSize();
    move(x, y);
    show();
    raise();
}

void Notifier::mousePressEvent(QMouseEvent *) { hide(); }
