/*
 * Reads and writes the rows of PNG image data, plain or interlaced, on top of the zlib stream. For
 * reading, chunk headers are parsed as the input runs dry, each row is inflated and unfiltered
 * against the row above it, and a handler places its pixels; copying out and scanning differ only
 * in that handler. Writing gathers the pixels of each pass into rows, deflates them and wraps the
 * output in chunks. FLine and FPriorLine carry the filter state from row to row, so rows have to
 * be taken strictly in file order.
 */
#include "imaging/codecs/BitStreamZIP.h"

#include "Common/localization/Localization.h"
#include "imaging/codecs/PngChunk.h"
#include "imaging/pixels/kuvImageSampleUtils.h"
#include "imaging/pixels/kuvRowFilters.h"

/// The pixels that one pass over the picture holds.
struct CPngPass {
    // Left and Top give the first pixel, StepX and StepY the distance to the next. Left is below
    // StepX in each pass here, so CountIn never goes negative: with Left 4 and StepX 8, a width of
    // 4 gives 7 / 8 = 0 and a width of 5 gives 8 / 8 = 1.
    int Left, Top, StepX, StepY;

    /// How many of them lie among the first `width` columns.
    int CountIn(int width) const { return (width - Left + StepX - 1) / StepX; }
    int ColumnOf(int index) const { return Left + index * StepX; }
};

namespace {

constexpr CPngPass WholePicture[] = {{0, 0, 1, 1}};
// The passes stand in file order. The last one has StepX 1, so its rows are complete picture rows;
// the reader and the writer both use that to skip moving single pixels.
constexpr CPngPass Adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// The values are the filter bytes of the file, so the order is fixed.
enum TPngFilter : uint8_t { pngNone, pngSub, pngUp, pngAverage, pngPaeth };

/// Output is collected until there is more than this for a chunk.
constexpr int ChunkThreshold = 8194;
constexpr int SequenceNumberSize = 4;

/// An unknown filter leaves the row as it is.
void Unfilter(int filter, uint8_t* row, const uint8_t* prior, int distance, ptrdiff_t length)
{
    if (filter == pngSub)
        ReverseSubFilter(row, distance, length);
    else if (filter == pngUp)
        ReverseUpFilter(row, prior, length);
    else if (filter == pngAverage)
        ReverseAverageFilter(row, prior, distance, length);
    else if (filter == pngPaeth)
        ReversePaethFilter(row, prior, distance, length);
}

} // namespace

bool TBitStreamZIP::update_internal_buffer_png()
{
    // A loop, since a chunk may hold no data at all. Once FRunEnded is set no further header is
    // tried.
    while (FChunkLeft == 0 && !FRunEnded)
        FRunEnded = !BeginNextChunk();
    return !FRunEnded && update_internal_buffer();
}

/// False when what follows is no image data. CRCs are not verified.
bool TBitStreamZIP::BeginNextChunk()
{
    // The first chunk has no CRC before it; from the second on, the CRC of the chunk just finished
    // is stepped over.
    if (std::exchange(FInChunk, true))
        SeekInput(GetInputPosition() + PngChunkCrcSize);
    if (!update_internal_buffer(PngChunkHeaderSize))
        return false;
    const CPngChunkHeader chunk(FCurrent);
    if (!chunk.IsImageData())
        return false;
    const int prefix = chunk.Is("fdAT") ? SequenceNumberSize : 0;
    // Keeps FChunkLeft from going negative. An fdAT chunk of length 100 leaves 96 bytes of zlib
    // data, one of length 3 raises the error.
    if (chunk.Length < prefix)
        error("tifePNGChunkInvalidData");
    SeekInput(GetInputPosition() + PngChunkHeaderSize + prefix);
    FChunkLeft = chunk.Length - prefix;
    return true;
}

bool TBitStreamZIP::flash_inp_buffer_png()
{
    return FCurrent - FBuffer <= ChunkThreshold || flash_chunk_png();
}

bool TBitStreamZIP::flash_chunk_png()
{
    // With nothing collected no chunk is written, so no empty one gets into the file.
    if (FCurrent == FBuffer)
        return true;
    const QByteArray chunk = MakePngChunk("IDAT", {FBuffer, FCurrent});
    return FlushAs(chunk.constData(), chunk.size());
}

/// The next row of a pass, in the screen's depth; valid until the next call.
const uint8_t* TBitStreamZIP::ReadLinePng(int count, bool isFirst)
{
    const int64_t size = BytesFor(count, FFileBits);
    // The row of the last call, already unfiltered, becomes the prior one, and its old buffer
    // takes the new row.
    std::swap(FLine, FPriorLine);
    FLine.resize(1 + size);
    UnpackBytes(FLine.data(), 1 + size);
    uint8_t* row = FLine.data() + 1;
    // The first row of a pass has no row above it. The last row of the pass before must not stand
    // in, as it belongs to other pixels and may have another width.
    Unfilter(FLine[0], row, isFirst ? nullptr : FPriorLine.data() + 1, FSamplesPerPixel, size);
    if (FScreenBits == FFileBits)
        return row;
    // Widened into a separate buffer, because the next row is unfiltered against this one in the
    // depth of the file.
    uint8_t* widened = need_temp_buffer(BytesFor(count, FScreenBits));
    kuvCopyBytes(widened, FScreenBits, 0, row, FFileBits, 0, count);
    return widened;
}

/// Decodes until every pixel of the first `rowCount` rows has been handed out.
bool TBitStreamZIP::ReadPassesPng(int rowCount, const TPngRowHandler& handler)
{
    const auto passes = FInterlaced ? std::span<const CPngPass>(Adam7) : WholePicture;
    for (const CPngPass& pass : passes) {
        const int samples = pass.CountIn(FSamplesPerRow / FSamplesPerPixel) * FSamplesPerPixel;
        // Only the last pass may stop early, because the earlier ones precede it in the stream.
        // For 2 rows of an interlaced picture, passes one to six are decoded to the end and the
        // last one only for row 1.
        const int endRow = &pass == &passes.back() ? rowCount : PortionRows;
        // A pass without columns has no rows in the file, not even filter bytes. A picture 4
        // pixels wide has none for the second pass, which starts at column 4.
        for (int y = pass.Top; y < endRow && samples > 0; y += pass.StepY)
            if (!handler(pass, y, ReadLinePng(samples, y == pass.Top)))
                return false;
    }
    return true;
}

void TBitStreamZIP::ReadPortion(uint8_t* dest, int64_t start, int64_t end, const CPortionRange& range)
{
    if (!FPng)
        return TBitStreamCustom::ReadPortion(dest, start, end, range);
    // Without a destination, rows go one by one to LineSource, which interlaced data can't serve
    // since its rows fill up over several passes.
    if (!dest && (FInterlaced || !LineSource))
        error("tifeInternal");
    StartReadPortion(start);
    if (FInterlaced)
        ReadPortionInterlacedPng(dest, range);
    else
        ReadPortionNonInterlacedPng(dest, range);
    FinishReadPortion(range.RowCount == PortionRows, end);
}

void TBitStreamZIP::ReadPortionNonInterlacedPng(uint8_t* dest, const CPortionRange& range)
{
    ReadPassesPng(range.RowCount, [&](const CPngPass&, int y, const uint8_t* samples) {
        if (range.KeepsRow(y)) {
            uint8_t* row = dest ? dest + (y - range.SkippedRows) * LineStep : LineSource->CurrentRow();
            std::copy_n(samples, BytesFor(range.KeptSamples, FScreenBits), row);
            ApplyColorTransform(row, range.KeptSamples, 1);
        }
        // Moves on for skipped rows too, so that the line source stays in step with y.
        if (!dest)
            LineSource->NextRow();
        return true;
    });
}

void TBitStreamZIP::ReadPortionInterlacedPng(uint8_t* dest, const CPortionRange& range)
{
    // A pixel is moved as one unit of all its samples, such as 24 bits for three samples of 8.
    const int pixelBits = FScreenBits * FSamplesPerPixel, width = range.KeptSamples / FSamplesPerPixel;
    ReadPassesPng(range.RowCount, [&](const CPngPass& pass, int y, const uint8_t* samples) {
        if (!range.KeepsRow(y))
            return true;
        uint8_t* row = dest + (y - range.SkippedRows) * LineStep;
        if (pass.StepX == 1)
            std::copy_n(samples, BytesFor(width, pixelBits), row);
        else
            for (int i = 0, count = pass.CountIn(width); i < count; ++i)
                WriteDibSample(row, pass.ColumnOf(i), pixelBits, ReadDibSample(samples, i, pixelBits));
        return true;
    });
    // Has to wait for the last pass, as until then the rows hold only part of their pixels.
    if (range.RowCount > range.SkippedRows)
        ApplyColorTransform(dest, range.KeptSamples, range.RowCount - range.SkippedRows);
}

bool TBitStreamZIP::ScanPortion(const TkuvScanCallback& callback, int64_t start, const CPortionRange& range,
                                TPoint origin)
{
    if (!FPng)
        return TBitStreamCustom::ScanPortion(callback, start, range, origin);
    if (!FSimpleCopy)
        error("tifeSampleInfoNotImpl");
    StartReadPortion(start);
    const int perPixel = FSamplesPerPixel;
    const bool goesOn = ReadPassesPng(range.RowCount, [&](const CPngPass& pass, int y, const uint8_t* samples) {
        const int end = range.KeepsRow(y) ? pass.CountIn(range.KeptSamples / perPixel) * perPixel : 0;
        // Starts at the first pixel of the pass that isn't left of the range. With FirstSample 15,
        // three samples a pixel, and a pass with Left 2 and StepX 4, CountIn(5) is 1, so i starts
        // at 3, which is column 6.
        for (int i = pass.CountIn(range.FirstSample / perPixel) * perPixel; i < end; ++i)
            if (!ReportSample(callback, kuvReadSample(samples, i, FScreenBits, true),
                              pass.ColumnOf(i / perPixel) * perPixel + i % perPixel, {origin.X, origin.Y + y}))
                return false;
        return true;
    });
    FinishReadPortion(false, 0);
    return goesOn;
}

void TBitStreamZIP::WriteLinePng(const uint8_t* row, int count, int pad)
{
    // The zero fill supplies the `pad` samples, which are never copied from the source.
    FLine.assign(1 + BytesFor(count + pad, FFileBits), 0);
    FLine[0] = pngNone;
    kuvCopyBytes(FLine.data() + 1, FFileBits, 0, row, FScreenBits, 0, count);
    PackBytes(FLine.data(), FLine.size());
}

void TBitStreamZIP::WritePortion(const uint8_t* source, int64_t position, const CPortionRange& range,
                                 const TkuvGraphicProgress& progress)
{
    if (!FInterlaced)
        return TBitStreamCustom::WritePortion(source, position, range, progress);
    StartWritePortion(position);
    if (range.FirstSample != 0)
        error("tifeInternal");
    WritePortionInterlacedPng(source, range, progress);
    FinishWritePortion(true);
}

void TBitStreamZIP::WritePortionInterlacedPng(const uint8_t* source, const CPortionRange& range,
                                              const TkuvGraphicProgress& progress)
{
    const QString message = Localize("Compressing data.");
    const int pixelBits = FScreenBits * FSamplesPerPixel;
    std::vector<uint8_t> gathered(BytesFor(FSamplesPerRow, FScreenBits));
    // Each pass doubles the pixels written so far; the last one is half of the work.
    double share = 1.0 / 64;
    for (const CPngPass& pass : Adam7) {
        const bool isLast = pass.StepX == 1;
        TkuvGraphicProgressCounter counter(isLast ? TkuvGraphicProgress(progress, 0.5, 1) : TkuvGraphicProgress(),
                                           PortionRows / pass.StepY, message);
        const int pixels = pass.CountIn(FSamplesPerRow / FSamplesPerPixel);
        for (int y = pass.Top; y < PortionRows && pixels > 0; y += pass.StepY, counter.Advance()) {
            // Rows and columns outside the range still have to be in the file. They have no source
            // pixels, so `kept` leaves them out and they are written as padding.
            const int kept = range.KeepsRow(y) ? pass.CountIn(range.KeptSamples / FSamplesPerPixel) : 0;
            const uint8_t* row = kept > 0 ? source + (y - range.SkippedRows) * LineStep : nullptr;
            // For a width of 20, the second pass gathers columns 4 and 12 into places 0 and 1.
            for (int i = 0; i < kept && !isLast; ++i)
                WriteDibSample(gathered.data(), i, pixelBits, ReadDibSample(row, pass.ColumnOf(i), pixelBits));
            WriteLinePng(isLast ? row : gathered.data(), kept * FSamplesPerPixel, (pixels - kept) * FSamplesPerPixel);
        }
        // The shares run 1/64, 1/32 and so on to 1/2 after the sixth pass and 1 after the last.
        progress.Progress(share, message);
        share *= 2;
    }
}
