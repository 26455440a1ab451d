#pragma once

#include "platform/ui/Timer.h"

#include <QElapsedTimer>
#include <chrono>

/// Notices that no key and no mouse has been touched in any of the program's windows for a while.
class TInactivityTimer : public TTimer {
public:
    TInactivityTimer(QObject* owner, std::function<void()> onIdle);

    /// Starts counting; a negative limit means never. The timer stops when the limit has been reached.
    void Watch(std::chrono::milliseconds limit);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QElapsedTimer FSinceInput;
    std::chrono::milliseconds FLimit{};
};
