#pragma once

#include "platform/Form.h"

#include <QList>
#include <QString>
#include <functional>

// Stands in for modal windows: "when a window of this class is shown, do this to
// it and return this result". A window nobody expected is closed with Cancel and recorded.
class ModalScript
{
public:
    ModalScript();
    ~ModalScript();

    using Action = std::function<int(Form *)>;
    // Handles the next window of that class (in order of registration).
    ModalScript &on(const QString &className, Action action);
    template <typename T>
    ModalScript &on(std::function<int(T *)> action)
    {
        return on(QString::fromLatin1(T::staticMetaObject.className()),
                  [action](Form *f) { return action(static_cast<T *>(f)); });
    }

    QStringList shown;      // class names, in order
    QStringList unexpected; // shown without an action
    QStringList unused() const; // actions whose window never came, by class name

private:
    struct Entry
    {
        QString className;
        Action action;
    };
    QList<Entry> m_entries;
};
