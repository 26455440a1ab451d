/*
 * Decides from the draft what a save will do, without touching the database. PlanSave gathers the
 * decisions into a CSavePlan, whose texts go into the action log. The predicates below it are also
 * used by the writer, so the plan and the writing judge a document and its e-documents by the same
 * rules.
 */
#include "app/documents/saving/SavePlan.h"

#include "app/documents/saving/DocumentChanges.h"
#include "app/documents/saving/SaverCard.h"

namespace {

int ActionOf(const CDocumentDraft& draft)
{
    switch (draft.EditMode) {
    case DEM_New_Project:
        return DB_AL_ACTION_PROJECT_NEW;
    case DEM_New:
    case DEM_New_From_Project:
        return DB_AL_ACTION_DOC_NEW;
    case DEM_New_Addition:
        return DB_AL_ACTION_ADDITION_NEW;
    case DEM_Edit:
    case DEM_Complete:
        // The agreement test comes first, so an agreement is never logged as a project or a
        // contract.
        if (draft.IsAgreement())
            return DB_AL_ACTION_ADDITION_EDIT;
        return draft.IsProject() ? DB_AL_ACTION_PROJECT_EDIT : DB_AL_ACTION_DOC_EDIT;
    default:
        return DB_AL_ACTION_DOC_EDIT;
    }
}

QString ChangeTextOf(const CDocumentDraft& draft)
{
    QString text;
    if (AmendsStoredDocument(draft))
        text =
            DescribeDocumentChanges({draft.dbDocument, draft.ExtParamsText, draft.dbCustomers},
                                    {draft.dbDocumentOriginal, draft.ExtParamsTextOriginal, draft.dbCustomersOriginal});
    // Unlike the field changes above, this line is added for new documents too, since an added
    // e-document counts as a change.
    const auto changes = [&](const CDBEDocument& row) { return ChangeOfEDocument(draft, row) != TEDocChange::None; };
    if (std::ranges::any_of(draft.dbEDocuments, changes))
        text += "Змінено перелік електронних документів\n";
    return text;
}

} // namespace

CSavePlan PlanSave(const CDocumentDraft& draft, const CCardState& card, bool registering)
{
    return {.Registering = registering,
            .NumberedCreation = IsNumberedCreation(draft, registering),
            .Action = registering ? DB_AL_ACTION_DOC_NEW : ActionOf(draft),
            .LogCaption = registering ? "Створення нового договору" : card.Caption,
            .LogSuffix = draft.IsAgreement() ? " до договору" + card.MainDocumentText : QString(),
            .ChangeText = registering ? QString() : ChangeTextOf(draft),
            .AfterActions = draft.GetWorkKindParam("after_actions")};
}

// Registering counts whatever the edit mode, as the project then becomes a contract. Creating a
// mere project does not.
bool IsNumberedCreation(const CDocumentDraft& draft, bool registering)
{
    return registering || (draft.IsCreationMode() && !draft.IsProject());
}

bool AmendsStoredDocument(const CDocumentDraft& draft)
{
    return !draft.IsCreationMode() && !IS_DB_NULL(draft.dbDocumentOriginal.dc_id);
}

TEDocChange ChangeOfEDocument(const CDocumentDraft& draft, const CDBEDocument& document)
{
    const bool stored = document.ed_id > 0;
    // Deletion outranks a change. With ids 15 and -3 both marked deleted, 15 gives Delete, while
    // -3 was never stored and gives None.
    if (draft.DeletedEDocIds.contains(document.ed_id))
        return stored ? TEDocChange::Delete : TEDocChange::None;
    if (!stored)
        return TEDocChange::Insert;
    return draft.ChangedEDocIds.contains(document.ed_id) ? TEDocChange::Update : TEDocChange::None;
}

bool AddsEDocument(const CDocumentDraft& draft)
{
    return std::ranges::any_of(draft.dbEDocuments, [&](const CDBEDocument& row) {
        return ChangeOfEDocument(draft, row) == TEDocChange::Insert;
    });
}
