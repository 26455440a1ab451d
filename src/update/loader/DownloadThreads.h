#pragma once

#include "update/loader/UpdateFileLoadThread.h"

#include <QSocketNotifier>

/// The loader's four thread slots. Results and log lines are handed over on the main thread, from its event loop.
class CDownloadThreads {
public:
    CDownloadThreads();
    ~CDownloadThreads();

    /// An idle thread, or a new one while a slot is empty; null when all four are at work.
    TUpdateFileLoadThread* GetFreeThread(bool keepLog);
    void CancelJobs();
    /// Waits until no thread is busy or the time is up, and returns how many still are.
    int WaitThreads(int timeoutMs) const;
    /// Ends all threads and empties the slots.
    void StopThreads();
    int64_t GetActiveBytes() const;

    /// For the threads made from now on.
    CProxySettings Proxy;
    std::function<void(CUpdateJobResult)> OnResult;
    std::function<void(const QStringList&)> OnLog;

private:
    void DeliverResults();

    std::vector<std::unique_ptr<TUpdateFileLoadThread>> FThreads;
    const int FWakeHandle;
    QSocketNotifier FWakeNotifier;
};
