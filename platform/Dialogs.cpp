#include "platform/Dialogs.h"

#include "platform/FocoDeTrabalho.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace Dialogs {

namespace {
Hook &hookRef()
{
    static Hook hook;
    return hook;
}

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonMap
{
    Button ours;
    QMessageBox::StandardButton qt;
};
const ButtonMap kButtons[] = {
    {Ok, QMessageBox::Ok},       {Cancel, QMessageBox::Cancel}, {Yes, QMessageBox::Yes},
    {No, QMessageBox::No},       {Abort, QMessageBox::Abort},   {Retry, QMessageBox::Retry},
    {Ignore, QMessageBox::Ignore},
};
int &boxesOpen()
{
    static int open = 0;
    return open;
}

int &workRunning()
{
    static int running = 0;
    return running;
}

QList<std::function<void()>> &waiting()
{
    static QList<std::function<void()>> list;
    return list;
}

void showWaiting();

// Counts a box while it is up; the last one to close lets the waiting boxes through,
// one at a time, from the event loop rather than from inside the closing box. A closed
// box gives the keyboard back to the window the user works in.
struct BoxOpen
{
    BoxOpen() { ++boxesOpen(); }
    ~BoxOpen()
    {
        if (--boxesOpen() == 0 && !waiting().isEmpty())
            QTimer::singleShot(0, qApp, showWaiting);
        FocoDeTrabalho::AposFechar();
    }
};

bool idle() { return boxesOpen() == 0 && workRunning() == 0; }

void showWaiting()
{
    if (!idle() || waiting().isEmpty())
        return;
    const std::function<void()> show = waiting().takeFirst();
    // Run from the event loop: an exception must not leave it, and a box that could
    // not be shown has nowhere else to be told.
    try {
        show();
    } catch (...) {
    }
    if (idle() && !waiting().isEmpty())
        QTimer::singleShot(0, qApp, showWaiting);
}
} // namespace

WorkRunning::WorkRunning() { ++workRunning(); }

WorkRunning::~WorkRunning()
{
    if (--workRunning() == 0 && !waiting().isEmpty())
        QTimer::singleShot(0, qApp, showWaiting);
}

void WhenNoBoxOpen(std::function<void()> show)
{
    if (idle() && waiting().isEmpty()) {
        show();
        return;
    }
    waiting().append(std::move(show));
}

QString DisplayText(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void setHook(Hook hook) { hookRef() = std::move(hook); }
bool hasHook() { return static_cast<bool>(hookRef()); }

Button MessageDlg(const QString &text, const QString &caption, Icon icon, Buttons buttons,
                  Button defaultButton)
{
    if (buttons == NoButton)
        buttons = Ok;
    const BoxOpen open;
    if (hookRef()) {
        Message m{text, caption, icon, buttons, defaultButton, NoButton};
        return hookRef()(m);
    }
    QMessageBox box(toQt(icon), caption, DisplayText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Messages carry text from outside (the web service's answers): never markup.
    box.setTextFormat(Qt::PlainText);
    for (const auto &b : kButtons)
        if (buttons & b.ours)
            box.addButton(b.qt);
    for (const auto &b : kButtons)
        if (b.ours == defaultButton)
            box.setDefaultButton(b.qt);
    const int r = box.exec();
    for (const auto &b : kButtons)
        if (b.qt == r)
            return b.ours;
    return (buttons & Cancel) ? Cancel : ((buttons & No) ? No : Ok);
}

void Error(const QString &text, const QString &caption) { MessageDlg(text, caption, Icon::Error, Ok); }
void Warning(const QString &text, const QString &caption) { MessageDlg(text, caption, Icon::Warning, Ok); }
void Information(const QString &text, const QString &caption)
{
    MessageDlg(text, caption, Icon::Information, Ok);
}
bool Confirm(const QString &text, const QString &caption, Button defaultButton)
{
    return MessageDlg(text, caption, Icon::Question, Yes | No, defaultButton) == Yes;
}

} // namespace Dialogs
