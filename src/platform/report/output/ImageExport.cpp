/*
 * Renders prepared pages into bitmaps, either one file for each page or all pages stacked in one
 * picture. Start decides which by creating the stacked bitmap or not, and ExportPage and Finish go
 * by whether it exists. Its height is the sum of the same page sizes by which the drawing position
 * later moves down, so the pages fit one below the other.
 */
#include "platform/report/output/ImageExport.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/report/Report.h"

#include <QFileInfo>

namespace {

/// Larger pages would need gigabytes.
constexpr int LargestResolution = 2400;

void Whiten(TCanvas& canvas, QSize size)
{
    // Areas that a page leaves empty must come out white.
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, size.width(), size.height()});
}

} // namespace

TfrxCustomImageExport::TfrxCustomImageExport()
{
    DefaultExt = ".bmp";
}

TfrxCustomImageExport::~TfrxCustomImageExport() = default;

QString TfrxCustomImageExport::GetDescription() const
{
    return TranslateMessage("Picture");
}

QSize TfrxCustomImageExport::PixelSizeOf(QSizeF pageSize) const
{
    // The extra pixel makes up for the fraction cut off: at a scale of 2 a width of 100.3 gives
    // 200 + 1 = 201.
    const double scale = std::clamp(Resolution, 1, LargestResolution) / UnitsPerInch;
    return {int(pageSize.width() * scale) + 1, int(pageSize.height() * scale) + 1};
}

TfrxCustomImageExport::CPageBitmap TfrxCustomImageExport::CreatePageBitmap(QSize size)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(Monochrome ? pf1bit : pf24bit);
    bitmap->SetSize(size.width(), size.height());
    TCanvas& canvas = bitmap->GetCanvas();
    Whiten(canvas, size);
    // Moving the pointer leaves the bitmap in place, so the canvas stays valid for as long as
    // Graphic lives.
    return {std::move(bitmap), &canvas};
}

void TfrxCustomImageExport::SaveBitmap(TGraphic& bitmap, TStream& target)
{
    bitmap.SaveToStream(target);
}

void TfrxCustomImageExport::Start(TfrxReport& report)
{
    FPageCount = int(report.PreviewPages.size());
    // A bitmap left by a failed export would make ExportPage stack its pages there.
    FStacked = {};
    FStackedTop = 0;
    // A stream takes a single picture, so it gets the stacked one even with SeparateFiles.
    if (SeparateFiles && !Stream)
        return;
    QSize whole(0, 0);
    for (const CPreparedPage& page : report.PreviewPages) {
        const QSize size = PixelSizeOf(page.Size);
        // Pages of 100 x 200 and 150 x 100 need 150 x 300.
        whole = {std::max(whole.width(), size.width()), whole.height() + size.height()};
    }
    FStacked = CreatePageBitmap(whole);
}

void TfrxCustomImageExport::DrawPage(const CPreparedPage& page, TCanvas& canvas, int top) const
{
    // Must stay the scale of PixelSizeOf, or pages would not fit their bitmap.
    const double scale = std::clamp(Resolution, 1, LargestResolution) / UnitsPerInch;
    page.Draw(canvas, scale, scale, 0, top);
}

QString TfrxCustomImageExport::FileNameOf(int index) const
{
    if (FPageCount < 2)
        return FileName;
    const QFileInfo file(FileName);
    // The second page of "out.bmp" goes to "out.2.bmp"; a name without suffix gets DefaultExt
    // after the number.
    const QString stem = file.suffix().isEmpty() ? FileName : FileName.chopped(file.suffix().size() + 1);
    return stem + '.' + QString::number(index + 1) + (file.suffix().isEmpty() ? DefaultExt : '.' + file.suffix());
}

void TfrxCustomImageExport::ExportPage(const CPreparedPage& page, int index)
{
    if (FStacked.Graphic) {
        DrawPage(page, *FStacked.Canvas, FStackedTop);
        FStackedTop += PixelSizeOf(page.Size).height();
        return;
    }
    const CPageBitmap bitmap = CreatePageBitmap(PixelSizeOf(page.Size));
    DrawPage(page, *bitmap.Canvas, 0);
    WriteTarget(FileNameOf(index), [&](TStream& target) { SaveBitmap(*bitmap.Graphic, target); });
}

void TfrxCustomImageExport::Finish()
{
    if (!FStacked.Graphic)
        return;
    // Taken out of the member, so that the bitmap is freed even when writing throws.
    const CPageBitmap stacked = std::exchange(FStacked, {});
    WriteTarget(FileName, [&](TStream& target) { SaveBitmap(*stacked.Graphic, target); });
}
