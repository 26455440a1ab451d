#include "app/documents/saving/DocumentSaver.h"

#include "Common/Expectation.h"
#include "Common/MsgBoxExt.h"
#include "app/data/DataModule.h"
#include "app/data/Login.h"
#include "app/documents/saving/Conflicts.h"
#include "app/documents/saving/DocumentChecks.h"
#include "app/documents/saving/Writing.h"

TSaveAnswer CDocumentSaver::DataSaver(bool b_register_dogovor)
{
    EXPECTATION(FDraft.IsProject() || !b_register_dogovor);
    if (b_register_dogovor && FDraft.dbDocument.dc_of_id != CurrentUser.u_of_id)
        throw Exception("Проект було створено для іншого виконавця");
    const bool registering = b_register_dogovor || (FDraft.IsProject() && FDraft.WorkKindHasNoProjects());

    if (!CheckStillConnected())
        return saNothing;
    if (FinishUnansweredSave())
        return saSaved;

    if (WasChangedMeanwhile(FDraft)) {
        MsgBoxExt(ConcurrentChangeMessage, MB_ICONERROR);
        return saNothing;
    }

    FCard.CommitParameters();
    if (!CDocumentChecks(FDraft, FCard, registering).Run() ||
        !std::ranges::all_of(SaveQuestions(FDraft, registering), ConfirmWriting))
        return saStay;

    const CSavePlan plan = PlanSave(FDraft, FCard.GetCardState(), registering);
    if (FDraft.EditMode == DEM_Edit && !registering && plan.ChangeText.isEmpty())
        return saNothing;
    return Write(plan);
}

bool CDocumentSaver::FinishUnansweredSave()
{
    const std::optional<CWrittenDocument> written = FWriter.FindUnansweredCommit();
    if (!written)
        return false;
    MsgBoxExt("Попередня спроба запису виявилася успішною: документ вже збережено в базі.\n"
              "Зміни, внесені після неї, не збережено.",
              MB_ICONWARNING);
    TakeResults(*written);
    return true;
}

TSaveAnswer CDocumentSaver::Write(const CSavePlan& plan)
{
    CWrittenDocument written;
    const TSaveAnswer answer = RunWriting([&] { written = FWriter.Write(FDraft, plan); });
    EXPECTATION(!DBDM->TransIsActive());
    if (answer == saSaved)
        TakeResults(written);
    return answer;
}

void CDocumentSaver::TakeResults(const CWrittenDocument& written)
{
    if (FDraft.IsCreationMode())
        FDraft.SavedDocumentId = written.Document.dc_id;
    if (!written.Plan.NumberedCreation)
        return;
    FDraft.AfterActions = written.Plan.AfterActions;
    MsgBoxExt("Новий договір зареєстровано за номером " + written.Document.dc_number);
}
