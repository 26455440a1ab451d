#include "app/documents/saving/Writing.h"

#include "Common/MsgBoxExt.h"
#include "app/data/DBActionLog.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBEDocuments.h"
#include "app/data/DataModule.h"
#include "app/documents/saving/UnansweredSaves.h"
#include "platform/mysql/UnifiedDBException.h"

TSaveAnswer RunWriting(const std::function<void()>& write)
{
    // Without a text of its own the dialog says that another operator is changing these data.
    return ShowingSaveFailures({}, write);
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
        // A link that the server had closed, for a transaction left idle too long, before the commit went out stored
        // nothing.
        if (error.IsConnectionLost() && !error.IsIdleTransactionEnded())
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
