#include "app/shell/modules/QueryModule.h"

#include "app/shell/MorvekMainFrm.h"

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
    return std::make_unique<CShellModule>(mainForm);
}
