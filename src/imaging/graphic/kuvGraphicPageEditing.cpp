/*
 * Changes a page's size, palette or pixel format, and fills it from bitmaps and icons. A change of
 * format starts as a description of the wanted page, which the graphic's format may correct. Some
 * corrections are refused before the page is touched; an accepted description goes to `ConvertTo`,
 * which gives the page its own editable storage and converts it. Incoming pixels take a similar
 * road through `TakePixels`, after the page has been cleared.
 */
#include "imaging/graphic/kuvGraphicPage.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/graphic/kuvCustomGraphic.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/runtime/ScopeExit.h"

namespace {

TkuvImageInfo DescribeDib(const CDib& dib, bool hasAlpha)
{
    TkuvImageInfo info;
    info.SetSingleStripSize(dib.GetWidth(), dib.GetHeight());
    // Up to 8 bits a pixel is an index into a palette, above that a colour. Alpha is believed at
    // 32 bits and nowhere else, whatever the caller says.
    info.SetFromPixelFormat(PixelFormatOfBitCount(dib.GetBitCount()), dib.GetBitCount() <= 8 ? tpiPalette : tpiRGB);
    info.HasAlpha = hasAlpha && dib.GetBitCount() == 32;
    return info;
}

/// A palette of just black and white makes a bilevel page.
TkuvPhotometricInterpretation InterpretationOfPalette(TColorSpan colors)
{
    const TColorTable blackFirst = StandardColors(1), whiteFirst(blackFirst.rbegin(), blackFirst.rend());
    if (SameColors(colors, blackFirst))
        return tpiWhiteIsZero;
    if (SameColors(colors, whiteFirst))
        return tpiBlackIsZero;
    return colors.empty() ? tpiUndefined : tpiPalette;
}

} // namespace

void TkuvGraphicPage::ChangeExtent(uint32_t width, uint32_t height, const TBrush& brush)
{
    // An untiled page shrunk to no area has no pixels worth keeping, so it takes an empty storage
    // and is spared the unpacking.
    if (FImage->GetTiledBitmap() || (width != 0 && height != 0))
        MakeEditable();
    else
        UniqueEmpty(true, false, false);
    FImage->ChangeExtent(width, height, FGraphic.GetGrayColors(), brush);
}

void TkuvGraphicPage::Crop(const TRect& rect, const TBrush& brush)
{
    // Corners given in the wrong order would otherwise make a negative width or height.
    const TRect area = rect.Normalized();
    // Serves as the source of the pixels while the page fills its new storage, and as the state to
    // return to if that fails.
    const TkuvSharedImagePtr old = FImage;
    CScopeExit undo([&] { FImage = old; });
    UniqueEmpty(true, false, false);
    FImage->ChangeExtent(area.Width(), area.Height(), FGraphic.GetGrayColors(), brush);
    const auto copy = [&](const CPixelBlock& block) {
        // Block positions are those of the old image. When cropping from (10, 20), a block at (64,
        // 64) lands at (54, 44). New area that no block covers keeps the brush's colour.
        FImage->GetDib()->CopySamples({block.Origin.X - area.Left, block.Origin.Y - area.Top}, *block.Pixels,
                                      block.Pixels->GetBounds());
    };
    old->ForEachBlock(area, copy);
    undo.Dismiss();
}

void TkuvGraphicPage::ChangePalette(const TPaletteHandle& palette)
{
    // `Unique` is enough here: unlike `ConvertTo`, this does not ask for the pixels to be
    // unpacked.
    Unique();
    FImage->ChangePalette(palette, FGraphic.GetGrayColors());
}

void TkuvGraphicPage::ConvertTo(const TkuvImageInfo& info, const CPaletteArgument& palette)
{
    // Comes first, so that a locked page is refused before its pixels are moved.
    kuvRequire(!FImage->IsLocked(), "tifeAlreadyDrawed");
    MakeEditable();
    FImage->AssignParams(info,
                         {.CreateBitmap = true, .Palette = palette, .Gray = FGraphic.GetGrayColors(), .Lenient = true});
}

const char* TkuvGraphicPage::DescribePixelFormat(TkuvImageInfo& info, TPixelFormat format,
                                                 TkuvPhotometricInterpretation photometric) const
{
    info = FImage->GetImageInfo();
    if (!info.SetFromPixelFormat(format, photometric))
        return "tifeBadBitSize";
    // Tells a harmless correction from a refusal: the format may change other parameters, but not
    // the samples that were asked for.
    const TkuvImageInfo asked = info;
    FGraphic.AdjustImageInfo(info);
    if (!info.HasSameSamples(asked))
        return "tifeBadBitSize";
    // With `tpiUndefined` the caller accepts whatever interpretation the format picks, provided
    // that it picks one.
    const bool interpreted =
        info.Photometric != tpiUndefined && (photometric == tpiUndefined || info.Photometric == photometric);
    return interpreted ? nullptr : "tifeCantSetPhotometric";
}

bool TkuvGraphicPage::CanSetPixelFormat(TPixelFormat format, TkuvPhotometricInterpretation photometric)
{
    TkuvImageInfo info;
    // Tests the lock as well, since `ConvertTo` would throw on it.
    return !DescribePixelFormat(info, format, photometric) && !FImage->IsLocked();
}

void TkuvGraphicPage::SetPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric)
{
    TkuvImageInfo info;
    if (const char* refusal = DescribePixelFormat(info, format, photometric))
        throw EkuvInvalidGrOper(refusal);
    ConvertTo(info);
}

void TkuvGraphicPage::SetPhotometricInterpretation(TkuvPhotometricInterpretation photometric)
{
    TkuvImageInfo info = FImage->GetImageInfo();
    if (std::exchange(info.Photometric, photometric) == photometric)
        return;
    // The old sample sizes belong to the old interpretation. Zeroed, they leave the format free to
    // choose ones that fit the new.
    info.SamplesPerPixel = info.BitsPerSample = 0;
    info.SetScreenBPP(0);
    FGraphic.AdjustImageInfo(info);
    kuvRequire(info.Photometric == photometric, "tifeCantSetPhotometric");
    ConvertTo(info);
}

TkuvImageInfo TkuvGraphicPage::DescribePalettePage(int bitsPerPixel) const
{
    kuvRequire(bitsPerPixel >= 1 && bitsPerPixel <= 8, "tifeBadBitSize");
    TkuvImageInfo info = FImage->GetImageInfo();
    info.Photometric = tpiPalette;
    info.SamplesPerPixel = 1;
    info.BitsPerSample = bitsPerPixel;
    info.SetScreenByFileColorSpace();
    FGraphic.AdjustImageInfo(info);
    // A format that answers 4 bits with 8 is refused here, not silently accepted: the caller's
    // palette is meant for the depth requested.
    kuvRequire(info.SamplesPerPixel == 1 && info.BitsPerSample == bitsPerPixel, "tifeBadBitSize");
    return info;
}

void TkuvGraphicPage::SwitchToPaletteHandle(int bitsPerPixel, const TPaletteHandle& palette)
{
    SwitchToPalette(bitsPerPixel, PaletteColors(palette));
}

void TkuvGraphicPage::SwitchToPalette(int bitsPerPixel, TColorSpan palette)
{
    // The colours are judged against the depth asked for, before the format has its say.
    kuvRequire(bitsPerPixel >= 1 && bitsPerPixel <= 8, "tifeBadBitSize");
    // At 4 bits 16 colours pass and 17 do not; fewer are accepted.
    kuvRequire(std::ssize(palette) <= 1 << bitsPerPixel, "tifeBadPaletteLength");
    const TkuvImageInfo info = DescribePalettePage(bitsPerPixel);
    ConvertTo(info, TColorTable(palette.begin(), palette.end()));
}

void TkuvGraphicPage::SwitchToAdaptivePalette(int bitsPerPixel, EkuvAdaptivePaletteType type)
{
    // Precedes the unpacking, so a depth that the format refuses costs nothing and leaves the page
    // in place.
    const TkuvImageInfo info = DescribePalettePage(bitsPerPixel);
    // The colours are picked from a whole bitmap, so even a tiled page is unpacked.
    SetImageLocation(tilUnpacked, true);
    kuvRequire(FImage->HandleAllocated());
    ConvertTo(info, kuvMakeAdaptivePalette(*FImage->GetDib(), info.CountColors(), type));
}

void TkuvGraphicPage::AssignBitmap(TBitmap& bitmap)
{
    // Taken before `Clear`, so the pixels stay held whatever the page lets go. A bitmap without a
    // handle leaves the page empty.
    const TBitmapHandle dib = bitmap.GetHandle();
    Clear();
    if (!dib)
        return;
    TkuvImageInfo info = DescribeDib(*dib, bitmap.AlphaFormat == afDefined);
    info.Compression = tcNone;
    info.Photometric = InterpretationOfPalette(dib->GetColors());
    // A palette that does not fill its depth is stored at 8 bits: 10 colours in a 4-bit bitmap
    // differ from the 16 possible.
    if (info.SamplesPerPixel == 1 && info.CountColors() != std::ssize(dib->GetColors())) {
        info.BitsPerSample = 8;
        info.SetScreenByFileColorSpace();
    }
    TakePixels(info, *dib);
}

void TkuvGraphicPage::AssignIcon(TIcon& icon)
{
    TBitmap bitmap;
    bitmap.Assign(&icon);
    AssignBitmap(bitmap);
}

void TkuvGraphicPage::AssignPixels(const CDib& pixels, bool hasAlpha)
{
    // Drops the page's storage, so `pixels` must not belong to it.
    Clear();
    TakePixels(DescribeDib(pixels, hasAlpha), pixels);
}

/// `info` describes the pixels as they come; the page is empty.
void TkuvGraphicPage::TakePixels(TkuvImageInfo info, const CDib& pixels)
{
    // Saved before the format can change it; the comparison of the two decides below how alpha is
    // treated.
    const bool sourceHasAlpha = info.HasAlpha;
    FGraphic.AdjustImageInfo(info);
    TColorTable palette;
    // At 24 bits and more the source has no palette to hand on, so one is computed from its
    // pixels.
    if (info.NeedPalette() && pixels.GetBitCount() >= 24)
        palette = kuvMakeAdaptivePalette(pixels, info.CountColors());
    else if (info.NeedPalette())
        palette.assign(pixels.GetColors().begin(), pixels.GetColors().end());
    ConvertTo(info, palette);

    const TBitmapHandle& dib = FImage->GetDib();
    // The format has no room for the alpha, so the pixels are blended onto the blank bitmap by it.
    // Copied plainly, transparent pixels would show their hidden colours.
    if (sourceHasAlpha && dib->GetBitCount() != 32)
        CDibContext(dib).Transfer(
            {.Dest = dib->GetBounds(), .Source = &pixels, .SourceRect = pixels.GetBounds(), .BlendAlpha = true});
    else
        FImage->DrawBitmapHandle(pixels);
    // The format added alpha that the source never had, and its pixels must not turn out
    // transparent.
    if (info.HasAlpha && !sourceHasAlpha)
        dib->MakeOpaque();
}
