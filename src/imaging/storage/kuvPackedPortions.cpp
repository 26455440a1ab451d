/*
 * Moves pixels between bitmaps and the strips or tiles of a page. ForEachPortion turns an area
 * into portions, points the codec at each and calls back with the part that is wanted; reading,
 * writing and scanning are built on it. OperateOnArea converts between the bitmap's blue-first
 * order and the codec's order, then passes each portion to ReadPortion or WritePortion, which
 * check or record its place in the stream. The callbacks depend on the portion, plane and row
 * count that ForEachPortion has just stored in the codec.
 */
#include "imaging/storage/kuvPackedImageData.h"

#include "Common/localization/Localization.h"
#include "imaging/codecs/BitStreamCustom.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/pixels/kuvImageSampleUtils.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Stream.h"

namespace {

/// Where a plane's sample lies in a pixel of blue, green and red. The black of CMYK is merged into the whole pixel.
int ByteOfPlane(int plane)
{
    // Red, green and blue planes go to bytes 2, 1 and 0 of the pixel.
    return plane < 3 ? 2 - plane : 0;
}

QString WrongLengthMessage(int portion, int64_t expected, int64_t consumed)
{
    QString message = Localize("Strip %d length incorrect.Expected %Ld, readed %Ld bytes.");
    message.replace("%d", QString::number(portion));
    // Each pass fills the first placeholder still left, so the expected count comes before the
    // consumed one. A translation that lacks a placeholder just loses that number.
    for (const int64_t count : {expected, consumed})
        if (const qsizetype at = message.indexOf("%Ld"); at >= 0)
            message.replace(at, 3, QString::number(count));
    return message;
}

} // namespace

/// Sets the codec up for each portion that meets the area and calls `visit(portion's rectangle, range)`, until that
/// answers false.
template <class Visit>
bool TkuvPackedImageData::ForEachPortion(TBitStreamCustom& codec, const TRect& area, Visit visit) const
{
    if (area.IsEmpty())
        return true;
    const TkuvImageInfo& info = ImageInfo;
    // In a planar page a portion holds one sample of each pixel; otherwise it holds the whole
    // pixel.
    const int planes = info.IsPlanar() ? info.SamplesPerPixel : 1, samples = info.SamplesPerPixel / planes;
    const int across = info.CalcStripsAcross(), down = info.CalcStripsDown();
    // Must precede the divisions below. Writers therefore have to size the table before they come
    // here, even though its entries are still to be filled.
    if (FStripsInfo.GetCount() < int64_t(info.CalcStripsCount()) || info.StripWidth == 0)
        throw EkuvInvalidGraphic("tifeIncorrectStripLength");
    // The right and bottom sides are exclusive, hence the - 1: with tiles 256 wide, an area that
    // ends at 512 stops at column 1.
    const int firstColumn = area.Left / info.StripWidth,
              lastColumn = std::min<int>((area.Right - 1) / info.StripWidth, across - 1);
    const int firstRow = area.Top / info.StripHeight, lastRow = (area.Bottom - 1) / info.StripHeight;

    for (int plane = 0; plane < planes; ++plane)
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                // Portions are numbered along a row, then down, then plane by plane. With 3 across
                // and 4 down, column 1 of row 2 in plane 1 is (4 + 2) * 3 + 1 = 19.
                codec.PortionIndex = (plane * down + row) * across + column;
                codec.PlaneIndex = info.IsPlanar() ? plane : TBitStreamCustom::ChunkyPlane;
                codec.PortionRows = info.GetStripRows(codec.PortionIndex);
                const TRect portion = info.GetStripRect(codec.PortionIndex);
                // Relative to the portion from here on. For pixel 300 in tiles 256 wide the part
                // runs from 44 to 45, which for three interleaved samples is 132 to 135.
                const TRect part = portion.Intersected(area).Moved(-portion.Left, -portion.Top);
                if (!visit(portion, CPortionRange{part.Left * samples, part.Top, part.Right * samples, part.Bottom}))
                    return false;
            }
    return true;
}

void TkuvPackedImageData::OperateOnArea(const TRect& area, EDIBPortionOperations operation, uint8_t* rows,
                                        ptrdiff_t rowStep, const TkuvGraphicProgress& progress)
{
    const bool writes = operation == dpoWrite;
    const auto codec = create_bit_stream(writes);
    codec->LineStep = rowStep;
    // A table of the right size is kept, so a page can be written by several calls, area by area,
    // without losing the entries made earlier.
    if (const int count = ImageInfo.CalcStripsCount(); writes && FStripsInfo.GetCount() != count)
        FStripsInfo.Init(count, true, true);
    const int64_t streamSize = FStream->GetSize();
    // The switch changes the codec, so it is asked for last, and only for reads without a colour
    // transform. Planar samples need no swap, since each plane is written to its own byte.
    const bool inBitmapOrder =
        ImageInfo.IsPlanar() || (!writes && !codec->NeedsColorTransform() && codec->SwitchToBitmapOrder());

    ForEachPortion(*codec, area, [&](const TRect& portion, const CPortionRange& range) {
        // The address below is that of the portion's left side, so an area must not start inside a
        // portion.
        kuvRequire(range.FirstSample == 0);
        const TRect part = portion.Intersected(area).Moved(-area.Left, -area.Top);
        // A tile that starts 256 pixels into the area at 24 bits begins 768 bytes into the row.
        uint8_t* first = rows + part.Top * rowStep + int64_t(part.Left) * ImageInfo.GetScreenBPP() / 8;
        const auto swapRedAndBlue = [&] {
            if (!inBitmapOrder)
                kuvSwapRedAndBlue(first, part.Width(), part.Height(), rowStep, ImageInfo.ScreenSamplesPerPixel);
        };
        // Writing swaps the caller's pixels in place, so nobody else may read them meanwhile.
        if (writes)
            swapRedAndBlue();
        // For a write this puts the caller's pixels back, even when the codec throws; for a read
        // it is the one swap that makes them blue-first.
        const CScopeExit restoreOrder(swapRedAndBlue);
        if (writes)
            WritePortion(*codec, first + ByteOfPlane(codec->PlaneIndex), range, progress);
        else
            ReadPortion(*codec, first + ByteOfPlane(codec->PlaneIndex), range, streamSize);
        return true;
    });
}

void TkuvPackedImageData::ReadPortion(TBitStreamCustom& codec, uint8_t* rows, const CPortionRange& range,
                                      int64_t streamSize) const
{
    CheckPortionExists(codec.PortionIndex, streamSize);
    const auto [start, end] = GetPortionBytes(codec.PortionIndex);
    codec.ReadPortion(rows, start, end, range);
    const int64_t position = codec.GetInputPosition();
    // A portion read down to its last row must use up exactly its bytes. One left earlier may have
    // bytes to spare, but must not have run past its end.
    const bool fits = range.RowCount == codec.PortionRows ? position == end : position <= end;
    if (!fits && !kuvTIFFSkipNotCriticalErrors)
        throw EkuvInvalidGraphic(WrongLengthMessage(codec.PortionIndex, end - start, position - start), false);
}

void TkuvPackedImageData::WritePortion(TBitStreamCustom& codec, const uint8_t* rows, const CPortionRange& range,
                                       const TkuvGraphicProgress& progress)
{
    const int index = codec.PortionIndex;
    // Portions are appended wherever the stream stands. The entry is recorded after the codec has
    // succeeded, and its length is the distance the codec moved.
    const int64_t start = FStream->GetPosition();
    codec.WritePortion(rows, start, range, progress.ForItem(index, FStripsInfo.GetCount()));
    FStripsInfo.SetWidths(true, true);
    FStripsInfo.SetOffsets(index, start);
    FStripsInfo.SetByteCounts(index, codec.GetInputPosition() - start);
}

void TkuvPackedImageData::DIBitmapOperPortionEx(int portion, EDIBPortionOperations operation, uint8_t* rows,
                                                ptrdiff_t rowStep, int firstRow, int endRow,
                                                const TkuvGraphicProgress& progress)
{
    const bool whole = portion == kuvWholePage;
    kuvRequire(whole || (portion >= 0 && portion < int64_t(ImageInfo.CalcStripsCount())));
    // The index serves only to find the rectangle; ForEachPortion then visits that place in each
    // plane.
    const TRect bounds = whole ? ImageInfo.GetBounds() : ImageInfo.GetStripRect(portion);
    kuvRequire(bounds.Top <= firstRow && firstRow <= endRow && endRow <= bounds.Bottom);
    // Only the default step clears the rows. With a step of its own, the caller has to clear them
    // before a read.
    if (rowStep == kuvDefaultRowStep) {
        rowStep = GetDibRowSize(whole ? ImageInfo.Width : ImageInfo.StripWidth, ImageInfo.GetScreenBPP());
        if (operation == dpoRead)
            std::fill_n(rows, rowStep * (endRow - firstRow), 0);
    }
    OperateOnArea({bounds.Left, firstRow, bounds.Right, endRow}, operation, rows, rowStep, progress);
}

void TkuvPackedImageData::DIBitmapOperPortion(int portion, EDIBPortionOperations operation, uint8_t* rows, int rowLimit,
                                              const TkuvGraphicProgress& progress)
{
    const TRect bounds = portion < 0 ? ImageInfo.GetBounds() : ImageInfo.GetStripRect(portion);
    // For a strip of rows 32 to 64, a limit of 40 handles 8 rows and a limit of 100 handles 32. A
    // limit above the strip's top is refused by the call.
    DIBitmapOperPortionEx(portion, operation, rows, kuvDefaultRowStep, bounds.Top, std::min(rowLimit, bounds.Bottom),
                          progress);
}

bool TkuvPackedImageData::ScanSamples(const TkuvScanCallback& callback, const TRect& area)
{
    const auto codec = create_bit_stream(false);
    const int64_t streamSize = FStream->GetSize();
    const auto scan = [&](const TRect& portion, const CPortionRange& range) {
        CheckPortionExists(codec->PortionIndex, streamSize);
        return codec->ScanPortion(callback, GetPortionBytes(codec->PortionIndex).first, range,
                                  {portion.Left, portion.Top});
    };
    // The area is clipped to the page but may start inside a portion, unlike in OperateOnArea. An
    // empty area counts as success.
    return codec->IsAbleScanSamples() && ForEachPortion(*codec, area.Intersected(ImageInfo.GetBounds()), scan);
}

bool TkuvPackedImageData::GetPointInfoEx(uint32_t* values, int x, int y, bool screenOnly)
{
    if (!ImageInfo.GetBounds().Contains({x, y}))
        return false;
    // Never stops the scan, so a false result below means that the codec could not deliver, and
    // the shown samples are tried instead.
    const auto store = [&](uint32_t value, int sample, int, int) {
        values[sample] = value;
        return true;
    };
    return (!screenOnly && ScanSamples(store, {x, y, x + 1, y + 1})) || ReadScreenSamples(values, x, y);
}

bool TkuvPackedImageData::ReadScreenSamples(uint32_t* values, int x, int y)
{
    const int samples = ImageInfo.SamplesPerPixel;
    if (ImageInfo.BitsPerSample > 8 || (samples != 1 && samples != 3))
        return false;
    CheckPlausibleSize();
    // Only the left and right sides of this portion are used; the row comes from y. The whole
    // width is decoded because the area must start at a portion's side.
    const TRect portion = ImageInfo.GetStripRect(ImageInfo.CalcStripsAcross() > 1 ? x / ImageInfo.StripWidth : 0);
    // The vector starts out zeroed, as reading requires, and reaches at least as far as x.
    std::vector<uint8_t> row(GetDibRowSize(std::max(portion.Right, x + 1) - portion.Left, ImageInfo.GetScreenBPP()));
    OperateOnArea({portion.Left, y, portion.Right, y + 1}, dpoRead, row.data(), row.size());
    // Counts back from the pixel's last sample because the bitmap is blue-first: for the pixel at
    // offset 2 with three samples, red is at index 8 and blue at 6.
    for (int sample = 0; sample < samples; ++sample)
        values[sample] = ReadDibSample(row.data(), ptrdiff_t(x - portion.Left + 1) * samples - 1 - sample,
                                       ImageInfo.ScreenBitsPerSample);
    return true;
}
