#pragma once

#include <QObject>

// While it lives, clicks, keys and wheel turns are dropped, not queued: a
// window waiting on a request or a delay takes no input, and nothing typed
// meanwhile reaches it (or a re-enabled button) once the wait ends.
class TInputBlocker : public QObject
{
public:
    TInputBlocker();
    ~TInputBlocker() override;
    TInputBlocker(const TInputBlocker &) = delete;
    TInputBlocker &operator=(const TInputBlocker &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
