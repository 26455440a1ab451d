/*
 * Edits the colours of a page, either in its colour table or in its pixels. FBitmapInfo holds the
 * table that counts, and UpdatePaletteColors passes it on to the bitmap or the tiles after an
 * edit. SetPaletteColors leaves the indices alone, while ChangePalette goes through AssignParams,
 * which remaps pixels. Levels take two ways: packed strips keep them in PackedData for decoding,
 * and unpacked pixels are rewritten at once.
 */
#include "imaging/storage/kuvSharedImage.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/pixels/kuvColorMaps.h"

int TkuvSharedImage::GetPaletteColors(int index, std::span<TRGBQuad> dest) const
{
    // An index past the end makes the difference negative, and the clamp turns that into 0. With
    // 16 entries, index 10 and room for 20, 6 are copied.
    const int count = index < 0 ? 0 : std::clamp<int>(CountPaletteColors() - index, 0, dest.size());
    if (count > 0)
        std::copy_n(GetPaletteColors().begin() + index, count, dest.begin());
    return count;
}

void TkuvSharedImage::SetPaletteColors(int index, TColorSpan colors)
{
    const std::span<TRGBQuad> table = FBitmapInfo.GetPalColors();
    // The sign is tested before index joins unsigned arithmetic, where -1 would become a huge
    // number. Surplus colours are dropped: five colours at index 14 of a 16-entry table set
    // entries 14 and 15.
    for (size_t i = 0; index >= 0 && i < colors.size() && index + i < table.size(); ++i)
        table[index + i] = colors[i];
    UpdatePaletteColors();
}

void TkuvSharedImage::SetPaletteColors(const CGrayColors& gray)
{
    FillGrayColors(FBitmapInfo.GetPalColors(), GetImageInfo(), gray);
    UpdatePaletteColors();
}

void TkuvSharedImage::UpdatePaletteColors()
{
    if (FDib)
        FDib->SetColors(GetPaletteColors());
    if (FTiledBitmap)
        FTiledBitmap->SetPaletteColors(GetPaletteColors());
}

void TkuvSharedImage::ChangePalette(TColorSpan colors)
{
    // Not lenient, so a paletted page refuses a table shorter than its colour count.
    AssignParams(GetImageInfo(), {.CreateBitmap = true, .Palette = colors});
}

void TkuvSharedImage::ChangePalette(const TPaletteHandle& palette, const CGrayColors& gray)
{
    if (palette)
        ChangePalette(PaletteColors(palette));
    else if (GetImageInfo().ScreenSamplesPerPixel == 1)
        AssignParams(GetImageInfo(), {.CreateBitmap = true, .Palette = {}, .Gray = gray, .Lenient = true});
}

bool TkuvSharedImage::FillAdaptivePalette(EkuvAdaptivePaletteType type, std::span<TRGBQuad> palette,
                                          const TkuvGraphicProgress& progress)
{
    if (GetImageInfo().GetScreenBPP() < 24 || (!FDib && !FTiledBitmap))
        return false;
    // The direct function takes a whole bitmap and no progress, so tiles and callers that want
    // progress use the builder below, row by row.
    if (FDib && !progress.IsActive()) {
        const TkuvAdaptivePaletteFunction fill = GetAdaptivePaletteFunctionByType(type);
        if (fill)
            fill(palette, *FDib);
        return bool(fill);
    }
    const auto settings = kuvGetAdaptiveSelectionPaletteType(type == aptDithered ? apt18BitChartsDithered : type);
    if (!settings)
        return false;

    TkuvAdaptivePaletteBuilder builder;
    builder.Start(settings->Search);
    // Tiles are fed one after another, so a page row counts once per tile column: 300 rows across
    // 2 columns make 600 steps.
    const int64_t rowCount = int64_t(GetHeight()) * (FDib ? 1 : FTiledBitmap->GetNumTilesX());
    TkuvGraphicProgressCounter counter(progress, rowCount, "TkuvSharedImage::FillAdaptivePalette");
    const auto feed = [&](const CDib& dib, const TRect& used) {
        for (int y = 0; y < used.Height(); ++y, counter.Advance())
            builder.Next({dib.Row(y), used.Width(), 1, dib.GetBitCount() == 32});
    };
    if (FDib)
        feed(*FDib, FDib->GetBounds());
    else
        for (const int index : FTiledBitmap->GetTilesIn(FTiledBitmap->GetBounds()))
            feed(FTiledBitmap->GetTileBitmapReadOnly(index), FTiledBitmap->GetTileRect(index));
    builder.Finish();
    builder.GetPalette(palette, settings->Weight, settings->Dither);
    return true;
}

bool TkuvSharedImage::CanSetMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels) const
{
    return !FDib && !FTiledBitmap && PackedData.CanSetMinMaxLevelsInfo(levels);
}

void TkuvSharedImage::SetMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels)
{
    // Unpacked pixels have been decoded already, so levels meant for decoding would come too late.
    kuvRequire(!FDib && !FTiledBitmap, "Can't set min/max info for unpacked image");
    PackedData.SetMinMaxLevelsInfo(levels);
}

void TkuvSharedImage::ApplyMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels)
{
    const TkuvImageInfo& info = GetImageInfo();
    const int samples = info.ScreenSamplesPerPixel, given = levels.GetSamplesPerPixel();
    kuvRequire(!IsPacked(), "tifeCantChangePacked");
    kuvRequire(levels.IsValid(info.ScreenBitsPerSample), "tifeSampleMinMaxBad");
    kuvRequire(info.Photometric != tpiPalette, "Can't apply min/max info to image data: image is paletted");
    // Colour pages also take three or four levels whatever their own count, so four are accepted
    // for an RGB page with three samples.
    kuvRequire(given == 0 || given == samples || (samples >= 3 && (given == 3 || given == 4)),
               "tifeSampleMinMaxBadCnt");

    // Empty or identity levels skip the pixel pass, yet the stored levels are still cleared below.
    if (!levels.IsEmpty() && !levels.IsIdent(info.ScreenBitsPerSample)) {
        kuvRequire(info.ScreenBitsPerSample == 8);
        const TkuvSharedBuffer map = CreateColorMapFromLevels(
            samples >= 3 ? MakeLevelsInfoForRgbSamples(levels, samples == 4, true) : levels, 8);
        ForEachBitmap([&](CDib& dib, const TRect& used) {
            kuvMapColors8To8(dib.GetBits(), used.Width(), used.Height(), dib.GetRowSize(), samples, map.GetPtr(),
                             false);
        });
    }
    PackedData.ClearMinMaxInfo();
    Modified = true;
}

void TkuvSharedImage::ApplyMinMaxLevelsInfoToPalette(const TkuvMinMaxLevelsInfo& levels)
{
    kuvRequire(GetImageInfo().Photometric == tpiPalette, "Can't apply min/max info to palette: image is not paletted");
    kuvRequire(CountPaletteColors() > 0, "Can't apply min/max info to palette: palette is missing");
    ApplyLevelsToPaletteColors(FBitmapInfo.GetPalColors(), levels);
    UpdatePaletteColors();
}
