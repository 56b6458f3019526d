#pragma once

#include "platform/DateTime.h"

#include <QDateTime>
#include <functional>

// The current time and short waits go through here, so tests fix the date and never sleep.
namespace Clock {
QDateTime Now();
QDate Today();
TDateTime NowDT();
TDateTime TodayDT();
void setFixed(const QDateTime &now); // tests
void clearFixed();
} // namespace Clock

namespace Delay {
// Waits while the event loop runs; tests replace it.
void Wait(int milliseconds);
using Hook = std::function<void(int)>;
void setHook(Hook hook);
} // namespace Delay
