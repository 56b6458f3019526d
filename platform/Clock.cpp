#include "platform/Clock.h"

#include "platform/InputBlocker.h"

#include <QEventLoop>
#include <QTimer>

namespace {
// The fixed time and the delay hook are function-local statics, so they exist on first use
// whatever the start-up order.
QDateTime &fixedRef()
{
    static QDateTime fixed;
    return fixed;
}
Delay::Hook &delayHook()
{
    static Delay::Hook hook;
    return hook;
}
} // namespace

namespace Clock {
// A valid fixed time overrides the system clock.
QDateTime Now() { return fixedRef().isValid() ? fixedRef() : QDateTime::currentDateTime(); }
QDate Today() { return Now().date(); }
TDateTime NowDT() { return TDateTime::FromDateTime(Now()); }
TDateTime TodayDT() { return TDateTime::FromDate(Today()); }
// Passing an invalid QDateTime has the same effect as clearFixed.
void setFixed(const QDateTime &now) { fixedRef() = now; }
void clearFixed() { fixedRef() = QDateTime(); }
} // namespace Clock

namespace Delay {
void Wait(int milliseconds)
{
    // When a hook is set, it takes the wait and no event loop runs.
    if (delayHook()) {
        delayHook()(milliseconds);
        return;
    }
    const TInputBlocker noInput;
    QEventLoop loop;
    // The timer quits the local loop after the interval; events keep being processed until then.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
void setHook(Hook hook) { delayHook() = std::move(hook); }
} // namespace Delay
