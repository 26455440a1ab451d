/*
 * Builds a landscape report in code around one chart of a query's rows and previews it. The dialog
 * comes first, and cancelling it ends the call before anything is built. Then the page gets its
 * title, data bands, chart and footer, each helper adding its objects to the parent it is given.
 * The chart finds its rows through the data set's name and field expressions, so that set is
 * registered with the report as well.
 */
#include "app/printing/charts/ChartRoutines.h"

#include "Common/localization/Localization.h"
#include "Common/text/SplitString.h"
#include "app/printing/charts/ChartTypeFrm.h"
#include "app/queries/ExtractHeading.h"
#include "platform/report/Report.h"
#include "platform/report/model/Bands.h"
#include "platform/report/objects/ChartView.h"
#include "platform/report/objects/MemoView.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Text.h"

namespace {

// Bare sizes are in report units; those meant as millimetres are multiplied by this.
constexpr double Mm = UnitsPerMillimetre;
constexpr int PaperA4 = 9;

template <class Component>
Component& AddNamed(TfrxComponent& parent)
{
    auto& component = parent.Add<Component>();
    component.CreateUniqueName();
    return component;
}

/// The text comes from a query or from the operator, so its brackets are not expressions.
TfrxMemoView& AddTitleLine(TfrxBand& band, double top, const QString& text, TfrxHAlign align = haCenter)
{
    auto& line = AddNamed<TfrxMemoView>(band);
    line.Align = baWidth;
    line.Top = top;
    line.Height = 10;
    line.Text = text;
    line.AllowExpressions = false;
    line.HAlign = align;
    line.StretchMode = smActualHeight;
    return line;
}

TfrxBand& AddTitle(TfrxReportPage& page, const QString& caption, const TStringList& paramTexts)
{
    auto& title = AddNamed<TfrxReportTitle>(page);
    // Room for three lines of 10 units at 0, 10 and 20. Stretching lets the band grow when the
    // parameter texts take more than one line.
    title.Height = 30;
    title.Stretched = true;
    AddTitleLine(title, 0, caption).Font = {.Size = 12, .Style = {fsBold}};
    AddTitleLine(title, 10, ExtractHeading(Localize("DB_Morvek")));
    AddTitleLine(title, 20, paramTexts.GetText(), haLeft);
    return title;
}

/// Returns the band that is to hold the chart.
TfrxBand& AddDataBands(TfrxReportPage& page, const TfrxBand& title, const QString& outputCaption)
{
    auto& data = AddNamed<TfrxMasterData>(page);
    // Placed from the band above: with the title at 0 and 30 high, this band starts at 45 and ends
    // at 65, and the child follows 15 mm lower.
    data.Top = title.Top + title.Height + 15;
    data.Height = 20;
    data.Stretched = true;
    // This band is tied to no data set and prints once. The chart's series walks the query's rows
    // itself, so there is one chart and not one per row.
    data.RowCount = 1;
    AddTitleLine(data, 10, Localize("Діаграма для набору данних: ") + outputCaption).Font.Style = {fsBold};

    auto& child = AddNamed<TfrxChild>(page);
    child.Top = data.Top + data.Height + 15 * Mm;
    child.Height = 120 * Mm;
    child.Stretched = child.AllowSplit = true;
    // The link makes the child print after the data band, so the chart follows its heading.
    data.SetChild(child);
    return child;
}

TfrxSeriesItem& AddChart(TfrxBand& band, TfrxChartSeries kind)
{
    auto& chart = AddNamed<TfrxChartView>(band);
    // Fills the child band, whose height therefore sets the size of the chart.
    chart.Align = baClient;
    TfrxSeriesItem& series = chart.AddSeries(kind);
    series.ColorEachPoint = true;
    // Each kind shows its figures in one place: horizontal bars carry values as marks and need no
    // legend, vertical bars move them to the legend, and the remaining kind is marked with
    // percentages.
    if (kind == csHorizBar) {
        series.Marks.Style = smsValue;
        series.ShowInLegend = false;
    } else if (kind == csBar) {
        series.Marks.Visible = false;
        chart.BottomAxis.LabelStyle = talPointValue;
        chart.Legend.TextStyle = ltsXAndValueAndText;
    } else {
        series.Marks.Style = smsPercent;
    }
    return series;
}

void AddFooter(TfrxReportPage& page)
{
    auto& footer = AddNamed<TfrxPageFooter>(page);
    footer.Height = 7 * Mm;
    const auto add = [&](double left, double width, TfrxAlign align, TfrxHAlign hAlign, const QString& text) {
        auto& memo = AddNamed<TfrxMemoView>(footer);
        memo.SetBounds({left * Mm, 0, width * Mm, 5 * Mm});
        memo.Align = align;
        memo.HAlign = hAlign;
        memo.Font = {.Size = 7, .Style = {fsBold, fsItalic}, .Color = clNavy};
        memo.Text = text;
        return &memo;
    };
    // Given in millimetres, the three areas adjoin: 0 to 60, 60 to 182 and 182 to 203. Expressions
    // stay enabled in these memos, unlike in the title lines, because the page numbers are
    // expressions.
    add(0, 60, baLeft, haLeft, "  Роздруковано за допомогою " + Localize("DB_Morvek"))->AutoWidth = true;
    add(182, 21, baRight, haRight, DateToStr(Date()) + "  ");
    add(60, 122, baWidth, haCenter, "Стор. [PAGE#]  з [TOTALPAGES#]");
}

} // namespace

void ShowQueryChartReport(QWidget* owner, const QString& name, const QString& caption, const TStringList& paramTexts,
                          TDataSet* dataSet, const QString& outputCaptions, const QString& outputNames,
                          const QString& inputCaption, const QString& inputName)
{
    TChartTypeForm form(owner);
    form.SetPlacementSaving(true);
    // Execute sets both only when it returns true. `output` is a position, from 0, in the lists
    // joined by "|".
    int output = 0, kind = 0;
    if (!form.Execute(name, caption, output, kind, outputCaptions, outputNames, inputCaption))
        return;

    TfrxReport report;
    report.Title = caption;
    // The footer prints the total number of pages, which is known only after a first pass.
    report.EngineOptions.DoublePass = true;
    const TfrxDBDataset rows{"frxQueryDataset", dataSet};
    report.DataSets.push_back(rows);

    auto& page = AddNamed<TfrxReportPage>(report);
    page.PaperSize = PaperA4;
    page.Orientation = poLandscape;
    const TfrxBand& title = AddTitle(page, caption, paramTexts);
    // Caption and name are taken at the same position: for "Sum|Count" and "s|c", output 1 gives
    // the heading "Count" here and the field "c" for YSource below.
    TfrxBand& chartBand = AddDataBands(page, title, Trim(str_GetPart(outputCaptions, output, u'|')));
    // The dialog's combo index is cast as it is, so the order of its entries must follow
    // TfrxChartSeries.
    TfrxSeriesItem& series = AddChart(chartBand, TfrxChartSeries(kind));
    series.DataSetName = rows.UserName;
    series.XSource = rows.FieldExpression(inputName);
    series.YSource = rows.FieldExpression(Trim(str_GetPart(outputNames, output, u'|')));
    AddFooter(page);

    auto& buttons = report.PreviewOptions.Buttons;
    // Adds to and takes from the default set, so buttons not named here keep their state.
    buttons = buttons - pbEdit - pbLoad + pbPrint + pbExport + pbExportQuick + pbSave;
    if (report.PrepareReport(true))
        report.ShowPreparedReport();
}
