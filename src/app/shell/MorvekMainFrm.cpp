#include "app/shell/MorvekMainFrm.h"

#include "Classes/AppHandlerDBError.h"
#include "Classes/AppHandlerShowHint.h"
#include "Common/PathsIni.h"
#include "Common/controls/ControlUtils.h"
#include "Common/localization/Localization.h"
#include "CommonForms/FileDialogFactory.h"
#include "Controls/grid/DBGridExt.h"
#include "app/data/DataModule.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/documents/saving/UnansweredSaves.h"
#include "app/shell/Appearance.h"
#include "app/shell/session/InactivityTimer.h"
#include "app/shell/session/MainSession.h"
#include "app/shell/window/MainMenus.h"
#include "app/shell/window/MainStatusBar.h"
#include "app/shell/window/MainTabs.h"
#include "export/GridRtfSettings.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ServerBackground.h"
#include "platform/ui/ServerWaitDeferral.h"

#include <QMenuBar>
#include <QToolBar>

namespace {

QString SessionText()
{
    const QString firm = GetOwnedFirm(CurrentUser.u_of_id).of_shortname;
    return firm.isEmpty() ? CurrentUser.u_name : CurrentUser.u_name + " · " + firm;
}

/// Runs its handler once, when its parent first receives an event of that type, and then goes.
class CEventWatch : public QObject {
public:
    CEventWatch(QObject* parent, QEvent::Type type, std::function<void()> handler)
        : QObject(parent), FType(type), FHandler(std::move(handler))
    {
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == FType && FHandler) {
            std::exchange(FHandler, {})();
            deleteLater();
        }
        return false;
    }

private:
    const QEvent::Type FType;
    std::function<void()> FHandler;
};

} // namespace

TMorvekMainForm::TMorvekMainForm()
    : FSession(std::make_unique<CMainSession>(*this)), FHintHandler(std::make_unique<CAppHandlerShowHint>()),
      FErrorHandler(std::make_unique<CAppHandlerDBError>(
          CAppHandlerDBError::CSession{.IsActive = [this] { return FSession->IsActive(); },
                                       .Reconnect = [this] { FSession->Reconnect(); },
                                       .Connect = [this] { PostMessage(WM_DO_LOGIN); },
                                       .Disconnect = [this] { PostMessage(WM_DO_LOGOUT); }})),
      FInactivityTimer(new TInactivityTimer(this, [this] { PostMessage(WM_DO_AUTO_LOGOUT); }))
{
    setObjectName("MorvekMainForm");
    setWindowFlags(Qt::Window);
    setWindowTitle(ProgramTitle());
    SetFormSize({1200, 700}, {760, 480});

    g_OnStatusText = [this](TStatusPanel panel, const QString& text) { SetStatusText(panel, text); };
    CFileDialogFactory::RegisterStandardKinds();
    g_GridExportFooter = Localize("виготовлено за допомогою ") + ProgramTitle();
    SetPlacementSaving(true);
    // Painting waits for the building; until then the display server shows the window in its plain colour.
    setUpdatesEnabled(false);
}

void TMorvekMainForm::FinishBuilding() const
{
    // Building is invisible to the caller: it only makes what the window was always meant to hold.
    if (!FBuilt)
        const_cast<TMorvekMainForm*>(this)->Build();
}

void TMorvekMainForm::Build()
{
    // Set first: the modules below call back into the window while they are made.
    FBuilt = true;
    try {
        BuildComponents();
    } catch (...) {
        // As when the window failed while it was being made at start-up: the error is shown and the program ends, so
        // that nobody works in a window that lacks some of its parts.
        QCoreApplication::exit(EXIT_FAILURE);
        throw;
    }
}

void TMorvekMainForm::BuildComponents()
{
    FMenus = std::make_unique<CMainMenus>(*this);
    FTabs = new TMainTabs(this, [this] { PostMessage(WM_DO_LOGIN); });
    FStatusBar = new TMainStatusBar(this);
    setLayout(Flush(Column({FMenus->ToolBar, Rule(this), Gap(4), Grow(FTabs), Rule(this), FStatusBar}), 0));
    layout()->setMenuBar(FMenus->MenuBar);
    FTabs->OnTabChange = [this] { TabActivated(); };
    ShowLoggedOut({});
    FModules = CreateShellModules(*this);
    CheckProgramComponents();
    LocalizeWhenReady();
    setUpdatesEnabled(true);
    ClearServerBackground(*this);
    // The menus, tool bar and pages ask for more room than the bare window that was placed on the screen.
    if (isVisible() && windowState() == Qt::WindowNoState)
        KeepOnDesktop();
}

void TMorvekMainForm::FinishBuildingAfterPainting(QWidget& dialog)
{
    if (FBuilt)
        return;
    // Queued, so that the dialog's first picture reaches the screen before the window behind it is built.
    new CEventWatch(&dialog, QEvent::Paint, [this] { PostGuarded(this, [this] { FinishBuilding(); }); });
}

TMorvekMainForm::~TMorvekMainForm()
{
    RunGuarded(UnansweredSaves::SettleAtExit);
    // The program can end without the window being closed, as when the desktop session ends.
    RunGuarded([this] { FSession->LogOut(); });
    RunGuarded(UnansweredSaves::WarnUnsettledAtExit);
    hide();
    g_OnStatusText = {};
    if (FTabs)
        FTabs->OnTabChange = {};
    FModules.clear();
}

void TMorvekMainForm::AddTab(MainTab tab, std::function<QWidget*()> makePage, std::function<void()> onActivate)
{
    FinishBuilding();
    FTabs->AddTab(
        tab,
        [this, tab, makePage = std::move(makePage)] {
            QWidget* page = makePage();
            AddGridMenu(tab, page);
            return page;
        },
        std::move(onActivate));
}

void TMorvekMainForm::AddGridMenu(MainTab tab, QWidget* page)
{
    const auto* frame = qobject_cast<TFrameCustomQry*>(page);
    if (!frame)
        return;
    TDBGridExt* grid = frame->DBGrid;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(grid, &QWidget::customContextMenuRequested, this, [this, tab, grid](const QPoint& position) {
        FMenus->ShowPopup(tab, grid->viewport()->mapToGlobal(position));
    });
}

bool TMorvekMainForm::IsTabAvailable(MainTab tab) const
{
    FinishBuilding();
    return FTabs->IsAvailable(tab);
}

std::optional<MainTab> TMorvekMainForm::GetCurrentTab() const
{
    FinishBuilding();
    return FTabs->GetCurrentTab();
}

void TMorvekMainForm::ActivateTab(MainTab tab)
{
    FinishBuilding();
    FTabs->Activate(tab);
}

void TMorvekMainForm::SetTabBadge(MainTab tab, int count)
{
    FinishBuilding();
    FTabs->SetBadge(tab, count);
}

TFrameCustomQry* TMorvekMainForm::GetCurrentFrame() const
{
    FinishBuilding();
    const auto tab = GetCurrentTab();
    return tab ? qobject_cast<TFrameCustomQry*>(FTabs->GetTabs().at(*tab).Page) : nullptr;
}

TDBGridExt* TMorvekMainForm::GetCurrentGrid() const
{
    const TFrameCustomQry* frame = GetCurrentFrame();
    return frame ? frame->DBGrid : nullptr;
}

TAction* TMorvekMainForm::AddCommand(CMainCommand command)
{
    FinishBuilding();
    return FMenus->AddCommand(command);
}

QMenu* TMorvekMainForm::AddSubMenu(CMainCommand command)
{
    FinishBuilding();
    return FMenus->AddSubMenu(command);
}

void TMorvekMainForm::UpdateCommands()
{
    FinishBuilding();
    FMenus->UpdateCommands();
}

void TMorvekMainForm::SetStatusText(TStatusPanel panel, const QString& text)
{
    FinishBuilding();
    FStatusBar->SetText(panel, text);
}

void TMorvekMainForm::PostMessage(TMainMessage message)
{
    QApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(message)));
}

void TMorvekMainForm::FormShow()
{
    PostMessage(WM_DO_LOGIN);
}

void TMorvekMainForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // Sent before the window is mapped, so the server's colour is there for its first appearance.
    if (!FBuilt && !event->spontaneous())
        SetServerBackground(*this, palette().color(QPalette::Window));
}

void TMorvekMainForm::FormClose()
{
    FSession->LogOut();
}

bool TMorvekMainForm::event(QEvent* event)
{
    // Before the window is built there is nothing to hover and nothing to tell.
    if (event->type() == QEvent::StatusTip && FStatusBar)
        FStatusBar->ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    else if (event->type() == QEvent::Resize)
        NotifyModules(&CShellModule::MainFormResized);
    else if (event->type() >= QEvent::User)
        RunWhenNotWaitingForServer(this,
                                   [this, message = event->type()] { RunGuarded([&] { HandleMessage(message); }); });
    return TBaseForm::event(event);
}

void TMorvekMainForm::keyPressEvent(QKeyEvent* event)
{
    // Esc closes dialogs, never the program.
    if (!event->matches(QKeySequence::Cancel))
        TBaseForm::keyPressEvent(event);
}

void TMorvekMainForm::HandleMessage(int message)
{
    if (message == WM_DO_LOGIN)
        FSession->LogIn();
    else if (message == WM_DO_LOGOUT)
        FSession->LogOut();
    else if (message == WM_DO_AUTO_LOGOUT)
        FSession->LogOut(TLogoutCause::Inactivity);
}

void TMorvekMainForm::NotifyModules(void (CShellModule::*hook)())
{
    for (const auto& module : FModules)
        RunGuarded([&] { (*module.*hook)(); });
}

void TMorvekMainForm::ApplyRights()
{
    FinishBuilding();
    FTabs->ApplyRights(FSession->IsActive() ? CurrentUser.u_rights : 0);
    FMenus->ApplyRights();
}

void TMorvekMainForm::ShowLoggedIn()
{
    FinishBuilding();
    FInactivityTimer->Watch(std::chrono::minutes(g_PathsIni.ActivityTimeout()));
    setWindowTitle(ProgramTitle() + " — " + DBDM->MainDatabase.Params.Database);
    SetStatusText(spSession, SessionText());
    FTabs->MakePages();
    RestoreState();
    ApplyRights();
    {
        const CBusyCursor busy;
        NotifyModules(&CShellModule::AfterLogin);
    }
    // A module's failure may have made the operator disconnect.
    if (!FSession->IsActive())
        return;
    FTabs->ShowTabs();
    RunGuarded([this] { TabActivated(); });
    NotifyModules(&CShellModule::LoginFinished);
}

void TMorvekMainForm::ShowLoggedOut(const QString& reason)
{
    FInactivityTimer->stop();
    FTabs->ShowInvitation(reason.isEmpty() ? Localize("Щоб працювати з договорами, підключіться до бази даних.")
                                           : reason);
    for (const auto& [id, tab] : FTabs->GetTabs()) {
        if (auto* frame = qobject_cast<TFrameCustomQry*>(tab.Page))
            frame->CloseQuery();
    }
    ApplyRights();
    NotifyModules(&CShellModule::AfterLogout);
    setWindowTitle(ProgramTitle());
    SetStatusText(spSession, Localize("Не підключено"));
    SetStatusText(spFound, {});
    SetStatusText(spCurrentValue, {});
}

void TMorvekMainForm::TabActivated()
{
    FinishBuilding();
    SetStatusText(spFound, {});
    SetStatusText(spCurrentValue, {});
    const auto tab = GetCurrentTab();
    if (!tab)
        return;
    if (TFrameCustomQry* frame = GetCurrentFrame()) {
        frame->RefreshCurrentRow();
        FocusControlSafe(frame->HasRows() ? frame->DBGrid : frame->GetFirstFocusControl());
    }
    if (const auto& onActivate = FTabs->GetTabs().at(*tab).OnActivate)
        onActivate();
}
