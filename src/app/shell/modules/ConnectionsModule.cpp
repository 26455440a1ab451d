/*
 * Keeps the update loader and its notice window working with the web options that are currently in
 * force. ApplyWebOptions is the single place that passes the store on, and it runs at
 * construction, after the options are loaded and after the options dialog closes. Both commands
 * work without a login.
 */
#include "app/shell/modules/ConnectionsModule.h"

#include "Common/options/Options.h"
#include "app/mail/OptionRoutines.h"
#include "app/shell/MorvekMainFrm.h"
#include "app/shell/dialogs/ConnectionOptionsFrm.h"
#include "app/shell/session/MainSession.h"
#include "platform/ui/Guard.h"
#include "update/UpdateSettings.h"
#include "update/forms/UpdateMessageFrm.h"

namespace {

class CConnectionsModule : public CShellModule {
public:
    explicit CConnectionsModule(TMorvekMainForm& mainForm)
        : CShellModule(mainForm), FNotice(new TUpdateMessageForm(&mainForm))
    {
        mainForm.AddCommand({.Name = "ActConnectionOptions",
                             .Caption = "Параметри п&ідключень...",
                             .Hint = "Інтернет, оновлення програми та електронна пошта",
                             .Icon = "network-connect",
                             .Group = MenuGroup::ServiceOptions,
                             .Order = 1,
                             .NeedsLogin = false,
                             .Execute = [this] { EditOptions(); }});
        mainForm.AddCommand({.Name = "ActCheckUpdates",
                             .Caption = "Перевірити &оновлення",
                             .Icon = "system-software-update",
                             .Group = MenuGroup::HelpUpdate,
                             .NeedsLogin = false,
                             .Execute = [] { GetUpdateLoader()->Start(true, true); }});
        LoadUpdateAppSettings();
        // Runs before any login, so that updates can work without one; OptionsLoaded repeats it
        // later.
        RunGuarded([this] { ApplyWebOptions(); });
    }

    void OptionsLoaded() override
    {
        // The defaults go in first, so that ApplyWebOptions already finds them if the store it
        // gets is this one.
        ApplyDefaultOptionsFromDB(g_MemOptions);
        ApplyWebOptions();
    }

    void MainFormResized() override { FNotice->AdjustLayout(); }

private:
    void ApplyWebOptions()
    {
        // Asked for anew each time, because the copy in force can change. The notice, the proxy
        // and the loader must all be given the same store.
        TCustomOptions& store = *GetWebOptionsStore();
        FNotice->Options = &store;
        ApplyProxyToUpdateLoader(store);
        // The callbacks reach the notice through this module, so the module has to exist for as
        // long as the loader may call them.
        SetupUpdateLoader(
            store, [this] { FNotice->LoaderFinish(); }, [this] { FNotice->SaveCheckState(); },
            [this] { FNotice->SaveVersionToSkip(); });
    }

    void EditOptions()
    {
        // Also after Cancel, since a copy may have been deleted.
        TConnectionOptionsForm(&MainForm).ShowModal();
        ApplyWebOptions();
        MainForm.GetSession().StoreOptions();
    }

    // Made once with the main form as its owner and not deleted here; only its Options pointer
    // changes.
    TUpdateMessageForm* const FNotice;
};

} // namespace

std::unique_ptr<CShellModule> CreateConnectionsModule(TMorvekMainForm& mainForm)
{
    return std::make_unique<CConnectionsModule>(mainForm);
}
