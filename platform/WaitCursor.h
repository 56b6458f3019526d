#pragma once

#include <QApplication>
#include <QCursor>

// The wait cursor for the life of an operation, restored on every path.
// Restore()/Show() step aside for a message box in the middle of it.
class WaitCursor
{
public:
    WaitCursor() { Show(); }
    ~WaitCursor() { Restore(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    void Show()
    {
        if (!m_shown)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
    void Restore()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
        m_shown = false;
    }

private:
    bool m_shown = false;
};
