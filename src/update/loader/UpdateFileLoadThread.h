#pragma once

#include "platform/net/ProxySettings.h"
#include "update/loader/UpdateJob.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <thread>

/// A download worker with an HTTP client of its own. It does one job at a time and never waits for the main thread,
/// from which all these methods are called.
class TUpdateFileLoadThread {
public:
    enum TJobState { jsIdle, jsBusy, jsDone, jsCancelled };

    /// `onDone` is called on the worker whenever a result can be taken.
    TUpdateFileLoadThread(const CProxySettings& proxy, bool keepLog, std::function<void()> onDone);
    ~TUpdateFileLoadThread();

    /// Raises unless the thread is idle.
    void AssignJob(CUpdateJob job);
    /// A cancelled job reports nothing, and is given up within a few hundredths of a second.
    void CancelJob();
    /// Cancels the job and waits until the thread has ended.
    void Terminate();
    /// The result of a job that is done, which makes the thread idle.
    std::optional<CUpdateJobResult> TakeResult();

    TJobState GetState() const;
    /// Of the current job.
    int64_t GetBytes() const { return FBytes; }
    void SetKeepLog(bool keep);
    QStringList TakeLog();

private:
    void Execute();
    std::optional<CUpdateJob> WaitForJob();
    void ReportResult(std::optional<CUpdateJobResult> result);
    void HttpWork(int64_t bytes);
    void Log(const QString& text);

    const std::unique_ptr<CHttpClient> FHttp;
    const std::function<void()> FOnDone;
    std::atomic<int64_t> FBytes = 0;

    mutable std::mutex FLock; ///< guards all below
    std::condition_variable FWake;
    TJobState FState = jsIdle;
    bool FTerminated = false;
    bool FKeepLog;
    std::optional<CUpdateJob> FJob; ///< until the worker has taken it
    std::optional<CUpdateJobResult> FResult;
    QStringList FLog;

    std::thread FThread;
};
