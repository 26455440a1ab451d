/*
 * Turns the page bitmaps of the report engine's image export into files of the imaging library's
 * formats. The base class asks for a bitmap to draw on and later hands it back to be saved; in
 * between, the extension decides whether the engine's BMP path or a library graphic does the work.
 * The TIFF export also records the page sizes at the start, because it needs them to cut one tall
 * bitmap back into pages.
 */
#include "reports/ImageExports.h"

#include "imaging/core/kuvSettings.h"
#include "imaging/formats/tiff/kuvTIFF.h"
#include "imaging/graphic/kuvGraphicFormats.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/report/Report.h"
#include "platform/runtime/ScopeExit.h"
#include "reports/PictureIntegration.h"

namespace {

bool IsBmp(const QString& extension)
{
    return extension.compare(".bmp", Qt::CaseInsensitive) == 0;
}

void MakeWhite(TBitmap& bitmap, QSize size)
{
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(size.width(), size.height());
    bitmap.GetCanvas().Brush.Color = clWhite;
    bitmap.GetCanvas().FillRect({0, 0, size.width(), size.height()});
}

} // namespace

TkuvImageExport::TkuvImageExport(const QString& extension)
{
    DefaultExt = extension;
    // The extension is checked here already, so an unusable export fails when it is made and not
    // after the pages are drawn.
    if (!IsBmp(extension) && !kuvFindGraphicClassForExt(extension, true))
        RefuseGraphicExtension(extension);
}

TfrxCustomImageExport::CPageBitmap TkuvImageExport::CreatePageBitmap(QSize size)
{
    if (IsBmp(DefaultExt))
        return TfrxCustomImageExport::CreatePageBitmap(size);
    // Drawn in colour, so that a monochrome page is the sharper for being reduced as a whole.
    auto bitmap = std::make_unique<TBitmap>();
    MakeWhite(*bitmap, size);
    TCanvas& canvas = bitmap->GetCanvas();
    // The canvas belongs to the bitmap; its address stays valid because only the owning pointer
    // moves.
    return {std::move(bitmap), &canvas};
}

void TkuvImageExport::SetUpPage(TkuvGraphic& graphic) const
{
    graphic.SetClosestPixelFormatEx(Monochrome ? pf1bit : pf24bit, Monochrome ? tpiBlackIsZero : tpiRGB);
    // Both after the conversion, which puts the format's own back.
    if (graphic.ClassType().InheritsFrom(TkuvTIFF::Class))
        graphic.SetCompression(Monochrome ? tcCCITT4 : tcLZW);
    graphic.SetCompressionQuality(JPEGQuality);
}

std::unique_ptr<TkuvGraphic> TkuvImageExport::Convert(TGraphic& bitmap) const
{
    std::unique_ptr<TGraphic> made;
    {
        // The defaults are global to the library, so they are changed only while the graphic is
        // created, and put back even if creation throws.
        const CkuvImageDefaults saved = TkuvImageDefaults;
        const CScopeExit restore([&] { TkuvImageDefaults = saved; });
        TkuvImageDefaults.CompressionQuality = JPEGQuality;
        TkuvImageDefaults.Compression = Monochrome ? tcCCITT4 : tcLZW;
        made = kuvCreateGraphicForExt(DefaultExt, true);
    }
    if (!dynamic_cast<TkuvGraphic*>(made.get()))
        RefuseGraphicExtension(DefaultExt);
    // The check above has proved the type and the refusal does not return, so ownership can pass
    // to the narrower pointer.
    std::unique_ptr<TkuvGraphic> graphic(static_cast<TkuvGraphic*>(made.release()));
    // The bitmap's content must be in place before `SetUpPage`, which converts the pixels that it
    // finds.
    graphic->Assign(&bitmap);
    SetUpPage(*graphic);
    return graphic;
}

void TkuvImageExport::SaveBitmap(TGraphic& bitmap, TStream& target)
{
    if (IsBmp(DefaultExt))
        return TfrxCustomImageExport::SaveBitmap(bitmap, target);
    Convert(bitmap)->SaveToStream(target);
}

TfrxJPEGExport::TfrxJPEGExport() : TkuvImageExport(".jpg") {}

QString TfrxJPEGExport::GetDescription() const
{
    return TranslateMessage("JPEG picture");
}

TfrxTIFFExport::TfrxTIFFExport() : TkuvImageExport(".tif") {}

QString TfrxTIFFExport::GetDescription() const
{
    return TranslateMessage("TIFF picture");
}

void TfrxTIFFExport::Start(TfrxReport& report)
{
    FReport = &report;
    // Sizes from an earlier run would shift every cut in `SaveTiff`.
    FPageSizes.clear();
    for (const CPreparedPage& page : report.PreviewPages)
        FPageSizes.push_back(PixelSizeOf(page.Size));
    TkuvImageExport::Start(report);
}

void TfrxTIFFExport::SaveBitmap(TGraphic& bitmap, TStream& target)
{
    try {
        // An abort passes unchanged, while any other standard exception is reported first and then
        // becomes an abort.
        SaveTiff(bitmap, target);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& error) {
        FReport->ReportError(MessageOf(error));
        // Shown or listed; a file half written is not kept.
        throw EAbort();
    }
}

void TfrxTIFFExport::SaveTiff(TGraphic& bitmap, TStream& target)
{
    // The pages share one bitmap unless each goes to a file of its own; a target stream also means
    // one bitmap.
    const bool stacked = !SeparateFiles || Stream;
    if (!MultiImage || !stacked)
        return TkuvImageExport::SaveBitmap(bitmap, target);

    // The pages lie one below another: each becomes a page of the file, with a pixel to spare at its right and bottom.
    const QImage whole = static_cast<TBitmap&>(bitmap).ToImage();
    TkuvTIFF tiff;
    int top = 0;
    for (const QSize size : FPageSizes) {
        // Two pages of 800 by 1100 are cut at tops 0 and 1100. The intersection trims a page that
        // reaches past the bitmap, and one wholly outside is skipped.
        const QRect piece = QRect({0, top}, size) & whole.rect();
        top += size.height();
        if (piece.isEmpty())
            continue;
        TBitmap page;
        MakeWhite(page, piece.size() + QSize(1, 1));
        page.GetCanvas().Paint([&](QPainter& painter) { painter.drawImage(QPoint(0, 0), whole, piece); });
        // The new page must be the active one before the bitmap and the settings are put on it,
        // since both act on the active page.
        tiff.SetPageIndex(tiff.AddPage());
        tiff.GetActivePage()->AssignBitmap(page);
        SetUpPage(tiff);
    }
    tiff.SaveToStream(target);
}
