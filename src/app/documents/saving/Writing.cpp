#include "app/documents/saving/Writing.h"

#include "Common/MsgBoxExt.h"
#include "app/data/DBActionLog.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBEDocuments.h"
#include "app/data/DataModule.h"
#include "app/documents/saving/UnansweredSaves.h"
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

TSaveAnswer RunWriting(const std::function<void()>& write)
{
    // Without a text of its own the dialog says that another operator is changing these data.
    return ShowingSaveFailures({}, write);
}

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

bool ConfirmWriting(const QString& question)
{
    return MsgBoxExt(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void CommitOrKeep(CTransactionScope& transaction, std::optional<int>& ticket)
{
    try {
        transaction.Commit();
    } catch (const EUnifiedDBException& error) {
        if (error.IsConnectionLost())
            UnansweredSaves::Keep(*ticket);
        else
            UnansweredSaves::Remove(*std::exchange(ticket, std::nullopt));
        throw;
    }
}

void EraseEDocument(int ed_id)
{
    DBSaveExtParams(ed_id, true, {});
    DBDeleteEDocument(ed_id);
}

int LogDocumentAction(int action, int dc_id, const QString& text)
{
    const int al_id = DBWriteActionLog(action, dc_id);
    DBSetActionLogText(al_id, text);
    return al_id;
}
