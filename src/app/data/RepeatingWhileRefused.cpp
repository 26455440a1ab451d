#include "app/data/RepeatingWhileRefused.h"

#include "app/data/DataModule.h"
#include "app/data/Sql.h"
#include "platform/mysql/ServerWait.h"
#include "platform/mysql/UnifiedDBException.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <optional>

namespace {

/// A deadlock is a race lost to another's commit, which on a busy cluster refuses every transaction in progress on
/// the other nodes that wrote a row in common: under load a save may lose dozens of times in a few seconds before its
/// turn comes. A lock wait that ran out has waited the server's whole timeout instead (50 s unless the server is told
/// otherwise), for a holder that is alive, since the server drops a transaction left idle for longer than
/// IdleTransactionSeconds. Either is run again for as long as this lasts from the first attempt, and a run again waits
/// for a lock no longer than what is left of it, so that the whole save waits about this long at most.
constexpr int RepeatingMs = 60'000;
/// Each pause is drawn at random up to a limit that doubles each time, so that the rivals come apart.
constexpr int FirstPauseMs = 40;
constexpr int LongestPauseMs = 500;

/// Shortens the server's wait for a lock to what is left of the time, for the attempts to come, and puts the
/// session's own value back when it goes.
class CLockWaitLimit {
public:
    CLockWaitLimit() = default;
    CLockWaitLimit(const CLockWaitLimit&) = delete;
    CLockWaitLimit& operator=(const CLockWaitLimit&) = delete;
    ~CLockWaitLimit()
    {
        if (!FOwnSeconds)
            return;
        try {
            DBExecute("set session innodb_lock_wait_timeout=" + QString::number(*FOwnSeconds));
        } catch (const EUnifiedDBException&) {
            // A dead link takes the session with it.
        }
    }

    void KeepWithin(const QDeadlineTimer& deadline)
    {
        if (!FOwnSeconds)
            FOwnSeconds = DBSelectInt("select @@session.innodb_lock_wait_timeout");
        const auto left = int(std::max<qint64>(1, (deadline.remainingTime() + 999) / 1000));
        DBExecute("set session innodb_lock_wait_timeout=" + QString::number(std::min(*FOwnSeconds, left)));
    }

private:
    std::optional<int> FOwnSeconds;
};

} // namespace

void RepeatingWhileRefused(const std::function<void()>& transaction)
{
    const QDeadlineTimer deadline(RepeatingMs);
    CLockWaitLimit lockWaitLimit;
    for (int attempt = 1;; ++attempt) {
        try {
            // A statement that lasts here may wait for the lock of another operator's save, and is told as such.
            const CMayWaitForOtherOperator mayWait;
            return transaction();
        } catch (const EUnifiedDBException& error) {
            if (!IsDBLockConflict(error) || DBDM->TransIsActive() || deadline.hasExpired())
                throw;
            const int limit = std::min(FirstPauseMs << std::min(attempt - 1, 8), LongestPauseMs);
            // The operator who gives the pause up is told of the refusal itself: nothing was stored.
            if (!PauseForServer(QRandomGenerator::system()->bounded(limit) + 1, TServerWaitReason::OtherOperator))
                throw;
        }
        lockWaitLimit.KeepWithin(deadline);
    }
}
