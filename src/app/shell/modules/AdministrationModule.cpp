/*
 * Adds the action log and the operators list as two tabs, with two commands that open the log
 * already narrowed to one contract or one operator. The frames are made by the callbacks given to
 * AddTab, which also store the pointers that the rest of the class uses. After login each frame is
 * initialized and then reads its settings, and before logout it saves them under the same main
 * form name. The current contract comes from CDocumentsModule, which is looked up at the moment it
 * is needed.
 */
#include "app/shell/modules/AdministrationModule.h"

#include "app/data/Constants.h"
#include "app/reference/operators/MorvekFramActionLog.h"
#include "app/reference/operators/MorvekFramOperators.h"
#include "app/shell/MorvekMainFrm.h"
#include "app/shell/modules/DocumentsModule.h"

namespace {

class CAdministrationModule : public CShellModule {
public:
    explicit CAdministrationModule(TMorvekMainForm& mainForm) : CShellModule(mainForm)
    {
        // The assignment inside the callback is what fills the member; until the page is made the
        // pointer stays null.
        MainForm.AddTab(MainTab::ActionLog, [this] { return FrameActionLog = new TFrameActionLog; });
        MainForm.AddTab(MainTab::Operators, [this] { return FrameOperators = new TFrameOperators; });
        MainForm.AddCommand({.Name = "ActDocumentActions",
                             .Caption = "Дії з договором у &журналі",
                             .Hint = "Показати в журналі всі дії з вибраним договором",
                             .Icon = "view-history",
                             .Group = MenuGroup::DocumentSearch,
                             .Order = 1,
                             .Tab = MainTab::Documents,
                             .Rights = DB_U_RIGHT_ADMIN,
                             .Enabled = [this] { return Documents().HasCurrentDocument(); },
                             .Execute = [this] { ShowDocumentActions(); }});
        // The operator is taken from the list's current row, so the command is enabled only while
        // the list has rows.
        MainForm.AddCommand({.Name = "ActOperatorActions",
                             .Caption = "&Дії оператора за останній тиждень",
                             .Hint = "Показати в журналі дії вибраного оператора за останній тиждень",
                             .Icon = "view-history",
                             .Group = MenuGroup::ServiceData,
                             .Order = 1,
                             .Tab = MainTab::Operators,
                             .Rights = DB_U_RIGHT_ADMIN,
                             .Enabled = [this] { return FrameOperators->HasRows(); },
                             .Execute = [this] { ShowOperatorActions(); }});
    }

    void AfterLogin() override
    {
        for (TFrameAdminList* frame : Frames()) {
            // The log's list of actions must be filled before its stored choice is read.
            frame->Initialize();
            frame->LoadSettings(MainForm.objectName());
        }
    }

    void BeforeLogout() override
    {
        // Uses the same key as LoadSettings in AfterLogin; if the two differed, the saved settings
        // would not be found at the next login.
        for (TFrameAdminList* frame : Frames())
            frame->SaveSettings(MainForm.objectName());
    }

private:
    /// None for an operator who does not see the tabs.
    std::vector<TFrameAdminList*> Frames() const
    {
        // The log's tab stands for both, so the two tabs have to be available to the same
        // operators. The empty result also keeps null pointers out of the loops at login and
        // logout.
        if (!MainForm.IsTabAvailable(MainTab::ActionLog))
            return {};
        return {FrameActionLog, FrameOperators};
    }

    // The result is dereferenced unchecked, so the documents module must already be registered
    // when a command asks for it.
    const CDocumentsModule& Documents() const { return *MainForm.FindModule<CDocumentsModule>(); }

    void ShowDocumentActions()
    {
        MainForm.ActivateTab(MainTab::ActionLog);
        FrameActionLog->ShowDocumentActions(Documents().GetCurrentDocumentId());
    }

    void ShowOperatorActions()
    {
        constexpr int week = 7;
        MainForm.ActivateTab(MainTab::ActionLog);
        // The bounds are today and the same weekday a week earlier: on the 15th they are the 8th
        // and the 15th.
        FrameActionLog->ShowOperatorActions(FrameOperators->GetCurrentUserId(), DB_NULL_INT, Date() - week, Date());
    }

    /// Made with the tabs' pages, at the first login.
    TFrameActionLog* FrameActionLog = nullptr;
    TFrameOperators* FrameOperators = nullptr;
};

} // namespace

// The class is local to its source file, so callers get it only as a CShellModule, which they own.
std::unique_ptr<CShellModule> CreateAdministrationModule(TMorvekMainForm& mainForm)
{
    return std::make_unique<CAdministrationModule>(mainForm);
}
