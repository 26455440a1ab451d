/*
 * Draws one stored image, block by block, into a device context. Run first finds the visible part,
 * then settles the stretch mode, the transparency and the choice of stretch, in that order, since
 * the later steps read what the earlier ones left in the fields. DrawBlock then either hands a
 * block to the device context or completes FStretch for the library's own stretch. Gamma goes into
 * the palette copy, the context or the image's levels, and Run puts the latter two back.
 */
#include "imaging/graphic/kuvPageDrawing.h"

#include "Common/localization/Localization.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/pixels/kuvColorMaps.h"
#include "imaging/stretch/kuvTransparentUtils.h"
#include "platform/runtime/ScopeExit.h"

namespace {

int64_t PixelsPerPortion(const TkuvSharedImage& image)
{
    const TkuvImageInfo& info = image.GetImageInfo();
    if (const TkuvTiledBitmap* tiles = image.GetTiledBitmap())
        return int64_t(tiles->GetTileWidth()) * tiles->GetTileHeight();
    // The product of two 32-bit sizes fits uint64_t but may exceed int64_t, hence the cap.
    return image.IsPacked() ? std::min<uint64_t>(uint64_t(info.StripWidth) * info.StripHeight, INT64_MAX)
                            : int64_t(info.Width) * info.Height;
}

/// Set where the region is, with the region's box as its bounds.
TBitmapHandle MaskOfRegion(const QRegion& region)
{
    const QRect box = region.boundingRect();
    TBitmapHandle mask = CDib::Create(box.width(), box.height(), 1, StandardColors(1));
    for (const QRect& part : region)
        mask->Fill(TRect::FromQRect(part.translated(-box.topLeft())), 1);
    return mask;
}

} // namespace

CPageDrawing::CPageDrawing(TkuvCustomGraphic& graphic, CDeviceContext& context, TkuvSharedImage& image,
                           const TRect& rect, bool destHasAlpha)
    : FGraphic(graphic), FContext(context), FImage(image), FInfo(image.GetImageInfo()), FRect(rect),
      FDestHasAlpha(destHasAlpha), FWorld(context.GetWorldTransform()),
      FToDest(TransformBetween(FInfo.GetBounds(), rect)),
      FPalette(image.GetPaletteColors().begin(), image.GetPaletteColors().end())
{
}

void CPageDrawing::Run(TkuvDIBOrientation orientation, double gamma, const TkuvGraphicProgress& progress)
{
    const TRect source = VisibleSource();
    if (source.IsEmpty())
        return;
    Report(progress, psStarting, 0, 1);
    FContext.StretchMode = FStretchMode = ChooseStretchMode();
    ChooseTransparency();
    FOwnStretch = NeedsOwnStretch();
    if (FOwnStretch)
        PrepareOwnStretch(orientation);

    // ApplyGamma may change the context's gamma and the image's levels. Both are saved here,
    // before that, and come back even when drawing throws.
    const CScopedValue restoreDeviceGamma(FContext.Gamma, FContext.Gamma);
    const CScopeExit restoreLevels([this, levels = FImage.PackedData.GetMinMaxLevelsInfo()] {
        if (FImage.PackedData.GetMinMaxLevelsInfo() != levels)
            FImage.PackedData.SetMinMaxLevelsInfo(levels);
    });
    if (gamma != 1)
        ApplyGamma(gamma);
    const auto draw = [&](const CPixelBlock& block) {
        DrawBlock(block, progress.ForItem(block.Index, block.Count));
        Report(progress, psRunning, block.Index + 1, block.Count);
    };
    FImage.ForEachBlock(source, draw, kuvAlternativeBitmapAllocation);
    Report(progress, psEnding, 1, 1);
}

/// The page's pixels that can show through the clip.
TRect CPageDrawing::VisibleSource() const
{
    TRect clip = FContext.GetClipBox();
    // One unit on each side keeps border pixels that a rounded clip box would lose. An empty box
    // must stay empty, as widening would give it an area.
    if (!clip.IsEmpty() && !FWorld.isIdentity())
        clip = {clip.Left - 1, clip.Top - 1, clip.Right + 1, clip.Bottom + 1};
    const TRect visible = clip.Intersected(FRect.Normalized());
    if (visible.IsEmpty())
        return {};
    // Mapped back to the page and rounded outwards: for a page 1000 wide drawn at 0 to 500,
    // visible 100 to 200 becomes 200 to 400.
    return EnclosingRect(TransformBetween(FRect, FInfo.GetBounds()).mapRect(QRectF(visible.ToQRect())))
        .Intersected(FInfo.GetBounds());
}

int CPageDrawing::ChooseStretchMode() const
{
    constexpr int64_t largestSmallPortion = 16384;
    // The stronger of the two reductions counts: scales 0.5 and 0.8 give 2.
    const double reduction = 1 / std::min(std::abs(FToDest.m11()), std::abs(FToDest.m22()));
    // Halftone is dropped for small portions at slight reductions: a tile of 128 by 128 has
    // exactly 16384 pixels, and 1000 to 700 is a reduction of 1.43. HighQualityStretch or rotation
    // prevents this, but enlarging or drawing at full size drops halftone regardless.
    const bool notWorthIt = !FGraphic.HighQualityStretch && PixelsPerPortion(FImage) <= largestSmallPortion &&
                            !IsRotating(FWorld) && reduction <= 1.5;
    if (FGraphic.StretchMode == HALFTONE && (reduction <= 1 || notWorthIt))
        return COLORONCOLOR;
    // Averaging would mix the left-out colour into its neighbours.
    const bool leavesIndexOut = FGraphic.GetTransparent() && FGraphic.GetTransparentColorIndex() >= 0;
    return leavesIndexOut && !FWorld.isIdentity() ? COLORONCOLOR : FGraphic.StretchMode;
}

void CPageDrawing::ChooseTransparency()
{
    // Whether alpha is honoured must not depend on the size at which the page is drawn.
    FSmooth = FStretchMode == HALFTONE || (FInfo.HasAlpha && (FGraphic.StretchMode == HALFTONE || FDestHasAlpha));
    const bool soft = FSmooth && FGraphic.DrawWithAlphaTransparency;
    const int index = FGraphic.GetTransparentColorIndex();
    // The first match wins, so a smooth drawing prefers the alpha channel to the colour index. A
    // target with alpha goes through the choice even if the graphic is not transparent.
    if (!FGraphic.GetTransparent() && !FDestHasAlpha)
        FStretch.Mode = sdtmNone;
    else if (soft && FInfo.HasAlpha)
        FStretch.Mode = sdtmAlphaChannel;
    else if (soft && FInfo.IsGrayscale() && index >= 0)
        FStretch.Mode = sdtmSingleAlphaChannel;
    else if (index >= 0 && FInfo.ScreenSamplesPerPixel == 1)
        FStretch.Mode = sdtmTransparentColorIndex;
    FStretch.TransparentIndex = FStretch.Mode != sdtmNone ? index : -1;
}

bool CPageDrawing::NeedsOwnStretch() const
{
    const CDib* target = FContext.GetDib();
    const bool wanted =
        FSmooth && !kuvDisableStretchDIBToDIB && (IsRotating(FWorld) || FStretch.Mode != sdtmNone || kuvResampling);
    // A target with alpha asks for the own stretch even when that is disabled or the drawing is
    // not smooth, but no target below 24 bits gets it.
    return (wanted || FDestHasAlpha) && target && target->GetBitCount() >= 24;
}

void CPageDrawing::PrepareOwnStretch(TkuvDIBOrientation orientation)
{
    CDib& target = *FContext.GetDib();
    if (orientation == edoUnknown)
        orientation = GetDIBOrientation(&target);
    // Bottom-up rows are mirrored from y to height - y: in a bitmap 100 high, the span 0 to 10
    // becomes 90 to 100.
    const QTransform toMemory =
        orientation == edoBottomUp ? QTransform(1, 0, 0, -1, 0, target.GetHeight()) : QTransform();
    // Qt applies the factors from left to right: page to destination, world transform, then memory
    // rows.
    FToTarget = FToDest * FWorld * toMemory;

    const QRegion clip = toMemory.map(FContext.GetClipRegion());
    // A single rectangle is fully described by DestRect and needs no mask. FClipMask owns the
    // mask, because FStretch is given a bare pointer to it.
    if (clip.rectCount() > 1)
        FClipMask = MaskOfRegion(clip);
    FStretch.Dest = &target;
    FStretch.DestRect = TRect::FromQRect(clip.boundingRect());
    FStretch.Mask = FClipMask.get();
    if (FDestHasAlpha && target.GetBitCount() == 32)
        FStretch.DestMode = FGraphic.GetTransparent() ? sddtmBlend : sddtmReplace;
}

void CPageDrawing::ApplyGamma(double gamma)
{
    if (FInfo.ScreenSamplesPerPixel == 1) {
        ApplyLevelsToPaletteColors(FPalette, TkuvMinMaxLevelsInfo(4, {0, 255, float(gamma)}));
    } else if (FStretchMode == HALFTONE && FStretch.TransparentIndex < 0 && !FOwnStretch) {
        FContext.Gamma = std::clamp(FloorToCoordinate(CDeviceContext::NeutralGamma / gamma + 0.5), 2500, 65000);
    } else {
        // What remains is gamma by way of the packed data's levels, so an image that is already
        // unpacked raises here.
        kuvRequire(FImage.IsPacked(), "Can't draw with gamma");
        TkuvMinMaxLevelsInfo levels = FImage.PackedData.GetMinMaxLevelsInfo();
        if (levels.IsEmpty())
            levels.AssignDefault(FInfo.SamplesPerPixel, FInfo.BitsPerSample);
        levels.SetAdditionalGamma(gamma);
        FImage.SetMinMaxLevelsInfo(levels);
    }
}

void CPageDrawing::DrawBlock(const CPixelBlock& block, const TkuvGraphicProgress& progress)
{
    // The stretch multiplies colours by alpha and divides them again, which would round a plain copy.
    const bool plainCopy = FStretch.Mode == sdtmAlphaChannel && FStretch.DestMode == sddtmReplace &&
                           FInfo.GetScreenBPP() == 32 && FWorld.isIdentity() &&
                           FToDest.type() <= QTransform::TxTranslate;
    if (!FOwnStretch || plainCopy) {
        // Destination and source both stand for the whole page, the source in the block's
        // coordinates: for a block at x = 256 the page begins at -256. All blocks thus share one
        // scale.
        const CTransfer transfer{.Dest = FRect,
                                 .Source = block.Pixels.get(),
                                 .SourceRect = FInfo.GetBounds().Moved(-block.Origin.X, -block.Origin.Y),
                                 .Palette = FPalette,
                                 .TransparentIndex = plainCopy ? -1 : FStretch.TransparentIndex};
        return kuvStretchTransparentDIB(FContext, transfer, FContext.Gamma != CDeviceContext::NeutralGamma);
    }
    FStretch.Source = block.Pixels.get();
    FStretch.SourceRect = block.Pixels->GetBounds();
    FStretch.Palette = FPalette;
    FStretch.Transform = TXForm::FromQTransform(QTransform::fromTranslate(block.Origin.X, block.Origin.Y) * FToTarget);
    FStretch.Progress = progress;
    if (FWorld.isIdentity())
        kuvStretchDIBToDIBNonRotated(FStretch);
    else
        kuvStretchDIBToDIBBilinear(FStretch);
}

/// Through the caller's progress when there is one, else as the graphic's own operation.
void CPageDrawing::Report(const TkuvGraphicProgress& progress, TProgressStage stage, int done, int total)
{
    const int percent = int64_t(done) * 100 / total;
    // Repeated percentages are dropped between start and end: of 1000 blocks, the first nine stay
    // at 0 and the tenth reports 1.
    if (std::exchange(FLastPercent, percent) == percent && stage == psRunning)
        return;
    if (progress.IsActive())
        progress.Progress(done, 0, total, Localize("Drawing"));
    else if (FGraphic.OnProgress)
        FGraphic.Progress(stage, percent, Localize("Drawing"));
}
