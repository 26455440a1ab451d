/*
 * Reaches a distant deadline in steps of at most an hour, each a single shot of FTimer that Arm
 * starts again until FDeadline has expired.
 */
#include "update/loader/CheckTimer.h"

#include "platform/ui/Guard.h"
#include "platform/ui/ServerWaitDeferral.h"

CCheckTimer::CCheckTimer(std::function<void()> onTimer)
{
    FTimer.setSingleShot(true);
    ConnectGuarded(&FTimer, &QTimer::timeout, &FTimer, [this, onTimer] {
        if (!FDeadline.hasExpired())
            return Arm();
        // Stops before the callback, which may therefore call Start again without its new interval
        // being cleared.
        Stop();
        // The check talks to the server, which may be busy with a statement of the operator's.
        RunWhenNotWaitingForServer(&FTimer, [onTimer] { RunGuarded(onTimer); });
    });
}

void CCheckTimer::Start(double days)
{
    constexpr double millisecondsPerDay = 86'400'000, shortest = 60'000, longest = 3'000'000'000;
    // 0 days becomes 60,000 ms; 40 days would be 3,456,000,000 ms and is cut to the longest.
    FInterval = std::llround(std::fmin(std::fmax(days * millisecondsPerDay, shortest), longest));
    FDeadline.setRemainingTime(FInterval);
    Arm();
}

void CCheckTimer::Stop()
{
    FTimer.stop();
    FInterval = 0;
}

void CCheckTimer::Arm()
{
    constexpr qint64 hour = 3'600'000;
    FTimer.start(static_cast<int>(std::min(FDeadline.remainingTime(), hour)));
}
