#pragma once

#include "app/documents/saving/SavePlan.h"

/// What a save's transaction wrote.
struct CWrittenDocument {
    CSavePlan Plan;
    CDBDocument Document;
    CDBActionLogEntry LogEntry;
    /// The save changed a document that was stored before, which stays in the base whatever became of the change.
    bool AmendsStored = false;
};

/// How a save whose commit was never answered turned out.
enum class TCommitOutcome { Unknown, Stored, NotStored };

/// Saves whose commit went out and whose answer was lost, so that the server may or may not have carried it out.
/// Each one is kept, through closed cards, logouts and logins, until the server has been asked, so that nobody enters
/// a stored document again in the belief that it was lost. A card owns the save it made until it closes; the others
/// are settled at every login, reconnect and logout.
namespace UnansweredSaves {

/// Returns the save's ticket, owned by the caller.
int Add(CWrittenDocument written);
/// The commit was answered after all.
void Remove(int ticket);
bool Contains(int ticket);
const CWrittenDocument& Get(int ticket);
TCommitOutcome GetOutcome(int ticket);
/// Asks the server once the outcome is unknown. Raises `EUnifiedDBException` while the server cannot be asked.
TCommitOutcome Settle(int ticket);
/// The owner has gone: a save whose outcome is known is forgotten, the others are left to SettleLeftovers.
void Abandon(int ticket);

/// At the program's end, names each save whose outcome is still unknown, since nothing will ask about it afterwards.
void WarnUnsettledAtExit();

/// Names the save that may have been stored; the operator is warned of each once.
void WarnMayBeStored(int ticket);

/// Asks about every save whose outcome is unknown and tells the operator how each that has no owner turned out. When
/// the server cannot be asked, a warning names each of them.
void SettleLeftovers();

/// "договір від 29.12.2026 №12/2026", as the operator would look for it in the list.
QString Describe(const CWrittenDocument& written);
QString StoredMessage(const CWrittenDocument& written);
/// For the card on which the save was made.
QString NotStoredMessage();
/// For a lost answer: the outcome is unknown.
QString UnknownOutcomeMessage(const CWrittenDocument& written);

} // namespace UnansweredSaves
