/*
 * Gives access to an image's pixels in whichever form they are held: one bitmap, a tiled bitmap,
 * or packed portions that are decoded on demand. ForEachBlock is the main path: it passes on a
 * single bitmap as it is, and otherwise lets CBlockPlan divide the wanted area into blocks, which
 * UnpackArea fills or, for very large packed portions, a sequential reader delivers in bands. The
 * readers of single pixels and ScanSamples choose among the same three forms and bring their
 * results to a common layout of samples.
 */
#include "imaging/storage/kuvSharedImage.h"

#include "imaging/codecs/BitStreamCustom.h"
#include "imaging/storage/kuvPackedPortionReader.h"
#include "imaging/storage/kuvSharedImageLock.h"
#include "imaging/tiles/kuvTiledBitmapCopies.h"

namespace {

/// The most bytes that one block takes, unless a single portion is larger and cannot be read in bands.
constexpr int64_t BlockBudget = 30 << 20;
/// What a stretch may read beyond the rows that it shows.
constexpr int MarginRows = 2;

// Meant for values from 0 up and a positive step: RoundUp(10, 4) is 13 / 4 * 4 = 12, and a
// multiple of the step stays as it is.
int64_t RoundUp(int64_t value, int64_t step)
{
    return (value + step - 1) / step * step;
}

/// The pieces that a grid of that cell size, starting at `origin`, cuts the area into; row by row.
std::vector<TRect> CutByGrid(const TRect& area, TPoint origin, int64_t width, int64_t height)
{
    std::vector<TRect> pieces;
    // Only the top is clipped to the area, so `origin.X` has to equal `area.Left`. `origin.Y` may
    // lie above `area.Top`, but by less than one cell, or the first pieces would have no rows.
    for (int64_t top = origin.Y; top < area.Bottom; top += height)
        for (int64_t left = origin.X; left < area.Right; left += width)
            pieces.push_back({int(left), std::max(int(top), area.Top), int(std::min<int64_t>(left + width, area.Right)),
                              int(std::min<int64_t>(top + height, area.Bottom))});
    return pieces;
}

/// How the portions that meet an area are gathered into blocks.
struct CBlockPlan {
    std::vector<TRect> Blocks;
    // Set when a single portion exceeds BlockBudget. Each block then lies within one portion,
    // which ForEachBlock relies on when it reads in bands.
    bool HugePortions;

    CBlockPlan(const TkuvImageInfo& info, int64_t portionWidth, int64_t portionHeight, const TRect& area,
               bool onlyNeededRows)
    {
        if (portionWidth == 0 || portionHeight == 0)
            throw EkuvInvalidGraphic("tifePortionDimensEquToZero");
        // A portion may be declared larger than the image; without this limit its size in bytes
        // would be overestimated.
        portionWidth = std::min<int64_t>(portionWidth, info.Width);
        portionHeight = std::min<int64_t>(portionHeight, info.Height);
        // The area grows outwards to whole portions: with portions 256 wide, columns 700 to 900
        // become 512 to 1024, before the image's bounds cut them.
        const TPoint origin{int(area.Left / portionWidth * portionWidth),
                            int(area.Top / portionHeight * portionHeight)};
        TRect covered = info.GetBounds().Intersected(
            {origin.X, origin.Y, int(RoundUp(area.Right, portionWidth)), int(RoundUp(area.Bottom, portionHeight))});

        // Portions of 1000 by 100 pixels at 24 bits take 300000 bytes each, so 104 of them fit
        // into the budget of 31457280.
        const int64_t portionsPerBlock =
            BlockBudget / (GetDibRowSize(portionWidth, info.GetScreenBPP()) * portionHeight);
        HugePortions = portionsPerBlock == 0;
        // Only the top and bottom are trimmed, so `covered.Left` still equals `origin.X`, as
        // CutByGrid needs.
        if (HugePortions || onlyNeededRows)
            covered =
                covered.Intersected({covered.Left, area.Top - MarginRows, covered.Right, area.Bottom + MarginRows});
        // Blocks grow across first and then down: if 104 portions fit and the area is 10 across, a
        // block is 10 by 10. The lower limit of 1 keeps the grid's step above zero when not even
        // one portion fits; with a step of zero CutByGrid would never end.
        const int64_t across =
            std::clamp<int64_t>(portionsPerBlock, 1, RoundUp(covered.Width(), portionWidth) / portionWidth);
        const int64_t down = std::max<int64_t>(portionsPerBlock / across, 1);
        Blocks = CutByGrid(covered, origin, across * portionWidth, down * portionHeight);
    }
};

} // namespace

const TBitmapHandle& TkuvSharedImage::GetHandle() const
{
    kuvRequire(GetImageLocation() == tilUnpacked, "tifeCantChangePacked");
    return FDib;
}

// Goes through GetHandle, so it has the same requirement that the image is unpacked; null means
// that there is no bitmap.
uint8_t* TkuvSharedImage::GetScanLine(int row)
{
    if (!GetHandle())
        return nullptr;
    kuvRequire(row >= 0 && row < FDib->GetHeight(), "Scan line index out of range");
    return FDib->Row(row);
}

// Packed pixels have no bitmap to visit, so for them `visit` is not called.
void TkuvSharedImage::ForEachBitmap(const std::function<void(CDib&, const TRect&)>& visit)
{
    if (FDib)
        visit(*FDib, FDib->GetBounds());
    if (FTiledBitmap)
        for (const int index : FTiledBitmap->GetTilesIn(FTiledBitmap->GetBounds()))
            visit(*FTiledBitmap->GetTileBitmap(index), FTiledBitmap->GetTileRect(index));
}

/// Of tiled or packed pixels; for packed ones the area's sides are sides of portions.
TBitmapHandle TkuvSharedImage::UnpackArea(const TRect& area)
{
    TBitmapHandle dib = kuvCreateDib(FBitmapInfo, area.Width(), area.Height());
    if (FTiledBitmap) {
        // The negative offsets bring the area's top left corner to (0, 0) of the new bitmap.
        DrawTiledBitmapOnBitmap(dib, -area.Left, -area.Top, *FTiledBitmap);
    } else {
        const CLock lock(*this);
        PackedData.OperateOnArea(area, dpoRead, dib->GetBits(), dib->GetRowSize());
    }
    return dib;
}

void TkuvSharedImage::ForEachBlock(const TRect& wanted, const std::function<void(const CPixelBlock&)>& handler,
                                   bool onlyNeededRows)
{
    const TkuvImageInfo info = GetImageInfo();
    const TRect area = wanted.Intersected(info.GetBounds());
    if (area.IsEmpty() || !HasPixels())
        return;
    // The image's own bitmap is passed on whole, not cut to `wanted`, so a handler has to limit
    // itself to the part it needs.
    if (FDib)
        return handler({FDib, {}, 0, 1});
    if (IsPacked())
        PackedData.CheckPlausibleSize();

    const CBlockPlan plan(info,
                          FTiledBitmap     ? FTiledBitmap->GetTileWidth()
                          : info.IsTiled() ? info.StripWidth
                                           : info.Width,
                          FTiledBitmap ? FTiledBitmap->GetTileHeight() : info.StripHeight, area, onlyNeededRows);
    int index = 0;
    // The order of the tests matters: a bit stream is created only when the pixels are not in
    // tiles and the portions are huge.
    if (FTiledBitmap || !plan.HugePortions || !PackedData.create_bit_stream(false)->IsAbleReadSequentially()) {
        for (const TRect& block : plan.Blocks)
            handler({UnpackArea(block), {block.Left, block.Top}, index++, int(plan.Blocks.size())});
        return;
    }

    // With rows of 300000 bytes a band has 104 rows. Very wide rows still get 32, even if that
    // exceeds the budget, and narrow ones stop at 512.
    const int bandRows =
        std::clamp<int64_t>(BlockBudget / GetDibRowSize(info.StripWidth, info.GetScreenBPP()), 32, 512);
    // Counted in advance, because the handler gets the final number with the first band: 1000 rows
    // in bands of 512 make 2.
    int count = 0;
    for (const TRect& block : plan.Blocks)
        count += RoundUp(block.Height(), bandRows) / bandRows;
    for (const TRect& block : plan.Blocks) {
        // With strips 4000 rows high and 3 across, the block at row 8000 in the second column is
        // portion 2 * 3 + 1 = 7.
        const int portion = block.Top / info.StripHeight * info.CalcStripsAcross() +
                            (info.IsTiled() ? block.Left / info.StripWidth : 0);
        TkuvPackedPortionReader reader(PackedData, portion);
        // Trimming can start a block in the middle of its portion: at row 4098, with strips of
        // 4000 rows, 98 rows are passed over first.
        reader.SkipRows(block.Top % info.StripHeight);
        // The reader keeps its place between calls, so the bands must be read from top to bottom,
        // which is the order in which CutByGrid lists them.
        for (const TRect& band : CutByGrid(block, {block.Left, block.Top}, block.Width(), bandRows)) {
            const TBitmapHandle dib = kuvCreateDib(FBitmapInfo, band.Width(), band.Height());
            reader.ReadRows(dib->GetBits(), band.Width(), band.Height(), dib->GetRowSize());
            handler({dib, {band.Left, band.Top}, index++, count});
        }
        reader.Finish();
    }
}

TkuvSharedImagePtr TkuvSharedImage::CreateUnpackedImage(TBitmapHandle pixels) const
{
    auto image = std::make_shared<TkuvSharedImage>();
    image->PackedData.ImageInfo = GetImageInfo();
    // The copied description still tells of the whole image's portions; it is changed to one strip
    // of the bitmap's size. This reads `pixels`, so it has to come before the move below.
    image->PackedData.ImageInfo.SetSingleStripSize(pixels->GetWidth(), pixels->GetHeight());
    image->FBitmapInfo = FBitmapInfo;
    image->FDib = std::move(pixels);
    image->FValid = image->Modified = true;
    return image;
}

// Returns null unless the image is packed. The bitmap has the full size of a portion, even where
// the portion reaches beyond the image.
TkuvSharedImagePtr CreateUnpackedPortionImage(TkuvSharedImage& image, int portion, const CGrayColors& gray)
{
    if (!image.IsPacked())
        return nullptr;
    image.PackedData.CheckPlausibleSize();
    const TkuvImageInfo& info = image.GetImageInfo();
    const TBitmapHandle pixels = kuvCreateDib(image.GetBitmapInfo(), info.StripWidth, info.StripHeight);
    image.DIBitmapOperPortion(portion, dpoRead, pixels->GetBits(), info.Height);
    TkuvSharedImagePtr unpacked = image.CreateUnpackedImage(pixels);
    if (info.IsGrayscale())
        unpacked->SetPaletteColors(gray);
    return unpacked;
}

void TkuvSharedImage::DIBitmapOperPortion(int portion, EDIBPortionOperations operation, uint8_t* rows, int rowLimit,
                                          const TkuvGraphicProgress& progress)
{
    // Held until the operation returns, so its progress callback also runs under the lock.
    const CLock lock(*this);
    PackedData.DIBitmapOperPortion(portion, operation, rows, rowLimit, progress);
}

void TkuvSharedImage::DIBitmapOperPortionEx(int portion, EDIBPortionOperations operation, uint8_t* rows,
                                            ptrdiff_t rowStep, int firstRow, int endRow,
                                            const TkuvGraphicProgress& progress)
{
    const CLock lock(*this);
    PackedData.DIBitmapOperPortionEx(portion, operation, rows, rowStep, firstRow, endRow, progress);
}

/// The value that a bitmap would hold.
std::optional<uint32_t> TkuvSharedImage::ReadPixel(int x, int y)
{
    if (!HasPixels() || !GetImageInfo().GetBounds().Contains({x, y}))
        return {};
    if (FDib)
        return ReadDibSample(FDib->Row(y), x, FDib->GetBitCount());
    if (FTiledBitmap)
        return FTiledBitmap->GetPixel(x, y);
    uint32_t samples[4] = {};
    if (!PackedData.GetPointInfoEx(samples, x, y, true))
        return {};
    // Several samples are put together as in a 24-bit bitmap, with the first one highest: 10, 20
    // and 30 give 0x0A141E.
    return GetImageInfo().SamplesPerPixel == 1 ? samples[0] : samples[0] << 16 | samples[1] << 8 | samples[2];
}

bool TkuvSharedImage::GetPointInfo(TColor& color, int& index, int x, int y)
{
    const std::optional<uint32_t> pixel = ReadPixel(x, y);
    if (!pixel)
        return false;
    // An index of -1 tells the caller that the colour comes from the pixel itself and not from the
    // palette. On failure neither output is touched.
    index = GetImageInfo().GetScreenBPP() <= 8 ? *pixel : -1;
    color = index >= 0 ? GetPalColorByIndex(index) : TRGBQuad::FromValue(*pixel).ToColor();
    return true;
}

bool TkuvSharedImage::GetPointInfoEx(uint32_t* values, int x, int y)
{
    if (IsPacked())
        return PackedData.GetPointInfoEx(values, x, y, false);
    const int samples = GetImageInfo().SamplesPerPixel;
    const std::optional<uint32_t> pixel = ReadPixel(x, y);
    // Unpacked pixels can be split only if each sample fits into one byte of the value that
    // ReadPixel returns.
    if (!pixel || GetImageInfo().BitsPerSample > 8 || (samples != 1 && samples != 3))
        return false;
    // Undoes the packing of ReadPixel: 0x0A141E gives 10, 20 and 30.
    for (int i = 0; i < samples; ++i)
        values[i] = *pixel >> 8 * (samples - 1 - i) & 0xFF;
    return true;
}

bool TkuvSharedImage::ScanSamples(const TkuvScanCallback& callback, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    const TRect area = kuvClipScanArea(GetImageInfo().GetBounds(), x0, y0, x1, y1);
    if (area.IsEmpty())
        return true;
    // The tiled bitmap reports x before y, while `callback` expects y before x, hence the wrapper.
    if (FTiledBitmap)
        return FTiledBitmap->ScanSamples(
            [&](uint32_t value, int sample, int x, int y) { return callback(value, sample, y, x); }, x0, y0, x1, y1);
    if (IsPacked()) {
        const CLock lock(*this);
        return PackedData.ScanSamples(callback, area);
    }
    const TBitmapHandle dib = FDib;
    if (!dib)
        return false;
    // A bitmap stores blue first, but samples are numbered from red: at x = 5 with three samples,
    // positions 15, 16 and 17 are reported as samples 2, 1 and 0. The scan ends with false as soon
    // as the callback returns false.
    const int samples = GetImageInfo().ScreenSamplesPerPixel, bits = GetImageInfo().ScreenBitsPerSample;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            for (int i = 0; i < samples; ++i)
                if (!callback(ReadDibSample(dib->Row(y), ptrdiff_t(x) * samples + i, bits), samples - 1 - i, y, x))
                    return false;
    return true;
}
