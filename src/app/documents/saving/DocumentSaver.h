#pragma once

#include "app/documents/saving/DocumentWriter.h"
#include "app/reference/common/SaveFailures.h"

class CSaverCard;
class EUnifiedDBException;

/// What happens on OK: checks, confirmations, the transaction and its messages. A card keeps one for its life, since
/// it remembers a commit whose answer was lost.
class CDocumentSaver {
public:
    CDocumentSaver(CDocumentDraft& draft, CSaverCard& card) : FDraft(draft), FCard(card) {}

    /// `b_register_dogovor` registers the project being saved. A failed field check focuses its field and raises, as
    /// do a script's error and a connection that is found dead before the transaction.
    TSaveAnswer DataSaver(bool b_register_dogovor);

    /// For a card that is being closed otherwise than by a save: after a commit whose answer was lost it tells the
    /// operator whether the document is stored, offering to reconnect while the server is out of reach, and names
    /// what may have been stored when the operator gives that up.
    void SettleBeforeClosing();
    /// The save that SettleBeforeClosing found stored; the card's result says so.
    bool GetSavedWhileClosing() const { return FSavedWhileClosing; }
    /// A save whose outcome nobody could tell yet; the operator has been warned of what may be stored.
    bool HasUnsettledSave() const { return FWriter.HasUnansweredCommit(); }

    /// The shell's way of letting the operator who was logged in last log in again, to the same database, over an
    /// open card. It returns whether they did.
    static void SetLogInAgain(std::function<bool()> logIn);

private:
    bool ConnectAgain();
    bool FinishUnansweredSave();
    TSaveAnswer Write(const CSavePlan& plan);
    TSaveAnswer AfterLostAnswer(const EUnifiedDBException& error);
    bool TellUnansweredOutcome();
    void TakeResults(const CWrittenDocument& written);

    CDocumentDraft& FDraft;
    CSaverCard& FCard;
    CDocumentWriter FWriter;
    bool FSavedWhileClosing = false;
};
