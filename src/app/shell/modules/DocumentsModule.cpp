/*
 * Runs the contract list's tab and takes every document command from the menu to the card and back
 * to the list. A command is first enabled by IsAllowed from the list's row alone; RunMode then
 * settles which document is meant, and OpenCard reads that document from the database and checks
 * it again before showing the card. After the card closes, the list is refreshed and, if something
 * was saved, the follow-ups that other modules registered through AddFollowUp are offered. The
 * frame exists only once the tab's page has been made, so the hooks and commands rely on a login
 * having taken place.
 */
#include "app/shell/modules/DocumentsModule.h"

#include "CommonForms/InputBoxFrm.h"
#include "CommonForms/QuestionFrm.h"
#include "Controls/grid/DBGridExt.h"
#include "app/data/Caches.h"
#include "app/data/DBDocuments.h"
#include "app/data/Login.h"
#include "app/documents/card/MorvekInfoDocumentFrm.h"
#include "app/documents/list/MorvekFramDocuments.h"
#include "app/documents/model/DocumentRights.h"
#include "app/documents/saving/DocumentChanges.h"
#include "app/documents/saving/DocumentSaver.h"
#include "app/documents/saving/UnansweredSaves.h"
#include "app/shell/MorvekMainFrm.h"
#include "app/shell/session/MainSession.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Action.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ImageList.h"

#include <QMenu>

namespace {

// One row of the command table: the mode that a command runs and how it looks in the menu and on
// the toolbar.
struct CModeCommand {
    DocumentEditMode Mode;
    const char* Name;
    const char* Caption;
    const char* Hint;
    const char* Icon;
    const char* ShortCut;
    MenuGroup Group;
    bool OnToolBar;
};

using enum MenuGroup;

// AddCommands goes through the rows in this order. DEM_Add_EDoc has no row, since its commands
// depend on the kinds in the database and are made by FillEDocMenu.
constexpr CModeCommand ModeCommands[] = {
    {DEM_New, "ActDocNew", "&Створити договір", "Створити та зареєструвати новий договір", "document-new", "Ctrl+N",
     DocumentCreate, true},
    {DEM_New_Project, "ActDocNewProject", "Створити &проект", "Створити проект договору, який можна доповнити пізніше",
     "document-new-from-template", "Ctrl+Shift+N", DocumentCreate, true},
    {DEM_New_From_Project, "ActDocNewFromProject", "Створити договір з пр&оекту", "Зареєструвати проект як договір",
     "document-sign", "", DocumentCreate, false},
    {DEM_New_From_Deleted, "ActDocNewFromDeleted", "Створити договір за&мість видаленого",
     "Створити новий договір з номером та датою видаленого", "edit-undo", "", DocumentCreate, false},
    {DEM_New_Addition, "ActDocNewAddition", "Створити &додаткову угоду", "Змінити термін, суму або виконавця договору",
     "list-add", "", DocumentCreate, true},
    {DEM_View, "ActDocView", "Пере&глянути", "Переглянути договір", "document-preview", "F3", DocumentOpen, true},
    {DEM_Edit, "ActDocEdit", "&Виправити", "Виправити договір, проект або додаткову угоду", "document-edit", "F4",
     DocumentOpen, true},
    {DEM_Complete, "ActDocComplete", "Встановити в&иконаним", "Встановити договір виконаним", "dialog-ok-apply", "",
     DocumentState, true},
    {DEM_Terminate, "ActDocTerminate", "&Розірвати", "Розірвати договір або скасувати додаткову угоду", "dialog-cancel",
     "", DocumentState, true},
    {DEM_Delete, "ActDocDelete", "Вида&лити", "Видалити договір, проект або додаткову угоду", "edit-delete", "F8",
     DocumentState, true},
};

// The two modes that start from nothing; each of the others acts on the list's current contract.
bool NeedsDocument(DocumentEditMode mode)
{
    return mode != DEM_New && mode != DEM_New_Project;
}

// The modes that can apply to an additional agreement as well as to the contract itself. For these
// RunMode lets the operator choose, while the others always take the contract.
bool ReachesAgreements(DocumentEditMode mode)
{
    return mode == DEM_Edit || mode == DEM_Terminate || mode == DEM_Delete;
}

/// Which right a deletion needs depends on the document.
int RightsToShow(DocumentEditMode mode)
{
    // Zero asks for no right at all, so viewing and deleting are shown to everyone who sees the
    // tab; IsAllowed then decides by the document.
    return mode == DEM_View || mode == DEM_Delete ? 0 : DB_U_RIGHT_EDIT;
}

bool IsAvailable(const CFollowUp& followUp)
{
    // All the bits are needed: with Rights 6 and the operator's rights 2 the result is 2, not 6,
    // and the follow-up is left out. Rights 0 always passes.
    return (CurrentUser.u_rights & followUp.Rights) == followUp.Rights && (!followUp.Enabled || followUp.Enabled());
}

QString ChoiceText(const CDBDocument& document)
{
    return (document.dc_kind == DB_DC_KIND_ADDITION ? "Додаткова угода" : "Договір") + DateAndNumberText(document) +
           ", стан: " + DocumentStateName(document.dc_state);
}

} // namespace

CDocumentsModule::CDocumentsModule(TMorvekMainForm& mainForm) : CShellModule(mainForm)
{
    MainForm.AddTab(MainTab::Documents, [this] {
        FrameDocuments = new TFrameDocuments(&MainForm);
        // FViewAction is read at the click, not here, so it does not matter that AddCommands sets
        // it later.
        FrameDocuments->DBGrid->OnDblClick = [this] { FViewAction->Execute(); };
        return FrameDocuments;
    });
    AddCommands();
    // Lets the saver ask for a new login in the middle of a save; the answer tells whether there
    // is a session again.
    CDocumentSaver::SetLogInAgain([this] {
        MainForm.GetSession().LogIn();
        return MainForm.GetSession().IsActive();
    });
}

CDocumentsModule::~CDocumentsModule()
{
    // The hook belongs to the class CDocumentSaver and captures this module, so it must not
    // outlive it.
    CDocumentSaver::SetLogInAgain({});
}

void CDocumentsModule::AddCommands()
{
    for (const CModeCommand& info : ModeCommands) {
        const DocumentEditMode mode = info.Mode;
        TAction* action = MainForm.AddCommand({.Name = info.Name,
                                               .Caption = info.Caption,
                                               .Hint = info.Hint,
                                               .Icon = info.Icon,
                                               .ShortCut = info.ShortCut,
                                               .Group = info.Group,
                                               .OnToolBar = info.OnToolBar,
                                               .ToolCaption = mode == DEM_New ? "Створити договір" : "",
                                               .Tab = MainTab::Documents,
                                               .Rights = RightsToShow(mode),
                                               .Enabled = [this, mode] { return IsAllowed(mode); },
                                               .Execute = [this, mode] { RunMode(mode, DB_NULL_INT); }});
        if (mode == DEM_View)
            FViewAction = action;
    }
    // The condition reads the member that this very call assigns, so it must not be evaluated
    // before AddSubMenu has returned. An empty menu, with no kinds of electronic documents, stays
    // disabled.
    FEDocMenu = MainForm.AddSubMenu({.Name = "ActDocAddEDoc",
                                     .Caption = "Додати &електронний документ",
                                     .Icon = "mail-attachment",
                                     .Group = DocumentEDocs,
                                     .OnToolBar = true,
                                     .Tab = MainTab::Documents,
                                     .Rights = DB_U_RIGHT_EDIT,
                                     .Enabled = [this] { return !FEDocMenu->isEmpty() && IsAllowed(DEM_Add_EDoc); }});
    MainForm.AddCommand({.Name = "ActDocFindByCode",
                         .Caption = "Знайти за &кодом...",
                         .Hint = "Знайти договір за його кодом у базі",
                         .Icon = "edit-find",
                         .ShortCut = "Ctrl+F",
                         .Group = DocumentSearch,
                         .OnToolBar = true,
                         .Tab = MainTab::Documents,
                         .Execute = [this] { FindByCode(); }});
}

void CDocumentsModule::FillEDocMenu()
{
    // Not at once: the card of one of them may be open beneath the login dialog.
    for (QAction* action : FEDocMenu->actions()) {
        FEDocMenu->removeAction(action);
        // The old action lives on until the event loop deletes it; without its name it cannot be
        // mistaken for the new action of the same kind.
        action->setObjectName({});
        action->deleteLater();
    }
    for (const CDBEDocumentKind& kind : EDocumentKinds) {
        // A single ampersand would be taken as the mark of a shortcut letter: "A & B" has to be
        // passed as "A && B".
        QAction* action = FEDocMenu->addAction(QString(kind.ek_name).replace("&", "&&"));
        action->setObjectName("ActDocAddEDoc" + QString::number(kind.ek_id));
        // Only the id is captured, by value, because the list of kinds may be loaded again while
        // the action exists.
        ConnectGuarded(action, &QAction::triggered, FEDocMenu, [this, id = kind.ek_id] { RunMode(DEM_Add_EDoc, id); });
    }
}

void CDocumentsModule::AfterLogin()
{
    FrameDocuments->ResetSettings();
    FrameDocuments->Setup();
    // After Setup, which makes the extra columns; a layout read earlier would be lost with the old
    // ones.
    FrameDocuments->LoadSettings(MainForm.objectName());
    FillEDocMenu();
    UnansweredSaves::SettleLeftovers();
}

void CDocumentsModule::AfterReconnect()
{
    UnansweredSaves::SettleLeftovers();
    // Setup makes the extra columns anew; the operator's layout has to outlive that.
    const QString layout = FrameDocuments->DBGrid->GetIniStrings();
    FrameDocuments->Setup();
    FrameDocuments->DBGrid->SetIniStrings(layout);
}

void CDocumentsModule::BeforeLogout()
{
    UnansweredSaves::SettleLeftovers();
    // The counterpart of LoadSettings in AfterLogin, with the same key.
    FrameDocuments->SaveSettings(MainForm.objectName());
}

int CDocumentsModule::GetCurrentDocumentId() const
{
    return FrameDocuments->CurrentValue("dc_id");
}

int CDocumentsModule::GetCurrentDocumentState() const
{
    return FrameDocuments->CurrentValue("dc_state");
}

bool CDocumentsModule::HasCurrentDocument() const
{
    return FrameDocuments->HasRows();
}

// Decides from the list's row without a query, so it can be used to enable commands. It may
// therefore be out of date, and OpenCard repeats the check on the document as it is in the
// database.
bool CDocumentsModule::IsAllowed(DocumentEditMode mode) const
{
    if (!NeedsDocument(mode))
        return true;
    const int state = GetCurrentDocumentState();
    if (!HasCurrentDocument() || !OperatorMayUse(mode, state, FrameDocuments->CurrentValue("dc_of_id_curr")))
        return false;
    // The row is judged as a contract first. If the mode does not fit its state, the agreements
    // may still allow it: a contract that cannot be edited itself but has cnt_addition 2 keeps the
    // command enabled, and ChooseDocument finds out which of the two fit.
    return ModeFitsDocument(mode, DB_DC_KIND_DOGOVOR, state) ||
           (ReachesAgreements(mode) && state != DB_DC_STATE_DELETED &&
            FrameDocuments->CurrentValue("cnt_addition") > 0);
}

// Offers only the documents that the mode fits, by their kind and state in the database.
int CDocumentsModule::ChooseDocument(DocumentEditMode mode)
{
    const int contractId = GetCurrentDocumentId();
    const auto unfit = [mode](const CDBDocument& document) {
        return !ModeFitsDocument(mode, document.dc_kind, document.dc_state);
    };
    std::vector<CDBDocument> documents = DBLoadDocumentAdditions(contractId);
    std::erase_if(documents, unfit);
    // No suitable agreement means nothing to choose from, so the contract is returned without a
    // question, even if the mode does not fit it.
    if (documents.empty())
        return contractId;
    // The contract goes in front, but only if it fits too. When it does not, the question is still
    // asked, even for a single agreement, so that the operator sees which document is meant.
    if (const CDBDocument contract = DBLoadDocument(contractId); !unfit(contract))
        documents.insert(documents.begin(), contract);

    QStringList choices;
    for (const CDBDocument& document : documents)
        choices += ChoiceText(document);
    const int index =
        TQuestionForm::ShowQuestion("Договір має додаткові угоди. Виберіть документ", "Вибір документу", choices, 0);
    // The choices were built in the order of the documents, so the answer is an index into both
    // lists; a negative one means that nothing was chosen.
    return index < 0 ? DB_NULL_INT : documents[index].dc_id;
}

void CDocumentsModule::RunMode(DocumentEditMode mode, int eDocKind)
{
    RefuseDisbandedExecutor(mode);
    if (!NeedsDocument(mode))
        return OpenCard(DB_NULL_INT, mode, eDocKind);
    // A cancelled choice arrives as DB_NULL_INT and ends the command without opening a card.
    const int dc_id = ReachesAgreements(mode) ? ChooseDocument(mode) : GetCurrentDocumentId();
    if (!IS_DB_NULL(dc_id))
        OpenCard(dc_id, mode, eDocKind);
}

// Shows the card for one document and deals with its outcome. For a new contract dc_id is
// DB_NULL_INT; eDocKind carries a kind only for DEM_Add_EDoc.
void CDocumentsModule::OpenCard(int dc_id, DocumentEditMode mode, int eDocKind)
{
    // The list's row may be old, and the contract with another executor by now.
    const CDBDocument document = DBLoadDocument(dc_id);
    if (document.IsLoaded())
        RefuseForbiddenDocument(mode, document);

    auto card = std::make_unique<TInfoDocumentForm>(&MainForm);
    card->SetPlacementSaving(true);
    // Going on from viewing to editing is offered only if the document just read allows it, under
    // the same two conditions as the edit command.
    card->GotoEditAllowed = mode == DEM_View && ModeFitsDocument(DEM_Edit, document.dc_kind, document.dc_state) &&
                            OperatorMayUse(DEM_Edit, document.dc_state, document.dc_of_id_curr);
    const int result = card->ShowDocument(dc_id, mode, eDocKind);
    // Everything needed later is copied out, so that the card is gone before another card, the
    // refresh or the follow-up question begins.
    const bool gotoEdit = card->GotoEditRequested;
    const int createdId = card->SavedDocumentId;
    const QString afterActions = card->AfterActions;
    card.reset();

    // The second call reads and checks the document again, as it may have changed while it was
    // being viewed. It goes no deeper, because GotoEditAllowed is false for every mode but
    // DEM_View.
    if (gotoEdit)
        return OpenCard(dc_id, DEM_Edit, eDocKind);
    // The session may have ended while the card was open, and the refresh needs one.
    if (result == dcrCancelled || !DBIsLoggedIn())
        return;
    // Also after a refusal, which as a rule means that somebody else has changed the contract.
    RunGuarded([&] { RefreshList(createdId); });
    // After a change to contract 120 createdId is null and the follow-ups get 120; when a new
    // contract 121 was saved from it, they get 121.
    if (result == dcrSaved)
        OfferFollowUps(afterActions, IS_DB_NULL(createdId) ? dc_id : createdId);
}

// Without a new document the list keeps its current row, and an empty list is left as it is. A new
// document that the present filter hides cannot be located, so the filter is changed to show it.
void CDocumentsModule::RefreshList(int createdId)
{
    if (IS_DB_NULL(createdId)) {
        if (HasCurrentDocument())
            FrameDocuments->RefreshAndLocate(GetCurrentDocumentId());
    } else if (!FrameDocuments->RefreshAndLocate(createdId)) {
        FrameDocuments->FilterToDocument(createdId);
    }
}

void CDocumentsModule::FindByCode()
{
    QString code;
    if (!InputBoxEx("Пошук за кодом", "Код документу", code))
        return;
    // Spaces around the code are accepted, so " 125 " finds 125, while "12a" or an empty answer
    // gives no number and is refused.
    const std::optional<int> dc_id = TryStrToInt(Trim(code));
    if (!dc_id)
        throw Exception("Код документу повинен бути цілим числом");
    const CDBDocument document = DBLoadDocument(*dc_id);
    if (!document.IsLoaded())
        throw Exception("Документ відсутній в базі");
    // Before the filter is changed, which would show the executor, kind, state and dates of a foreign contract.
    RefuseForbiddenDocument(DEM_View, document);
    FrameDocuments->FilterToDocument(*dc_id);
}

void CDocumentsModule::AddFollowUp(CFollowUp followUp)
{
    // Keeps one entry for each name; otherwise a second login would make OfferFollowUps offer the
    // same action twice.
    std::erase_if(FFollowUps, [&](const CFollowUp& known) { return known.Name == followUp.Name; });
    FFollowUps.push_back(std::move(followUp));
}

void CDocumentsModule::OfferFollowUps(const QString& afterActions, int dc_id)
{
    // Holds copies, so that removing an answered one leaves FFollowUps whole for the next
    // contract. The order is that of afterActions, not of registration: "mail, print" puts mail
    // first. Names that nobody registered are passed over.
    std::vector<CFollowUp> offered;
    for (const QString& name : afterActions.split(u',')) {
        std::ranges::copy_if(FFollowUps, std::back_inserter(offered), [&](const CFollowUp& followUp) {
            return SameText(followUp.Name, Trim(name)) && IsAvailable(followUp);
        });
    }
    // The question comes back with what is left: a contract is often both printed and mailed.
    while (!offered.empty() && DBIsLoggedIn()) {
        QStringList choices;
        QList<QIcon> icons;
        for (const CFollowUp& followUp : offered) {
            choices += followUp.Caption;
            icons += ThemeIcon(followUp.Icon);
        }
        const int index = TQuestionForm::ShowQuestion("Що зробити з новим договором?", "Договір зареєстровано", choices,
                                                      0, qsButtons, icons);
        // Closing the question drops all that is left of the offers.
        if (index < 0)
            return;
        RunGuarded([&] { offered[index].Execute(dc_id); });
        // Each follow-up is offered once; the session is then checked again, since the action may
        // have outlasted it.
        offered.erase(offered.begin() + index);
    }
}
