/*
 * Builds charts from query results in the running program and checks what the preview and its
 * exports contain. A test queues its dialog handlers first, in the order the windows will open,
 * and only then starts the chart: the chart type form answers first, the preview second.
 * ExpectPreview exports the page to PDF and hands its text back, so a chart is judged by its
 * titles and labels. The chosen kind and column are stored between runs, which makes the order of
 * the runs within a test matter.
 */
#include "support/report/Reports.h"
#include "support/shell/RunningProgram.h"

#include "Common/options/OptionsStores.h"
#include "Controls/buttons/ButtonPict.h"
#include "app/printing/charts/ChartRoutines.h"
#include "app/printing/charts/ChartTypeFrm.h"
#include "app/queries/MorvekFramCustomQueries.h"
#include "platform/mysql/DBQuery.h"
#include "platform/report/preview/PreviewForm.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Action.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListView>

namespace {

/// Exports the chart's preview; `text` receives the page's text.
void ExpectPreview(CRunningProgram& program, QString& text)
{
    // Only queues the handler. The preview opens later, so `program` and `text` must outlive the
    // action that shows it.
    program.Dialogs.Expect<TfrxPreviewForm>([&](TfrxPreviewForm& preview) {
        const QString file = program.Data.GetProgramFolder() + "chart.pdf";
        // Removed first, so that the bytes read below can come only from this export.
        QFile::remove(file);
        program.Dialogs.ExpectFile(file);
        Find<QAction>(&preview, "ActExportQuick")->trigger();
        text = PdfPageTexts(ReadFileBytes(file)).join('\f');
        EXPECT_GE(Find(&preview, "ExportMenu")->actions().size(), 2);
        preview.close();
    });
}

} // namespace

TEST(QueryChart, EachKindShowsTheChosenColumnOfADemoQuery)
{
    CRunningProgram program(TTestData::Demo);
    program.MainForm().ActivateTab(MainTab::Statistics);
    // No query has been executed yet, so the action ends with a message and no dialog is queued
    // for it.
    EXPECT_EQ(MessageRaisedBy([&] { program.Action("ActBuildChart")->Execute(); }),
              "Відсутні дані для побудови діаграми");

    auto& frame = *Find<TFrameCustomQueries>(&program.MainForm(), "FrameStatistics");
    auto* list = frame.QueriesCombo->findChild<QListView*>(QString(), Qt::FindDirectChildrenOnly);
    Click(list,
          list->visualRect(list->model()->index(frame.QueriesCombo->Items.IndexOf("Договори за філіями"), 0)).center());
    Click(frame.ExecuteToolButton);

    const TDataSet& rows = *frame.GetDataSet();
    ASSERT_GT(rows.GetRowCount(), 2);
    double total = 0;
    // The temporary CRowScope lives until the end of the full expression, so the field after the
    // comma is still read at `row`.
    for (int row = 0; row < rows.GetRowCount(); ++row)
        total += (CRowScope(rows, row), rows.FieldByName("completed")->GetAsFloat());

    for (const int kind : {0, 1, 2}) {
        program.Dialogs.Expect<TChartTypeForm>([&](TChartTypeForm& form) {
            // The form opens with the choice of the previous pass. Kinds 0, 1 and 2 therefore
            // expect 0, 0 and 1: the first pass finds the default, the third finds the 1 chosen by
            // the second. The column behaves alike, the second one being kept after the first
            // pass.
            EXPECT_EQ(form.ChartTypeCombo->GetItemIndex(), std::max(kind - 1, 0)) << "the last choice";
            EXPECT_EQ(form.YAxisCombo->GetText(), kind == 0 ? "Сума діючих" : "Сума виконаних");
            form.ChartTypeCombo->SetItemIndex(kind);
            form.YAxisCombo->SetItemIndex(1);
            ClickButton(form, "BtnOk");
        });
        QString text;
        ExpectPreview(program, text);
        program.Run("ActBuildChart");

        EXPECT_TRUE(text.startsWith("Договори за філіями Витяг з Морвек станом на ")) << text;
        EXPECT_TRUE(text.contains("Діаграма для набору данних: Сума виконаних") && text.contains("Стор. 1 з 1"))
            << text;
        for (int row = 0; row < rows.GetRowCount(); ++row) {
            const CRowScope scope(rows, row);
            const double value = rows.FieldByName("completed")->GetAsFloat();
            // Whole values carry no decimals, others two or three. simplified() makes a
            // non-breaking group separator an ordinary space.
            const QString name = rows.FieldByName("of_shortname")->GetAsString(),
                          number = FormatFloat(std::trunc(value) == value ? "#,##0" : "#,##0.00#", value).simplified();
            // One label form per kind. For a first row "X" with 50 out of 200 they are "X 50", "1:
            // 50 – X" and "25 %".
            const QString expected[] = {name + ' ' + number, QString("%1: %2 – %3").arg(row + 1).arg(number, name),
                                        FormatFloat("0.##", value / total * 100) + " %"};
            // With kind 2 a row below one percent of the total may go without its label.
            EXPECT_TRUE(text.contains(expected[kind]) || (kind == 2 && value < total / 100))
                << expected[kind] << " in " << text;
        }
    }
}

TEST(QueryChart, ShowsTitlesLiterallyAndFallsBackFromAStaleChoice)
{
    CRunningProgram program;
    const auto query = DBDM->CreateQuery("select 'a' as `x \"1\"`, 5 as y, null as z");
    query->Open();
    TStringList parameters;
    parameters.Add("Текст: [RaiseException('x')]");
    // Neither stored value fits: 7 is no kind the form offers and "gone" is no column of the
    // query. The form has to open with its first kind and first column instead.
    g_MemOptions->WriteInteger("Chart", "q", "ChartType", 7);
    g_MemOptions->WriteString("Chart", "q", "YAxis", "gone");
    const auto show = [&] {
        // Titles and fields are split at the bar and paired by position: "Сума" belongs to y,
        // "Ціна [грн]" to z, which is null in the only row.
        ShowQueryChartReport(nullptr, "q", "Звіт [1/0]", parameters, query.get(), "Сума | Ціна [грн]", "y | z", "Ікс",
                             "x \"1\"");
    };

    program.Dialogs.Expect<TChartTypeForm>([&](TChartTypeForm& form) {
        EXPECT_EQ(form.ChartTypeCombo->GetText() + form.YAxisCombo->GetText(), "ГоризонтальнаСума");
        form.YAxisCombo->SetItemIndex(1);
        ClickButton(form, "BtnOk");
    });
    QString text;
    ExpectPreview(program, text);
    show();
    // Brackets mark expressions in a template. Had the titles been evaluated, [1/0] and the
    // RaiseException call would fail instead of being printed.
    for (const char* expected : {"Звіт [1/0]", "Текст: [RaiseException('x')]", "данних: Ціна [грн]"})
        EXPECT_TRUE(text.contains(expected)) << text;

    // The column chosen in the first run is offered again. After the cancel no preview may open,
    // so none is queued.
    program.Dialogs.Expect<TChartTypeForm>([&](TChartTypeForm& form) {
        EXPECT_EQ(form.YAxisCombo->GetText(), "Ціна [грн]");
        ClickButton(form, "BtnCancel");
    });
    show();
}

TEST(QueryChart, ThePreviewsExportsReplaceTheChosenFileWithoutAsking)
{
    CRunningProgram program;
    const auto query = DBDM->CreateQuery("select 'a' as x, 5 as y");
    query->Open();
    program.Dialogs.Expect<TChartTypeForm>([](TChartTypeForm& form) { ClickButton(form, "BtnOk"); });
    program.Dialogs.Expect<TfrxPreviewForm>([&](TfrxPreviewForm& preview) {
        const QList<QAction*> exports = Find(&preview, "ExportMenu")->actions();
        ASSERT_EQ(exports.size(), 4);
        for (QAction* action : exports) {
            const QString file = program.Data.GetProgramFolder() + "chart.out";
            // Fresh old content before each export, so that each of the four has to replace it by
            // itself.
            WriteFileBytes(file, "old");
            program.Dialogs.Expect<QFileDialog>([&](QFileDialog& dialog) {
                EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite)) << action->text();
                Find<QLineEdit>(&dialog, "fileNameEdit")->setText(file);
                // accept() is protected in QFileDialog but public in QDialog. The call is virtual
                // and still reaches the file dialog's version.
                static_cast<QDialog&>(dialog).accept();
            });
            action->trigger();
            EXPECT_NE(ReadFileBytes(file), "old") << action->text();
        }
        preview.close();
    });
    TStringList parameters;
    ShowQueryChartReport(nullptr, "q", "Звіт", parameters, query.get(), "Сума", "y", "Ікс", "x");
}
