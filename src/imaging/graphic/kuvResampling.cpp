/*
 * Redraws one page at another size or pixel format into a separate shared image. ResamplePage
 * adjusts the graphic's drawing settings for the duration, and CResampling picks the way by
 * palette and transparent colour. Images without a palette are drawn straight into the
 * destination; others pass through a 24-bit picture, or through a 32-bit one when a transparent
 * colour must survive. In the latter case PreprocessTransparent rescales the averaged alpha before
 * the pixels are mapped back to the palette.
 */
#include "imaging/graphic/kuvResampling.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvFixedPalettes.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/graphic/kuvPageDrawing.h"
#include "imaging/palettes/kuvPaletteMapper.h"
#include "imaging/tiles/kuvTiledBitmapCopies.h"
#include "platform/runtime/ScopeExit.h"

#include <cmath>

namespace {

const char* const ResampleMessage = "ResamplePage";

uint8_t& AlphaAt(CDib& bitmap, int x, int y)
{
    // Valid for 32-bit rows only, where alpha is the fourth byte: x = 2 is at offset 11.
    return bitmap.MemoryRow(y)[4 * ptrdiff_t(x) + 3];
}

bool TouchesOpaquePixel(CDib& bitmap, int x, int y)
{
    for (int row = y - 1; row <= y + 1; ++row)
        for (int column = x - 1; column <= x + 1; ++column)
            if (AlphaAt(bitmap, column, row) >= 128)
                return true;
    return false;
}

/// Dithering would smear a half-transparent fringe beside opaque pixels.
void SharpenEdges(CDib& bitmap, TkuvGraphicProgressCounter counter)
{
    // The outermost pixels are skipped, as TouchesOpaquePixel reads a full ring of neighbours.
    for (int y = 1; y < bitmap.GetHeight() - 1; ++y, counter.Advance())
        for (int x = 1; x < bitmap.GetWidth() - 1; ++x) {
            // Changing pixels in place does not disturb later tests: values from 128 up only rise,
            // and values below only fall. An alpha of 60 beside 130 becomes 0; with no neighbour
            // from 128 up it stays 60.
            uint8_t& alpha = AlphaAt(bitmap, x, y);
            if (alpha >= 128)
                alpha = 255;
            else if (alpha > 0 && TouchesOpaquePixel(bitmap, x, y))
                alpha = 0;
        }
}

// Serves a single ResamplePage call, since it keeps references to the options and the progress.
// FPalette is a copy, so an adaptive palette can be built in it without touching the source.
class CResampling {
public:
    CResampling(TkuvCustomGraphic& graphic, TkuvSharedImage& source, TkuvSharedImage& dest,
                const TkuvImageInfo& destInfo, const CResampleOptions& options, const TkuvGraphicProgress& progress)
        : FGraphic(graphic), FSource(source), FDest(dest), FDestInfo(destInfo), FOptions(options), FProgress(progress),
          FPalette(source.GetPaletteColors().begin(), source.GetPaletteColors().end())
    {
    }

    void Run()
    {
        const bool adaptive = FSource.GetImageInfo().NeedPalette() && FOptions.PaletteColors > 0;
        const int index = FGraphic.GetTransparentColorIndex();
        FDest.Clear();
        FProgress.Progress(0, ResampleMessage);
        // A transparent index counts only if it lies within the palette: with 256 colours, index
        // 256 goes through true colour.
        if (FPalette.empty())
            DrawAs(FDestInfo, FProgress);
        else if (adaptive || !FGraphic.GetTransparent() || index < 0 || index >= std::ssize(FPalette))
            ReduceThroughTrueColor(adaptive);
        else if (FSource.GetTiledBitmap())
            ReduceTransparentTiles(index);
        else
            ReduceTransparentBitmap(index);
        FProgress.Progress(1, ResampleMessage);
    }

private:
    void TakeParams(const TkuvImageInfo& info, const TkuvGraphicProgress& progress = {})
    {
        FDest.AssignParams(info, {.Palette = info.NeedPalette() ? FPalette : CPaletteArgument(),
                                  .Gray = FGraphic.GetGrayColors(),
                                  .Lenient = true,
                                  .Progress = progress});
    }

    void DrawAs(const TkuvImageInfo& info, const TkuvGraphicProgress& progress)
    {
        // The parameters come first, as the storage prepared next depends on them.
        TakeParams(info);
        if (const TkuvTiledBitmap* tiles = FSource.GetTiledBitmap()) {
            FDest.SwitchToTiledBitmap(tiles->GetLayout());
            return FGraphic.DrawImageOnTiledBitmapEx(*FDest.GetTiledBitmap(), FSource, info.GetBounds(), 1,
                                                     info.HasAlpha, progress);
        }
        // Alpha must meet a transparent ground, or blending would make it opaque.
        if (info.HasAlpha && info.GetScreenBPP() == 32)
            FDest.DIBitmapPrepareEmpty();
        else
            FDest.PrepareEmptyBitmapHandle();
        CDibContext context(FDest.GetDib());
        FGraphic.DrawImageEx(context, &FSource, info.GetBounds(), edoTopDown, 1, info.HasAlpha, progress);
    }

    void ReduceThroughTrueColor(bool adaptive)
    {
        // Averaged colours need not be in the palette, so the picture is drawn in 24 bits and
        // brought to the final format at the end.
        TkuvImageInfo trueColor = FDestInfo;
        trueColor.SetFromPixelFormat(pf24bit, tpiRGB);
        DrawAs(trueColor, {FProgress, 0.1, 0.65});
        FProgress.Progress(0.65, ResampleMessage);
        if (adaptive) {
            // A view of the front of FPalette, filled in place and capped at its size: 256 wanted
            // colours with a 16-entry table give 16.
            const auto chosen = std::span(FPalette).first(std::min<size_t>(FPalette.size(), FOptions.PaletteColors));
            // Some palette types cannot report progress.
            kuvRequire(FDest.FillAdaptivePalette(FOptions.PaletteType, chosen, {FProgress, 0.65, 0.75}) ||
                       FDest.FillAdaptivePalette(FOptions.PaletteType, chosen));
            kuvExpandPalette(FPalette, chosen.size());
        }
        TakeParams(FDestInfo, {FProgress, adaptive ? 0.75 : 0.65, 1});
    }

    int AlphaThreshold() const
    {
        // A stronger reduction lowers the threshold, so thin detail stays visible although its
        // averaged alpha is small. With AlphaCoef 0.5, halving the width gives 0.707 * 1.41 * 0.5
        // = 0.4985 and a threshold of 127; a quarter of the width gives 0.3525 and 90.
        const double share =
            std::max(std::sqrt(double(FDestInfo.Width) / FSource.GetWidth()) * 1.41 * FOptions.AlphaCoef,
                     std::pow(FOptions.AlphaCoef, 4.5));
        // At least 1, as PreprocessTransparent divides by it; an AlphaCoef of 0 ends up here.
        return std::clamp(FloorToCoordinate(255 * share + 0.5), 1, 255);
    }

    void ReduceTransparentBitmap(int index)
    {
        const TRect sourceBounds = FSource.GetImageInfo().GetBounds(), bounds = FDestInfo.GetBounds();
        TkuvDib reduced;
        // The extra alpha channel records how much of each reduced pixel came from colours other
        // than the transparent one.
        reduced.Create(bounds.Right, bounds.Bottom, 32);
        kuvRequire(FSource.HandleAllocated());
        kuvStretchDIBToDIBNonRotated({.Dest = &reduced.GetBitmapObject(),
                                      .DestRect = bounds,
                                      .Transform = TXForm::FromQTransform(TransformBetween(sourceBounds, bounds)),
                                      .Source = FSource.GetDib().get(),
                                      .SourceRect = sourceBounds,
                                      .TransparentIndex = index,
                                      .Mode = sdtmTransparentColorIndex,
                                      .DestMode = sddtmReplace,
                                      .Progress = {FProgress, 0, 0.6}});
        PreprocessTransparent(reduced.GetBitmapObject(), AlphaThreshold(), {FProgress, 0.6, 0.65});
        TakeParams(FDestInfo);
        FDest.PrepareEmptyBitmapHandle();
        kuvMapToPalette(*FDest.GetDib(), reduced.GetBitmapObject(), {FPalette, kuvTIFFMapToPaletteWithDithering, index},
                        {FProgress, 0.75, 1});
    }

    void ReduceTransparentTiles(int index)
    {
        const TRect bounds = FDestInfo.GetBounds();
        const CTileLayout layout = FSource.GetTiledBitmap()->GetLayout();
        TkuvBitmapInfo withAlpha;
        withAlpha.Assign(32, {});
        TkuvTiledBitmap reduced(layout, withAlpha, bounds.Right, bounds.Bottom);
        FGraphic.DrawImageOnTiledBitmapEx(reduced, FSource, bounds, 1, true, {FProgress, 0, 0.4});
        TakeParams(FDestInfo);
        FDest.SwitchToTiledBitmap(layout);

        const std::vector<int> tiles = reduced.GetTilesIn(bounds);
        TkuvGraphicProgressCounter counter({FProgress, 0.4, 0.7}, tiles.size(), ResampleMessage);
        // Each tile is a bitmap of its own, so edge sharpening does not look across tile borders.
        for (const int tile : tiles) {
            counter.Advance();
            PreprocessTransparent(*reduced.GetTileBitmap(tile), AlphaThreshold());
        }
        CopyRGBTiledBitmapToPalettedTiledBitmap(*FDest.GetTiledBitmap(), reduced, kuvTIFFMapToPaletteWithDithering,
                                                index, {FProgress, 0.7, 1});
    }

    TkuvCustomGraphic& FGraphic;
    TkuvSharedImage &FSource, &FDest;
    const TkuvImageInfo FDestInfo;
    const CResampleOptions& FOptions;
    const TkuvGraphicProgress& FProgress;
    TColorTable FPalette;
};

} // namespace

void ResamplePage(TkuvCustomGraphic& graphic, int sourceIndex, TkuvSharedImage& dest, const TkuvImageInfo& destInfo,
                  const CResampleOptions& options, const TkuvGraphicProgress& progress)
{
    TkuvGraphicPage* page = graphic.GetPages(sourceIndex);
    // Run clears the destination before it reads the source's pixels, so the two must differ.
    kuvRequire(page && &page->GetImage() != &dest);
    if (page->GetImage().IsPacked())
        page->SetImageLocation(tilUnpacked, false);

    const CScopedValue resampling(kuvResampling, true);
    // Makes ChooseStretchMode keep halftone at slight reductions such as 1000 to 700, which it
    // might otherwise drop. The settings changed here return to their former values when the
    // function ends, also by an exception.
    const CScopedValue quality(graphic.HighQualityStretch, true);
    const CScopedValue mode(graphic.StretchMode, options.StretchMode);
    const CScopeExit restoreChoice(
        [&, chooses = graphic.GetAutoChooseImage()] { graphic.SetAutoChooseImage(chooses); });
    graphic.SetAutoChooseImage(false);
    CResampling(graphic, page->GetImage(), dest, destInfo, options, progress).Run();
}

void PreprocessTransparent(CDib& bitmap, int threshold, const TkuvGraphicProgress& progress)
{
    const QString message = "PreprocessTransparent";
    if (bitmap.GetBitCount() != 32)
        return;
    kuvRequire(threshold > 0);
    std::array<uint8_t, 256> scaled;
    // Moves the threshold to 128, the value SharpenEdges tests: for a threshold of 90, alpha 45
    // becomes 64, 90 becomes 128 and 180 is capped at 255.
    for (int alpha = 0; alpha < 256; ++alpha)
        scaled[alpha] = std::min(255, alpha * 128 / threshold);

    const bool dithers = kuvTIFFMapToPaletteWithDithering;
    // Sharpening, done only for dithering, gets the second half of the progress.
    TkuvGraphicProgressCounter counter({progress, 0, dithers ? 0.5 : 1}, bitmap.GetHeight(), message);
    for (int y = 0; y < bitmap.GetHeight(); ++y, counter.Advance())
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            AlphaAt(bitmap, x, y) = scaled[AlphaAt(bitmap, x, y)];
    if (dithers)
        SharpenEdges(bitmap, {{progress, 0.5, 1}, bitmap.GetHeight(), message});
    progress.Progress(1, message);
}
