/*
 * Saves the current tab's grid to a file in the chosen format and reports shortened texts or a
 * failed write. Other modules may register a title writer for their tab, which is called while the
 * exporter is being set up.
 */
#include "app/shell/modules/SaveResultsModule.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "Controls/grid/DBGridExt.h"
#include "app/shell/MorvekMainFrm.h"

CSaveResultsModule::CSaveResultsModule(TMorvekMainForm& mainForm) : CShellModule(mainForm)
{
    mainForm.AddCommand({.Name = "ActSaveResults",
                         .Caption = "&Зберегти результати...",
                         .Hint = "Зберегти результати запиту у файл",
                         .Icon = "document-save-as",
                         .ShortCut = "Ctrl+S",
                         .Group = MenuGroup::QueryResults,
                         .OnToolBar = true,
                         .Enabled = [this] { return HasRows(); },
                         .Execute = [this] { SaveResults(); }});
}

bool CSaveResultsModule::HasRows() const
{
    const TFrameCustomQry* frame = MainForm.GetCurrentFrame();
    return frame && frame->HasRows();
}

void CSaveResultsModule::SaveResults()
{
    TDBGridExt* grid = MainForm.GetCurrentGrid();
    // Looking up a tab without a writer adds an empty function to the map, hence the test before
    // the call below. The tab is dereferenced untested, which relies on HasRows having enabled the
    // command.
    const TSaveGridSetupEvent writeTitle = FTitleWriters[*MainForm.GetCurrentTab()];
    const auto setUp = [&](TSaveGridBasic* exporter) {
        // A logout while the file was being chosen closes the query; an empty table must not replace that file.
        if (!grid->GetActiveDataSet())
            throw EAbort();
        if (writeTitle)
            writeTitle(exporter);
    };
    try {
        // SaveGridTextCut comes from a finished save, so the message informs and does not report a
        // failure.
        if (SaveGridToFileByKind(grid, grid->GetColumns(), {}, 0, {}, setUp) == SaveGridTextCut)
            MsgBoxExt(Localize("Деякі тексти задовгі для цього формату, тому в комірках їх скорочено."),
                      MB_ICONINFORMATION);
    } catch (const EStreamError& error) {
        // Only stream errors are explained here; others, the EAbort from setUp among them, pass on
        // to the caller.
        MsgBoxExt(
            Localize("Не можу записати в файл.\nМожливо файл зайнятий іншою програмою, або невірний шлях до файлу.") +
                "\n\n" + error.Message,
            MB_ICONERROR);
    }
}
