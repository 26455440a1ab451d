/*
 * Turns a chart view and one of its series into a plain `CChartFigure` and has a separately loaded
 * program module paint it. The builder settles shape, size, flags and the texts of marks and
 * legend beforehand, so the module receives finished strings. If the module's entry cannot be
 * obtained, a note with the reason is painted in the chart's place.
 */
#include "platform/report/objects/ChartPainter.h"

#include "platform/charts/ChartFigure.h"
#include "platform/report/objects/ChartView.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Numbers.h"
#include "platform/system/ProgramModule.h"

namespace {

/// More bars than this would be thinner than a hair, and take minutes to draw.
constexpr size_t MostPoints = 1000;

// Whole values get no decimals, others two or three: 5 stays "5", while 2.5 is written with two
// decimals and 0.125 with three.
QString FormatValue(double value)
{
    return FormatFloat(std::trunc(value) == value ? "#,##0" : "#,##0.00#", value);
}

/// Settles the texts of the marks, the legend and the note by the program's own formats.
class CChartFigureBuilder {
public:
    CChartFigureBuilder(const TfrxChartView& view, const TfrxSeriesItem& series)
        : FView(view), FSeries(series), FShown(std::min(series.Points.size(), MostPoints))
    {
        // The total covers all points, including those beyond `MostPoints`, so percentages refer
        // to the full series. Absolute values keep negative points from cancelling others: 3 and
        // -1 make a total of 4, hence 75 % and 25 %.
        for (const CChartPoint& point : series.Points)
            FTotal += std::abs(point.Value);
    }

    CChartFigure Build() const
    {
        CChartFigure figure;
        figure.Shape = FSeries.Kind == csPie        ? CChartFigure::Pie
                       : FSeries.Kind == csHorizBar ? CChartFigure::HorizontalBars
                                                    : CChartFigure::Bars;
        figure.Width = FView.Width;
        figure.Height = FView.Height;
        figure.ColorEachPoint = FSeries.ColorEachPoint;
        figure.ShowInLegend = FSeries.ShowInLegend;
        figure.MarksVisible = FSeries.Marks.Visible;
        figure.NumberedBars = FView.BottomAxis.LabelStyle == talPointValue;
        // A cut series says so: with 1200 points the note counts 1000 of 1200. Otherwise the note
        // stays empty.
        if (FShown < FSeries.Points.size())
            figure.OmissionNote =
                TranslateMessage("The first %1 of %2 values are shown").arg(FShown).arg(FSeries.Points.size());
        figure.Points.reserve(FShown);
        // Points are taken from the front in series order, not by size. Without a legend their
        // legend entries stay empty, though the marks are still filled in.
        for (size_t index = 0; index < FShown; ++index) {
            const CChartPoint& point = FSeries.Points[index];
            figure.Points.push_back({point.Label, point.Value, MarkOf(point),
                                     FSeries.ShowInLegend ? LegendEntryOf(int(index)) : QString()});
        }
        return figure;
    }

private:
    QString MarkOf(const CChartPoint& point) const
    {
        // An empty series or one of zeros has a total of 0; the test avoids dividing by it and
        // yields 0 %.
        if (FSeries.Marks.Style == smsPercent)
            return FormatFloat("0.##", FTotal > 0 ? std::abs(point.Value) / FTotal * 100 : 0) + " %";
        return FSeries.Marks.Style == smsValue ? FormatValue(point.Value) : point.Label;
    }

    QString LegendEntryOf(int index) const
    {
        const CChartPoint& point = FSeries.Points[index];
        if (FView.Legend.TextStyle == ltsPlain)
            return point.Label;
        const QString entry = FormatValue(point.Value) + " – " + point.Label;
        // The index counts from 0 and the printed number from 1, so the first point with value 5
        // and label North reads "1: 5 – North".
        return FView.Legend.TextStyle == ltsLeftValue ? entry : QString("%1: ").arg(index + 1) + entry;
    }

    // The builder keeps references, so the view and the series must outlive it.
    const TfrxChartView& FView;
    const TfrxSeriesItem& FSeries;
    const size_t FShown;
    double FTotal = 0;
};

/// In place of the chart, so that the report is still made and read.
void PaintUnavailableNote(QPainter& painter, const TfrxChartView& view, const QString& reason)
{
    QFont font("Arial");
    // The painter counts in report units, so this size is 12 units and scales with the chart.
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, view.Width, view.Height), Qt::AlignCenter | Qt::TextWordWrap,
                     "Не вдалося побудувати діаграму.\n" + reason);
}

} // namespace

void PaintChart(QPainter& painter, const TfrxChartView& view, const TfrxSeriesItem& series)
{
    TPaintChartFigure* paint = nullptr;
    // Just the lookup is guarded. An exception raised while the figure is built or painted goes on
    // to the caller.
    try {
        paint = FindProgramModuleEntry<TPaintChartFigure>(ChartModuleFile, PaintChartFigureEntry);
    } catch (const Exception& error) {
        PaintUnavailableNote(painter, view, error.Message);
        return;
    }
    paint(painter, CChartFigureBuilder(view, series).Build());
}
