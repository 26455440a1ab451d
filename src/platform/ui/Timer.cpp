#include "platform/ui/Timer.h"

#include "platform/runtime/ServerWaitFlag.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ServerWaitDeferral.h"

TTimer::TTimer(QObject* owner, const QString& name, int intervalMs, TNotifyEvent onTimer)
    : QTimer(owner), OnTimer(std::move(onTimer))
{
    setObjectName(name);
    setInterval(intervalMs);
    ConnectGuarded(this, &QTimer::timeout, this, [this] {
        // While the server is waited for, a repeating timer skips its turn, and a single one comes back later.
        if (!IsWaitingForServer())
            Notify(OnTimer);
        else if (isSingleShot())
            RunWhenNotWaitingForServer(this, [this] { RunGuarded([this] { Notify(OnTimer); }); });
    });
}

void TTimer::SetEnabled(bool enabled)
{
    if (!enabled)
        stop();
    else if (!isActive())
        start();
}
