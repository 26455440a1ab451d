/*
 * Paints a chart figure with the given painter. The exported function makes a CChartPainter for a
 * single call, and Paint hands out the space in turn: the omission note takes the bottom, the
 * legend the right side, and Qt Charts renders into what is left through a temporary scene. The
 * marks of bars come last, because their places are known only once the chart is laid out. The
 * legend and the shapes take their colours from the same ColorOf, so they agree. The painter's
 * font and pen stay changed afterwards.
 */
#include "platform/charts/ChartFigure.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalStackedBarSeries>
#include <QPieSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace {

using CPoint = CChartFigure::CPoint;

// The values carry no alpha, and QColor makes them opaque when it is built from a QRgb.
constexpr QRgb Palette[] = {0x4472C4, 0xED7D31, 0x70AD47, 0xFFC000, 0x8E5EA2, 0x2BB5B8, 0xC0504D,
                            0x7F7F7F, 0x9DC3E6, 0x997300, 0xE68FB8, 0x264478, 0xB5D56A};
constexpr int PaletteSize = std::size(Palette);
constexpr double LineHeight = 16, Swatch = 10, Gap = 6;
// Pie slices below one hundredth of the total get no label, since the labels of thin slices would
// crowd together.
constexpr double LeastMarkedShare = 0.01;

/// Qt Charts draws the axes and the shapes. The legend and the bars' marks are drawn here, because Qt's belong to a
/// whole set of bars and not to each point.
class CChartPainter {
public:
    // Keeps references only, so the painter and the figure must outlive this object.
    CChartPainter(QPainter& painter, const CChartFigure& figure) : FPainter(painter), FFigure(figure)
    {
        FFont.setPixelSize(12);
        FFont.setHintingPreference(QFont::PreferNoHinting);
    }

    void Paint()
    {
        // Only the bottom and right edges of the area move below. Its corner stays at (0, 0),
        // which PaintBarMarks relies on.
        QRectF area(0, 0, FFigure.Width, FFigure.Height);
        FPainter.setFont(FFont);
        FPainter.setPen(Qt::black);
        // The note goes first so that it spans the full width, under the legend as well.
        if (!FFigure.OmissionNote.isEmpty())
            area.setBottom(PaintOmissionNote(area));
        if (FFigure.ShowInLegend)
            area.setRight(PaintLegend(area));
        // The code below needs at least one point: ScaleValueAxis takes the least and greatest
        // value, and Count() is a divisor. The area can be empty when the note and legend use up a
        // small figure.
        if (FFigure.Points.empty() || area.isEmpty())
            return;

        QGraphicsScene scene;
        QChart* chart = CreateChart(scene);
        if (IsPie())
            AddPie(*chart);
        else
            AddBars(*chart);
        chart->setGeometry(area);
        // A layout is otherwise recomputed later, from the event loop. Without this call the chart
        // would be rendered, and its marks placed, by an outdated geometry.
        chart->layout()->activate();
        // The source and target are the same rectangle, so a position in the chart is also a
        // position for the painter.
        scene.render(&FPainter, area, area);
        if (!IsPie() && FFigure.MarksVisible)
            PaintBarMarks(*chart);
    }

private:
    int Count() const { return int(FFigure.Points.size()); }
    bool IsPie() const { return FFigure.Shape == CChartFigure::Pie; }
    bool IsHorizontal() const { return FFigure.Shape == CChartFigure::HorizontalBars; }
    /// The axis counts from the bottom, but horizontal bars are read from the top.
    int PlaceOf(int index) const { return IsHorizontal() ? Count() - 1 - index : index; }
    // Also the limit on the number of bar sets in AddBars. With several colours, the point after
    // the last palette entry starts again from the first.
    int ColorCount() const { return FFigure.ColorEachPoint || IsPie() ? PaletteSize : 1; }
    QColor ColorOf(int index) const { return Palette[index % ColorCount()]; }
    double WidthOf(const QString& text) const { return QFontMetricsF(FFont).horizontalAdvance(text); }
    QString Elide(const QString& text, double width) const
    {
        return QFontMetricsF(FFont).elidedText(text, Qt::ElideRight, width);
    }

    /// Returns the note's top.
    double PaintOmissionNote(QRectF area)
    {
        // The area is a copy, so the caller's rectangle changes only through the returned top.
        // With a height of 200 the note takes 184 to 200.
        area.setTop(area.bottom() - LineHeight);
        FPainter.drawText(area, Qt::AlignCenter, FFigure.OmissionNote);
        return area.top();
    }

    /// In up to two columns at the right; returns its left side.
    double PaintLegend(const QRectF& area)
    {
        // At least one row, since rows is a divisor below.
        const int rows = std::max(1, int(area.height() / LineHeight));
        // With a height of 160 there are 10 rows: 12 points take two columns, and of 25 points
        // only 20 places exist.
        const int shown = std::min(Count(), 2 * rows), columns = shown > rows ? 2 : 1;
        double textWidth = 0;
        // The extra unit is slack, so that rounding does not make Elide cut the longest entry.
        for (int index = 0; index < shown; ++index)
            textWidth = std::max(textWidth, WidthOf(FFigure.Points[index].LegendEntry) + 1);
        // The texts of all columns together get at most 40% of the width; longer entries are
        // elided.
        textWidth = std::min(textWidth, area.width() * 0.4 / columns);

        const double columnWidth = Swatch + textWidth + 2 * Gap;
        const QPointF corner(area.right() - columns * columnWidth,
                             area.center().y() - std::min(shown, rows) * LineHeight / 2);
        for (int index = 0; index < shown; ++index) {
            // Columns are filled from the top: with 10 rows, index 10 starts the second one.
            const QPointF at = corner + QPointF(index / rows * columnWidth, index % rows * LineHeight);
            // When not all points fit, the last place shows an ellipsis without a swatch. With 25
            // points and 20 places, 19 are named and the ellipsis stands for 6.
            const bool standsForRest = index == shown - 1 && shown < Count();
            if (!standsForRest)
                FPainter.fillRect(QRectF(at.x(), at.y() + (LineHeight - Swatch) / 2, Swatch, Swatch), ColorOf(index));
            FPainter.drawText(QRectF(at.x() + Swatch + Gap, at.y(), textWidth + Gap, LineHeight),
                              Qt::AlignVCenter | Qt::TextDontClip,
                              standsForRest ? "…" : Elide(FFigure.Points[index].LegendEntry, textWidth));
        }
        return corner.x();
    }

    static QChart* CreateChart(QGraphicsScene& scene)
    {
        auto* chart = new QChart;
        // The scene takes ownership, so the chart and all that is added to it go when the scene
        // does.
        scene.addItem(chart);
        chart->legend()->hide();
        chart->setBackgroundVisible(false);
        chart->setLocale(QLocale(QLocale::Ukrainian));
        // The locale set above affects the axis numbers only when this is on.
        chart->setLocalizeNumbers(true);
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        return chart;
    }

    void AddPie(QChart& chart) const
    {
        auto* pie = new QPieSeries;
        // A slice cannot have a negative size, so -30 is drawn as large as 30, while its mark
        // keeps the text it came with. Labels are read as markup, hence the escaping.
        for (const CPoint& point : FFigure.Points)
            pie->append(point.Mark.toHtmlEscaped(), std::abs(point.Value));
        chart.addSeries(pie);
        // A second pass, because a slice's percentage is final only when all slices are in the
        // series.
        for (int index = 0; QPieSlice * slice : pie->slices()) {
            slice->setColor(ColorOf(index++));
            slice->setLabelFont(FFont);
            slice->setLabelColor(Qt::black);
            slice->setLabelVisible(FFigure.MarksVisible && slice->percentage() >= LeastMarkedShare);
        }
    }

    /// A set of bars has one colour, so there is a set for each, stacked, with zeros for the other colours' points.
    void AddBars(QChart& chart) const
    {
        auto* bars =
            IsHorizontal() ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries) : new QStackedBarSeries;
        // With 15 points and 13 colours there are 13 sets, and the first holds points 0 and 13.
        // Each category has a nonzero value in at most one set, so a stack looks like a single
        // bar.
        for (int color = 0; color < std::min(ColorCount(), Count()); ++color) {
            QList<double> values(Count());
            for (int index = color; index < Count(); index += ColorCount())
                values[PlaceOf(index)] = FFigure.Points[index].Value;
            auto* set = new QBarSet({});
            set->append(values);
            set->setColor(ColorOf(color));
            set->setBorderColor(Qt::transparent);
            bars->append(set);
        }
        bars->setBarWidth(0.7);
        // Must come before AddAxis, which attaches the axis to the chart's first series.
        chart.addSeries(bars);

        auto* categories = new QBarCategoryAxis;
        categories->append(ListCategories());
        categories->setGridLineVisible(false);
        AddAxis(chart, *categories, IsHorizontal() ? Qt::AlignLeft : Qt::AlignBottom);
        auto* values = new QValueAxis;
        AddAxis(chart, *values, IsHorizontal() ? Qt::AlignBottom : Qt::AlignLeft);
        ScaleValueAxis(*values);
    }

    QStringList ListCategories() const
    {
        const bool numbered = !IsHorizontal() && FFigure.NumberedBars;
        // Horizontal bars have their labels at the left, within 30% of the figure's width. Upright
        // bars share 70% of it: at a width of 600, 12 bars get 35 each.
        const double room = IsHorizontal() ? FFigure.Width * 0.3 : FFigure.Width * 0.7 / Count();
        QStringList categories(Count());
        for (int index = 0; index < Count(); ++index) {
            const QString label = numbered ? QString::number(index + 1) : Elide(FFigure.Points[index].Label, room);
            // The axis takes markup, and drops empty and repeated names: an invisible comment tells them apart.
            categories[PlaceOf(index)] = QString("<!--%1-->").arg(index) + label.toHtmlEscaped();
        }
        return categories;
    }

    void AddAxis(QChart& chart, QAbstractAxis& axis, Qt::Alignment side) const
    {
        chart.addAxis(&axis, side);
        chart.series().front()->attachAxis(&axis);
        axis.setLabelsFont(FFont);
        axis.setLabelsColor(Qt::black);
        axis.setTruncateLabels(false);
    }

    /// Round steps from zero, with room for the marks beyond the longest bars.
    void ScaleValueAxis(QValueAxis& axis) const
    {
        const auto [least, greatest] = std::ranges::minmax(FFigure.Points, {}, &CPoint::Value);
        const double headroom = FFigure.MarksVisible ? 1.12 : 1.02;
        // Zero always lies within the range, so bars grow from a visible base line.
        const double low = std::min(least.Value, 0.0) * headroom, high = std::max(greatest.Value, 0.0) * headroom;
        // The lower limit keeps the logarithm finite when all values are zero.
        const double roughStep = std::max((high - low) / 8, 1e-6);
        const bool whole =
            std::ranges::all_of(FFigure.Points, [](auto& point) { return std::trunc(point.Value) == point.Value; });
        const double power = std::pow(10, std::floor(std::log10(roughStep)));
        // Rounds up to 2, 5 or 10 times a power of ten. Values from 12 to 87 with marks give a
        // high of 97.44 and a rough step of 12.18, so the step is 20 and the axis runs from 0 to
        // 100 with 6 ticks.
        double step = power * (roughStep > 5 * power ? 10 : roughStep > 2 * power ? 5 : 2);
        // Whole values get no fractional ticks: for 1, 2 and 3 the step of 0.5 is raised to 1.
        if (whole)
            step = std::max(step, 1.0);
        // At least one step long, so that zeros alone still give an axis from 0 to 1.
        const double first = std::floor(low / step), last = std::max(std::ceil(high / step), first + 1);
        axis.setRange(first * step, last * step);
        axis.setTickCount(int(last - first) + 1);
        // As many decimals as the step needs: none for 20, one for 0.5.
        axis.setLabelFormat(QString("%.%1f").arg(std::max(0, -int(std::floor(std::log10(step))))));
    }

    void PaintBarMarks(QChart& chart)
    {
        // The room that one bar has along the category axis.
        const double pitch = (IsHorizontal() ? chart.plotArea().height() : chart.plotArea().width()) / Count();
        for (int index = 0; index < Count(); ++index) {
            const double value = FFigure.Points[index].Value, outward = value < 0 ? -1 : 1;
            const QString& mark = FFigure.Points[index].Mark;
            QRectF box(0, 0, WidthOf(mark) + Gap, LineHeight);
            // A mark that would run into its neighbours is left out. Horizontal bars need 10 units
            // of height each; for upright ones the width of each mark decides separately.
            if (pitch < (IsHorizontal() ? FFont.pixelSize() - 2 : box.width()))
                continue;
            // The box touches the end of the bar and lies beyond it, on the far side from zero.
            // The painter's vertical axis points down, so upright bars subtract the offset.
            box.moveCenter(IsHorizontal()
                               ? chart.mapToPosition({value, double(PlaceOf(index))}) +
                                     QPointF(outward * box.width() / 2, 0)
                               : chart.mapToPosition({double(index), value}) - QPointF(0, outward * LineHeight / 2));
            FPainter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, mark);
        }
    }

    QPainter& FPainter;
    const CChartFigure& FFigure;
    QFont FFont{"Arial"};
};

} // namespace

// C linkage keeps the symbol's name equal to PaintChartFigureEntry, and default visibility exports
// it. The parameters must match TPaintChartFigure, as a lookup by name does not check them.
extern "C" __attribute__((visibility("default"))) void PaintChartFigure(QPainter& painter, const CChartFigure& figure)
{
    CChartPainter(painter, figure).Paint();
}
