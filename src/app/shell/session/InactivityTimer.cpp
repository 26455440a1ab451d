/*
 * Calls onIdle once the time since the last input reaches the limit, checking every ten seconds: a
 * limit of 60 s is noticed some 60 to 70 s after the last input.
 */
#include "app/shell/session/InactivityTimer.h"

namespace {

constexpr int TickMs = 10'000;

} // namespace

TInactivityTimer::TInactivityTimer(QObject* owner, std::function<void()> onIdle)
    : TTimer(owner, "InactivityTimer", TickMs)
{
    OnTimer = [this, onIdle = std::move(onIdle)] {
        if (FSinceInput.elapsed() < FLimit.count())
            return;
        // Stopped before the call, so that onIdle may start a new watch without having it stopped
        // here.
        stop();
        onIdle();
    };
    qApp->installEventFilter(this);
}

void TInactivityTimer::Watch(std::chrono::milliseconds limit)
{
    FLimit = limit;
    FSinceInput.start();
    SetEnabled(limit.count() >= 0);
}

bool TInactivityTimer::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        FSinceInput.start();
        break;
    default:
        break;
    }
    return false;
}
