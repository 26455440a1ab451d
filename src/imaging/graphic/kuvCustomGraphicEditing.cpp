/*
 * Changes the size, pixel format, colours and levels of pages, and reads single points or samples.
 * A setter usually returns early if nothing would change, then edits one page or all of them and
 * ends in PageChanged. With automatic choice the caller sees the largest page as the picture:
 * sizes are read from it, resizing scales the pages in proportion, and coordinates are converted
 * to the active page. Changes that make sense for one page only are refused in that mode.
 */
#include "imaging/graphic/kuvCustomGraphic.h"

#include "imaging/core/kuvErrors.h"
#include "platform/graphics/Canvas.h"

void TkuvCustomGraphic::PageChanged()
{
    // The canvas is repointed before the notification, so that a listener who draws meets the new
    // bitmap.
    UpdateActiveImage();
    Changed();
}

void TkuvCustomGraphic::ChangeEveryPage(const std::function<void(TkuvGraphicPage&)>& change)
{
    // A graphic without pages gets one first, so the change has something to act on. The
    // notification comes once, after the last page.
    ForceAnyPageExist();
    for (int i = 0; i < GetPagesCount(); ++i)
        change(*GetPages(i));
    PageChanged();
}

/// By width plus height, the first of equals; -1 without pages.
int TkuvCustomGraphic::IndexOfLargestPage() const
{
    // Starting below zero lets even a page of 0 by 0 be chosen, so -1 is left to mean that there
    // are no pages.
    int largest = -1, largestSum = -1;
    for (int i = 0; i < GetPagesCount(); ++i) {
        const TkuvSharedImage& image = GetPages(i)->GetImage();
        if (const int sum = image.GetWidth() + image.GetHeight(); sum > largestSum) {
            largestSum = sum;
            largest = i;
        }
    }
    return largest;
}

int TkuvCustomGraphic::GetSide(TSide side) const
{
    // Without automatic choice, or without pages, the index is -1 and the active image is used;
    // the size is 0 if that is missing too.
    const int index = GetAutoChooseImage() ? IndexOfLargestPage() : -1;
    const TkuvSharedImage* image = index >= 0 ? &GetPages(index)->GetImage() : GetActiveImage();
    return image ? image->GetImageInfo().*side : 0;
}

void TkuvCustomGraphic::SetSide(TSide side, int length)
{
    const int present = GetSide(side);
    if (length == present)
        return;
    const TBrush brush = FCanvas ? FCanvas->Brush : TBrush();
    const auto resize = [&](TkuvGraphicPage& page, int64_t pageLength) {
        TkuvImageInfo info = page.GetImage().GetImageInfo();
        // A negative length becomes 0. The other side keeps its length, as both are passed on from
        // the page's own description.
        info.*side = std::clamp<int64_t>(pageLength, 0, UINT32_MAX);
        page.ChangeExtent(info.Width, info.Height, brush);
    };
    // A single page takes the exact length even with automatic choice, and a missing page is
    // created.
    if (!GetAutoChooseImage() || GetPagesCount() <= 1) {
        resize(ForceActivePage(), length);
        return PageChanged();
    }
    // The ratio divides by the present length, so pages cannot be scaled up from 0.
    kuvRequire(present != 0);
    const double ratio = double(length) / present;
    // The half rounds to the nearest pixel when the number is cut to an integer. Going from 800 to
    // 400 gives a ratio of 0.5: the page of 800 becomes 400 and one of 201 becomes 101. A very
    // small page can reach 0, as 1 at a ratio of 0.25 does.
    ChangeEveryPage([&](TkuvGraphicPage& page) { resize(page, page.GetImage().GetImageInfo().*side * ratio + 0.5); });
}

TPixelFormat TkuvCustomGraphic::GetPixelFormat() const
{
    return GetActiveImage() ? GetActiveImage()->GetPixelFormat() : pfCustom;
}

TkuvPhotometricInterpretation TkuvCustomGraphic::GetPhotometricInterpretation() const
{
    return GetActiveImage() ? GetActiveImage()->GetImageInfo().Photometric : tpiUndefined;
}

bool TkuvCustomGraphic::GetHasAlphaChannel() const
{
    return GetActiveImage() && GetActiveImage()->GetImageInfo().HasAlpha;
}

bool TkuvCustomGraphic::HasPixelFormat(TPixelFormat format, TkuvPhotometricInterpretation photometric) const
{
    // An undefined photometric accepts whichever one the page has.
    return format == GetPixelFormat() && (photometric == tpiUndefined || photometric == GetPhotometricInterpretation());
}

void TkuvCustomGraphic::SetPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric)
{
    if (HasPixelFormat(format, photometric))
        return;
    kuvRequire(!GetAutoChooseImage(), "tifeCantSetPixFormatWhenAutoChs");
    ForceActivePage().SetPixelFormatEx(format, photometric);
    PageChanged();
}

bool TkuvCustomGraphic::CanSetPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric)
{
    // The format already in use is accepted even with automatic choice. For another one an active
    // page is required, and its absence raises.
    return HasPixelFormat(format, photometric) ||
           (!GetAutoChooseImage() && RequireActivePage().CanSetPixelFormat(format, photometric));
}

bool TkuvCustomGraphic::SetClosestPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric)
{
    // The format is tried on a copy of the description, so a refusal leaves the pixels as they
    // were, though a missing page has been created by then.
    TkuvImageInfo info = ForceActivePage().GetImage().GetImageInfo();
    if (!info.SetFromPixelFormat(format, photometric))
        return false;
    // This may turn the wish into a neighbouring format that can be stored, so the test and the
    // call below use the adjusted values, not the parameters.
    AdjustImageInfo(info);
    if (info.GetPixelFormat() == pfCustom || info.Photometric == tpiUndefined)
        return false;
    SetPixelFormatEx(info.GetPixelFormat(), info.Photometric);
    return true;
}

void TkuvCustomGraphic::SetPhotometricInterpretation(TkuvPhotometricInterpretation photometric)
{
    if (photometric == GetPhotometricInterpretation())
        return;
    ForceActivePage().SetPhotometricInterpretation(photometric);
    PageChanged();
}

TPaletteHandle TkuvCustomGraphic::GetPalette()
{
    return GetActiveImage() ? GetActiveImage()->GetPaletteHndl() : nullptr;
}

void TkuvCustomGraphic::SetPalette(TPaletteHandle palette)
{
    // Unlike a change of pixel format, this raises without a page instead of creating one.
    kuvRequire(!GetAutoChooseImage(), "tifeCantSetPaletteWhenAutoChs");
    RequireActivePage().ChangePalette(palette);
    PageChanged();
}

void TkuvCustomGraphic::SwitchToPaletteHandle(int bitsPerPixel, const TPaletteHandle& palette)
{
    ChangeEveryPage([&](TkuvGraphicPage& page) { page.SwitchToPaletteHandle(bitsPerPixel, palette); });
}

void TkuvCustomGraphic::SwitchToPalette(int bitsPerPixel, TColorSpan palette)
{
    // The colours may be those of a page that is about to change.
    const TColorTable colors(palette.begin(), palette.end());
    ChangeEveryPage([&](TkuvGraphicPage& page) { page.SwitchToPalette(bitsPerPixel, colors); });
}

void TkuvCustomGraphic::SwitchToAdaptivePalette(int bitsPerPixel, EkuvAdaptivePaletteType type)
{
    ChangeEveryPage([&](TkuvGraphicPage& page) { page.SwitchToAdaptivePalette(bitsPerPixel, type); });
}

TColor TkuvCustomGraphic::GetGrayscaleOverride(int index) const
{
    // Index 0 is black and 1 is white; others give clNone.
    return index == 0 ? FGrayColors.Black : index == 1 ? FGrayColors.White : clNone;
}

void TkuvCustomGraphic::SetGrayscaleOverride(int index, TColor color)
{
    if (index < 0 || index > 1 || color == GetGrayscaleOverride(index))
        return;
    (index == 0 ? FGrayColors.Black : FGrayColors.White) = color;
    // Has to follow the assignment, because it copies the stored colours into the pages.
    UpdateBilevelOverrideColors();
    PageChanged();
}

void TkuvCustomGraphic::UpdateBilevelOverrideColors()
{
    for (int i = 0; i < GetPagesCount(); ++i) {
        TkuvGraphicPage& page = *GetPages(i);
        // Only grayscale pages that have a colour table are recoloured; pages with real palette
        // colours keep them.
        if (page.GetImage().CountPaletteColors() > 0 && page.GetImage().GetImageInfo().IsGrayscale()) {
            // Separates the storage first, or another graphic that shares it would change colour
            // as well.
            page.Unique();
            page.GetImage().SetPaletteColors(FGrayColors);
        }
    }
}

TColor TkuvCustomGraphic::GetTransparentColor() const
{
    return GetActiveImage() ? GetActiveImage()->GetPalColorByIndex(FTransparentColorIndex) : clNone;
}

TkuvMinMaxLevelsInfo TkuvCustomGraphic::GetMinMaxLevelsInfo() const
{
    return GetActiveImage() ? GetActiveImage()->PackedData.GetMinMaxLevelsInfo() : TkuvMinMaxLevelsInfo();
}

void TkuvCustomGraphic::SetMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels)
{
    kuvRequire(!GetAutoChooseImage(), "Can't change min/max info when AutoChooseImage is set to true");
    // Unique may replace the page's image, so the active image is fetched again below, after the
    // canvas has been repointed.
    RequireActivePage().Unique();
    UpdateActiveImage();
    GetActiveImage()->SetMinMaxLevelsInfo(levels);
}

void TkuvCustomGraphic::SetMinMaxLevelsInfo(int samplesPerPixel, const uint32_t* minimums, const uint32_t* maximums,
                                            const float* gammas)
{
    SetMinMaxLevelsInfo(TkuvMinMaxLevelsInfo(samplesPerPixel, minimums, maximums, gammas));
}

void TkuvCustomGraphic::ApplyMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels)
{
    kuvRequire(!GetAutoChooseImage(), "Can't apply min/max info when AutoChooseImage is set to true");
    // The levels change pixels in place, so shared storage is separated before they are applied.
    RequireActivePage().Unique();
    UpdateActiveImage();
    GetActiveImage()->ApplyMinMaxLevelsInfo(levels);
}

/// With `AutoChooseImage` the caller sees the largest page, whichever is active.
int64_t TkuvCustomGraphic::ToActivePage(TSide side, int64_t position) const
{
    const int64_t whole = GetSide(side);
    // Multiplying before dividing keeps the precision: if the largest page is 800 wide and the
    // active one 200, position 400 becomes 400 * 200 / 800 = 100. UINT32_MAX passes through
    // unscaled, as does any position when the size is 0. The active image is dereferenced here, so
    // callers test for it first.
    return whole > 0 && position != UINT32_MAX ? position * (GetActiveImage()->GetImageInfo().*side) / whole : position;
}

bool TkuvCustomGraphic::GetPointInfo(TColor& color, int& index, int x, int y)
{
    return GetActiveImage() && GetActiveImage()->GetPointInfo(color, index, ToActivePage(&TkuvImageInfo::Width, x),
                                                              ToActivePage(&TkuvImageInfo::Height, y));
}

bool TkuvCustomGraphic::GetPointInfoEx(uint32_t* values, int x, int y)
{
    return GetActiveImage() && GetActiveImage()->GetPointInfoEx(values, ToActivePage(&TkuvImageInfo::Width, x),
                                                                ToActivePage(&TkuvImageInfo::Height, y));
}

bool TkuvCustomGraphic::ScanSamples(const TkuvScanCallback& callback, uint32_t x0, uint32_t y0, uint32_t x1,
                                    uint32_t y1)
{
    const TSide across = &TkuvImageInfo::Width, down = &TkuvImageInfo::Height;
    // The test comes first, so without an active image the callback is not called and the result
    // is false. Both corners are converted alike, each by its own side.
    return GetActiveImage() && GetActiveImage()->ScanSamples(callback, ToActivePage(across, x0), ToActivePage(down, y0),
                                                             ToActivePage(across, x1), ToActivePage(down, y1));
}
