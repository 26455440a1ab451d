#pragma once

#include "CustomForms/BaseFrm.h"
#include "CustomForms/FramCustomQry.h"
#include "app/shell/MainCommand.h"
#include "app/shell/ShellModule.h"

class CAppHandlerDBError;
class CAppHandlerShowHint;
class CMainMenus;
class CMainSession;
class QMenu;
class TAction;
class TInactivityTimer;
class TMainStatusBar;
class TMainTabs;

/// Event types that can be posted to the main window.
enum TMainMessage { WM_DO_LOGIN = 1124, WM_DO_LOGOUT = 1125, WM_DO_AUTO_LOGOUT = 1126 };

/// The main window: menus, tool bar, tabs and status bar, which the modules (ShellModule.h) fill.
/// Its component name, "MorvekMainForm", is the prefix under which the tabs' frames keep their settings.
/// The window is made bare and finishes its building once the first login dialog has been painted, so that the
/// dialog comes up without waiting for the menus, icons, pages and modules behind it; whatever asks for them earlier,
/// through any operation below or by the window's first login, has them finished first.
class TMorvekMainForm : public TBaseForm {
    Q_OBJECT

public:
    TMorvekMainForm();
    ~TMorvekMainForm() override;

    /// `makePage` makes the tab's page at the first login, before the modules' `AfterLogin`, or at once when a login
    /// has been. `onActivate` runs whenever the tab comes to the front for a logged-in operator, also right after a
    /// login. A page that is a `TFrameCustomQry` gets the focus, the status bar and the query commands by itself.
    void AddTab(MainTab tab, std::function<QWidget*()> makePage, std::function<void()> onActivate = {});
    /// Added, and allowed to the logged-in operator.
    bool IsTabAvailable(MainTab tab) const;
    /// None while nobody is logged in.
    std::optional<MainTab> GetCurrentTab() const;
    void ActivateTab(MainTab tab);
    /// A number in a red mark on the tab; 0 removes it.
    void SetTabBadge(MainTab tab, int count);
    /// Of the current tab; null when it has none.
    TFrameCustomQry* GetCurrentFrame() const;
    TDBGridExt* GetCurrentGrid() const;

    /// The action belongs to the window; `Execute()` runs it when it is enabled.
    TAction* AddCommand(CMainCommand command);
    /// A sub-menu in the command's place, under the command's conditions, for the caller to fill.
    QMenu* AddSubMenu(CMainCommand command);
    /// Commands follow their conditions by themselves; this is for code that cannot wait for the event loop.
    void UpdateCommands();

    void SetStatusText(TStatusPanel panel, const QString& text);
    void PostMessage(TMainMessage message);

    /// For a module that calls another; null when there is none of that class.
    template <class Module>
    Module* FindModule() const
    {
        FinishBuilding();
        for (const auto& module : FModules) {
            if (auto* found = dynamic_cast<Module*>(module.get()))
                return found;
        }
        return nullptr;
    }

    CMainSession& GetSession() const { return *FSession; }

    /// Builds the menus, tool bar, pages, status bar and modules, unless they have been built.
    void FinishBuilding() const;
    /// Builds them from the event loop once this dialog has been painted.
    void FinishBuildingAfterPainting(QWidget& dialog);

protected:
    void FormShow() override;
    void showEvent(QShowEvent* event) override;
    bool IsReadyToLocalize() const override { return FBuilt; }
    void FormClose() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CMainSession;

    void Build();
    void BuildComponents();
    void AddGridMenu(MainTab tab, QWidget* page);
    void HandleMessage(int message);
    void NotifyModules(void (CShellModule::*hook)());
    void ApplyRights();
    void ShowLoggedIn();
    void ShowLoggedOut(const QString& reason);
    void TabActivated();

    std::unique_ptr<CMainSession> FSession;
    std::unique_ptr<CAppHandlerShowHint> FHintHandler;
    std::unique_ptr<CAppHandlerDBError> FErrorHandler;
    std::unique_ptr<CMainMenus> FMenus;
    TInactivityTimer* const FInactivityTimer;
    bool FBuilt = false;
    TMainTabs* FTabs = nullptr;
    TMainStatusBar* FStatusBar = nullptr;
    TShellModules FModules;
};
