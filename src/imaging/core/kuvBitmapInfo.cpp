/*
 * Settles the depth and colour table that bitmaps are later made with. Both forms of `Assign` fix
 * the table first, then the depth, and end with a size of 0 × 0, so a size set earlier is lost.
 * Palette pages get the offered or the default colours, other pages a computed ramp, which is
 * empty for several samples per pixel.
 */
#include "imaging/core/kuvBitmapInfo.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvFixedPalettes.h"

CPaletteArgument CPaletteArgument::Keep()
{
    CPaletteArgument argument;
    argument.KeepsCurrent = true;
    return argument;
}

void FillGrayColors(std::span<TRGBQuad> colors, const TkuvImageInfo& info, const CGrayColors& gray)
{
    // Each end of the ramp is chosen by itself: a given colour wins even on an inverted page, and
    // only `clNone` falls back to black or white.
    const bool inverted = info.IsPaletteInverted();
    const TColor first = gray.Black != clNone ? ColorToRGB(gray.Black) : inverted ? clWhite : clBlack;
    const TColor last = gray.White != clNone ? ColorToRGB(gray.White) : inverted ? clBlack : clWhite;
    kuvFillGradientPalette(colors, first, last);
}

int TkuvBitmapInfo::Reallocate(int count, bool keepColors)
{
    kuvRequire(count >= 0 && count <= 256);
    // With another count the old colours go first; with the same count they stay even without
    // `keepColors`.
    if (!keepColors && count != CountPaletteColors())
        FColors.clear();
    FColors.resize(count);
    FExists = true;
    return 40 + 4 * count;
}

void TkuvBitmapInfo::Assign(int bitCount, TColorSpan palette)
{
    FColors = TColorTable(palette.begin(), palette.end());
    Reallocate(bitCount <= 8 ? 1 << bitCount : 0, true);
    FBitCount = bitCount;
    SetExtent(0, 0);
}

void TkuvBitmapInfo::Assign(const TkuvImageInfo& info, const CPaletteArgument& palette, const CGrayColors& gray,
                            bool lenient)
{
    if (info.NeedPalette()) {
        AssignPalette(info.CountColors(), palette, lenient);
    } else {
        kuvRequire(lenient || palette.Colors.empty(), "tifeBadPaletteLength");
        Reallocate(info.CountColors(), false);
        FillGrayColors(FColors, info, gray);
    }
    kuvRequire(info.GetScreenBPP() != 0, "tifeBadBitSize");
    FBitCount = info.GetScreenBPP();
    SetExtent(0, 0);
}

void TkuvBitmapInfo::AssignPalette(int count, const CPaletteArgument& palette, bool lenient)
{
    const TColorSpan offered = palette.KeepsCurrent ? FColors : palette.Colors;
    const bool tooLong = std::ssize(offered) > count;
    kuvRequire(lenient ? !tooLong || palette.KeepsCurrent : std::ssize(offered) == count, "tifeBadPaletteLength");
    // Settled before `FColors` changes, since `offered` may be a view of it. In a lenient call for
    // 16 entries, 10 offered colours are padded to 16, a kept table of 256 gives way to the
    // defaults, and 20 offered ones have been refused above.
    const bool takesDefault = offered.empty() || tooLong;
    FColors = TColorTable(offered.begin(), offered.end());
    Reallocate(count, true);
    if (takesDefault)
        kuvFillColorPalette(FColors.data(), count);
}

void TkuvBitmapInfo::SetExtent(int width, int height)
{
    FWidth = width;
    FHeight = height;
}

TColor TkuvBitmapInfo::GetPalColorByIndex(int index) const
{
    return index >= 0 && index < CountPaletteColors() ? FColors[index].ToColor() : clNone;
}

int TkuvBitmapInfo::GetPalIndexByColor(TColor color) const
{
    for (int i = 0; i < CountPaletteColors(); ++i)
        if (FColors[i].ToColor() == color)
            return i;
    return -1;
}
