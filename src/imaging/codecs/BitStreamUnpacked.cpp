/*
 * Copies or converts uncompressed samples between the stream's buffer and rows on screen. Reading
 * and scanning both go through ConsumeRow, which cuts a row into spans that lie whole in the
 * buffer and then moves the input to the row's end. ReadLine sends a span through a plain copy or,
 * for 16-bit samples and for CMYK that needs its black, through the levels and colour map. These
 * must have been set by then.
 */
#include "imaging/codecs/BitStreamUnpacked.h"

#include "imaging/pixels/kuvColorMaps.h"
#include "imaging/pixels/kuvImageSampleUtils.h"

namespace {

/// Rows are cut at multiples of this many samples: whole pixels and whole bytes, at any depth.
constexpr int SpanUnit = 24;
constexpr int BlackPlane = 3;

} // namespace

bool TBitStreamUnpacked::IsBitSizeSatisfy(bool forWrite) const
{
    // 16-bit samples are only read, never written, and they become 8-bit ones at whole byte
    // distances.
    const bool wide = !forWrite && FFileBits == 16 && FScreenBits == 8 && FPlanarGap % 8 == 0;
    if (FSamplesPerPixel != 4)
        return wide || (FFileBits >= 1 && FFileBits <= 8 && FScreenBits >= 1 && FScreenBits <= 8);
    const bool bytes = FFileBits == 8 && FScreenBits == 8 && !(forWrite && FCmyk);
    // Four planes are accepted only for pixels of 24 bits on screen, where a gap of 16 bits
    // follows each sample of 8.
    return (wide || bytes) && (!FPlanar || FPlanarGap + 8 == 24);
}

void TBitStreamUnpacked::SetSampleMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels, const TkuvSharedBuffer& colorMap)
{
    TBitStreamCustom::SetSampleMinMaxLevelsInfo(levels, colorMap);
    FSampleLevels = levels.GetSamples();
}

/// As many of the wanted samples as the buffer has bytes, or room, for.
int TBitStreamUnpacked::SpanFitting(int wanted) const
{
    const int fitting = (FLimit - FCurrent) * 8 / FFileBits;
    // At one bit a sample, 10 bytes hold 80 samples; if 100 are wanted, the span is 72, which is 9
    // whole bytes. With fewer than 24 fitting it would be 0, so callers first ask for that many or
    // for the rest of the row.
    return wanted <= fitting ? wanted : fitting / SpanUnit * SpanUnit;
}

ptrdiff_t TBitStreamUnpacked::ScreenOffset(int sample) const
{
    // Interleaved CMYK shrinks from four samples to three bytes, so sample 24 lands at byte 18.
    // For a plane with a gap of 16 bits it lands at byte 72. Spans start at multiples of 24, which
    // keeps these divisions exact.
    return FCmyk && !FPlanar ? sample / 4 * 3 : ptrdiff_t(sample) * (FScreenBits + FPlanarGap) / 8;
}

/// Calls `consume(first, count)` for each span of the row while `FCurrent` points at it, until it answers false. The
/// input ends behind the row even where the data does not reach so far, so that the strip's length is found wrong.
template <class Consume>
void TBitStreamUnpacked::ConsumeRow(int count, int skip, Consume consume)
{
    const int64_t rowEnd = GetInputPosition() + BytesFor(count + skip, FFileBits);
    for (int done = 0; done < count && update_internal_buffer(BytesFor(std::min(count - done, SpanUnit), FFileBits));) {
        const int span = SpanFitting(count - done);
        if (!consume(done, span))
            break;
        FCurrent += BytesFor(span, FFileBits);
        done += span;
    }
    // Reached after an early stop as well, so the next row starts in the right place however much
    // of this one was consumed.
    SeekInput(rowEnd);
}

void TBitStreamUnpacked::ReadLine(uint8_t* row, int count, int skip)
{
    const bool plain = FFileBits <= 8 && !(FCmyk && (!FPlanar || PlaneIndex == BlackPlane));
    // The levels are looked up by sample, so there must be one entry for each sample of a pixel.
    if (!plain && (FColorMap.IsEmpty() || std::ssize(FSampleLevels) != FSamplesPerPixel))
        error("tifeInternal");
    ConsumeRow(count, skip, [&](int first, int span) {
        if (plain)
            ConvertPlain(row + ScreenOffset(first), span);
        else
            ConvertThroughLevels(row + ScreenOffset(first), span);
        return true;
    });
}

void TBitStreamUnpacked::ConvertPlain(uint8_t* dest, int count) const
{
    if (!FPlanar)
        kuvCopyBytes(dest, FScreenBits, 0, FCurrent, FFileBits, 0, count);
    else if (PlaneIndex < BlackPlane)
        kuvCopyBytesEx(dest, FScreenBits, 0, FPlanarGap, FCurrent, FFileBits, 0, 0, count);
}

void TBitStreamUnpacked::ConvertThroughLevels(uint8_t* dest, int count) const
{
    const CWideColorMap map{FColorMap.GetPtr(), FSampleLevels, (FFlags & tifBigEndian) != 0};
    // The black plane is merged in place with the three inks already in the row, so it has to be
    // read after them.
    const bool wide = FFileBits == 16, isBlack = FCmyk && PlaneIndex == BlackPlane;
    if (FCmyk && !FPlanar && wide)
        kuvMapColorsCmyk16ToRgb8(dest, FCurrent, count / 4, 3, map);
    else if (FCmyk && !FPlanar)
        kuvMapColorsCmyk8ToRgb8(dest, FCurrent, count / 4, 3, map.Tables);
    else if (isBlack && wide)
        kuvMapColorsCmy8AndK16ToRgb8(dest, dest, FCurrent, count, 3, map);
    else if (isBlack)
        kuvMapColorsCmy8AndK8ToRgb8(dest, dest, FCurrent, count, 3, map.Tables);
    else
        kuvMapColors16To8(dest, 1 + FPlanarGap / 8, FCurrent, count, 0, FPlanar ? map.OfSample(PlaneIndex) : map);
}

void TBitStreamUnpacked::WriteLine(const uint8_t* row, int count, int pad)
{
    for (int done = 0, span; done < count; done += span, FCurrent += BytesFor(span, FFileBits)) {
        // This comes before the span is measured, since making room may move FCurrent. Space for
        // 24 samples ensures that the span is not empty and the loop advances.
        ReserveOutput(BytesFor(SpanUnit, FFileBits));
        span = SpanFitting(count - done);
        if (FPlanar)
            kuvCopyBytesEx(FCurrent, FFileBits, 0, 0, row + ScreenOffset(done), FScreenBits, 0, FPlanarGap, span);
        else
            kuvCopyBytes(FCurrent, FFileBits, 0, row + ScreenOffset(done), FScreenBits, 0, span);
    }
    PutBytes(nullptr, BytesFor(count + pad, FFileBits) - BytesFor(count, FFileBits));
}

bool TBitStreamUnpacked::ScanPortion(const TkuvScanCallback& callback, int64_t start, const CPortionRange& range,
                                     TPoint origin)
{
    // Raw rows have a fixed size, so the skipped ones are jumped over without being read.
    StartReadPortion(start + range.SkippedRows * BytesFor(FSamplesPerRow, FFileBits));
    bool goesOn = true;
    for (int y = range.SkippedRows; y < range.RowCount && goesOn; ++y) {
        ConsumeRow(range.KeptSamples, FSamplesPerRow - range.KeptSamples, [&](int first, int span) {
            // With FirstSample at 30, a span of samples 0 to 23 starts at i = 30 and reports
            // nothing; the one from 24 starts at i = 6.
            for (int i = std::max(range.FirstSample - first, 0); i < span && goesOn; ++i) {
                const uint32_t value = kuvReadSample(FCurrent, i, FFileBits, FFlags & tifBigEndian);
                goesOn = ReportSample(callback, value, first + i, {origin.X, origin.Y + y});
            }
            return goesOn;
        });
    }
    // Also done when the callback has stopped the scan.
    FinishReadPortion(false, 0);
    return goesOn;
}
