/*
 * Replaces Form's modal display with a script while the object lives. Each shown window's class is
 * logged, and the first matching entry is consumed and its result returned. Windows with no entry
 * count as unexpected and get mrCancel.
 */
#include "support/ModalScript.h"

#include <QMetaObject>

ModalScript::ModalScript()
{
    Form::setShowModalHook([this](Form *form) {
        const QString name = QString::fromLatin1(form->metaObject()->className());
        shown << name;
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].className == name) {
                Action a = m_entries[i].action;
                // Removing the entry before running it means each registration serves one window,
                // so a later window of the same class takes the next entry.
                m_entries.removeAt(i);
                return a(form);
            }
        }
        unexpected << name;
        return int(mrCancel);
    });
}

ModalScript::~ModalScript() { Form::setShowModalHook({}); }

QStringList ModalScript::unused() const
{
    QStringList names;
    for (const Entry &e : m_entries)
        names << e.className;
    return names;
}

ModalScript &ModalScript::on(const QString &className, Action action)
{
    m_entries.append({className, std::move(action)});
    return *this;
}
