#pragma once

#include "platform/Dialogs.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// While it lives, clicks, keys and wheel turns are dropped, not queued: a
// window waiting on a request or a delay takes no input, and nothing typed
// meanwhile reaches it (or a re-enabled button) once the wait ends.
// With allowNewModal, a modal window opened while it lives (a question the
// operation asks) still takes input; the windows under it do not.
class TInputBlocker : public QObject
{
public:
    explicit TInputBlocker(bool allowNewModal = false);
    ~TInputBlocker() override;
    TInputBlocker(const TInputBlocker &) = delete;
    TInputBlocker &operator=(const TInputBlocker &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inNewModal(QObject *watched) const;
    bool m_allowNewModal;
    QPointer<QWidget> m_modalAtStart;
    const Dialogs::WorkRunning m_working;
};
