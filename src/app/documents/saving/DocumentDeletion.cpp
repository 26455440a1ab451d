/*
 * Deletes a document in one transaction: a project's rows are erased, while any other document
 * stays stored with the deleted state. DeleteDocument tests and asks first, then compares the
 * record again under the lock before EraseProject or MarkDeleted changes anything. Both return the
 * id of a new action log entry, which is kept under a ticket before the commit. If the answer to
 * the commit is lost, AfterLostAnswer uses that ticket to find out what happened.
 */
#include "app/documents/saving/DocumentDeletion.h"

#include "Classes/AppHandlerDBError.h"
#include "app/data/DBActionLog.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBEDocuments.h"
#include "app/data/DataModule.h"
#include "app/data/MessException.h"
#include "app/documents/model/CurrentValues.h"
#include "app/documents/model/DocumentRights.h"
#include "app/documents/saving/Conflicts.h"
#include "app/documents/saving/DocumentChanges.h"
#include "app/documents/saving/UnansweredSaves.h"
#include "app/documents/saving/Writing.h"
#include "platform/mysql/UnifiedDBException.h"

#include <optional>

namespace {

QString ProjectQuestion(const CDBDocument& project)
{
    QString text;
    if (!DBLoadEDocuments(project.dc_id).empty())
        text += "До проекту приєднано електронні документи.\n";
    return text + "Ви напевне бажаєте видалити цей проект?\nВідновити його в базі буде неможливо.";
}

QString DocumentQuestion(const CDBDocument& document)
{
    QString text;
    if (!DBLoadEDocuments(document.dc_id).empty())
        text += "До договору приєднано електронні документи.\n";
    if (!DBLoadDocumentAdditions(document.dc_id).empty())
        text += "До договору приєднано додаткові угоди.\n";
    if (document.dc_state == DB_DC_STATE_COMPLETED)
        text += "Договір встановлено виконаним.\n";
    if (document.dc_state == DB_DC_STATE_CANCELED)
        text += "Договір встановлено розірваним.\n";
    return text + "Ви напевне бажаєте видалити цей документ?\nБудь-які подальші дії із ним будуть недоступні.";
}

// What belongs to the project goes first and its own row last. Older log entries are detached
// beforehand, so they can outlive it. The new entry gets a null document id because the row is
// gone, and only its text still tells which project it was.
int EraseProject(const CDBDocument& project)
{
    DBDetachActionLogDocument(project.dc_id);
    for (const CDBEDocument& eDocument : DBLoadEDocuments(project.dc_id))
        EraseEDocument(eDocument.ed_id);
    DBDeleteDocumentCustomerHiddenMarks(project.dc_id);
    DBSaveExtParams(project.dc_id, false, {});
    DBDeleteDocumentCustomers(project.dc_id);
    DBDeleteDocument(project.dc_id);
    return LogDocumentAction(DB_AL_ACTION_PROJECT_DELETE, DB_NULL_INT,
                             "Видалення проекту" + DateAndNumberText(project));
}

// Takes a copy on purpose: the caller's record must keep the old state, because a repeated attempt
// compares it with the database again.
int MarkDeleted(CDBDocument document)
{
    document.dc_state = DB_DC_STATE_DELETED;
    DBSaveDocument(document);
    if (document.dc_kind == DB_DC_KIND_ADDITION)
        LoadAdditionalAgreements(document.dc_dc_id_main);
    return LogDocumentAction(DB_AL_ACTION_DOC_DELETE, document.dc_id,
                             "Видалення договору" + DateAndNumberText(document));
}

/// "Запис припинено" would be untrue if the server carried the commit out.
DocumentCardResult AfterLostAnswer(int ticket, const EUnifiedDBException& error)
{
    // There is one attempt to settle. Declining to reconnect and losing the link again both end
    // below, with a warning that the deletion may have been carried out.
    if (CAppHandlerDBError::OfferToReconnect(UnansweredSaves::UnknownOutcomeMessage(UnansweredSaves::Get(ticket)),
                                             error)) {
        try {
            const TCommitOutcome outcome = UnansweredSaves::Settle(ticket);
            // The outcome is told while the ticket still exists; Remove comes after.
            UnansweredSaves::TellOutcome(ticket);
            UnansweredSaves::Remove(ticket);
            UnansweredSaves::TellUnforgotten();
            return outcome == TCommitOutcome::Stored ? dcrSaved : dcrDeleteFailed;
        } catch (const EUnifiedDBException& again) {
            if (!again.IsConnectionLost())
                throw;
        }
    }
    UnansweredSaves::WarnMayBeStored(ticket);
    UnansweredSaves::Abandon(ticket);
    return dcrDeleteFailed;
}

} // namespace

DocumentCardResult DeleteDocument(int dc_id)
{
    // This one snapshot serves the rights test, the question and the comparison under the lock, so
    // the operator confirms exactly what gets deleted.
    const CDBDocument document = DBLoadDocument(dc_id);
    if (!document.IsLoaded())
        throw Exception("Документ відсутній в базі");
    if (document.dc_state == DB_DC_STATE_DELETED)
        throw Exception("Документ вже є видаленим");
    // The right depends on the state, so it is tested on the very record that is deleted.
    RefuseForbiddenDocument(DEM_Delete, document);

    const bool project = document.dc_state == DB_DC_STATE_PROJECT;
    // Asked before the transaction starts, so no lock is held while the operator thinks.
    if (!ConfirmWriting(project ? ProjectQuestion(document) : DocumentQuestion(document)))
        return dcrCancelled;

    // Both live outside the lambdas, because they are needed after the writing has ended.
    std::optional<int> ticket;
    std::optional<EUnifiedDBException> lostAnswer;
    const TSaveAnswer answer = RunWriting([&] {
        RepeatingWhileRefused([&] {
            CTransactionScope transaction(*DBDM);
            DBLockDocuments();
            // Anything may have changed while the question was open; a difference stops the
            // deletion before the first write.
            if (DBLoadDocument(dc_id) != document)
                throw CMessException(ConcurrentChangeMessage);
            const int entryId = project ? EraseProject(document) : MarkDeleted(document);
            // Should the answer to the commit be lost, the entry tells later whether the server carried it out.
            CWrittenDocument written;
            written.Document = document;
            written.LogEntry = DBLoadActionLogEntry(entryId);
            written.Deletes = true;
            // Registered before the commit, since afterwards the link may be gone.
            ticket = UnansweredSaves::Add(std::move(written));
            try {
                CommitOrKeep(transaction, ticket);
            } catch (const EUnifiedDBException& error) {
                if (!error.IsConnectionLost())
                    throw;
                // Swallowed here, so that RunWriting does not report a failure that may not have
                // happened.
                lostAnswer = error;
            }
        });
    });
    // Must come before the use of answer, which knows nothing of the swallowed error.
    if (lostAnswer)
        return AfterLostAnswer(*ticket, *lostAnswer);
    if (ticket)
        UnansweredSaves::Remove(*ticket);
    return answer == saSaved ? dcrSaved : dcrDeleteFailed;
}
