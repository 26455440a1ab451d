#include "app/data/RepeatingWhileRefused.h"

#include "app/data/DataModule.h"
#include "platform/mysql/UnifiedDBException.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>

namespace {

/// A deadlock is a race lost to another's commit, which on a busy cluster refuses every transaction in progress on
/// the other nodes that wrote a row in common: under load a save may lose dozens of times in a few seconds before its
/// turn comes, so only the time limits it. A lock wait that ran out has waited the server's whole timeout instead, and
/// is given up after a few of those.
constexpr int LockWaitAttempts = 20;
/// No new attempt begins after this.
constexpr int RepeatingMs = 60'000;
/// Each pause is drawn at random up to a limit that doubles each time, so that the rivals come apart.
constexpr int FirstPauseMs = 40;
constexpr int LongestPauseMs = 500;

} // namespace

void RepeatingWhileRefused(const std::function<void()>& transaction)
{
    const QDeadlineTimer deadline(RepeatingMs);
    int lockWaits = 0;
    for (int attempt = 1;; ++attempt) {
        try {
            return transaction();
        } catch (const EUnifiedDBException& error) {
            if (!IsDBLockConflict(error) || DBDM->TransIsActive() || deadline.hasExpired() ||
                (error.IsLockWaitTimeout() && ++lockWaits == LockWaitAttempts))
                throw;
        }
        const int limit = std::min(FirstPauseMs << std::min(attempt - 1, 8), LongestPauseMs);
        QThread::msleep(QRandomGenerator::system()->bounded(limit) + 1);
    }
}
