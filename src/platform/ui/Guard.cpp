#include "platform/ui/Guard.h"

#include "platform/runtime/Exception.h"
#include "platform/ui/ServerWaitDeferral.h"

#include <cstdio>
#include <utility>

namespace {

TExceptionHandler g_Handler;

void ShowError(const std::exception& error) noexcept
{
    try {
        // A copy, since the display runs an event loop in which the handler may be replaced.
        if (const TExceptionHandler handler = g_Handler)
            return handler(error);
    } catch (...) {
        // A display that fails itself leaves only the error stream.
    }
    std::fprintf(stderr, "%s\n", error.what());
}

} // namespace

TExceptionHandler SetExceptionHandler(TExceptionHandler handler)
{
    return std::exchange(g_Handler, std::move(handler));
}

void HandleCurrentException() noexcept
{
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        ShowError(error);
    } catch (...) {
        ShowError(Exception(TranslateMessage("Unknown error")));
    }
}

void PostGuarded(QObject* context, std::function<void()> action)
{
    QMetaObject::invokeMethod(
        context,
        [context, action = std::move(action)] {
            RunWhenNotWaitingForServer(context, [action] { RunGuarded(action); });
        },
        Qt::QueuedConnection);
}
