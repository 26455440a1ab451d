#include "platform/mysql/ServerWait.h"

#include "platform/runtime/ServerWaitFlag.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace {

IServerWaitHost* g_Host = nullptr;
int g_MayWaitForOtherOperator = 0;

} // namespace

qint64 CServerWait::GetElapsedMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FStarted).count();
}

void CServerWait::GiveUp()
{
    if (FFinished || FGivenUp.exchange(true))
        return;
    if (FOnGiveUp)
        FOnGiveUp();
}

void CServerWait::Finish()
{
    // Nothing of the wait is touched once it is finished: the main thread may end it at once.
    auto onFinished = FOnFinished;
    FFinished = true;
    // The host's loop runs on the main thread; the call does nothing there if the host has returned meanwhile.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [onFinished = std::move(onFinished)] {
            if (*onFinished)
                (*onFinished)();
        },
        Qt::QueuedConnection);
}

IServerWaitHost* SetServerWaitHost(IServerWaitHost* host)
{
    return std::exchange(g_Host, host);
}

IServerWaitHost* GetServerWaitHost()
{
    return g_Host;
}

CMayWaitForOtherOperator::CMayWaitForOtherOperator()
{
    ++g_MayWaitForOtherOperator;
}

CMayWaitForOtherOperator::~CMayWaitForOtherOperator()
{
    --g_MayWaitForOtherOperator;
}

bool CMayWaitForOtherOperator::IsActive()
{
    return g_MayWaitForOtherOperator > 0;
}

bool PauseForServer(int ms, TServerWaitReason reason)
{
    if (!g_Host || !QCoreApplication::instance()) {
        QThread::msleep(ms);
        return true;
    }
    CServerWait wait(reason);
    const CWaitingForServer waiting;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&wait] {
        if (!wait.IsFinished()) {
            wait.SetOnGiveUp({});
            wait.Finish();
        }
    });
    wait.SetOnGiveUp([&wait] { wait.Finish(); });
    timer.start(ms);
    g_Host->Wait(wait);
    return !wait.WasGivenUp();
}
