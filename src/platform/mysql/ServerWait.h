#pragma once

#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

/// What a statement that lasts is waiting for, as far as the program can tell.
enum class TServerWaitReason {
    /// The server's answer: it is busy with the statement, or it has fallen silent.
    Server,
    /// Another operator's save: a lock that it holds, while the server answers others, or the pause before a save
    /// that the server refused for it is run again.
    OtherOperator,
};

/// A statement, or a pause, that the main thread waits for while its windows are painted. Main thread only, but for
/// what the data layer itself sets.
class CServerWait {
public:
    explicit CServerWait(TServerWaitReason reason) : FReason(std::make_shared<std::atomic<TServerWaitReason>>(reason))
    {
    }

    TServerWaitReason GetReason() const { return FReason->load(); }
    /// Since the statement was sent or the pause began.
    qint64 GetElapsedMs() const;
    bool IsFinished() const { return FFinished.load(); }
    /// The operator's word: the statement ends as on a broken link, and the connection is closed.
    void GiveUp();
    bool WasGivenUp() const { return FGivenUp.load(); }
    /// Set by the host before it asks IsFinished(), and cleared before it returns; called on the main thread when the
    /// wait ends.
    void SetOnFinished(std::function<void()> onFinished) { *FOnFinished = std::move(onFinished); }

    /// For the data layer.
    /// Outlives the wait, for a thread that finds out what it waits for.
    std::shared_ptr<std::atomic<TServerWaitReason>> GetReasonCell() const { return FReason; }
    void SetOnGiveUp(std::function<void()> onGiveUp) { FOnGiveUp = std::move(onGiveUp); }
    /// Marks the wait finished and calls OnFinished from the main thread's event loop; any thread.
    void Finish();

private:
    const std::chrono::steady_clock::time_point FStarted = std::chrono::steady_clock::now();
    const std::shared_ptr<std::atomic<TServerWaitReason>> FReason;
    std::atomic<bool> FFinished = false;
    std::atomic<bool> FGivenUp = false;
    std::function<void()> FOnGiveUp;
    /// Shared with the call that Finish() queues, which may run after the wait is over.
    const std::shared_ptr<std::function<void()>> FOnFinished = std::make_shared<std::function<void()>>();
};

/// What the main thread does once a wait has lasted a moment. It returns when the wait is finished; meanwhile it keeps
/// the windows painted, lets no input reach any window but its own, tells a wait that lasts, and calls GiveUp() on
/// the operator's word. The program's shell installs one; without it a statement holds the thread, as in tools.
class IServerWaitHost {
public:
    virtual ~IServerWaitHost() = default;
    virtual void Wait(CServerWait& wait) = 0;
};

/// Null removes the host. Returns the one that was installed before.
IServerWaitHost* SetServerWaitHost(IServerWaitHost* host);
IServerWaitHost* GetServerWaitHost();

/// While it lives, a statement that lasts may be waiting for a lock that another operator's save holds: the wait is
/// told as such while the server is found to answer others. Main thread only.
class CMayWaitForOtherOperator {
public:
    CMayWaitForOtherOperator();
    ~CMayWaitForOtherOperator();
    CMayWaitForOtherOperator(const CMayWaitForOtherOperator&) = delete;
    CMayWaitForOtherOperator& operator=(const CMayWaitForOtherOperator&) = delete;

    static bool IsActive();
};

/// Waits for `ms`, keeping the windows painted under the host, or holding the thread without one. False when the
/// operator gave the pause up.
bool PauseForServer(int ms, TServerWaitReason reason);
