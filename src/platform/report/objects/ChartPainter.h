#pragma once

class QPainter;
class TfrxChartView;
class TfrxSeriesItem;

/// Paints the chart with its marks and legend through the chart module; the painter counts in report units from the
/// view's corner. Where the module cannot be loaded, the chart's place says so and why.
void PaintChart(QPainter& painter, const TfrxChartView& view, const TfrxSeriesItem& series);
