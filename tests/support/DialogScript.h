#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>

#include <functional>

// Answers the program's questions in order and records every box shown.
// Boxes with only OK need no answer. A question without a queued answer gets
// its default button (or No) and is marked unexpected.
class DialogScript
{
public:
    DialogScript();
    ~DialogScript();

    DialogScript &answer(Dialogs::Button button);
    QList<Dialogs::Message> shown;
    int unexpected = 0;
    // Pending events run while a box is "shown", as under a real box's event loop.
    bool comoCaixaReal = false;
    // Boxes shown while another was still open (only under comoCaixaReal).
    int aoMesmoTempo = 0;
    // Boxes shown while an operation's progress window was up.
    int sobProgresso = 0;
    // Runs as each box closes, after it is recorded: where a test takes the focus away,
    // as a window manager may when a box goes.
    std::function<void(const Dialogs::Message &)> aoFechar;
    // The focus goes to no window as the box with this caption closes; focoPerdido says
    // it really went.
    void perderFocoAoFechar(const QString &caption);
    bool focoPerdido = false;

    QStringList texts() const;
    const Dialogs::Message &last() const { return shown.last(); }
    void clear() { shown.clear(); unexpected = 0; }

private:
    QList<Dialogs::Button> m_answers;
    int m_abertas = 0;
};
