/*
 * Drops user input across the application while it lives, through an event filter on the
 * application object. Mouse, key, shortcut, wheel and touch events are consumed; with
 * allowNewModal, those aimed at a modal window that became active after construction still pass.
 */
#include "platform/InputBlocker.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

TInputBlocker::TInputBlocker(bool allowNewModal)
    : m_allowNewModal(allowNewModal), m_modalAtStart(QApplication::activeModalWidget())
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool TInputBlocker::inNewModal(QObject *watched) const
{
    QWidget *modal = QApplication::activeModalWidget();
    // The modal window already active at construction is blocked like any other; only a later one
    // is let through.
    if (!m_allowNewModal || !modal || modal == m_modalAtStart)
        return false;
    // Input reaches both widgets and their native windows, so either kind is matched against the
    // new modal window.
    if (auto *w = qobject_cast<QWidget *>(watched))
        return w->window() == modal;
    if (auto *janela = qobject_cast<QWindow *>(watched))
        return janela == modal->windowHandle();
    return false;
}

TInputBlocker::~TInputBlocker()
{
    // The application object may already be gone when the blocker is destroyed.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool TInputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // Returning true consumes the event, so it is dropped and never delivered later.
        return !inNewModal(watched);
    default:
        return QObject::eventFilter(watched, event);
    }
}
