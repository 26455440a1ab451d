#pragma once

#include <QString>

class QWidget;
class TDataSet;
class TStringList;

/// Asks for the kind of chart and its column, then shows the query's result as a chart in the preview. `name` is the
/// key under which the choice is remembered; the output columns' captions and names are joined by "|".
void ShowQueryChartReport(QWidget* owner, const QString& name, const QString& caption, const TStringList& paramTexts,
                          TDataSet* dataSet, const QString& outputCaptions, const QString& outputNames,
                          const QString& inputCaption, const QString& inputName);
