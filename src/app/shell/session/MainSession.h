#pragma once

#include "app/data/Login.h"
#include "app/shell/session/LoginFrm.h"

class TMorvekMainForm;

/// An operator's time in the main window: the steps after a login and before a logout, in their order.
class CMainSession {
public:
    explicit CMainSession(TMorvekMainForm& mainForm) : FMainForm(mainForm) {}

    /// From a completed login until the logout, even while the link to the server is broken.
    bool IsActive() const { return FActive; }

    /// Runs the login dialog, unless somebody is logged in or logging in already. A window that the last operator
    /// left open was filled and unlocked for them, so over it only they can log in, and only to the same database.
    void LogIn();
    /// Leaves open cards alone.
    void LogOut(TLogoutCause cause = TLogoutCause::Operator);
    /// Raises `EUnifiedDBException` while the server stays out of reach.
    void Reconnect();
    /// Writes the operator's options into the database at once, as a confirmed settings dialog asks; while the link
    /// is down they are kept on this computer until the reconnect or that operator's next login.
    void StoreOptions();

private:
    bool RunLoginDialog();
    bool AcceptDatabaseVersion();
    void LoadOperatorData();
    void SaveOperatorOptions();

    TMorvekMainForm& FMainForm;
    std::optional<CLoginIdentity> FLastLogin;
    bool FActive = false;
    bool FChanging = false;
};
