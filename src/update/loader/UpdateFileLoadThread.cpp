/*
 * Runs download jobs one after another on a thread of its own. AssignJob moves the state from idle
 * to busy, ReportResult to done, and TakeResult back to idle. A cancelled job that the worker has
 * already taken stays in jsCancelled until the worker lets go of it. FLock guards the state, and
 * the worker holds it only briefly, not during the transfer.
 */
#include "update/loader/UpdateFileLoadThread.h"

#include "platform/net/HttpClient.h"
#include "platform/runtime/Format.h"

#include <unistd.h>

namespace {

constexpr int TimeoutMs = 5000;

} // namespace

// FThread is declared last and so starts last, when the members that Execute uses exist.
TUpdateFileLoadThread::TUpdateFileLoadThread(const CProxySettings& proxy, bool keepLog, std::function<void()> onDone)
    : FHttp(std::make_unique<CHttpClient>("Mozilla/3.0 (compatible; KuvGetHTTP)", proxy, TimeoutMs)),
      FOnDone(std::move(onDone)), FKeepLog(keepLog), FThread([this] { Execute(); })
{
}

TUpdateFileLoadThread::~TUpdateFileLoadThread()
{
    Terminate();
}

void TUpdateFileLoadThread::AssignJob(CUpdateJob job)
{
    const std::lock_guard lock(FLock);
    // A finished job also blocks a new one until its result has been taken.
    if (FState != jsIdle || FTerminated)
        throw Exception("Error:can't go busy then not idle");
    FJob = std::move(job);
    FState = jsBusy;
    FWake.notify_one();
}

void TUpdateFileLoadThread::CancelJob()
{
    const std::lock_guard lock(FLock);
    // Busy without FJob means that the worker has taken the job and must notice the cancel itself.
    // A job still waiting, or a result not yet taken, is simply dropped and leaves the thread
    // idle.
    const bool beingWorked = (FState == jsBusy && !FJob) || FState == jsCancelled;
    FState = beingWorked ? jsCancelled : jsIdle;
    FJob.reset();
    FResult.reset();
    FBytes = 0;
}

void TUpdateFileLoadThread::Terminate()
{
    // Called before the lock is taken, since it locks the same mutex, which is not recursive.
    CancelJob();
    {
        const std::lock_guard lock(FLock);
        FTerminated = true;
        FWake.notify_one();
    }
    // The lock is released by now, as the worker needs it to finish. The test allows a second
    // call, such as the destructor's after StopThreads.
    if (FThread.joinable())
        FThread.join();
}

std::optional<CUpdateJobResult> TUpdateFileLoadThread::TakeResult()
{
    const std::lock_guard lock(FLock);
    if (FState != jsDone)
        return {};
    FState = jsIdle;
    FBytes = 0;
    return std::exchange(FResult, {});
}

TUpdateFileLoadThread::TJobState TUpdateFileLoadThread::GetState() const
{
    const std::lock_guard lock(FLock);
    return FState;
}

void TUpdateFileLoadThread::SetKeepLog(bool keep)
{
    const std::lock_guard lock(FLock);
    FKeepLog = keep;
}

QStringList TUpdateFileLoadThread::TakeLog()
{
    const std::lock_guard lock(FLock);
    return std::exchange(FLog, {});
}

void TUpdateFileLoadThread::Execute()
{
    Log("Creating the thread");
    const CUpdateJobHost host{*FHttp, [this](const QString& text) { Log(text); },
                              [this](int64_t bytes) { HttpWork(bytes); }};
    while (const auto job = WaitForJob()) {
        try {
            ReportResult(WorkUpdateJob(*job, host));
        } catch (const EAbort&) {
            // HttpWork raised this after a cancel; reporting nothing returns the state to idle.
            ReportResult({});
        }
    }
    Log("Thread is terminated");
}

std::optional<CUpdateJob> TUpdateFileLoadThread::WaitForJob()
{
    std::unique_lock lock(FLock);
    // The predicate also catches a job or an end that was signalled before the wait began.
    FWake.wait(lock, [this] { return FJob || FTerminated; });
    // An exchange, not a plain move: a moved-from optional still holds a value, and CancelJob
    // tells by the empty FJob that the worker has the job.
    return std::exchange(FJob, {});
}

void TUpdateFileLoadThread::ReportResult(std::optional<CUpdateJobResult> result)
{
    const std::lock_guard lock(FLock);
    // A cancel may arrive after the work is complete; the state is then jsCancelled, and the
    // result is discarded.
    FState = FState == jsBusy ? jsDone : jsIdle;
    if (FState == jsDone) {
        FResult = std::move(result);
        // Runs under FLock, so the callback must be short and must not call this object, which
        // would deadlock.
        FOnDone();
    }
}

void TUpdateFileLoadThread::HttpWork(int64_t bytes)
{
    const std::lock_guard lock(FLock);
    if (FState == jsCancelled)
        throw EAbort();
    // Stored under the same lock as the test, so a late report cannot overwrite the 0 that
    // CancelJob has set.
    FBytes = bytes;
}

void TUpdateFileLoadThread::Log(const QString& text)
{
    const std::lock_guard lock(FLock);
    if (FKeepLog)
        FLog += Format("%s [%.8x] %s", FormatDateTime("hh:nn:ss.zzz", Now()), gettid(), text);
}
