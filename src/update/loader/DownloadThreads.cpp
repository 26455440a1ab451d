/*
 * Shares download jobs among a few worker threads and brings their results to the main thread. A
 * worker that has finished writes to an eventfd, the socket notifier on it fires in the event
 * loop, and DeliverResults then visits the slots. Threads are made on demand and reused while
 * idle.
 */
#include "update/loader/DownloadThreads.h"

#include "platform/runtime/ServerWaitFlag.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ServerWaitDeferral.h"

#include <QDeadlineTimer>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

constexpr size_t SlotCount = 4;

bool IsBusy(const std::unique_ptr<TUpdateFileLoadThread>& thread)
{
    return thread->GetState() != TUpdateFileLoadThread::jsIdle;
}

} // namespace

CDownloadThreads::CDownloadThreads()
    : FWakeHandle(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), FWakeNotifier(FWakeHandle, QSocketNotifier::Read)
{
    QObject::connect(&FWakeNotifier, &QSocketNotifier::activated, [this] {
        if (!IsWaitingForServer())
            return DeliverResults();
        // The results' handlers may talk to the server, which is busy with a statement: they wait their turn.
        FWakeNotifier.setEnabled(false);
        RunWhenNotWaitingForServer(&FWakeNotifier, [this] { FWakeNotifier.setEnabled(true); });
    });
}

CDownloadThreads::~CDownloadThreads()
{
    // Destroying the threads joins them, so no worker can write to the handle after it is closed.
    // The notifier is switched off before its descriptor goes.
    FThreads.clear();
    FWakeNotifier.setEnabled(false);
    close(FWakeHandle);
}

TUpdateFileLoadThread* CDownloadThreads::GetFreeThread(bool keepLog)
{
    if (const auto idle = std::find_if_not(FThreads.begin(), FThreads.end(), IsBusy); idle != FThreads.end()) {
        (*idle)->SetKeepLog(keepLog);
        // The thread stays idle until a job is assigned, so a second call before that returns the
        // same one.
        return idle->get();
    }
    if (FThreads.size() == SlotCount)
        return nullptr;
    const auto wake = [handle = FWakeHandle] { eventfd_write(handle, 1); };
    return FThreads.emplace_back(std::make_unique<TUpdateFileLoadThread>(Proxy, keepLog, wake)).get();
}

void CDownloadThreads::CancelJobs()
{
    for (const auto& thread : FThreads)
        thread->CancelJob();
}

int CDownloadThreads::WaitThreads(int timeoutMs) const
{
    // A finished job counts as busy until its result is taken, which does not happen while this
    // loop blocks the main thread. Cancelled jobs do become idle by themselves. A timeout of 0
    // looks once.
    for (const QDeadlineTimer deadline(timeoutMs);; std::this_thread::sleep_for(std::chrono::milliseconds(5)))
        if (const auto busy = std::count_if(FThreads.begin(), FThreads.end(), IsBusy);
            busy == 0 || deadline.hasExpired())
            return static_cast<int>(busy);
}

void CDownloadThreads::StopThreads()
{
    // Cancelling all of them first lets the workers wind down together, instead of each starting
    // to when its turn to be joined comes.
    CancelJobs();
    // The slots are emptied before anything else runs, so DeliverResults ends its loop cleanly
    // when a handler stops the threads.
    for (const auto& thread : std::exchange(FThreads, {})) {
        thread->Terminate();
        OnLog(thread->TakeLog());
    }
}

int64_t CDownloadThreads::GetActiveBytes() const
{
    int64_t bytes = 0;
    for (const auto& thread : FThreads)
        bytes += thread->GetBytes();
    return bytes;
}

void CDownloadThreads::DeliverResults()
{
    // Reading resets the counter, and one wake may stand for several results, hence the visit to
    // every slot. A result that arrives after the read wakes the notifier again.
    eventfd_t count = 0;
    eventfd_read(FWakeHandle, &count);
    // By index: a handler may add threads or stop them.
    for (size_t slot = 0; slot < FThreads.size(); ++slot)
        if (auto result = FThreads[slot]->TakeResult()) {
            OnLog(FThreads[slot]->TakeLog());
            // TakeResult has already made the thread idle, so the handler can give it the next
            // job.
            RunGuarded([&] { OnResult(std::move(*result)); });
        }
}
