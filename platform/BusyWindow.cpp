#include "platform/BusyWindow.h"

#include <QApplication>
#include <QCursor>

void ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

TBusyWindow::TBusyWindow(QWidget *widget) : m_window(widget ? widget->window() : nullptr)
{
    if (m_window) {
        m_wasEnabled = m_window->isEnabled();
        m_focus = m_window->focusWidget();
        m_window->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyWindow::~TBusyWindow()
{
    QApplication::restoreOverrideCursor();
    if (!m_window)
        return;
    // Input that arrived meanwhile was addressed to a disabled window and is gone;
    // flush what is still queued before taking input again.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_window->setEnabled(m_wasEnabled);
    // The control the user pressed to start the work keeps the keyboard (or gets it when
    // its window is active again), not the window's first control.
    if (m_focus && !m_window->focusWidget() && m_focus->window() == m_window && m_focus->isVisible()
        && m_focus->isEnabled())
        m_focus->setFocus(Qt::OtherFocusReason);
}
