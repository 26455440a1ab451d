#pragma once

#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

/// A one-shot timer for intervals longer than the 24 days that a QTimer can hold.
class CCheckTimer {
public:
    explicit CCheckTimer(std::function<void()> onTimer);

    /// The interval is held between a minute and 3,000,000,000 ms.
    void Start(double days);
    void Stop();
    /// In milliseconds; 0 while the timer is stopped.
    int64_t GetInterval() const { return FInterval; }

private:
    void Arm();

    QTimer FTimer;
    QDeadlineTimer FDeadline;
    int64_t FInterval = 0;
};
