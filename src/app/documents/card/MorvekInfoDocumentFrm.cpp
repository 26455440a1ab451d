/*
 * Runs the document card as a modal window: the form is itself the draft, and it passes itself and
 * the shared script to its pages. ShowDocument drives the visit through mode, loading, choice of
 * the work kind, filling of the pages and a snapshot of the contents to the modal loop. Page
 * events come back to the form, which carries their effects to the other pages. Closing compares
 * the shown contents with the snapshot to decide whether unsaved changes need the operator's
 * consent.
 */
#include "app/documents/card/MorvekInfoDocumentFrm.h"

#include "Common/controls/ControlUtils.h"
#include "Common/options/Options.h"
#include "CommonForms/StringsChooseFrm.h"
#include "app/data/Caches.h"
#include "app/data/DBOrganisations.h"
#include "app/documents/card/AdditionsPage.h"
#include "app/documents/card/ParamsPage.h"
#include "app/documents/card/edocs/EDocsPage.h"
#include "app/documents/card/general/GeneralPage.h"
#include "app/documents/saving/DocumentDeletion.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/ui/BusyCursor.h"

#include <QBoxLayout>

// The pages receive the form while it is still being constructed, so their constructors can keep
// the reference but must not expect loaded data, which arrives in ShowDocument.
TInfoDocumentForm::TInfoDocumentForm(QWidget* owner)
    : TInfoCustomForm(owner), PageControl(new TPageControlExt(this, "PageControl")),
      GeneralTabSheet(new TGeneralPage(PageControl, *this)),
      ParamsTabSheet(new TParamsPage(PageControl, *this, Script)),
      EDocsTabSheet(new TEDocsPage(PageControl, *this, Script)), AdditionsTabSheet(new TAdditionsPage(PageControl)),
      UsrLabel(MakeLabel(this, "UsrLabel", "Оператор")), UsrEdit(MakeReadOnlyEdit(this, "UsrEdit")),
      BtnRegDogovor(MakeButton(this, "BtnRegDogovor", "Зареєструвати договір", [this] { Save(true); })),
      GotoEditButton(MakeButton(this, "GotoEditButton", "Редагувати", [this] { GotoEditButtonClick(); }))
{
    setObjectName("InfoDocumentForm");
    UsrEdit->SetWidthInChars(34);
    SetTabStop(UsrEdit, false);
    // Takes the spare room from the base's spring, so that all buttons stand together.
    constexpr int wholeShare = 1000;
    SetContent(PageControl, Grow(Row({UsrLabel, UsrEdit, Spring(), BtnRegDogovor, GotoEditButton}), wholeShare));
    SetFormSize({1000, 700}, {830, 680});
    ConnectPages();
}

TInfoDocumentForm::~TInfoDocumentForm()
{
    // The pages work on the members, which end before the child widgets would.
    delete PageControl;
}

// A change on one page is reported here and carried to the others: an edited parameter or
// e-document list leads to RunUpdateParams, and a value set by a script goes to the general page.
void TInfoDocumentForm::ConnectPages()
{
    PageControl->OnChange = [this] { PageControlChange(); };
    GeneralTabSheet->WorkKindCombo->OnChange = [this] { WorkKindComboChange(); };
    ParamsTabSheet->OnParamsChange = [this] { RunUpdateParams(); };
    EDocsTabSheet->OnListChange = [this] { RunUpdateParams(); };
    EDocsTabSheet->OnSummary = [this](const QString& kinds) { GeneralTabSheet->EDocListLabel->setText(kinds); };
    Script.OnWriteBack = [this](const QString& name, const Variant& value) {
        return GeneralTabSheet->TakeScriptValue(name, value);
    };
}

DocumentCardResult TInfoDocumentForm::ShowDocument(int dc_id, DocumentEditMode mode, int eDocKind)
{
    SetMode(dc_id, mode, eDocKind);
    // Deletion branches off before Load, so the pages are not filled for it.
    if (mode == DEM_Delete)
        return DeleteDocument(dc_id);
    const CBusyCursor busy;
    Load(dc_id);
    if (!ChooseWorkKind())
        return dcrCancelled;
    // Set before the pages are filled, so the files are released however the visit ends, an
    // exception included.
    const CScopeExit release([this] { EDocsTabSheet->ReleaseEDocFiles(); });
    FillPages();
    SetUpButtons();
    // Taken after the pages have been filled with their defaults; an earlier snapshot would make
    // an untouched card look changed.
    FOpenedWith = GetShownContents();
    const int result = ShowModal();
    // A save that is settled during closing outranks the modal result, which may still say
    // cancelled.
    return Saver.GetSavedWhileClosing() ? dcrSaved : static_cast<DocumentCardResult>(result);
}

/// False when the operator was asked for the work kind of a new contract and would not choose.
bool TInfoDocumentForm::ChooseWorkKind()
{
    if (!IsCreationMode() || !IS_DB_NULL(dbDocument.dc_wk_id) || WorkKinds.empty())
        return true;
    int index = 0;
    if (WorkKinds.size() > 1) {
        QStringList names;
        // A contract made from a deleted one starts with nothing chosen and then looks for its
        // source's kind; otherwise the last choice is offered, or -1 if none was remembered.
        index = FromDeleted ? -1 : g_MemOptions->ReadInteger(GetOptionsSection(), "Interface", "SelectedWkIdx", -1);
        for (const CDBWorkKind& kind : WorkKinds) {
            // The count of names added so far is this kind's position: at the third kind two names
            // are in, so the index is 2.
            if (FromDeleted && kind.wk_id == dbSourceDocument.dc_wk_id)
                index = static_cast<int>(names.size());
            names << kind.wk_name;
        }
        TStringsChooseForm chooser(parentWidget());
        index = chooser.Choose(names, "Виберіть вид робіт: пошук в переліку", index);
        if (chooser.GetModalResult() != mrOk || index < 0)
            return false;
        if (!FromDeleted)
            g_MemOptions->WriteInteger(GetOptionsSection(), "Interface", "SelectedWkIdx", index);
    }
    dbDocument.dc_wk_id = WorkKinds.at(index).wk_id;
    return true;
}

void TInfoDocumentForm::FillPages()
{
    GeneralTabSheet->Fill();
    const bool hasOperator = !IS_DB_NULL(dbDocument.dc_u_id);
    UsrLabel->setVisible(hasOperator);
    UsrEdit->setVisible(hasOperator);
    if (hasOperator)
        UsrEdit->SetText(DBLoadUser(dbDocument.dc_u_id).u_name);
    SetUpWorkKind();
    AdditionsTabSheet->Fill(dbAdditions);
    EDocsTabSheet->Fill();
    PageControl->SetActivePage(AddEDocOnShow ? static_cast<QWidget*>(EDocsTabSheet) : GeneralTabSheet);
}

// An agreement hides the parameters page and a stored document shows its saved values. A document
// being created gets its work kind's parameters, and the default term if no term was stored.
void TInfoDocumentForm::SetUpWorkKind()
{
    if (IsAgreement())
        return ParamsTabSheet->SetTabVisible(false);
    if (!IsCreationMode())
        return ParamsTabSheet->ShowStoredValues();
    ParamsTabSheet->ShowWorkKind(true);
    // A project that is being registered keeps the term that was agreed.
    if (IS_DB_NULL(dbDocumentOriginal.dc_term) && IS_DB_NULL(dbDocumentOriginal.dc_date_finish))
        GeneralTabSheet->Term.ApplyDefault();
}

void TInfoDocumentForm::SetUpButtons()
{
    const bool saves = EditMode != DEM_View;
    setWindowTitle(GetModeCaption());
    BtnOk->setText(EditMode == DEM_Complete    ? "Виконати"
                   : EditMode != DEM_Terminate ? "Зберегти"
                   : IsAgreement()             ? "Скасувати"
                                               : "Розірвати");
    BtnOk->setVisible(saves);
    BtnCancel->setText(saves ? "Відмова" : "Закрити");
    GotoEditButton->setVisible(GotoEditAllowed && !saves);
    ShowWorkKindRules();
}

// Creation is handled ahead of the switch, giving "Створення нового проекту" for a project. Modes
// without a case of their own get the viewing caption.
QString TInfoDocumentForm::GetModeCaption() const
{
    const QString ofDocument = IsAgreement() ? "додаткової угоди" : IsProject() ? "проекту" : "договору";
    if (IsCreationMode())
        return "Створення нового " + ofDocument;
    switch (EditMode) {
    case DEM_New_Addition:
        return "Створення нової додаткової угоди";
    case DEM_Edit:
        return "Виправлення " + ofDocument;
    case DEM_Terminate:
        return IsAgreement() ? "Скасування додаткової угоди" : "Розірвання договору";
    case DEM_Complete:
        return "Встановлення договору виконаним";
    default:
        return "Перегляд " + ofDocument;
    }
}

void TInfoDocumentForm::WorkKindComboChange()
{
    const int wk_id = GeneralTabSheet->WorkKindCombo->GetItemId();
    // The exchange hands back the previous id, so choosing the same kind again gives false,
    // although the page is still shown anew.
    const bool changed = std::exchange(dbDocument.dc_wk_id, wk_id) != wk_id;
    // First, since a script of the new kind may fail.
    ShowWorkKindRules();
    ParamsTabSheet->ShowWorkKind(changed);
    GeneralTabSheet->Term.ApplyDefault();
}

void TInfoDocumentForm::ShowWorkKindRules()
{
    const bool noProjects = WorkKindHasNoProjects();
    GeneralTabSheet->ShowProjectNumber(noProjects);
    BtnRegDogovor->setVisible(IsProject() && EditMode != DEM_View && !noProjects);
}

void TInfoDocumentForm::RunUpdateParams()
{
    // With fixed main terms nothing is recomputed, so merely visiting the parameters page leaves a
    // contract's stored values alone.
    if (!MainTermsEditable)
        return;
    ParamsTabSheet->RunUpdateParams();
    EDocsTabSheet->RefreshEDocParams();
}

void TInfoDocumentForm::PageControlChange()
{
    if (PageControl->GetActivePage() == EDocsTabSheet)
        EDocsTabSheet->PageShown();
    else if (PageControl->GetActivePage() == ParamsTabSheet)
        RunUpdateParams();
}

void TInfoDocumentForm::Save(bool registering)
{
    // The field being edited commits its value, or refuses to be left.
    BtnOk->setFocus();
    if (focusWidget() != BtnOk)
        return;
    // saStay leaves the card open; the other answers close it, with a result that tells a save
    // from a closing by the saver.
    const TSaveAnswer outcome = Saver.DataSaver(registering);
    if (outcome != saStay)
        SetModalResult(outcome == saSaved ? dcrSaved : dcrClosedBySaver);
}

void TInfoDocumentForm::GotoEditButtonClick()
{
    // The card closes as cancelled, and this flag tells a wish to edit from a plain closing.
    GotoEditRequested = true;
    SetModalResult(dcrCancelled);
}

void TInfoDocumentForm::CommitParameters()
{
    if (!ParamsTabSheet->GetTabVisible() && !EDocsTabSheet->GetTabVisible())
        return;
    ParamsTabSheet->Commit();
    RunUpdateParams();
}

CCardState TInfoDocumentForm::GetCardState() const
{
    CCardState state = GeneralTabSheet->GetState();
    state.Caption = windowTitle();
    return state;
}

void TInfoDocumentForm::FocusField(TDocumentField field)
{
    GeneralTabSheet->BringToFocus(GeneralTabSheet->GetFieldControl(field));
}

void TInfoDocumentForm::FocusPersonField(const QString& fieldName, int side, int index)
{
    QWidget* control = GeneralTabSheet->CustomerPages->FindPersonControl(fieldName, side, index);
    // isHidden tests the control's own state, so one on a page that is not in front still
    // qualifies, which isVisible would refuse.
    if (control && !control->isHidden())
        GeneralTabSheet->BringToFocus(control);
}

bool TInfoDocumentForm::FormCloseQuery()
{
    // Whatever closes the card, the operator must not leave it believing that a stored document was lost.
    if (GetModalResult() != dcrSaved)
        Saver.SettleBeforeClosing();
    if (Saver.GetSavedWhileClosing() || GetModalResult() != dcrCancelled)
        return true;
    // After a save of unknown outcome the operator has just been told what may be stored, which "not saved" would deny.
    return Saver.HasUnsettledSave() || MayCloseUnsaved();
}

bool TInfoDocumentForm::MayCloseUnsaved() const
{
    // The tests run from left to right, so consent is sought only if the card is not just viewed
    // and its contents differ from the snapshot.
    return EditMode == DEM_View || GetShownContents() == FOpenedWith || AgreesToLoseChanges();
}

CDraftContents TInfoDocumentForm::GetShownContents() const
{
    CDraftContents contents = GetContents();
    // A visit of the parameters writes the stored text anew, in the editors' form, which is no change of a value.
    contents.Parameters = ParamsTabSheet->GetShownValues();
    return contents;
}

void TInfoDocumentForm::FormShow()
{
    if (AddEDocOnShow)
        EDocsTabSheet->StartAdding();
    else
        FocusControlSafe(EditMode == DEM_View ? BtnCancel : GeneralTabSheet->GetFirstControl());
}

bool TInfoDocumentForm::FormKeyDown(QKeyEvent& key)
{
    // The general page gets the key first, but only while it is in front; a key that it does not
    // take goes to the base form.
    return (PageControl->GetActivePage() == GeneralTabSheet && GeneralTabSheet->FormShortCut(key)) ||
           TInfoCustomForm::FormKeyDown(key);
}

void TInfoDocumentForm::WriteLayout()
{
    // A hidden page's layout is not written, so what was stored on an earlier visit stays.
    if (AdditionsTabSheet->GetTabVisible())
        g_MemOptions->WriteComponentState(GetOptionsSection(), AdditionsTabSheet->AddDBGrid);
    if (EDocsTabSheet->GetTabVisible())
        EDocsTabSheet->WriteLayout(GetOptionsSection());
}

void TInfoDocumentForm::ReadLayout()
{
    g_MemOptions->ReadComponentState(GetOptionsSection(), AdditionsTabSheet->AddDBGrid);
    // Must follow the reading, since the column is widened from the width it has at that moment.
    AdditionsTabSheet->FitExecutorColumn();
    EDocsTabSheet->ReadLayout(GetOptionsSection());
}

QString TInfoDocumentForm::GetLayoutSnapshot() const
{
    return EDocsTabSheet->GetLayoutSnapshot() + "//" + AdditionsTabSheet->AddDBGrid->GetIniStrings();
}

void ViewDocument(QWidget* owner, int dc_id)
{
    // ShowDocument returns after the modal window has closed, so the card can live on the stack.
    // The owner must not be null, since its window is asked for.
    TInfoDocumentForm card(owner->window());
    card.SetPlacementSaving(true);
    card.ShowDocument(dc_id, DEM_View);
}
