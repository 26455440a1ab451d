/*
 * Provides the buffering, bit access and portion handling on which the strip codecs build. Reading
 * goes from the stream, or directly from its memory, through FBuffer into FBits; writing takes the
 * opposite way. ReadPortion, ScanPortion and WritePortion frame the codec's ReadLine or WriteLine
 * calls with a start and a finish step. Both directions share the buffer pointers and the bit
 * store, so a stream must be set first and each portion started before its data is touched.
 */
#include "imaging/codecs/BitStreamCustom.h"

#include "Common/Expectation.h"
#include "Common/localization/Localization.h"
#include "Common/streams/BlockMemStream.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/pixels/kuvColorMaps.h"
#include "imaging/pixels/kuvImageSampleUtils.h"
#include "platform/runtime/Stream.h"

namespace {

int CheckedSamplesPerRow(const TkuvImageInfo& info)
{
    const int64_t samples = int64_t(info.StripWidth) * (info.IsPlanar() ? 1 : info.SamplesPerPixel);
    // Keeps the bits of a row, plus 7 for rounding up to bytes, within an int. The product is
    // formed in 64 bits, and the 1 avoids a division by zero.
    if (samples > (INT32_MAX - 7) / std::max<int>({info.BitsPerSample, info.ScreenBitsPerSample, 1}))
        throw EkuvInvalidGraphic("tifeIncorrectStripLength");
    return samples;
}

} // namespace

// FPlanarGap is the number of bits that the other samples of a pixel occupy between two samples of
// one plane; it is zero for chunky data. FSimpleCopy marks layouts without such a gap whose screen
// samples have 1, 2, 4 or 8 bits and are no narrower than those in the file.
TBitStreamCustom::TBitStreamCustom(const TkuvImageInfo& info)
    : FScreenBits(info.ScreenBitsPerSample), FFileBits(info.BitsPerSample), FSamplesPerPixel(info.SamplesPerPixel),
      FFlags(info.Flags), FPlanar(info.IsPlanar()), FCieLab(info.Photometric == tpiCIELab),
      FCmyk(info.Photometric == tpiCMYK), FPlanarGap(FPlanar ? FScreenBits * (info.ScreenSamplesPerPixel - 1) : 0),
      FSamplesPerRow(CheckedSamplesPerRow(info)),
      FSimpleCopy(FScreenBits >= FFileBits && FPlanarGap == 0 && FScreenBits <= 8 &&
                  std::has_single_bit(unsigned(FScreenBits)))
{
}

void TBitStreamCustom::error(const char* id)
{
    throw EkuvInvalidGraphic(id);
}

void TBitStreamCustom::SetStream(TStream* stream)
{
    // Setting the same stream again keeps the buffered bytes and the position.
    if (std::exchange(FStream, stream) == stream)
        return;
    FMemory = dynamic_cast<const TBlockMemStream*>(stream);
    FBufferPosition = FBits = FBitCount = 0;
    FBase = FCurrent = FLimit = FBuffer;
}

int64_t TBitStreamCustom::GetInputPosition() const
{
    // Bytes loaded into FBits but not used up do not count as read: with 12 bits left, one whole
    // byte is given back. When writing, pending bits count as the bytes they will fill.
    return FBufferPosition + (FCurrent - FBase) + (FWriting ? (FBitCount + 7) / 8 : -(FBitCount / 8));
}

bool TBitStreamCustom::IsBitSizeSatisfy(bool forWrite) const
{
    const bool narrow = FFileBits >= 1 && FFileBits <= 8 && FScreenBits >= 1 && FScreenBits <= 8;
    // A colour transform is accepted only for reading and only with 8-bit screen samples, which
    // ApplyColorTransform requires.
    return narrow && FPlanarGap == 0 && !FCmyk && ((!forWrite && FScreenBits == 8) || !NeedsColorTransform());
}

bool TBitStreamCustom::IsAbleReadSequentially() const
{
    return IsBitSizeSatisfy(false) && !FPlanar;
}

void TBitStreamCustom::SetSampleMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels, const TkuvSharedBuffer& colorMap)
{
    if (!levels.IsValid(FFileBits))
        error("tifeSampleMinMaxBad");
    // CMYK goes through the map as it becomes RGB.
    FLevelsActive =
        FFileBits == 8 && !levels.IsIdent(8) && !colorMap.IsEmpty() && !(FFlags & tifUnmappedSamples) && !FCmyk;
    FLevels = levels;
    FColorMap = colorMap;
}

bool TBitStreamCustom::GetImageInfo(TkuvImageInfo&)
{
    return false;
}

void TBitStreamCustom::PrepareAdditionalData(TkuvSharedBufferRW&, bool, int) {}

bool TBitStreamCustom::RefillBuffer()
{
    // Advances by what was consumed, not by what was loaded, so unread bytes are fetched again at
    // the front of the next window.
    FBufferPosition += FCurrent - FBase;
    FStream->SetPosition(FBufferPosition);
    // Bytes in memory are read in place, but for the last stretch of the data or of a block, whose guard is copied
    // into the buffer, and for bytes whose bits are to be reversed.
    if (FMemory && !(FFlags & tifReverseFillOrder)) {
        const std::span<const uint8_t> bytes = FMemory->ContiguousBytesAt(FBufferPosition);
        if (bytes.size() > sizeof FBuffer) {
            // The cast only fits the pointer type; this view is used for reading. Reversing the
            // bits would change the bytes in place, hence the condition above.
            FBase = FCurrent = const_cast<uint8_t*>(bytes.data());
            // GuardSize bytes after FLimit stay readable, so looking a little past the limit
            // remains inside the block.
            FLimit = FBase + bytes.size() - GuardSize;
            FStream->SetPosition(FBufferPosition + int64_t(bytes.size()));
            return true;
        }
    }
    FBase = FCurrent = FLimit = FBuffer;
    const int64_t count = std::max<int64_t>(FStream->Read(FBuffer, sizeof FBuffer), 0);
    if (FFlags & tifReverseFillOrder)
        kuvBitOrderInvert(FBuffer, count);
    // A short read makes all its bytes available and puts zeros behind them as the guard.
    // Otherwise the last GuardSize bytes serve as the guard, and the next refill reads them again
    // as data.
    FLimit += count < BufferSize ? count : count - GuardSize;
    if (count < BufferSize)
        std::fill_n(FLimit, GuardSize, 0);
    return count > 0;
}

bool TBitStreamCustom::update_internal_buffer()
{
    return FCurrent < FLimit || RefillBuffer();
}

bool TBitStreamCustom::update_internal_buffer(int count)
{
    // A refill starts at FCurrent, so unread bytes are not lost. False means that fewer than
    // `count` bytes could be made available, as at the end of the data.
    return FLimit - FCurrent >= count || (RefillBuffer() && FLimit - FCurrent >= count);
}

void TBitStreamCustom::SeekInput(int64_t position)
{
    // The stream may have been written since, which moves the bytes that a view of its memory showed.
    if (FBase == FBuffer && position >= FBufferPosition && position - FBufferPosition < FLimit - FBuffer) {
        // A target inside the loaded window needs no new read; any other empties the window and
        // leaves loading to the next refill.
        FCurrent = FBuffer + (position - FBufferPosition);
    } else {
        FBufferPosition = position;
        FBase = FCurrent = FLimit = FBuffer;
    }
    // Bits taken from the old position must not be mixed with those of the new one.
    FBits = FBitCount = 0;
}

void TBitStreamCustom::FillBitsBytewise()
{
    // FBits holds the next bit at its top. With 12 bits present, the next byte is shifted by 44
    // and lands right below them. At the end of the data the loop stops with fewer bits, and
    // FBitCount tells how many are real.
    for (; FBitCount < 56 && update_internal_buffer(); FBitCount += 8)
        FBits |= uint64_t(*FCurrent++) << (56 - FBitCount);
}

bool TBitStreamCustom::flash_inp_buffer()
{
    const ptrdiff_t count = FCurrent - FBuffer;
    if (count < 0)
        error("tifeInternal");
    if (count == 0)
        return true;
    // Reverses the buffer in place, which is possible because its content is finished with once
    // written.
    if (FFlags & tifReverseFillOrder)
        kuvBitOrderInvert(FBuffer, count);
    return FlushAs(FBuffer, count);
}

bool TBitStreamCustom::FlushAs(const void* bytes, int64_t count)
{
    FStream->SetPosition(FBufferPosition);
    const int64_t written = FStream->Write(bytes, count);
    // Taken from the stream rather than computed, so it is right after an incomplete write too.
    FBufferPosition = FStream->GetPosition();
    FCurrent = FBuffer;
    return written == count;
}

void TBitStreamCustom::ReserveOutput(int count)
{
    // Room is not checked again after the flush, so `count` must not exceed BufferSize.
    if (FLimit - FCurrent < count && !flash_inp_buffer())
        error("tifeWriteFailed");
}

// A null pointer writes zeros. The bytes go directly into the buffer, so bits still pending in
// FBits would come out after them; flush those first if they belong before.
void TBitStreamCustom::PutBytes(const uint8_t* bytes, int64_t count)
{
    for (int64_t done = 0, piece; done < count; done += piece, FCurrent += piece) {
        ReserveOutput(1);
        piece = std::min<int64_t>(count - done, FLimit - FCurrent);
        if (bytes)
            std::memcpy(FCurrent, bytes + done, piece);
        else
            std::memset(FCurrent, 0, piece);
    }
}

void TBitStreamCustom::StoreBits(int byteCount)
{
    ReserveOutput(byteCount);
    // Takes bytes from the top of FBits, where the oldest bits are.
    for (int i = 0; i < byteCount; ++i, FBits <<= 8)
        *FCurrent++ = FBits >> 56;
    // The last byte may be only partly filled: 13 bits are stored as two bytes, and 13 - 16 is
    // raised to 0.
    FBitCount = std::max(FBitCount - 8 * byteCount, 0);
}

void TBitStreamCustom::flash_inp_bits_buffer()
{
    StoreBits((FBitCount + 7) / 8);
}

void TBitStreamCustom::StartReadPortion(int64_t position)
{
    if (!FStream || position < 0)
        error("tifeInternal");
    // After writing, the buffer holds output. Setting the limit back keeps SeekInput from taking
    // it for loaded input.
    if (std::exchange(FWriting, false))
        FLimit = FBuffer;
    SeekInput(position);
    InpPosChanged();
}

void TBitStreamCustom::FinishReadPortion(bool, int64_t) {}

void TBitStreamCustom::StartWritePortion(int64_t position)
{
    if (!FStream)
        error("tifeInternal");
    FWriting = true;
    FBufferPosition = position;
    FBase = FCurrent = FBuffer;
    // Output may fill BufferSize bytes before ReserveOutput flushes them.
    FLimit = FBuffer + BufferSize;
    FBits = FBitCount = 0;
    // Called for both directions, so codecs with state from earlier rows can reset it at the start
    // of a portion.
    InpPosChanged();
}

void TBitStreamCustom::FinishWritePortion(bool b_all_writed)
{
    EXPECTATION(b_all_writed);
    // The bits go into the buffer first, since the next step writes only the buffer.
    flash_inp_bits_buffer();
    const bool flushed = flash_inp_buffer();
    // Done before a failure is raised, so the object is left without output in its window in
    // either case.
    FLimit = FBuffer;
    if (!flushed)
        error("tifeWriteFailed");
}

void TBitStreamCustom::ReadLineWithColorTransform(uint8_t* row, int count, int skip)
{
    ReadLine(row, count, skip);
    ApplyColorTransform(row, count, 1);
}

void TBitStreamCustom::ReadPortion(uint8_t* dest, int64_t start, int64_t end, const CPortionRange& range)
{
    if (!dest && !LineSource)
        error("tifeInternal");
    StartReadPortion(start);
    if (dest) {
        // Skipped rows are still decoded, with no samples kept, because the input has to move past
        // them and a codec may need them to decode the next row.
        for (int row = 0; row < range.SkippedRows; ++row)
            ReadLine(nullptr, 0, FSamplesPerRow);
        for (int row = 0; row < range.RowCount - range.SkippedRows; ++row)
            ReadLineWithColorTransform(dest + row * LineStep, range.KeptSamples, FSamplesPerRow - range.KeptSamples);
    } else {
        ReadPortionIntoLineSource(range);
    }
    // Only a read of all PortionRows counts as whole, and only then may a codec expect its closing
    // code next.
    FinishReadPortion(range.RowCount == PortionRows, end);
}

void TBitStreamCustom::ReadPortionIntoLineSource(const CPortionRange& range)
{
    // The line source advances for skipped rows too; these get a count of zero, which also turns
    // the colour transform off.
    for (int row = 0; row < range.RowCount; ++row, LineSource->NextRow()) {
        const int count = row < range.SkippedRows ? 0 : range.KeptSamples;
        ReadLineWithColorTransform(LineSource->CurrentRow(), count, FSamplesPerRow - count);
    }
}

void TBitStreamCustom::WritePortion(const uint8_t* source, int64_t position, const CPortionRange& range,
                                    const TkuvGraphicProgress& progress)
{
    StartWritePortion(position);
    if (range.FirstSample != 0)
        error("tifeInternal");
    TkuvGraphicProgressCounter counter(progress, range.RowCount - range.SkippedRows, Localize("Compressing data"));
    // A portion is filled up to PortionRows. With 64 of them and a RowCount of 10, rows 10 to 63
    // are written without source samples, and so are the skipped rows at the top. The progress
    // counter covers only rows taken from the source.
    for (int row = 0; row < std::max(range.RowCount, PortionRows); ++row) {
        if (row < range.SkippedRows || row >= range.RowCount) {
            WriteLine(nullptr, 0, FSamplesPerRow);
        } else {
            counter.Advance();
            WriteLine(source + (row - range.SkippedRows) * LineStep, range.KeptSamples,
                      FSamplesPerRow - range.KeptSamples);
        }
    }
    FinishWritePortion(true);
}

void TBitStreamCustom::ApplyColorTransform(uint8_t* rows, int samples, int rowCount)
{
    // The transform needs all samples of a pixel, so planar data waits until the last plane has
    // been read.
    if (!NeedsColorTransform() || samples == 0 || (FPlanar && PlaneIndex + 1 != FSamplesPerPixel))
        return;
    if (!rows || FScreenBits != 8 || (FLevelsActive && FColorMap.IsEmpty()))
        error("tifeInternal");
    const int pixels = FPlanar ? samples : samples / FSamplesPerPixel;
    // LineStep matters only between rows; a single row gets its own packed length.
    const ptrdiff_t step = rowCount > 1 ? LineStep : pixels * FSamplesPerPixel;
    if (FCieLab) {
        // The conversion takes L first and gives blue first. Planes are laid down in the order of a bitmap, which is
        // the reverse; chunky rows must stay in the order of a file.
        if (FPlanar)
            kuvSwapRedAndBlue(rows, pixels, rowCount, step, FSamplesPerPixel);
        kuvMapColorsLabToRGB(rows, pixels, rowCount, FSamplesPerPixel, step);
        if (!FPlanar)
            kuvSwapRedAndBlue(rows, pixels, rowCount, step, FSamplesPerPixel);
    }
    if (FLevelsActive)
        kuvMapColors8To8(rows, pixels, rowCount, step, FSamplesPerPixel, FColorMap.GetPtr(), FPlanar);
}

bool TBitStreamCustom::ScanPortion(const TkuvScanCallback& callback, int64_t start, const CPortionRange& range,
                                   TPoint origin)
{
    if (!FSimpleCopy)
        error("tifeSampleInfoNotImpl");
    std::vector<uint8_t> row(BytesFor(FSamplesPerRow, FScreenBits));
    StartReadPortion(start);
    bool goesOn = true;
    for (int y = 0; y < range.RowCount && goesOn; ++y) {
        // Some codecs only set bits, as PaintInto does with black pixels, so remains of the
        // previous row would show through.
        std::fill(row.begin(), row.end(), 0);
        ReadLine(row.data(), FSamplesPerRow, 0);
        // The callback can end the scan by returning false; rows before SkippedRows are decoded
        // but not reported.
        if (y >= range.SkippedRows)
            goesOn =
                ScanPortionLine(callback, row.data(), range.FirstSample, range.KeptSamples, {origin.X, origin.Y + y});
    }
    // The scan may have stopped early, so the portion is not declared whole and no closing code is
    // looked for.
    FinishReadPortion(false, 0);
    return goesOn;
}

// `end` is an index counted from the start of the row, like `first`, and not a number of samples
// from there.
bool TBitStreamCustom::ScanPortionLine(const TkuvScanCallback& callback, const uint8_t* row, int first, int end,
                                       TPoint origin)
{
    for (int i = first; i < end; ++i)
        if (!ReportSample(callback, kuvReadSample(row, i, FScreenBits, true), i, origin))
            return false;
    return true;
}

bool TBitStreamCustom::ReportSample(const TkuvScanCallback& callback, uint32_t value, int indexInRow,
                                    TPoint origin) const
{
    if (FPlanar)
        return callback(value, PlaneIndex, origin.Y, origin.X + indexInRow);
    // With three samples per pixel, index 7 is sample 1 of pixel 2.
    return callback(value, indexInRow % FSamplesPerPixel, origin.Y, origin.X + indexInRow / FSamplesPerPixel);
}

void TBitStreamCustom::TestReadPortionViaScan(uint8_t* dest, int64_t start, int64_t, const CPortionRange& range)
{
    const int samples = std::min(FSamplesPerPixel, 3);
    // Samples after the third are ignored. The origin is zero, so y counts from the top of the
    // portion and the skipped rows are subtracted to find the target row.
    const auto store = [&](uint32_t value, int sample, int y, int x) {
        if (sample < samples)
            WriteDibSample(dest + (y - range.SkippedRows) * LineStep, sample + x * samples, FScreenBits,
                           value >> std::max(FFileBits - FScreenBits, 0));
        return true;
    };
    ScanPortion(store, start, range, {});
}
