#pragma once

#include "platform/report/model/View.h"

enum TfrxChartSeries { csHorizBar, csBar, csPie };
enum TSeriesMarksStyle { smsValue, smsPercent, smsLabel };
/// What names a bar on the bottom axis: its label, or its number.
enum TAxisLabelStyle { talText, talPointValue };
enum TLegendTextStyle { ltsLeftValue, ltsPlain, ltsXAndValueAndText };

struct CChartPoint {
    QString Label;
    double Value;
};

/// A chart's points, and where they come from.
class TfrxSeriesItem : public TfrxComponent {
public:
    static const TfrxClass& Class();
    const TfrxClass& GetClass() const override { return Class(); }

    /// With a dataset, replaces the points by one for each of its rows.
    void GetData(TfrxReport& report);

    struct CMarks {
        bool Visible = true;
        TSeriesMarksStyle Style = smsLabel;
    };

    TfrxChartSeries Kind = csBar;
    QString DataSetName;
    /// The expressions for a point's label and its value.
    QString XSource, YSource;
    std::vector<CChartPoint> Points;
    bool ColorEachPoint = false;
    bool ShowInLegend = true;
    CMarks Marks;
};

/// A chart of one series.
class TfrxChartView : public TfrxView {
public:
    static const TfrxClass& Class();
    const TfrxClass& GetClass() const override { return Class(); }
    bool Accepts(const TfrxComponent& child) const override;

    TfrxSeriesItem& AddSeries(TfrxChartSeries kind);

    void GetData(TfrxReport& report) override;
    void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

    struct CAxis {
        TAxisLabelStyle LabelStyle = talText;
    } BottomAxis;
    struct CLegend {
        TLegendTextStyle TextStyle = ltsLeftValue;
    } Legend;
};
