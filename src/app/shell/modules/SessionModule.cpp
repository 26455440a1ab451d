/*
 * Adds the commands for connecting, disconnecting and leaving the program. Connecting and
 * disconnecting are only posted to the main window as messages, so the command itself returns
 * before the login or logout starts. The module has no state: whether connecting is possible is
 * asked of the session each time.
 */
#include "app/shell/modules/SessionModule.h"

#include "app/shell/MorvekMainFrm.h"
#include "app/shell/session/MainSession.h"

std::unique_ptr<CShellModule> CreateSessionModule(TMorvekMainForm& mainForm)
{
    // It must work without a login, since it is the way to get one, and it is off while a session
    // is active.
    mainForm.AddCommand({.Name = "ActConnect",
                         .Caption = "&Підключитися...",
                         .Hint = "Підключитися до бази даних",
                         .Icon = "network-connect",
                         .ShortCut = "Ctrl+L",
                         .Group = MenuGroup::FileSession,
                         .OnToolBar = true,
                         .NeedsLogin = false,
                         .Enabled = [&mainForm] { return !mainForm.GetSession().IsActive(); },
                         .Execute = [&mainForm] { mainForm.PostMessage(WM_DO_LOGIN); }});
    mainForm.AddCommand({.Name = "ActDisconnect",
                         .Caption = "&Відключитися",
                         .Hint = "Відключитися від бази даних",
                         .Icon = "network-disconnect",
                         .ShortCut = "Ctrl+Shift+L",
                         .Group = MenuGroup::FileSession,
                         .OnToolBar = true,
                         .Execute = [&mainForm] { mainForm.PostMessage(WM_DO_LOGOUT); }});
    // Available without a login too. It closes the main window like any other close, so the
    // window's close handling applies.
    mainForm.AddCommand({.Name = "ActExit",
                         .Caption = "Ви&хід",
                         .Hint = "Завершити роботу з програмою",
                         .Icon = "application-exit",
                         .ShortCut = "Ctrl+Q",
                         .Group = MenuGroup::FileExit,
                         .NeedsLogin = false,
                         .Execute = [&mainForm] { mainForm.close(); }});
    return std::make_unique<CShellModule>(mainForm);
}
