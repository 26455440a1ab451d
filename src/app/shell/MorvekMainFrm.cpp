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

#include <QMenuBar>
#include <QToolBar>

namespace {

QString SessionText()
{
    const QString firm = GetOwnedFirm(CurrentUser.u_of_id).of_shortname;
    return firm.isEmpty() ? CurrentUser.u_name : CurrentUser.u_name + " · " + firm;
}

} // namespace

TMorvekMainForm::TMorvekMainForm()
    : FSession(std::make_unique<CMainSession>(*this)), FHintHandler(std::make_unique<CAppHandlerShowHint>()),
      FErrorHandler(std::make_unique<CAppHandlerDBError>(
          CAppHandlerDBError::CSession{.IsActive = [this] { return FSession->IsActive(); },
                                       .Reconnect = [this] { FSession->Reconnect(); },
                                       .Connect = [this] { PostMessage(WM_DO_LOGIN); },
                                       .Disconnect = [this] { PostMessage(WM_DO_LOGOUT); }})),
      FMenus(std::make_unique<CMainMenus>(*this)),
      FInactivityTimer(new TInactivityTimer(this, [this] { PostMessage(WM_DO_AUTO_LOGOUT); })),
      FTabs(new TMainTabs(this, [this] { PostMessage(WM_DO_LOGIN); })), FStatusBar(new TMainStatusBar(this))
{
    setObjectName("MorvekMainForm");
    setWindowFlags(Qt::Window);
    setLayout(Flush(Column({FMenus->ToolBar, Rule(this), Gap(4), Grow(FTabs), Rule(this), FStatusBar}), 0));
    layout()->setMenuBar(FMenus->MenuBar);
    SetFormSize({1200, 700}, {760, 480});

    FTabs->OnTabChange = [this] { TabActivated(); };
    g_OnStatusText = [this](TStatusPanel panel, const QString& text) { SetStatusText(panel, text); };
    CFileDialogFactory::RegisterStandardKinds();
    g_GridExportFooter = Localize("виготовлено за допомогою ") + ProgramTitle();
    ShowLoggedOut({});
    FModules = CreateShellModules(*this);
    SetPlacementSaving(true);
}

TMorvekMainForm::~TMorvekMainForm()
{
    // The program can end without the window being closed, as when the desktop session ends.
    RunGuarded([this] { FSession->LogOut(); });
    RunGuarded(UnansweredSaves::WarnUnsettledAtExit);
    hide();
    g_OnStatusText = {};
    FTabs->OnTabChange = {};
    FModules.clear();
}

void TMorvekMainForm::AddTab(MainTab tab, std::function<QWidget*()> makePage, std::function<void()> onActivate)
{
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
    return FTabs->IsAvailable(tab);
}

std::optional<MainTab> TMorvekMainForm::GetCurrentTab() const
{
    return FTabs->GetCurrentTab();
}

void TMorvekMainForm::ActivateTab(MainTab tab)
{
    FTabs->Activate(tab);
}

void TMorvekMainForm::SetTabBadge(MainTab tab, int count)
{
    FTabs->SetBadge(tab, count);
}

TFrameCustomQry* TMorvekMainForm::GetCurrentFrame() const
{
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
    return FMenus->AddCommand(command);
}

QMenu* TMorvekMainForm::AddSubMenu(CMainCommand command)
{
    return FMenus->AddSubMenu(command);
}

void TMorvekMainForm::UpdateCommands()
{
    FMenus->UpdateCommands();
}

void TMorvekMainForm::SetStatusText(TStatusPanel panel, const QString& text)
{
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

void TMorvekMainForm::FormClose()
{
    FSession->LogOut();
}

bool TMorvekMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip)
        FStatusBar->ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    else if (event->type() == QEvent::Resize)
        NotifyModules(&CShellModule::MainFormResized);
    else if (event->type() >= QEvent::User)
        RunGuarded([&] { HandleMessage(event->type()); });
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
    FTabs->ApplyRights(FSession->IsActive() ? CurrentUser.u_rights : 0);
    FMenus->ApplyRights();
}

void TMorvekMainForm::ShowLoggedIn()
{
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
