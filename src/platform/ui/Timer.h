#pragma once

#include "platform/ui/ControlEvents.h"

#include <QTimer>

/// A repeating timer whose handler may throw. It is made stopped; `start()` and `stop()` work as usual.
class TTimer : public QTimer {
public:
    TTimer(QObject* owner, const QString& name, int intervalMs, TNotifyEvent onTimer = {});

    bool GetEnabled() const { return isActive(); }
    /// Enabling a running timer does not restart it.
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;
};
