#include "platform/ui/Timer.h"

#include "platform/ui/Guard.h"

TTimer::TTimer(QObject* owner, const QString& name, int intervalMs, TNotifyEvent onTimer)
    : QTimer(owner), OnTimer(std::move(onTimer))
{
    setObjectName(name);
    setInterval(intervalMs);
    ConnectGuarded(this, &QTimer::timeout, this, [this] { Notify(OnTimer); });
}

void TTimer::SetEnabled(bool enabled)
{
    if (!enabled)
        stop();
    else if (!isActive())
        start();
}
