/*
 * Leads an operator's session from the login dialog through loading the options and caches to the
 * logout, and restores it after a lost connection. FActive tells that a login is complete, and
 * FChanging that one is being started or ended; together they keep LogIn, LogOut and StoreOptions
 * from interfering with each other. The options live in g_MemOptions during the session: they are
 * read from the database at login and must be written back before ForgetOperator clears them.
 */
#include "app/shell/session/MainSession.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "Common/options/OptionsStores.h"
#include "app/data/Caches.h"
#include "app/data/DataModule.h"
#include "app/data/Session.h"
#include "app/shell/MorvekMainFrm.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Guard.h"

namespace {

// The cast is to a reference, so it throws if g_MemOptions holds another kind of store.
TOptionsMemory& OperatorOptions()
{
    return dynamic_cast<TOptionsMemory&>(*g_MemOptions);
}

void ForgetOperator(TLogoutCause cause = TLogoutCause::Operator)
{
    DBLogout(cause);
    g_MemOptions->Clear();
}

} // namespace

void CMainSession::LogIn()
{
    // The dialog runs an event loop of its own, in which a second request to log in could arrive.
    if (FActive || FChanging)
        return;
    {
        const CScopedValue changing(FChanging, true);
        if (!RunLoginDialog())
            return;
        // From here the database login exists, so a rejected version or an exception while loading
        // has to undo it. Dismiss comes last for that reason.
        CScopeExit refuse([] { ForgetOperator(); });
        if (!AcceptDatabaseVersion())
            return;
        LoadOperatorData();
        refuse.Dismiss();
    }
    FActive = true;
    FMainForm.ShowLoggedIn();
}

bool CMainSession::RunLoginDialog()
{
    QWidget* openWindow = QApplication::activeModalWidget();
    TLoginForm form(openWindow ? openWindow : &FMainForm);
    // A window left open belongs to the last operator's work, so only that operator may continue.
    if (openWindow && FLastLogin)
        form.RestrictTo(*FLastLogin);
    FMainForm.FinishBuildingAfterPainting(form);
    const int result = form.ShowModal();
    // The dialog may close before it is ever painted.
    FMainForm.FinishBuilding();
    if (result != mrOk)
        return false;
    FLastLogin = form.GetIdentity();
    return true;
}

bool CMainSession::AcceptDatabaseVersion()
{
    const CDBVersionCheck check = DBCheckVersion();
    if (!check.Mismatch.isEmpty())
        MsgBoxExt(check.Mismatch, check.MayWork ? MB_ICONWARNING : MB_ICONERROR);
    return check.MayWork;
}

void CMainSession::LoadOperatorData()
{
    const CBusyCursor busy;
    DBSetSessionVariables();
    DBLoadOperatorOptions(OperatorOptions());
    // The modules are told only after the options have been read, as they would otherwise see the
    // cleared ones.
    FMainForm.NotifyModules(&CShellModule::OptionsLoaded);
    DBLoadCaches();
}

void CMainSession::LogOut(TLogoutCause cause)
{
    if (!FActive || FChanging)
        return;
    const CScopedValue changing(FChanging, true);
    FMainForm.NotifyModules(&CShellModule::BeforeLogout);
    // Has to precede ForgetOperator, which closes the login and clears the options being saved.
    RunGuarded([this] { SaveOperatorOptions(); });
    FActive = false;
    ForgetOperator(cause);
    FMainForm.ShowLoggedOut(cause == TLogoutCause::Inactivity
                                ? Localize("Вас відключено від бази даних, бо програмою довго не користувалися.")
                                : QString());
}

void CMainSession::SaveOperatorOptions()
{
    FMainForm.SaveState();
    DBSaveOperatorOptions(OperatorOptions());
}

void CMainSession::StoreOptions()
{
    if (FActive && !FChanging)
        DBSaveOperatorOptions(OperatorOptions());
}

void CMainSession::Reconnect()
{
    try {
        const CBusyCursor busy;
        // After a failed DBReconnect an open card would refuse its OK outright, with no new offer to reconnect.
        TDBConnection(DBDM->MainDatabase.Params).Open();
        DBReconnect();
    } catch (const ELoginRefused&) {
        // The server no longer accepts this operator, so the session ends before the refusal is
        // passed on.
        LogOut();
        throw;
    }
    // What changed while the link was down would otherwise wait for the logout, and be lost if that found it down.
    RunGuarded([] { DBSaveOperatorOptions(OperatorOptions()); });
    // Reached only after a successful reconnect, so the rights and the modules are refreshed over
    // the new connection.
    FMainForm.ApplyRights();
    FMainForm.NotifyModules(&CShellModule::AfterReconnect);
}
