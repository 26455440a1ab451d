#pragma once

#include <QString>
#include <vector>

class QPainter;

/// A chart of one series as the chart module draws it, with its marks and legend. Every text that the program's own
/// formats decide comes ready, so that the module needs nothing of the program but this header, and Qt.
struct CChartFigure {
    enum TShape { HorizontalBars, Bars, Pie };

    struct CPoint {
        QString Label;
        double Value;
        /// What the point is marked with.
        QString Mark;
        /// Its line in the legend; made only when the legend is shown.
        QString LegendEntry;
    };

    TShape Shape = Bars;
    double Width = 0, Height = 0;
    /// The points that are drawn.
    std::vector<CPoint> Points;
    /// Says below the chart that not all points are drawn; empty when they are.
    QString OmissionNote;
    bool ColorEachPoint = false;
    bool ShowInLegend = true;
    bool MarksVisible = true;
    /// The bars are named by their numbers on their axis rather than by their labels.
    bool NumberedBars = false;
};

/// The module's entry, `PaintChartFigure`: paints the chart, counting in report units from its corner.
using TPaintChartFigure = void(QPainter& painter, const CChartFigure& figure);
inline constexpr const char* ChartModuleFile = "MorvekCharts.so";
inline constexpr const char* PaintChartFigureEntry = "PaintChartFigure";
