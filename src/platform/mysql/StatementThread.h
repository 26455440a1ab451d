#pragma once

#include "platform/mysql/ServerWait.h"
#include "platform/mysql/UnifiedDBException.h"

#include <exception>
#include <functional>
#include <memory>

/// A connection's own thread for its calls to the connector while a wait host is installed, so that the main thread
/// goes on painting while the server is slow or silent. A call that is over in a moment costs the main thread two
/// wake-ups of a sleeping thread and no event; one that lasts is handed to the host. The thread keeps to the processor
/// that the main thread was last on, so that the work is timed and run as it would be there.
class CStatementThread {
public:
    struct CCall {
        std::function<void()> Work;
        /// Makes the work return at once, as on a broken link. Empty when the work owns all that it touches, so that
        /// a call given up can be left to end by itself.
        std::function<void()> Interrupt;
        TServerWaitReason Reason = TServerWaitReason::Server;
        /// Asked now and then on a thread of its own while the call lasts: true when the server answers others, so
        /// that the wait is for another operator. Empty when the call cannot be waiting for one.
        std::function<bool()> ServerAnswersOthers;
    };

    CStatementThread();
    /// The thread ends once its call, if any, is over.
    ~CStatementThread();
    CStatementThread(const CStatementThread&) = delete;
    CStatementThread& operator=(const CStatementThread&) = delete;

    /// Runs the work on the thread and raises what it raised. A call given up raises as a broken link; one without
    /// Interrupt is left to its thread, and this object is then abandoned: it must be replaced.
    void Run(CCall call, IServerWaitHost& host);
    bool IsAbandoned() const { return FAbandoned; }

    /// Tells a call given up: raises as a broken link.
    [[noreturn]] static void RaiseGivenUp();
    /// A broken link that comes of a wait given up, in the program's words rather than the connector's.
    static EUnifiedDBException GivenUp(int errorCode, const QString& sql = {});

private:
    struct CShared;

    void FollowMainProcessor();
    std::exception_ptr WaitUntilDone(CCall& call, IServerWaitHost& host);
    static std::exception_ptr AsGivenUp(const std::exception_ptr& error);

    std::shared_ptr<CShared> F;
    int FProcessor = -1;
    bool FAbandoned = false;
};
