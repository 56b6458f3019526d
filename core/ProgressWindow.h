#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class QCloseEvent;
class TInputBlocker;
class QProgressBar;

// Base of the two shared progress windows: no close box, on top of every window,
// closed only by Finish (never by Esc or the user). While a shared one is shown the
// program takes no input but in a question the operation asks: an opening, import
// or export lets the event loop run inside its unit, and a second press must not
// start another inside it.
class TProgressWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TProgressWindow(QWidget *parent = nullptr);
    ~TProgressWindow() override;

    // Closes the window with OK.
    void Finish();

protected:
    // Shows the window (not modally) in front of the others without taking the focus
    // from the window running the operation.
    void showInFront(bool overMainWindow);
    // The process-wide window of a kind: created and shown when it does not exist,
    // finished and freed when it does.
    template <class Window>
    static void showShared(QPointer<Window> &shared, bool overMainWindow)
    {
        if (shared)
            return;
        shared = new Window();
        shared->showInFront(overMainWindow);
    }
    template <class Window>
    static void freeShared(QPointer<Window> &shared)
    {
        if (!shared)
            return;
        Window *window = shared;
        window->Finish();
        delete window;
    }
    // Sets a bar's position kept within its range.
    static void setBarPosition(QProgressBar *bar, int n);
    void reject() override {}
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_finishing = false;
    std::unique_ptr<TInputBlocker> m_semEntrada;
};

// The leading part of text whose UTF-8 encoding fits in maxBytes, cut between
// whole characters (a letter with its accents is never split).
QString LeftUtf8(const QString &text, int maxBytes);

// Held by a long operation for its lifetime: on creation it creates and shows the
// shared window of that kind when none exists (an outer operation's window is reused),
// and on destruction it finishes and frees the shared window when one still exists.
// So the first operation to end removes it; callers test the window variable for
// nil before every update.
template <class Window>
class TProgressScope
{
public:
    TProgressScope() { Window::ShowShared(); }
    ~TProgressScope() { Window::FreeShared(); }
    TProgressScope(const TProgressScope &) = delete;
    TProgressScope &operator=(const TProgressScope &) = delete;
};
