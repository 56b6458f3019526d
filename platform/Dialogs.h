#pragma once

#include <QList>
#include <QString>
#include <functional>

// The only way the program shows a message or asks a question. Tests install a
// script (see setHook) that answers in order and records every box. When a box
// closes, the keyboard goes back to the window the user works in.
namespace Dialogs {

enum class Icon { None, Information, Warning, Error, Question };

enum Button {
    NoButton = 0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
};
using Buttons = int;

struct Message
{
    QString text;     // as given, "\r" included
    QString caption;
    Icon icon = Icon::None;
    Buttons buttons = Ok;
    Button defaultButton = NoButton;
    Button answer = NoButton;
};

// Shows a box; returns the button pressed.
Button MessageDlg(const QString &text, const QString &caption, Icon icon, Buttons buttons,
                  Button defaultButton = NoButton);

void Error(const QString &text, const QString &caption = QStringLiteral("Erro"));
void Warning(const QString &text, const QString &caption = QStringLiteral("Aviso"));
void Information(const QString &text, const QString &caption = QStringLiteral("Sucesso"));
// Yes/No question, No by default unless told otherwise; true on Yes.
bool Confirm(const QString &text, const QString &caption = QStringLiteral("Confirme"),
             Button defaultButton = No);

// Shows a box that comes from work running on its own (a finished background process):
// at once when no box is up and no long operation runs, else once every open box has
// closed and the operation (and its progress window) has ended, so the user is never
// asked two things at a time and nothing opens inside an operation's event processing.
void WhenNoBoxOpen(std::function<void()> show);

// Marks a long operation while it lives: boxes held by WhenNoBoxOpen wait for its end.
class WorkRunning
{
public:
    WorkRunning();
    ~WorkRunning();
    WorkRunning(const WorkRunning &) = delete;
    WorkRunning &operator=(const WorkRunning &) = delete;
};

// "\r" and "\r\n" become line breaks for display.
QString DisplayText(const QString &text);

using Hook = std::function<Button(const Message &)>;
void setHook(Hook hook); // an empty hook restores the real boxes
bool hasHook();

} // namespace Dialogs
