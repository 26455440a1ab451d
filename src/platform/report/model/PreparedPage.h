#pragma once

#include "platform/report/model/View.h"

/// One printing of a band, or as much of it as its page holds.
struct CPreparedBand {
    enum TRole { Body, PageHeader, PageFooter };
    using TViews = std::vector<std::shared_ptr<TfrxView>>;

    TRole Role = Body;
    double Top = 0, Height = 0;
    TViews Objects = {};
    /// For exports that break their own pages: the first piece of a split band keeps the band uncut.
    std::shared_ptr<CPreparedBand> Whole = {};
    bool IsContinuation = false;
};

/// A finished sheet, in report units. It depends neither on its template nor on any dataset.
struct CPreparedPage {
    QSizeF Size;
    QRectF TextArea;
    /// The template asked for this page; it did not come from the previous one being full.
    bool StartsSection = false;
    std::vector<CPreparedBand> Bands = {};

    /// Draws the objects, but not the paper. The parameters are those of `TfrxView::Draw`.
    void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX = 0, double offsetY = 0,
              bool isPrinting = false) const;
};

using TfrxPreviewPages = std::vector<CPreparedPage>;
