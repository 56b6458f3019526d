/*
 * Installs a hook into Dialogs for as long as the object lives. The hook answers each box from the
 * queue that answer() fills, records the box in shown, and counts questions that had no answer
 * ready, boxes opened over another box and boxes shown over a progress window. The destructor
 * clears the hook by setting an empty function.
 */
#include "support/DialogScript.h"

#include "support/Teclado.h"

#include <QApplication>
#include <QWidget>

DialogScript::DialogScript()
{
    Dialogs::setHook([this](const Dialogs::Message &m) {
        Dialogs::Message rec = m;
        // A box whose buttons are Ok alone is answered Ok without taking a queued answer, so the
        // queue only needs answers for real questions.
        const bool onlyOk = (m.buttons & ~Dialogs::Ok) == 0;
        if (!m_answers.isEmpty() && !onlyOk) {
            rec.answer = m_answers.takeFirst();
        } else if (onlyOk) {
            rec.answer = Dialogs::Ok;
        } else {
            ++unexpected;
            rec.answer = m.defaultButton != Dialogs::NoButton ? m.defaultButton
                         : (m.buttons & Dialogs::No)          ? Dialogs::No
                                                              : Dialogs::Cancel;
        }
        shown.append(rec);
        if (m_abertas > 0)
            ++aoMesmoTempo;
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()
                && (w->objectName() == QLatin1String("frmProgress") || w->objectName() == QLatin1String("frmSimpleProgress")))
                ++sobProgresso;
        // Counting m_abertas around processEvents means a box raised by an event handled here sees
        // m_abertas above zero and adds to aoMesmoTempo.
        if (comoCaixaReal) {
            ++m_abertas;
            QCoreApplication::processEvents();
            --m_abertas;
        }
        if (aoFechar)
            aoFechar(rec);
        return rec.answer;
    });
}

DialogScript::~DialogScript() { Dialogs::setHook({}); }

void DialogScript::perderFocoAoFechar(const QString &caption)
{
    aoFechar = [this, caption](const Dialogs::Message &m) {
        if (m.caption == caption)
            focoPerdido = Teclado::PerderFoco();
    };
}

DialogScript &DialogScript::answer(Dialogs::Button button)
{
    m_answers.append(button);
    return *this;
}

QStringList DialogScript::texts() const
{
    QStringList out;
    for (const auto &m : shown)
        out << m.text;
    return out;
}
