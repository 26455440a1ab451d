/*
 * Holds a chart's series and fills its points from a dataset before the chart is drawn. `GetData`
 * on the view passes the call to its series, which evaluates its two expressions once for each row
 * and keeps the results as points. `Draw` then works from those points alone, without the dataset.
 * The points also travel as text through the "Points" property, so a stored chart keeps its
 * values.
 */
#include "platform/report/objects/ChartView.h"

#include "platform/dataset/DataSet.h"
#include "platform/report/Report.h"
#include "platform/report/objects/ChartPainter.h"
#include "platform/runtime/Text.h"

namespace {

// Values are stored by ordinal, so the order of the names must match the enumerators.
const CEnumType SeriesType{"TfrxChartSeries", {"csHorizBar", "csBar", "csPie"}};
const CEnumType MarksStyleType{"TSeriesMarksStyle", {"smsValue", "smsPercent", "smsLabel"}};
const CEnumType LabelStyleType{"TAxisLabelStyle", {"talText", "talPointValue"}};
const CEnumType TextStyleType{"TLegendTextStyle", {"ltsLeftValue", "ltsPlain", "ltsXAndValueAndText"}};

CChartPoint MakePoint(const QString& label, const Variant& value)
{
    constexpr double Largest = 1e18;
    // Null counts as 0, and so does NaN, which `clamp` would pass on. Simplifying the label turns
    // line breaks into blanks; without that, a label could split its line in the text of
    // `GetPoints`.
    const double number = value.IsNull() ? 0 : value.ToDouble();
    return {label.simplified(), std::isnan(number) ? 0 : std::clamp(number, -Largest, Largest)};
}

/// A line for each point: its value, a blank and its label.
Variant GetPoints(const TfrxComponent& series)
{
    QString text;
    for (const CChartPoint& point : static_cast<const TfrxSeriesItem&>(series).Points)
        text += QString::number(point.Value, 'g', 15) + ' ' + point.Label + '\n';
    return text;
}

void SetPoints(TfrxComponent& series, const Variant& text)
{
    std::vector<CChartPoint> points;
    // Just the first blank parts value from label, so "12.5 North East" gives 12.5 and "North
    // East". The new list is complete before it replaces the old one, so a value that fails to
    // convert leaves the series unchanged.
    for (const QString& line : SplitLines(VarToStr(text)))
        points.push_back(MakePoint(line.section(' ', 1), line.section(' ', 0, 0)));
    static_cast<TfrxSeriesItem&>(series).Points = std::move(points);
}

} // namespace

const TfrxClass& TfrxSeriesItem::Class()
{
    // "Points" has its own accessors because `Published` handles single values, not a vector.
    // `Diff` writes the points but not the dataset's name.
    static const TfrxClass info =
        ClassOf<TfrxSeriesItem>("TfrxSeriesItem", TfrxComponent::Class(),
                                {
                                    Published("Kind", &TfrxSeriesItem::Kind, &SeriesType),
                                    NotStored(Published("DataSetName", &TfrxSeriesItem::DataSetName)),
                                    Published("XSource", &TfrxSeriesItem::XSource),
                                    Published("YSource", &TfrxSeriesItem::YSource),
                                    Published("ColorEachPoint", &TfrxSeriesItem::ColorEachPoint),
                                    Published("ShowInLegend", &TfrxSeriesItem::ShowInLegend),
                                    Published("Marks.Visible", &TfrxSeriesItem::Marks, &CMarks::Visible),
                                    Published("Marks.Style", &TfrxSeriesItem::Marks, &CMarks::Style, &MarksStyleType),
                                    {"Points", CProperty::Text, GetPoints, SetPoints},
                                });
    return info;
}

void TfrxSeriesItem::GetData(TfrxReport& report)
{
    // A series without a dataset keeps the points it has, such as those read through the "Points"
    // property.
    if (DataSetName.isEmpty())
        return;
    // The dataset is looked up before the old points are cleared, so a failed lookup leaves them
    // in place. A dataset without rows gives an empty series.
    const TDataSet& rows = report.GetDataSet(DataSetName);
    Points.clear();
    for (int row = 0; row < rows.GetRowCount(); ++row) {
        // `Calc` is not told the row, so the scope must live until both expressions have been
        // evaluated.
        const CRowScope scope(rows, row);
        Points.push_back(MakePoint(VarToStr(report.Calc(XSource)), report.Calc(YSource)));
    }
}

const TfrxClass& TfrxChartView::Class()
{
    static const TfrxClass info = ClassOf<TfrxChartView>(
        "TfrxChartView", TfrxView::Class(),
        {Published("BottomAxis.LabelStyle", &TfrxChartView::BottomAxis, &CAxis::LabelStyle, &LabelStyleType),
         Published("Legend.TextStyle", &TfrxChartView::Legend, &CLegend::TextStyle, &TextStyleType)});
    return info;
}

bool TfrxChartView::Accepts(const TfrxComponent& child) const
{
    // A chart takes a single series and no other kind of child; once it holds an object, it
    // refuses more.
    return GetObjects().empty() && dynamic_cast<const TfrxSeriesItem*>(&child);
}

TfrxSeriesItem& TfrxChartView::AddSeries(TfrxChartSeries kind)
{
    auto& series = Add<TfrxSeriesItem>();
    series.Kind = kind;
    return series;
}

void TfrxChartView::GetData(TfrxReport& report)
{
    for (TfrxSeriesItem* series : ObjectsOf<TfrxSeriesItem>())
        series->GetData(report);
}

void TfrxChartView::Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    // `BeginDraw` must come first because the helpers below use the canvas and scales it stores.
    // The background goes under the chart, and the frame is drawn last so that the chart cannot
    // cover it.
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    DrawBackground();
    for (const TfrxSeriesItem* series : ObjectsOf<TfrxSeriesItem>())
        PaintInUnits([&](QPainter& painter) { PaintChart(painter, *this, *series); });
    DrawFrame();
}
