/*
 * Puts contracts out to the printer or a file and draws charts from query results. One table
 * describes each way of putting out a document, and it feeds both the commands for the current
 * row, added in the constructor, and the follow-ups of a saved contract, added after login. The
 * contract list's module supplies the current document and takes the follow-ups, and the
 * statistics module supplies the chart's data, so both have to be findable in the main form when
 * they are asked for.
 */
#include "app/shell/modules/PrintModule.h"

#include "CommonForms/QuestionFrm.h"
#include "app/data/Constants.h"
#include "app/printing/charts/ChartRoutines.h"
#include "app/printing/reports/PrintRoutines.h"
#include "app/printing/reports/Report4DataModule.h"
#include "app/queries/MorvekFramCustomQueries.h"
#include "app/shell/MorvekMainFrm.h"
#include "app/shell/modules/DocumentsModule.h"
#include "app/shell/modules/StatisticsModule.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/ImageList.h"

namespace {

/// A way to put a document out: a command for the list's current row, and a follow-up for a new contract.
struct COutput {
    // Action names the command and FollowUp names the follow-up, so one entry is registered twice
    // under different names.
    const char *Action, *FollowUp, *Caption, *Hint, *Icon, *ShortCut;
    int Rights;
    // A plain function pointer, so a lambda in the table cannot capture anything; the document's
    // id is all that it gets.
    void (*Run)(int dc_id);
};

// Printing has to stay first and the exports have to follow it, because ExportInChosenFormat
// offers everything after the first entry. The commands keep references to these entries, which
// works because the table lives as long as the program.
const COutput Outputs[] = {
    {"ActDocPrint", "print", "Др&ук", "Надрукувати документ або переглянути його перед друком", "document-print",
     "Ctrl+P", 0, PrintDocument},
    {"ActDocExportRTF", "exportrtf", "Експорт в &Word", "Зберегти документ у файлі RTF, який можна редагувати",
     "application-msword", "", DB_U_RIGHT_EXPORT, [](int dc_id) { ExportDocument(dc_id, dekRTF); }},
    {"ActDocExportPDF", "exportpdf", "Експорт в &PDF", "Зберегти документ у файлі PDF", "application-pdf", "",
     DB_U_RIGHT_EXPORT, [](int dc_id) { ExportDocument(dc_id, dekPDF); }},
};

/// Without the menu's access key: the follow-up question has buttons of its own.
QString PlainCaption(const COutput& output)
{
    // "Експорт в &PDF" becomes "Експорт в PDF".
    return QString(output.Caption).remove('&');
}

// Asks for the format first and then runs that entry's export, so a new export in the table
// appears in the question without a change here.
void ExportInChosenFormat(int dc_id)
{
    // Skips printing, which leaves RTF at index 0 and PDF at index 1. The choices are added in the
    // same order, so the answer's index can be used on this span directly.
    const std::span exports = std::span(Outputs).subspan(1);
    QStringList choices;
    QList<QIcon> icons;
    for (const COutput& output : exports) {
        choices += PlainCaption(output);
        icons += ThemeIcon(output.Icon);
    }
    const int index =
        TQuestionForm::ShowQuestion("У якому форматі зберегти договір?", "Експорт", choices, 0, qsButtons, icons);
    // A negative index means that no format was chosen, and nothing is exported then.
    if (index >= 0)
        exports[index].Run(dc_id);
}

class CPrintModule : public CShellModule {
public:
    explicit CPrintModule(TMorvekMainForm& mainForm) : CShellModule(mainForm)
    {
        for (const COutput& output : Outputs)
            AddOutputCommand(output);
        mainForm.AddCommand({.Name = "ActBuildChart",
                             .Caption = "Побудувати &діаграму...",
                             .Hint = "Побудувати діаграму за результатами запиту",
                             .Icon = "office-chart-bar",
                             .Group = MenuGroup::QueryResults,
                             .Order = 1,
                             .OnToolBar = true,
                             .Tab = MainTab::Statistics,
                             .Rights = DB_U_RIGHT_STATISTICS,
                             .Execute = [this] { ShowChart(); }});
    }

    void AfterLogin() override
    {
        for (const COutput& output : Outputs)
            Documents().AddFollowUp({.Name = output.FollowUp,
                                     .Caption = PlainCaption(output),
                                     .Icon = output.Icon,
                                     .Rights = output.Rights,
                                     .Execute = output.Run});
        // Unlike the follow-ups from the table, this one leaves the format open until it is run.
        Documents().AddFollowUp({.Name = "export",
                                 .Caption = "Експорт...",
                                 .Icon = "document-export",
                                 .Rights = DB_U_RIGHT_EXPORT,
                                 .Execute = ExportInChosenFormat});
    }

private:
    // The result is dereferenced without a test, so the contract list's module must exist before a
    // command's state is asked for or a login is announced.
    CDocumentsModule& Documents() const { return *MainForm.FindModule<CDocumentsModule>(); }

    // The entry is captured by reference, so pass only elements of the static table and never a
    // temporary. The document's id is read when the command runs, not when it is added, so the
    // command works on the row that is current then.
    void AddOutputCommand(const COutput& output)
    {
        MainForm.AddCommand({.Name = output.Action,
                             .Caption = output.Caption,
                             .Hint = output.Hint,
                             .Icon = output.Icon,
                             .ShortCut = output.ShortCut,
                             .Group = MenuGroup::DocumentOutput,
                             .Order = -1,
                             .OnToolBar = true,
                             .Tab = MainTab::Documents,
                             .Rights = output.Rights,
                             .Enabled = [this] { return Documents().HasCurrentDocument(); },
                             .Execute = [this, &output] { output.Run(Documents().GetCurrentDocumentId()); }});
    }

    void ShowChart()
    {
        QString name, caption, xField, xCaption, yFields, yCaptions;
        TDataSet* dataSet = nullptr;
        TStringList paramTexts;
        const TFrameCustomQueries* frame = MainForm.FindModule<CStatisticsModule>()->FrameStatistics;
        // The order of the tests matters: dataSet starts as null and is looked at only after
        // GetChartSettings has succeeded. A query without rows ends in the same message as missing
        // settings.
        if (!frame->GetChartSettings(name, caption, xField, xCaption, yFields, yCaptions, dataSet, &paramTexts) ||
            dataSet->IsEmpty())
            throw Exception("Відсутні дані для побудови діаграми");
        // The arguments come in another order than in GetChartSettings: Y before X, and captions
        // before fields. They are all strings, so the compiler would not notice a swap.
        ShowQueryChartReport(&MainForm, name, caption, paramTexts, dataSet, yCaptions, yFields, xCaption, xField);
    }

    TReport4DM Report4DM;
};

} // namespace

std::unique_ptr<CShellModule> CreatePrintModule(TMorvekMainForm& mainForm)
{
    return std::make_unique<CPrintModule>(mainForm);
}
