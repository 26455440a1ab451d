#pragma once

#include "app/shell/MorvekMainFrm.h"
#include "app/shell/Program.h"
#include "support/appdata/AppData.h"
#include "support/forms/Dialogs.h"

/// The whole program as start-up leaves it, on a freshly reset database, with an operator logged in through the
/// login dialog. Errors reach the program's own display, so `Dialogs` sees them as the operator would.
///
///     CRunningProgram program(TTestData::Demo, "operator");
///     program.Dialogs.ExpectAndClick("TInfoDocumentForm", "BtnCancel");
///     program.Run("ActDocNew");
class CRunningProgram {
public:
    /// The logins are listed in db/README.md. With an empty one the program is not started yet: prepare `Data`,
    /// then call Start.
    explicit CRunningProgram(TTestData data = TTestData::Firm, const QString& login = "admin");
    ~CRunningProgram();

    /// Starts the program, ending a running one first, and logs the operator in. With an empty login the test
    /// answers the login dialog itself.
    void Start(const QString& login);
    /// Logs the present operator out, and this one in.
    void LogIn(const QString& login);
    void LogOut();
    /// Ends the program, as closing its window would.
    void End() { FProgram.reset(); }

    TMorvekMainForm& MainForm() const { return FProgram->GetMainForm(); }
    /// The main window's action of that name, brought up to date.
    TAction* Action(const QString& name) const;
    /// Runs the action as a click on its menu item would; one that is hidden or disabled fails the test.
    void Run(const QString& name);
    QString StatusText(TStatusPanel panel) const;

    CAppData Data;
    CDialogs Dialogs;

private:
    void AnswerLogin(const QString& login);

    std::unique_ptr<CProgram> FProgram;
};

/// Fills in the login dialog and clicks its OK button.
void SubmitLogin(QDialog& loginForm, const QString& name, const QString& password);
