/*
 * Gives a page new parameters and brings its pixels into line with them. AssignParams is the
 * centre: ChangesPixels decides whether a conversion is due, MakeBitmapInfo prepares the colours,
 * and ConvertPixels builds a new bitmap or set of tiles. The stored description is replaced after
 * that, because these steps compare against the old one. ChangeExtent and the overload that takes
 * a source end up there too. CopyBitmap does the copying for plain bitmaps, with colour matching
 * where needed.
 */
#include "imaging/storage/kuvSharedImage.h"

#include "imaging/codecs/BitStreamRegistry.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/palettes/kuvPaletteMapper.h"
#include "imaging/tiles/kuvTiledBitmapCopies.h"
#include "platform/graphics/DeviceContext.h"

namespace {

const char* const AssignMessage = "TkuvSharedImage::AssignParams";
/// Leaves room for sums and differences of coordinates.
constexpr uint32_t LongestSide = (1 << 30) - 1;

// A page that needs a palette must get at least CountColors() entries, so 15 fail where 16 are
// needed and 17 pass. Any other page must get none, even when Lenient is set.
void CheckPaletteLength(const TkuvImageInfo& info, const CParamsOptions& options)
{
    const CPaletteArgument& palette = options.Palette;
    const bool enough = options.Lenient || palette.KeepsCurrent || std::ssize(palette.Colors) >= info.CountColors();
    kuvRequire(info.NeedPalette() ? enough : palette.Colors.empty(), "tifeBadPaletteLength");
}

bool HasAlphaBytes(const TkuvImageInfo& info)
{
    return info.HasAlpha && info.GetScreenBPP() == 32;
}

// An empty table has to be excluded, since all_of is true for an empty range.
bool IsTableWithoutAlpha(TColorSpan colors)
{
    return !colors.empty() && std::all_of(colors.begin(), colors.end(), [](TRGBQuad one) { return one.Reserved == 0; });
}

std::unique_ptr<TkuvTiledBitmap> ConvertTiles(TkuvTiledBitmap& old, const TRect& bounds,
                                              const TkuvBitmapInfo& bitmapInfo, const CParamsOptions& options)
{
    const TBrush& brush = options.Brush;
    const bool grows = bounds.Right > old.GetWidth() || bounds.Bottom > old.GetHeight();
    // A bitmap of one pixel translates the brush colour into a sample of the new format, which the
    // new tiles then take as their fill value.
    const uint32_t fill =
        grows && brush.Style == bsSolid ? kuvCreateDib(bitmapInfo, 1, 1)->SampleOfColor(brush.Color) : 0;
    auto tiles = std::make_unique<TkuvTiledBitmap>(old.GetLayout(), bitmapInfo, bounds.Right, bounds.Bottom, fill);
    // A fill value can't express a patterned brush, so it is drawn into the tiles that reach
    // beyond the old area. If the old page is 100 wide, a tile from 64 to 128 is painted and one
    // from 0 to 64 is not. Painting covers the whole tile, so it must come before the old pixels
    // are copied in.
    if (grows && brush.Style != bsSolid && brush.Style != bsClear) {
        for (const int index : tiles->GetTilesIn(bounds))
            if (const TRect tile = tiles->GetTileRect(index); tile.Intersected(old.GetBounds()) != tile)
                FillDib(*tiles->GetTileBitmap(index), {0, 0, tile.Width(), tile.Height()}, brush,
                        {tile.Left, tile.Top});
    }
    CopyTiledBitmapToTiledBitmap(*tiles, old, kuvTIFFMapToPaletteWithDithering, {options.Progress, 0.6, 1});
    return tiles;
}

} // namespace

void CopyBitmap(const TBitmapHandle& dest, const CDib& source, const TBrush& brush, const TkuvGraphicProgress& progress)
{
    // The fill covers the whole target, so it has to run before the copy. It is skipped when the
    // source is at least as large in both directions.
    if (source.GetWidth() < dest->GetWidth() || source.GetHeight() < dest->GetHeight())
        FillDib(*dest, dest->GetBounds(), brush);
    const bool dither = kuvTIFFMapToPaletteWithDithering;
    if (kuvShouldMapToPalette(dest->GetBitCount(), source.GetBitCount(), dither))
        return kuvMapToPalette(*dest, source, {dest->GetColors(), dither}, progress);
    progress.Progress(0, "CopyBitmap");
    BlitDib(dest, {}, source);
    progress.Progress(1, "CopyBitmap");
}

void TkuvSharedImage::AssignParams(const TkuvImageInfo& newInfo, const CParamsOptions& options)
{
    // The caller may pass this storage's own description, as ChangePalette does, so the
    // adjustments below go into a copy and the old values stay available for comparison.
    TkuvImageInfo info = newInfo;
    options.Progress.Progress(0, AssignMessage);
    const bool pixelsChange = ChangesPixels(info, options.Palette);
    CheckPaletteLength(info, options);
    kuvRequire(!IsPacked() || (!pixelsChange && info == GetImageInfo()), "tifeCantChangePacked");
    kuvRequire(info.Photometric != tpiUndefined);
    // Two sides of 1,073,741,823 still add up to 2,147,483,646, which fits a signed 32-bit number.
    if (std::max(info.Width, info.Height) > LongestSide)
        kuvRaiseDibCreationError(info.Width, info.Height, info.GetScreenBPP());
    if (info.Compression == tcJPEG && info.AdditionalData.IsEmpty())
        info.AdditionalData = kuvCreateBitStreamAdditionalData(tcJPEG, TkuvImageDefaults.CompressionQuality);

    options.Progress.Progress(0.1, AssignMessage);
    // Without a pixel change the present colours are carried over unchanged. A storage without
    // pixels gets a fresh description even if nothing differs.
    const TkuvBitmapInfo bitmapInfo = pixelsChange || !HasPixels() ? MakeBitmapInfo(info, options) : FBitmapInfo;
    options.Progress.Progress(0.35, AssignMessage);
    if (pixelsChange || !HasPixels())
        ConvertPixels(info, bitmapInfo, options);

    // An indexed page has its alpha in the colour table, where the zeros of a new table would hide the picture. Only a
    // page that is read from a file, or keeps its table, can really be transparent all over.
    const bool isRead = !HasPixels() && !options.Lenient;
    // Compares with the table still in force, so it must stand before FBitmapInfo is replaced.
    const bool keepsTable = GetImageInfo().HasAlpha && SameColors(bitmapInfo.GetPalColors(), GetPaletteColors());
    if (!isRead && !keepsTable && IsTableWithoutAlpha(bitmapInfo.GetPalColors()))
        info.HasAlpha = false;

    // Also needs the old description. It covers pages that had 32 bits before and after; other
    // depths went through a conversion.
    const bool gainsAlpha = HasAlphaBytes(info) && !GetImageInfo().HasAlpha && GetImageInfo().GetScreenBPP() == 32;
    FBitmapInfo = bitmapInfo;
    PackedData.ImageInfo = info;
    PackedData.ClearMinMaxInfo();
    // The fourth bytes meant nothing so far; as alpha they would hide the picture.
    if (gainsAlpha)
        ForEachBitmap([](CDib& dib, const TRect&) { dib.MakeOpaque(); });
    FValid = Modified = true;
    options.Progress.Progress(1, AssignMessage);
}

bool TkuvSharedImage::ChangesPixels(const TkuvImageInfo& info, const CPaletteArgument& palette) const
{
    const TkuvImageInfo& old = GetImageInfo();
    if (info.GetScreenBPP() != old.GetScreenBPP() || info.Width != old.Width || info.Height != old.Height)
        return true;
    if (info.ScreenSamplesPerPixel != 1)
        return false;
    // An empty list asks for default colours and counts as a change without a comparison, while a
    // list equal to the current table does not.
    if (!palette.KeepsCurrent)
        return palette.Colors.empty() || !SameColors(palette.Colors, GetPaletteColors());
    // When the palette is kept, a new photometric still matters if either side is grayscale,
    // because the same index then stands for another colour.
    const bool grayChanges = info.Photometric != old.Photometric && (info.IsGrayscale() || old.IsGrayscale());
    return grayChanges || info.CountColors() != CountPaletteColors();
}

TkuvBitmapInfo TkuvSharedImage::MakeBitmapInfo(const TkuvImageInfo& info, const CParamsOptions& options)
{
    // Working on a copy leaves FBitmapInfo intact if the palette can't be made.
    TkuvBitmapInfo bitmapInfo = FBitmapInfo;
    const bool fromTrueColor = (FDib || FTiledBitmap) && FBitmapInfo.GetBitCount() >= 24;
    if (fromTrueColor && info.NeedPalette() && options.Palette.Colors.empty()) {
        const bool dithered = kuvTIFFAlternativeMapToPalette && kuvTIFFMapToPaletteWithDithering;
        TColorTable palette(info.CountColors());
        // Counts the colours of the old pixels, so it must run before ConvertPixels replaces them.
        // The result goes in as a complete table, hence not lenient.
        kuvRequire(FillAdaptivePalette(dithered ? aptDithered : aptDefault, palette, {options.Progress, 0.1, 0.35}));
        bitmapInfo.Assign(info, palette, options.Gray, false);
    } else {
        bitmapInfo.Assign(info, options.Palette, options.Gray, options.Lenient);
    }
    return bitmapInfo;
}

/// Brings the pixels that are there into the new form, or makes the first ones.
void TkuvSharedImage::ConvertPixels(const TkuvImageInfo& info, const TkuvBitmapInfo& bitmapInfo,
                                    const CParamsOptions& options)
{
    if (FTiledBitmap)
        return SetPixels(ConvertTiles(*FTiledBitmap, info.GetBounds(), bitmapInfo, options));
    // A storage without a bitmap stays so unless one was asked for, and packed strips are never
    // replaced here.
    if (!FDib && (!options.CreateBitmap || IsPacked()))
        return;
    kuvRequire(!IsLocked(), "Cannot create bitmap: image is locked");
    // A page without area gets no bitmap, and SetPixels below then receives null. Otherwise the
    // new bitmap is completed first, so a failure while copying leaves the old one in place.
    const TBitmapHandle dib = info.GetBounds().IsEmpty() ? nullptr : kuvCreateDib(bitmapInfo, info.Width, info.Height);
    if (dib && FDib)
        CopyBitmap(dib, *FDib, options.Brush, {options.Progress, 0.35, 1});
    else if (dib)
        FillDib(*dib, dib->GetBounds(), options.Brush);
    SetPixels(dib);
}

void TkuvSharedImage::AssignParams(const TkuvSharedImage& source, bool createBitmap)
{
    const TkuvImageInfo& info = source.GetImageInfo();
    // A source without valid parameters passes on its bare description, with none of the checks or
    // conversions.
    if (!source.FValid) {
        Clear();
        PackedData.ImageInfo = info;
        return;
    }
    // Copied because the span points into the source's table, which the call below replaces if the
    // source is this very storage.
    const TColorTable colors(source.GetPaletteColors().begin(), source.GetPaletteColors().end());
    AssignParams(info, {.CreateBitmap = createBitmap, .Palette = info.NeedPalette() ? colors : CPaletteArgument()});
    // A grey page may have colours in place of black and white.
    SetPaletteColors(0, colors);
}

void TkuvSharedImage::ChangeExtent(uint32_t width, uint32_t height, const CGrayColors& gray, const TBrush& brush)
{
    TkuvImageInfo info = GetImageInfo();
    // Strips follow the page width, while real tiles keep theirs: a strip of 800 on an 800-wide
    // page becomes 1000 with it, but a tile of 256 stays 256. These tests need the old width and
    // height, so both are set afterwards.
    if ((info.StripWidth == info.Width && width != 0) || (info.Flags & tifStripped) || !info.IsTiled())
        info.StripWidth = width;
    if ((info.StripHeight == info.Height && height != 0) || (info.Flags & tifNoRowsPerStrip))
        info.StripHeight = height;
    info.Width = width;
    info.Height = height;
    AssignParams(info, {.CreateBitmap = true, .Gray = gray, .Brush = brush, .Lenient = true});
}

void TkuvSharedImage::SetCompression(TkuvTIFFCompression compression)
{
    // Packed strips are already encoded, and a new compression value would no longer describe
    // them.
    kuvRequire(!IsPacked(), "tifeCantChangePacked");
    if (std::exchange(PackedData.ImageInfo.Compression, compression) != compression)
        Modified = true;
}

void TkuvSharedImage::PrepareEmptyBitmapHandle(const TBrush& brush)
{
    kuvRequire(!FBitmapInfo.IsEmpty() && !IsPacked());
    DIBitmapPrepareEmpty();
    if (FDib)
        FillDib(*FDib, FDib->GetBounds(), brush);
}

void TkuvSharedImage::DrawBitmapHandle(const CDib& source, const TBrush& brush)
{
    // The bitmap must exist already; its size and format stay, and the source is cropped or
    // matched to them.
    kuvRequire(FDib != nullptr);
    CopyBitmap(FDib, source, brush);
}
