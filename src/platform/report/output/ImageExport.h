#pragma once

#include "platform/report/output/ExportFilter.h"

class TCanvas;
class TGraphic;

/// Writes the pages as pictures, by itself as BMP. A subclass chooses the format through the two functions below.
///
/// A page of W × H millimetres becomes a bitmap of [W / 25.4 × Resolution] + 1 by [H / 25.4 × Resolution] + 1 pixels.
/// With `SeparateFiles` each page goes into a file of its own, "name.N.ext" when there are several; without it the
/// pages stand one below another in one bitmap, which is one file.
class TfrxCustomImageExport : public TfrxCustomExportFilter {
public:
    TfrxCustomImageExport();
    ~TfrxCustomImageExport() override;

    QString GetDescription() const override;

    /// The size in pixels of a page of that size in report units.
    QSize PixelSizeOf(QSizeF pageSize) const;

    int JPEGQuality = 90;
    /// Pixels to the inch.
    int Resolution = 96;
    bool Monochrome = false;
    bool SeparateFiles = true;

protected:
    /// The bitmap to draw the pages on, white, and its canvas. The default is a VCL bitmap, one bit deep when
    /// `Monochrome`.
    struct CPageBitmap {
        std::unique_ptr<TGraphic> Graphic;
        TCanvas* Canvas = nullptr;
    };
    virtual CPageBitmap CreatePageBitmap(QSize size);
    /// By default the bitmap writes itself.
    virtual void SaveBitmap(TGraphic& bitmap, TStream& target);

    void Start(TfrxReport& report) override;
    void ExportPage(const CPreparedPage& page, int index) override;
    void Finish() override;

private:
    QString FileNameOf(int index) const;
    void DrawPage(const CPreparedPage& page, TCanvas& canvas, int top) const;

    int FPageCount = 0;
    /// Only without separate files: all the pages.
    CPageBitmap FStacked;
    int FStackedTop = 0;
};
