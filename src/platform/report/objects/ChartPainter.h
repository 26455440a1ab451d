#pragma once

class QPainter;
class TfrxChartView;
class TfrxSeriesItem;

/// Paints the chart with its marks and legend; the painter counts in report units from the view's corner.
void PaintChart(QPainter& painter, const TfrxChartView& view, const TfrxSeriesItem& series);
