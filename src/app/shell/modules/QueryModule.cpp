/*
 * Adds two commands that work on whichever tab is current: one runs its query and the other edits
 * its grid's columns. Neither keeps a frame or a grid; both ask the main form at the moment of
 * use, so they follow a change of tab. The Enabled conditions also guard the pointers that the
 * Execute parts use without a test.
 */
#include "app/shell/modules/QueryModule.h"

#include "CommonForms/DBGridPropertiesFrm.h"
#include "Controls/grid/DBGridExt.h"
#include "app/shell/MorvekMainFrm.h"

namespace {

// A null grid counts as one without columns, so the command is off for a tab that has no grid.
bool HasColumns(const TDBGridExt* grid)
{
    return grid && grid->GetColumns()->GetCount() > 0;
}

void EditColumns(TMorvekMainForm& mainForm)
{
    // Relies on HasColumns having kept the command off when there is no grid.
    TDBGridPropertiesForm(&mainForm).EditColumns(mainForm.GetCurrentGrid()->GetColumns());
}

} // namespace

std::unique_ptr<CShellModule> CreateQueryModule(TMorvekMainForm& mainForm)
{
    mainForm.AddCommand({.Name = "ActExecute",
                         .Caption = "&Виконати запит",
                         .Hint = "Виконати запит за введеними критеріями",
                         .Icon = "media-playback-start",
                         .ShortCut = "F9",
                         .Group = MenuGroup::QueryRun,
                         .OnToolBar = true,
                         .ToolCaption = "Виконати",
                         .Enabled = [&mainForm] { return mainForm.GetCurrentFrame() != nullptr; },
                         .Execute = [&mainForm] { mainForm.GetCurrentFrame()->Execute(); }});
    mainForm.AddCommand({.Name = "ActGridColumns",
                         .Caption = "&Параметри запиту...",
                         .Hint = "Вибрати стовпці таблиці та їх порядок",
                         .Icon = "view-file-columns",
                         .Group = MenuGroup::QueryRun,
                         .OnToolBar = true,
                         .Enabled = [&mainForm] { return HasColumns(mainForm.GetCurrentGrid()); },
                         .Execute = [&mainForm] { EditColumns(mainForm); }});
    return std::make_unique<CShellModule>(mainForm);
}
