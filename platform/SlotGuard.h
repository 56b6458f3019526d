#pragma once

#include <QObject>
#include <functional>
#include <utility>

// Exceptions must never cross the event loop: every handler that can fail runs
// through Guard, which shows the message in an error box (EAbort stays silent).
void ShowException(const std::exception_ptr &error);

template <typename F>
void Guard(F &&handler)
{
    try {
        std::forward<F>(handler)();
    } catch (...) {
        ShowException(std::current_exception());
    }
}

// connect() whose slot runs through Guard.
template <typename Sender, typename Signal, typename F>
QMetaObject::Connection ConnectGuarded(Sender *sender, Signal signal, const QObject *context, F handler)
{
    return QObject::connect(sender, signal, context, [handler](auto &&...args) {
        Guard([&] { handler(std::forward<decltype(args)>(args)...); });
    });
}
