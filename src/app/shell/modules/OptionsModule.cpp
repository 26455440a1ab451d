/*
 * Adds the command that opens the program options dialog and, once it is confirmed, stores the
 * options and repaints the main window. The module returned is a plain CShellModule, because this
 * command does no work of its own at login or logout.
 */
#include "app/shell/modules/OptionsModule.h"

#include "app/shell/MorvekMainFrm.h"
#include "app/shell/dialogs/ProgramOptionsFrm.h"
#include "app/shell/session/MainSession.h"

namespace {

void EditOptions(TMorvekMainForm& mainForm)
{
    if (TProgramOptionsForm(&mainForm).ShowModal() != mrOk)
        return;
    // StoreOptions writes to the database only during a settled login; without one this call does
    // nothing.
    mainForm.GetSession().StoreOptions();
    mainForm.update();
}

} // namespace

std::unique_ptr<CShellModule> CreateOptionsModule(TMorvekMainForm& mainForm)
{
    mainForm.AddCommand({.Name = "ActProgramOptions",
                         .Caption = "&Параметри програми...",
                         .Hint = "Кольори переліку договорів і вигляд збережених таблиць",
                         .Icon = "configure",
                         .ShortCut = "Ctrl+,",
                         .Group = MenuGroup::ServiceOptions,
                         .Execute = [&mainForm] { EditOptions(mainForm); }});
    return std::make_unique<CShellModule>(mainForm);
}
