/*
 * Carries one press of OK from the connection test through the checks and questions to the write,
 * and tells the operator the outcome. A commit whose answer was lost stays with FWriter, so the
 * next DataSaver call or SettleBeforeClosing can still find out whether it was stored. Whichever
 * way a save is confirmed, TakeResults copies its outcome into the draft.
 */
#include "app/documents/saving/DocumentSaver.h"

#include "Classes/AppHandlerDBError.h"
#include "Common/Expectation.h"
#include "Common/MsgBoxExt.h"
#include "app/data/DataModule.h"
#include "app/data/Login.h"
#include "app/documents/saving/Conflicts.h"
#include "app/documents/saving/DocumentChecks.h"
#include "app/documents/saving/Writing.h"
#include "platform/mysql/UnifiedDBException.h"

namespace {

// Empty until SetLogInAgain fills it, so it must be tested before it is called, as DataSaver does.
// Being a local static, it exists from the first use on, whatever the start-up order.
std::function<bool()>& LogInAgain()
{
    static std::function<bool()> logIn;
    return logIn;
}

} // namespace

TSaveAnswer CDocumentSaver::DataSaver(bool b_register_dogovor)
{
    EXPECTATION(FDraft.IsProject() || !b_register_dogovor);
    if (b_register_dogovor && FDraft.dbDocument.dc_of_id != CurrentUser.u_of_id)
        throw Exception("Проект було створено для іншого виконавця");
    // A project whose work kind has no projects is registered by an ordinary save too; the
    // executor test above covers only an explicit registration.
    const bool registering = b_register_dogovor || (FDraft.IsProject() && FDraft.WorkKindHasNoProjects());

    // Without a program around it to log in again, a card whose session has ended can only be closed.
    if (!DBIsLoggedIn() && !CurrentUser.IsLoaded() && LogInAgain() && !ConnectAgain())
        return saStay;
    if (!CheckStillConnected())
        return saNothing;
    // Has to come before the test for changes: an earlier save from this card that did get through
    // has changed the stored document as well.
    if (FinishUnansweredSave())
        return saSaved;

    if (WasChangedMeanwhile(FDraft)) {
        MsgBoxExt(ConcurrentChangeMessage, MB_ICONERROR);
        return saNothing;
    }

    // The checks, the questions and the plan read the draft, so what is pending in the card must
    // be committed first.
    FCard.CommitParameters();
    // The questions are built only after the checks have passed, and the first No stops the rest.
    if (!CDocumentChecks(FDraft, FCard, registering).Run() ||
        !std::ranges::all_of(SaveQuestions(FDraft, registering), ConfirmWriting))
        return saStay;

    const CSavePlan plan = PlanSave(FDraft, FCard.GetCardState(), registering);
    // An edit without differences writes nothing, whereas a registration goes on even if no field
    // was changed.
    if (FDraft.EditMode == DEM_Edit && !registering && plan.ChangeText.isEmpty())
        return saNothing;
    return Write(plan);
}

void CDocumentSaver::SetLogInAgain(std::function<bool()> logIn)
{
    LogInAgain() = std::move(logIn);
}

/// The operator gave the link up under the open card: what they typed is saved once they are back.
bool CDocumentSaver::ConnectAgain()
{
    const QString question = "Було відключення від бази.\nПідключитися знову, щоб зберегти документ? Усе набране в "
                             "картці залишиться.";
    // The login runs only after a Yes.
    return MsgBoxExt(question, MB_YESNO | MB_ICONWARNING) == IDYES && LogInAgain()();
}

// True ends DataSaver without another write; writing a new contract again would store it twice.
bool CDocumentSaver::FinishUnansweredSave()
{
    const std::optional<CWrittenDocument> written = FWriter.FindUnansweredCommit();
    if (!written)
        return false;
    MsgBoxExt(UnansweredSaves::StoredMessage(*written) + "\nЗміни, внесені після неї, не збережено.", MB_ICONWARNING);
    UnansweredSaves::TellUnforgotten();
    TakeResults(*written);
    return true;
}

TSaveAnswer CDocumentSaver::Write(const CSavePlan& plan)
{
    CWrittenDocument written;
    std::optional<EUnifiedDBException> lostAnswer;
    const TSaveAnswer answer = RunWriting([&] {
        try {
            written = FWriter.Write(FDraft, plan);
        } catch (const EUnifiedDBException& error) {
            // Only a lost link with a commit outstanding leaves the outcome open. Any other error
            // goes on to RunWriting as a failure.
            if (!error.IsConnectionLost() || !FWriter.HasUnansweredCommit())
                throw;
            lostAnswer = error;
        }
    });
    EXPECTATION(!DBDM->TransIsActive());
    // Tested before answer, because the swallowed error does not show there.
    if (lostAnswer)
        return AfterLostAnswer(*lostAnswer);
    if (answer == saSaved)
        TakeResults(written);
    return answer;
}

/// The server may have carried the commit out: "Запис припинено" would make the operator enter the document again.
TSaveAnswer CDocumentSaver::AfterLostAnswer(const EUnifiedDBException& error)
{
    const QString message = UnansweredSaves::UnknownOutcomeMessage(FWriter.GetUnanswered());
    // After a refusal the commit stays unanswered, and the next OK or the closing of the card
    // takes it up again.
    if (!CAppHandlerDBError::OfferToReconnect(message, error))
        return saStay;
    return TellUnansweredOutcome() ? saSaved : saStay;
}

/// True when the document was stored.
bool CDocumentSaver::TellUnansweredOutcome()
{
    const std::optional<CWrittenDocument> written = FWriter.FindUnansweredCommit();
    if (!written) {
        MsgBoxExt(UnansweredSaves::NotStoredMessage(), MB_ICONINFORMATION);
        UnansweredSaves::TellUnforgotten();
        return false;
    }
    MsgBoxExt(UnansweredSaves::StoredMessage(*written), MB_ICONWARNING);
    UnansweredSaves::TellUnforgotten();
    TakeResults(*written);
    return true;
}

// Repeats while a commit is unanswered, so a link lost again leads to another offer to reconnect.
// The operator leaves the loop by declining.
void CDocumentSaver::SettleBeforeClosing()
{
    while (FWriter.HasUnansweredCommit()) {
        // An outcome that is already known can be told without a connection; only an unknown one
        // needs the server.
        if (!DBIsLoggedIn() && FWriter.GetUnansweredOutcome() == TCommitOutcome::Unknown)
            return FWriter.WarnMayBeStored();
        try {
            FSavedWhileClosing = TellUnansweredOutcome();
        } catch (const EUnifiedDBException& error) {
            if (!error.IsConnectionLost())
                throw;
            const QString message = UnansweredSaves::UnknownOutcomeMessage(FWriter.GetUnanswered());
            if (!CAppHandlerDBError::OfferToReconnect(message, error))
                return FWriter.WarnMayBeStored();
        }
    }
}

void CDocumentSaver::TakeResults(const CWrittenDocument& written)
{
    // Outside creation mode the draft already has its document's id.
    if (FDraft.IsCreationMode())
        FDraft.SavedDocumentId = written.Document.dc_id;
    // Only a newly numbered contract has a number to announce and follow-up actions to pass on.
    if (!written.Plan.NumberedCreation)
        return;
    FDraft.AfterActions = written.Plan.AfterActions;
    MsgBoxExt("Новий договір зареєстровано за номером " + written.Document.dc_number);
}
