#pragma once

#include <QObject>
#include <exception>
#include <functional>

/// No exception may cross Qt's event loop: every slot and event override that can throw runs inside this guard.

/// The application's error display. Until one is set, errors go to the standard error stream.
using TExceptionHandler = std::function<void(const std::exception&)>;
/// Returns the handler that was set before.
TExceptionHandler SetExceptionHandler(TExceptionHandler handler);

/// Hands the exception being handled to the error display; `EAbort` passes in silence. Call it in a catch block.
void HandleCurrentException() noexcept;

/// Runs the action; false when it ended in an exception, which has been shown.
template <class Action>
bool RunGuarded(Action&& action) noexcept
{
    try {
        action();
        return true;
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}

/// `QObject::connect` for a slot that may throw. The slot takes all of the signal's arguments or none.
template <class Sender, class Owner, class... Arguments, class Slot>
QMetaObject::Connection ConnectGuarded(const Sender* sender, void (Owner::*signal)(Arguments...),
                                       const QObject* context, Slot slot)
{
    const auto call = [slot](const auto&... arguments) {
        RunGuarded([&] {
            if constexpr (std::is_invocable_v<Slot>)
                slot();
            else
                slot(arguments...);
        });
    };
    if constexpr (std::is_invocable_v<Slot>)
        return QObject::connect(sender, signal, context, [call] { call(); });
    else
        return QObject::connect(sender, signal, context, [call](Arguments... arguments) { call(arguments...); });
}

/// Runs the action, guarded, from the event loop, unless `context` is destroyed first; after a wait for the database
/// server, if one is in progress then.
void PostGuarded(QObject* context, std::function<void()> action);
