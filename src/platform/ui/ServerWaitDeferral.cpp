/*
 * Holds an action back by polling the wait flag with single-shot timers.
 */
#include "platform/ui/ServerWaitDeferral.h"

#include "platform/runtime/ServerWaitFlag.h"

#include <QTimer>

namespace {

constexpr auto AskAgainMs = std::chrono::milliseconds(100);

} // namespace

void RunWhenNotWaitingForServer(QObject* context, std::function<void()> action)
{
    if (!IsWaitingForServer())
        return action();
    // Each retry checks the flag anew after 100 ms; destroying the context cancels the pending
    // one.
    QTimer::singleShot(AskAgainMs, context, [context, action = std::move(action)]() mutable {
        RunWhenNotWaitingForServer(context, std::move(action));
    });
}
