/*
 * Drives the save action from start to end on a tab whose frame shows one row with a 300-character
 * value. The same grid is saved as text and as a spreadsheet, and then to a place that refuses new
 * files; the file's content or the expected message tells the result.
 */
#include "app/data/DataModule.h"
#include "app/shell/modules/SaveResultsModule.h"
#include "platform/mysql/DBQuery.h"
#include "platform/runtime/Encoding.h"
#include "platform/ui/Action.h"
#include "support/shell/RunningProgram.h"

#include <QTemporaryDir>

namespace {

// The overrides do nothing, so what the grid shows comes solely from the query that the test sets
// on the frame.
class TPlainListFrame : public TFrameCustomQry {
    void SaveSettings(const QString&) override {}
    void LoadSettings(const QString&) override {}
    bool ParamsValid() override { return false; }
    void FillQuery(TDBQuery*) override {}
};

} // namespace

TEST(SaveResults, WritesTheCurrentGridUnderItsTitleAndReportsAFailure)
{
    // Positions of the formats in the file dialog's list, handed to ExpectFile as the chosen one.
    constexpr int excel = 1, windowsText = 6;
    CRunningProgram program;
    TMorvekMainForm& mainForm = program.MainForm();
    if (!mainForm.IsTabAvailable(MainTab::Statistics))
        mainForm.AddTab(MainTab::Statistics, [] { return new TPlainListFrame; });
    mainForm.ActivateTab(MainTab::Statistics);
    EXPECT_FALSE(program.Action("ActSaveResults")->isEnabled());

    mainForm.FindModule<CSaveResultsModule>()->SetTitleWriter(
        MainTab::Statistics, [](TSaveGridBasic* exporter) { exporter->WriteTitleLine("Витяг"); });
    TFrameCustomQry* frame = mainForm.GetCurrentFrame();
    frame->SetQuery(DBDM->CreateQuery("select repeat('я', 300) as a").get());
    frame->GetDataSet()->Open();

    const QTemporaryDir folder;
    program.Dialogs.ExpectFile(folder.filePath("list"), windowsText);
    program.Run("ActSaveResults");
    // The chosen name has no extension, so ".txt" comes from the format. simplified() folds line
    // breaks and padding into single spaces.
    EXPECT_EQ(FromAnsi(ReadFileBytes(folder.filePath("list.txt"))).simplified(), "Витяг a 1 " + QString(300, u'я'));

    // The value that went into the text file whole is too long here, and the operator must be told
    // that it was cut.
    program.Dialogs.ExpectFile(folder.filePath("list"), excel);
    program.Dialogs.ExpectMessage("скорочено");
    program.Run("ActSaveResults");

    // This folder takes no new file, not even from root.
    program.Dialogs.ExpectFile("/proc/list.txt", windowsText);
    program.Dialogs.ExpectMessage("Не можу записати в файл.\nМожливо файл зайнятий іншою програмою");
    program.Run("ActSaveResults");
}
