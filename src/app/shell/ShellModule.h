#pragma once

#include <memory>
#include <vector>

class TMorvekMainForm;

/// One area of the program as the main window sees it. Its constructor adds its tab and its actions through
/// `TMorvekMainForm`; the hooks, listed in the order of a session, run for all modules in the order of Modules.cpp.
/// An exception in a hook is shown and does not stop the other modules. A module is destroyed before the window's
/// components are.
class CShellModule {
public:
    explicit CShellModule(TMorvekMainForm& mainForm) : MainForm(mainForm) {}
    virtual ~CShellModule() = default;

    /// `g_MemOptions` holds the operator's options; the reference caches are not loaded yet.
    virtual void OptionsLoaded() {}
    /// The caches are loaded and the rights applied: set frames up and load their settings.
    virtual void AfterLogin() {}
    /// The last step of a login, when the first tab is on the screen.
    virtual void LoginFinished() {}
    /// A lost connection has been made anew for the same operator.
    virtual void AfterReconnect() {}
    /// Store settings into `g_MemOptions`. The connection may be dead, and a card may be open.
    virtual void BeforeLogout() {}
    /// Drop what the next operator must not see. The query of a tab that is a query frame is closed already.
    virtual void AfterLogout() {}

    virtual void MainFormResized() {}

protected:
    TMorvekMainForm& MainForm;
};

using TShellModules = std::vector<std::unique_ptr<CShellModule>>;

/// Fills the program's registries. Runs once, before the language is loaded and any form is made.
void RegisterProgramComponents();
/// The checks of those registries that can wait until the first window is on the screen.
void CheckProgramComponents();
/// Every module of the program.
TShellModules CreateShellModules(TMorvekMainForm& mainForm);
