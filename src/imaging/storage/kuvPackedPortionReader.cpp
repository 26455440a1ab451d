/*
 * Decodes one portion row by row while the codec keeps its place between calls. The constructor
 * starts the portion, ReadRows takes rows from the top down and counts them, and Finish hands the
 * codec the portion's expected end. Rows cannot be read twice, so a caller that wants later rows
 * must skip the earlier ones.
 */
#include "imaging/storage/kuvPackedPortionReader.h"

#include "imaging/codecs/BitStreamCustom.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/pixels/kuvImageSampleUtils.h"
#include "platform/runtime/Stream.h"

// The codec is made from the member copy, not from the argument, and FData is declared first so
// that it outlives the codec.
TkuvPackedPortionReader::TkuvPackedPortionReader(const TkuvPackedImageData& data, int portion)
    : FData(data), FCodec(FData.create_bit_stream(false))
{
    kuvRequire(FCodec->IsAbleReadSequentially(), "tifeBadBitSize");
    FData.CheckPortionExists(portion, FData.GetStream()->GetSize());
    const auto [start, end] = FData.GetPortionBytes(portion);
    FEndOffset = end;
    FCodec->PortionIndex = portion;
    FCodec->PortionRows = FData.ImageInfo.GetStripRows(portion);
    FCodec->StartReadPortion(start);
}

// Defined here because the header only declares the codec's class, and deleting it needs the full
// type.
TkuvPackedPortionReader::~TkuvPackedPortionReader() = default;

void TkuvPackedPortionReader::ReadRows(uint8_t* rows, int pixelsPerRow, int count, ptrdiff_t rowStep)
{
    const TkuvImageInfo& info = FData.ImageInfo;
    kuvRequire(pixelsPerRow >= 0 && uint32_t(pixelsPerRow) <= info.StripWidth && (rows || pixelsPerRow == 0));
    // Skipped rows count too, so reading and skipping together cannot pass the portion's end.
    kuvRequire(count <= FCodec->PortionRows - FRowsRead);
    const int samples = pixelsPerRow * info.SamplesPerPixel;
    FCodec->LineStep = rowStep;
    for (int i = 0; i < count; ++i, ++FRowsRead) {
        uint8_t* row = rows ? rows + i * rowStep : nullptr;
        // Partial bytes are rounded up: 10 pixels at 1 bit clear 2 bytes. A skipped row has no
        // buffer and clears 0 bytes.
        std::fill_n(row, (int64_t(pixelsPerRow) * info.GetScreenBPP() + 7) / 8, 0);
        // The last argument is the rest of the row, which the codec must pass over to stand at the
        // next one.
        FCodec->ReadLineWithColorTransform(row, samples, FCodec->GetSamplesPerRow() - samples);
        if (row)
            kuvSwapRedAndBlue(row, pixelsPerRow, 1, rowStep, info.ScreenSamplesPerPixel);
    }
}

void TkuvPackedPortionReader::Finish()
{
    FCodec->FinishReadPortion(FRowsRead == FCodec->PortionRows, FEndOffset);
}
