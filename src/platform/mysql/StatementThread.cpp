#include "platform/mysql/StatementThread.h"

#include "platform/mysql/UnifiedDBException.h"
#include "platform/runtime/ServerWaitFlag.h"

#include <condition_variable>
#include <errmsg.h>
#include <mutex>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace {

/// Longer than almost every statement, and short enough not to be seen: until then the main thread sleeps, and no
/// timer or queued call can run while the statement is on its way.
constexpr auto MomentMs = std::chrono::milliseconds(100);
/// How often a wait that may be for another operator asks again whether the server answers others.
constexpr auto ProbeIntervalMs = std::chrono::milliseconds(2000);

} // namespace

struct CStatementThread::CShared {
    std::mutex Mutex;
    std::condition_variable WorkCame;
    std::condition_variable WorkDone;
    std::function<void()> Work;
    bool HasWork = false;
    bool Done = false;
    bool Quit = false;
    std::exception_ptr Error;
    /// Told when the work is over, while the host waits.
    CServerWait* Wait = nullptr;
    pid_t ThreadId = 0;

    void Serve()
    {
        {
            const std::lock_guard lock(Mutex);
            ThreadId = gettid();
        }
        WorkDone.notify_all();
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(Mutex);
                WorkCame.wait(lock, [this] { return HasWork || Quit; });
                if (!HasWork)
                    return;
                work = std::move(Work);
                HasWork = false;
            }
            std::exception_ptr error;
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
            // What the work owns goes here, on this thread: a call given up may have left it alone.
            work = nullptr;
            {
                const std::lock_guard lock(Mutex);
                Error = error;
                Done = true;
                if (Wait)
                    Wait->Finish();
                if (Quit)
                    return;
            }
            WorkDone.notify_all();
        }
    }
};

CStatementThread::CStatementThread() : F(std::make_shared<CShared>())
{
    std::thread([shared = F] { shared->Serve(); }).detach();
    std::unique_lock lock(F->Mutex);
    F->WorkDone.wait(lock, [this] { return F->ThreadId != 0; });
}

CStatementThread::~CStatementThread()
{
    {
        const std::lock_guard lock(F->Mutex);
        F->Quit = true;
    }
    F->WorkCame.notify_all();
}

EUnifiedDBException CStatementThread::GivenUp(int errorCode, const QString& sql)
{
    EUnifiedDBException error(errorCode, TranslateMessage("The wait for the database server was given up"), sql);
    error.FWaitGivenUp = true;
    return error;
}

void CStatementThread::RaiseGivenUp()
{
    throw GivenUp(CR_SERVER_LOST);
}

void CStatementThread::FollowMainProcessor()
{
    const int processor = sched_getcpu();
    if (processor < 0 || processor == FProcessor)
        return;
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(processor, &processors);
    if (sched_setaffinity(F->ThreadId, sizeof processors, &processors) == 0)
        FProcessor = processor;
}

void CStatementThread::Run(CCall call, IServerWaitHost& host)
{
    FollowMainProcessor();
    {
        const std::lock_guard lock(F->Mutex);
        F->Work = std::move(call.Work);
        F->HasWork = true;
        F->Done = false;
        F->Error = nullptr;
    }
    F->WorkCame.notify_one();
    std::exception_ptr error;
    bool done = false;
    {
        std::unique_lock lock(F->Mutex);
        done = F->WorkDone.wait_for(lock, MomentMs, [this] { return F->Done; });
        // Taken, not shared: the thread would otherwise let the exception go, later, while the main thread reads it.
        error = std::move(F->Error);
    }
    if (!done)
        error = WaitUntilDone(call, host);
    if (error)
        std::rethrow_exception(error);
}

std::exception_ptr CStatementThread::WaitUntilDone(CCall& call, IServerWaitHost& host)
{
    CServerWait wait(call.Reason);
    {
        const std::lock_guard lock(F->Mutex);
        if (F->Done)
            return std::move(F->Error);
        F->Wait = &wait;
    }
    wait.SetOnGiveUp(call.Interrupt ? call.Interrupt : [&wait] { wait.Finish(); });
    const auto over = std::make_shared<std::atomic<bool>>(false);
    if (call.ServerAnswersOthers) {
        std::thread([over, reason = wait.GetReasonCell(), asks = std::move(call.ServerAnswersOthers)] {
            while (!*over) {
                const bool others = asks();
                if (*over)
                    return;
                *reason = others ? TServerWaitReason::OtherOperator : TServerWaitReason::Server;
                for (auto slept = std::chrono::milliseconds(0); slept < ProbeIntervalMs && !*over; slept += MomentMs)
                    std::this_thread::sleep_for(MomentMs);
            }
        }).detach();
    }
    {
        const CWaitingForServer waiting;
        host.Wait(wait);
    }
    *over = true;
    std::unique_lock lock(F->Mutex);
    if (!F->Done && !call.Interrupt) {
        // The work owns what it touches and ends by itself; a new thread serves the connection from now on.
        F->Wait = nullptr;
        F->Quit = true;
        FAbandoned = true;
        lock.unlock();
        RaiseGivenUp();
    }
    F->WorkDone.wait(lock, [this] { return F->Done; });
    F->Wait = nullptr;
    // Taken, not shared: the thread would otherwise free the error when it ends, while this thread reads it.
    std::exception_ptr error = std::move(F->Error);
    return wait.WasGivenUp() ? AsGivenUp(error) : error;
}

std::exception_ptr CStatementThread::AsGivenUp(const std::exception_ptr& error)
{
    // The connector tells a link broken under its read in its own words, as if the network had failed.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const EUnifiedDBException& lost) {
        if (lost.IsConnectionLost())
            return std::make_exception_ptr(GivenUp(lost.GetErrorCode(), lost.GetSQL()));
    } catch (...) {
    }
    return error;
}
