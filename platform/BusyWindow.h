#pragma once

#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>

// Lets the event loop run inside a long operation, so its progress window
// repaints and the program stays responsive.
void ProcessMessages();

// While a long operation runs, the window that started it takes no input:
// clicks and keys reaching it meanwhile are dropped, so a second click cannot
// start a nested run. Restores the window's previous state when it goes out of scope,
// its focused control included, which disabling the window took away.
class TBusyWindow
{
public:
    explicit TBusyWindow(QWidget *widget);
    ~TBusyWindow();
    TBusyWindow(const TBusyWindow &) = delete;
    TBusyWindow &operator=(const TBusyWindow &) = delete;

private:
    const Dialogs::WorkRunning m_working;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    bool m_wasEnabled = false;
};
