#pragma once

#include "app/data/KnownDatabases.h"
#include "app/documents/saving/SavePlan.h"

/// What a save's or a deletion's transaction wrote.
struct CWrittenDocument {
    CSavePlan Plan;
    /// As written; for a deletion, as it was before.
    CDBDocument Document;
    CDBActionLogEntry LogEntry;
    /// The save changed a document that was stored before, which stays in the base whatever became of the change.
    bool AmendsStored = false;
    /// The transaction erased the document or marked it deleted.
    bool Deletes = false;
    /// The number was drawn inside the transaction: should the commit not have been carried out, the next document
    /// draws it again.
    bool NumberDrawn = false;
    /// The parties' names as typed, by which the operator knows a document whose number was never confirmed.
    QStringList Parties;
};

/// How a save whose commit was never answered turned out.
enum class TCommitOutcome { Unknown, Stored, NotStored };

/// The operator who made a save and the database that it went to. Only that operator learns of it, and only there
/// can it be asked about: another database has no such log entry and would call it lost.
using CSaveOwner = CDatabaseOperator;

/// Saves and deletions whose commit went out and whose answer was lost, so that the server may or may not have
/// carried it out. Each one is kept, through closed cards, logouts, logins and the program's end, until the server has
/// been asked, so that nobody enters a stored document again in the belief that it was lost. A card owns the save it
/// made until it closes; the others are settled at their operator's every login, reconnect and logout.
namespace UnansweredSaves {

/// Returns the save's ticket, owned by the caller.
int Add(CWrittenDocument written);
/// The commit was sent and its answer lost: the save is kept where the next start of the program finds it.
void Keep(int ticket);
/// The commit was answered after all, or the operator has been told its outcome.
void Remove(int ticket);
bool Contains(int ticket);
const CWrittenDocument& Get(int ticket);
TCommitOutcome GetOutcome(int ticket);
/// Asks the server once the outcome is unknown. Raises `EUnifiedDBException` while the server cannot be asked.
TCommitOutcome Settle(int ticket);
/// The owner has gone: a save whose outcome is known is forgotten, the others are left to SettleLeftovers.
void Abandon(int ticket);

/// Tells the operator how a settled save turned out.
void TellOutcome(int ticket);
/// Says of each save told since the last call whose entry could not be taken out of the kept file that the next start
/// may tell it again.
void TellUnforgotten();
/// Names the save that may have been stored; the operator is warned of each once.
void WarnMayBeStored(int ticket);

/// Asks about every save of the operator now logged in, in this database, whose outcome is unknown, and tells how
/// each that has no owner turned out. When the server cannot be asked, a warning names each of them. The saves of
/// other operators and databases are left alone, unnamed.
void SettleLeftovers();
/// At the program's end, when a broken link has left the operator's saves unsettled: reconnects once to settle them.
void SettleAtExit();
/// At the program's end, names to the last operator each of their saves whose outcome is still unknown, by what was
/// typed; the next login of that operator to that database settles them.
void WarnUnsettledAtExit();

/// "договір від 29.12.2026 №12/2026", as the operator would look for it in the list.
QString Describe(const CWrittenDocument& written);
/// The document as the operator typed it: by its date, parties and sum, and by no number that the save drew, since
/// that number was never confirmed and goes to the next document when the save was not stored.
QString DescribeAsTyped(const CWrittenDocument& written);
QString StoredMessage(const CWrittenDocument& written);
/// For the card on which the save was made.
QString NotStoredMessage();
/// For a lost answer: the outcome is unknown.
QString UnknownOutcomeMessage(const CWrittenDocument& written);

} // namespace UnansweredSaves
