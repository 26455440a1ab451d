#include "platform/report/objects/ChartPainter.h"

#include "platform/report/objects/ChartView.h"
#include "platform/runtime/Numbers.h"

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

constexpr QRgb Palette[] = {0x4472C4, 0xED7D31, 0x70AD47, 0xFFC000, 0x8E5EA2, 0x2BB5B8, 0xC0504D,
                            0x7F7F7F, 0x9DC3E6, 0x997300, 0xE68FB8, 0x264478, 0xB5D56A};
constexpr int PaletteSize = std::size(Palette);
constexpr double LineHeight = 16, Swatch = 10, Gap = 6;
/// More bars than this would be thinner than a hair, and take minutes to draw.
constexpr size_t MostPoints = 1000;
constexpr double LeastMarkedShare = 0.01;

QString FormatValue(double value)
{
    return FormatFloat(std::trunc(value) == value ? "#,##0" : "#,##0.00#", value);
}

/// Qt Charts draws the axes and the shapes. The legend and the bars' marks are drawn here, because Qt's belong to a
/// whole set of bars and not to each point.
class CChartPainter {
public:
    CChartPainter(QPainter& painter, const TfrxChartView& view, const TfrxSeriesItem& series)
        : FPainter(painter), FView(view), FSeries(series),
          FPoints(series.Points.data(), std::min(series.Points.size(), MostPoints))
    {
        FFont.setPixelSize(12);
        FFont.setHintingPreference(QFont::PreferNoHinting);
        for (const CChartPoint& point : series.Points)
            FTotal += std::abs(point.Value);
    }

    void Paint()
    {
        QRectF area(0, 0, FView.Width, FView.Height);
        FPainter.setFont(FFont);
        FPainter.setPen(Qt::black);
        if (FPoints.size() < FSeries.Points.size())
            area.setBottom(PaintOmissionNote(area));
        if (FSeries.ShowInLegend)
            area.setRight(PaintLegend(area));
        if (FPoints.empty() || area.isEmpty())
            return;

        QGraphicsScene scene;
        QChart* chart = CreateChart(scene);
        if (FSeries.Kind == csPie)
            AddPie(*chart);
        else
            AddBars(*chart);
        chart->setGeometry(area);
        chart->layout()->activate();
        scene.render(&FPainter, area, area);
        if (FSeries.Kind != csPie && FSeries.Marks.Visible)
            PaintBarMarks(*chart);
    }

private:
    int Count() const { return int(FPoints.size()); }
    bool IsHorizontal() const { return FSeries.Kind == csHorizBar; }
    /// The axis counts from the bottom, but horizontal bars are read from the top.
    int PlaceOf(int index) const { return IsHorizontal() ? Count() - 1 - index : index; }
    int ColorCount() const { return FSeries.ColorEachPoint || FSeries.Kind == csPie ? PaletteSize : 1; }
    QColor ColorOf(int index) const { return Palette[index % ColorCount()]; }
    double WidthOf(const QString& text) const { return QFontMetricsF(FFont).horizontalAdvance(text); }
    QString Elide(const QString& text, double width) const
    {
        return QFontMetricsF(FFont).elidedText(text, Qt::ElideRight, width);
    }

    QString MarkOf(const CChartPoint& point) const
    {
        if (FSeries.Marks.Style == smsPercent)
            return FormatFloat("0.##", FTotal > 0 ? std::abs(point.Value) / FTotal * 100 : 0) + " %";
        return FSeries.Marks.Style == smsValue ? FormatValue(point.Value) : point.Label;
    }

    QString LegendEntryOf(int index) const
    {
        const CChartPoint& point = FPoints[index];
        if (FView.Legend.TextStyle == ltsPlain)
            return point.Label;
        const QString entry = FormatValue(point.Value) + " – " + point.Label;
        return FView.Legend.TextStyle == ltsLeftValue ? entry : QString("%1: ").arg(index + 1) + entry;
    }

    /// Returns the note's top.
    double PaintOmissionNote(QRectF area)
    {
        area.setTop(area.bottom() - LineHeight);
        FPainter.drawText(
            area, Qt::AlignCenter,
            TranslateMessage("The first %1 of %2 values are shown").arg(Count()).arg(FSeries.Points.size()));
        return area.top();
    }

    /// In up to two columns at the right; returns its left side.
    double PaintLegend(const QRectF& area)
    {
        const int rows = std::max(1, int(area.height() / LineHeight));
        const int shown = std::min(Count(), 2 * rows), columns = shown > rows ? 2 : 1;
        double textWidth = 0;
        for (int index = 0; index < shown; ++index)
            textWidth = std::max(textWidth, WidthOf(LegendEntryOf(index)) + 1);
        textWidth = std::min(textWidth, area.width() * 0.4 / columns);

        const double columnWidth = Swatch + textWidth + 2 * Gap;
        const QPointF corner(area.right() - columns * columnWidth,
                             area.center().y() - std::min(shown, rows) * LineHeight / 2);
        for (int index = 0; index < shown; ++index) {
            const QPointF at = corner + QPointF(index / rows * columnWidth, index % rows * LineHeight);
            const bool standsForRest = index == shown - 1 && shown < Count();
            if (!standsForRest)
                FPainter.fillRect(QRectF(at.x(), at.y() + (LineHeight - Swatch) / 2, Swatch, Swatch), ColorOf(index));
            FPainter.drawText(QRectF(at.x() + Swatch + Gap, at.y(), textWidth + Gap, LineHeight),
                              Qt::AlignVCenter | Qt::TextDontClip,
                              standsForRest ? "…" : Elide(LegendEntryOf(index), textWidth));
        }
        return corner.x();
    }

    static QChart* CreateChart(QGraphicsScene& scene)
    {
        auto* chart = new QChart;
        scene.addItem(chart);
        chart->legend()->hide();
        chart->setBackgroundVisible(false);
        chart->setLocale(QLocale(QLocale::Ukrainian));
        chart->setLocalizeNumbers(true);
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        return chart;
    }

    void AddPie(QChart& chart) const
    {
        auto* pie = new QPieSeries;
        for (const CChartPoint& point : FPoints)
            pie->append(MarkOf(point).toHtmlEscaped(), std::abs(point.Value));
        chart.addSeries(pie);
        for (int index = 0; QPieSlice * slice : pie->slices()) {
            slice->setColor(ColorOf(index++));
            slice->setLabelFont(FFont);
            slice->setLabelColor(Qt::black);
            slice->setLabelVisible(FSeries.Marks.Visible && slice->percentage() >= LeastMarkedShare);
        }
    }

    /// A set of bars has one colour, so there is a set for each, stacked, with zeros for the other colours' points.
    void AddBars(QChart& chart) const
    {
        auto* bars =
            IsHorizontal() ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries) : new QStackedBarSeries;
        for (int color = 0; color < std::min(ColorCount(), Count()); ++color) {
            QList<double> values(Count());
            for (int index = color; index < Count(); index += ColorCount())
                values[PlaceOf(index)] = FPoints[index].Value;
            auto* set = new QBarSet({});
            set->append(values);
            set->setColor(ColorOf(color));
            set->setBorderColor(Qt::transparent);
            bars->append(set);
        }
        bars->setBarWidth(0.7);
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
        const bool numbered = !IsHorizontal() && FView.BottomAxis.LabelStyle == talPointValue;
        const double room = IsHorizontal() ? FView.Width * 0.3 : FView.Width * 0.7 / Count();
        QStringList categories(Count());
        for (int index = 0; index < Count(); ++index) {
            const QString label = numbered ? QString::number(index + 1) : Elide(FPoints[index].Label, room);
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
        const auto [least, greatest] = std::ranges::minmax(FPoints, {}, &CChartPoint::Value);
        const double headroom = FSeries.Marks.Visible ? 1.12 : 1.02;
        const double low = std::min(least.Value, 0.0) * headroom, high = std::max(greatest.Value, 0.0) * headroom;
        const double roughStep = std::max((high - low) / 8, 1e-6);
        const bool whole =
            std::ranges::all_of(FPoints, [](auto& point) { return std::trunc(point.Value) == point.Value; });
        const double power = std::pow(10, std::floor(std::log10(roughStep)));
        double step = power * (roughStep > 5 * power ? 10 : roughStep > 2 * power ? 5 : 2);
        if (whole)
            step = std::max(step, 1.0);
        const double first = std::floor(low / step), last = std::max(std::ceil(high / step), first + 1);
        axis.setRange(first * step, last * step);
        axis.setTickCount(int(last - first) + 1);
        axis.setLabelFormat(QString("%.%1f").arg(std::max(0, -int(std::floor(std::log10(step))))));
    }

    void PaintBarMarks(QChart& chart)
    {
        const double pitch = (IsHorizontal() ? chart.plotArea().height() : chart.plotArea().width()) / Count();
        for (int index = 0; index < Count(); ++index) {
            const double value = FPoints[index].Value, outward = value < 0 ? -1 : 1;
            const QString mark = MarkOf(FPoints[index]);
            QRectF box(0, 0, WidthOf(mark) + Gap, LineHeight);
            if (pitch < (IsHorizontal() ? FFont.pixelSize() - 2 : box.width()))
                continue;
            box.moveCenter(IsHorizontal()
                               ? chart.mapToPosition({value, double(PlaceOf(index))}) +
                                     QPointF(outward * box.width() / 2, 0)
                               : chart.mapToPosition({double(index), value}) - QPointF(0, outward * LineHeight / 2));
            FPainter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, mark);
        }
    }

    QPainter& FPainter;
    const TfrxChartView& FView;
    const TfrxSeriesItem& FSeries;
    const std::span<const CChartPoint> FPoints;
    QFont FFont{"Arial"};
    double FTotal = 0;
};

} // namespace

void PaintChart(QPainter& painter, const TfrxChartView& view, const TfrxSeriesItem& series)
{
    CChartPainter(painter, view, series).Paint();
}
