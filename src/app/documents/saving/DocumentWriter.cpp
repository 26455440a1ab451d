/*
 * Carries out a planned save as one database transaction and keeps track of a commit whose answer
 * may be lost. Write repeats WriteOnce while the server refuses, and each attempt starts again
 * from the unchanged draft. An attempt locks the documents, checks for a concurrent change, writes
 * the document, its parties and its e-documents, logs the action and commits. Before the commit it
 * files the result in UnansweredSaves under FTicket. As long as FTicket is set, the question of
 * that commit is open; FindUnansweredCommit closes it, or the destructor hands it over.
 */
#include "app/documents/saving/DocumentWriter.h"

#include "app/data/DBActionLog.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBEDocuments.h"
#include "app/data/DataModule.h"
#include "app/data/MessException.h"
#include "app/documents/model/CurrentValues.h"
#include "app/documents/saving/Conflicts.h"
#include "app/documents/saving/DocumentChanges.h"
#include "app/documents/saving/DocumentNumber.h"
#include "app/documents/saving/Writing.h"
#include "app/reference/parties/CustomerRoutines.h"
#include "platform/mysql/UnifiedDBException.h"
#include "platform/runtime/Text.h"

namespace {

// The pointer leads into `parties`, so it holds only while that vector is not resized. Parties not
// yet stored may share the null id, which is why both callers test the id for null as well.
const CDBCustomer* FindParty(const std::vector<CDBCustomer>& parties, int cust_id)
{
    const auto found = std::ranges::find(parties, cust_id, &CDBCustomer::cust_id);
    return found == parties.end() ? nullptr : &*found;
}

void AssignNumber(CDBDocument& document, const CDocumentDraft& draft, const CSavePlan& plan)
{
    // A number typed by the operator is kept even for a numbered creation, but then it goes
    // through the duplicate check like that of an edited document. The check raises inside the
    // transaction, before anything of the document is written.
    if (plan.NumberedCreation && document.dc_number.isEmpty())
        document.dc_number = DrawUnusedNumber(document);
    else if (const QString duplicate = FindDuplicateNumber(document, draft.EditMode); !duplicate.isEmpty())
        throw CMessException(duplicate);
}

void WriteParties(const CDocumentDraft& draft, std::vector<CDBCustomer>& parties, int dc_id)
{
    for (const CDBCustomer& former : draft.dbCustomersOriginal) {
        if (IS_DB_NULL(former.cust_id) || FindParty(parties, former.cust_id))
            continue;
        DBDeleteCustomerHiddenMarks(former.cust_id);
        DBDeleteCustomer(former.cust_id);
    }
    // Indexes count from 0 within each side, in list order: parties of sides 1, 1, 2 get 0, 1, 0.
    // The count is made anew on every save, so removing a party leaves no gap.
    std::map<int, int> personsOfSide;
    for (CDBCustomer& party : parties) {
        party.cust_dc_id = dc_id;
        party.cust_index = personsOfSide[party.cust_side]++;
        DBSaveCustomer(party);
    }
}

/// With other data a party is worth offering again to those who had hidden it.
void UnhideChangedParties(const CDocumentDraft& draft)
{
    for (const CDBCustomer& party : draft.dbCustomers) {
        const CDBCustomer* former = FindParty(draft.dbCustomersOriginal, party.cust_id);
        if (!IS_DB_NULL(party.cust_id) && former && CustomersDiffer(party, *former))
            DBDeleteCustomerHiddenMarks(party.cust_id);
    }
}

// `row` indexes dbEDocuments, EDocFiles, EDocTempFiles and EDocExtParams alike, so the four must
// stay parallel.
void WriteEDocument(const CDocumentDraft& draft, size_t row, int dc_id)
{
    CDBEDocument document = draft.dbEDocuments[row];
    document.ed_dc_id = dc_id;
    // A negative id marks a row that is not stored yet and must not reach the database. Only the
    // copy is changed, so a repeated attempt still finds the draft's own id.
    if (document.ed_id < 0)
        document.ed_id = DB_NULL_INT;

    // The marker stands for the picture already in the database, an empty entry for no file, and
    // anything else is a path, for which a temporary copy is preferred if there is one.
    const QString& source = draft.EDocFiles[row];
    // The local copy of a stored picture is for viewing, and a viewer may have changed it.
    if (source == StoredImageMarker)
        DBSaveEDocumentKeepingImage(document);
    else if (source.isEmpty())
        DBSaveEDocument(document, nullptr);
    else
        DBSaveEDocumentFromFile(document, draft.EDocTempFiles[row].isEmpty() ? source : draft.EDocTempFiles[row]);
    // Has to follow the save, because an added row has no id before it.
    DBSaveExtParams(document.ed_id, true, draft.EDocExtParams[row]);
}

void WriteEDocuments(const CDocumentDraft& draft, int dc_id)
{
    for (size_t row = 0; row < draft.dbEDocuments.size(); ++row) {
        // Insert and Update share one path; the id, null or not, tells them apart there.
        const TEDocChange change = ChangeOfEDocument(draft, draft.dbEDocuments[row]);
        if (change == TEDocChange::Delete)
            EraseEDocument(draft.dbEDocuments[row].ed_id);
        else if (change != TEDocChange::None)
            WriteEDocument(draft, row, dc_id);
    }
}

CDBDocument WriteDocument(const CDocumentDraft& draft, const CSavePlan& plan)
{
    std::vector<CDBCustomer> parties;
    CDBDocument document = draft.CollectDocument(parties, plan.Registering);
    AssignNumber(document, draft, plan);
    SetCurrentValues(document, document);
    // The number must be settled by now, and the parties and parameters below need the document's
    // id, which a new document lacks until it is saved.
    DBSaveDocument(document);
    if (!draft.IsAgreement())
        WriteParties(draft, parties, document.dc_id);
    DBSaveExtParams(document.dc_id, false, draft.ExtParamsText);
    if (AmendsStoredDocument(draft))
        UnhideChangedParties(draft);
    return document;
}

QStringList PartyNames(const CDocumentDraft& draft)
{
    QStringList names;
    for (const CDBCustomer& party : draft.dbCustomers) {
        if (const QString name = Trim(party.cust_name); !name.isEmpty())
            names << name;
    }
    return names;
}

// Takes the document as written, not the draft's, since its number may have been drawn only during
// this transaction.
QString LogText(const CSavePlan& plan, const CDBDocument& document)
{
    const QString caption = plan.LogCaption + DateAndNumberText(document) + plan.LogSuffix;
    return plan.ChangeText.isEmpty() ? caption : caption + '\n' + plan.ChangeText;
}

} // namespace

CWrittenDocument CDocumentWriter::Write(const CDocumentDraft& draft, const CSavePlan& plan)
{
    CWrittenDocument written;
    RepeatingWhileRefused([&] { written = WriteOnce(draft, plan); });
    return written;
}

CWrittenDocument CDocumentWriter::WriteOnce(const CDocumentDraft& draft, const CSavePlan& plan)
{
    CTransactionScope transaction(*DBDM);
    // The lock comes before the check, so that no other save can slip in between the check and the
    // writes.
    DBLockDocuments();
    if (WasChangedMeanwhile(draft))
        throw CMessException(ConcurrentChangeMessage);

    const CDBDocument document = WriteDocument(draft, plan);
    // An agreement is logged under its contract: agreement 12 of contract 7 gives 7.
    const int contractId = draft.IsAgreement() ? draft.dbMainDocument.dc_id : document.dc_id;
    if (document.dc_state != DB_DC_STATE_PROJECT)
        LoadAdditionalAgreements(contractId);
    WriteEDocuments(draft, document.dc_id);
    const int entryId = LogDocumentAction(plan.Action, contractId, LogText(plan, document));

    // Should the answer to the commit be lost, the entry tells later whether the server carried it out.
    FTicket = UnansweredSaves::Add(CWrittenDocument{.Plan = plan,
                                                    .Document = document,
                                                    .LogEntry = DBLoadActionLogEntry(entryId),
                                                    .AmendsStored = AmendsStoredDocument(draft) && !plan.Registering,
                                                    .NumberDrawn = document.dc_number != draft.dbDocument.dc_number,
                                                    .Parties = PartyNames(draft)});
    CommitOrKeep(transaction, FTicket);
    // Copied before the removal, because Get returns a reference into the entry that Remove
    // erases.
    CWrittenDocument written = UnansweredSaves::Get(*FTicket);
    UnansweredSaves::Remove(*std::exchange(FTicket, std::nullopt));
    return written;
}

// Abandon drops an entry whose outcome is known and disowns one that is still unknown.
CDocumentWriter::~CDocumentWriter()
{
    if (FTicket)
        UnansweredSaves::Abandon(*FTicket);
}

// Reads what is recorded without asking the server. Unknown also comes back when there is no
// ticket.
TCommitOutcome CDocumentWriter::GetUnansweredOutcome() const
{
    return FTicket ? UnansweredSaves::GetOutcome(*FTicket) : TCommitOutcome::Unknown;
}

std::optional<CWrittenDocument> CDocumentWriter::FindUnansweredCommit()
{
    if (!FTicket)
        return std::nullopt;
    // Settle may raise, so it runs while FTicket is still set.
    const TCommitOutcome outcome = UnansweredSaves::Settle(*FTicket);
    CWrittenDocument written = UnansweredSaves::Get(*FTicket);
    UnansweredSaves::Remove(*std::exchange(FTicket, std::nullopt));
    if (outcome != TCommitOutcome::Stored)
        return std::nullopt;
    return written;
}
