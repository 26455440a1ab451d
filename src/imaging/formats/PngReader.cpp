/*
 * Walks the chunks of a PNG stream and describes each picture, the main one or an animation frame,
 * as a page whose single strip spans its run of image data chunks. The constructor checks the
 * signature and the header, and ReadFrame then continues from FNextChunk at each call. A frame
 * control chunk or the end chunk closes an open run and yields the frame. Colours and transparency
 * gathered on the way stay in FInfo and Palette for later frames.
 */
#include "imaging/formats/PngReader.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/formats/kuvFormatSupport.h"
#include "platform/runtime/Stream.h"

#include <QtEndian>

namespace {

constexpr int SignatureSize = sizeof PngSignature - 1;
constexpr int HeaderSize = 13;
/// In a frame control chunk the width and the height follow the sequence number.
constexpr int FrameSidesOffset = 4, FrameSidesEnd = 12;

void Check(bool condition, const char* id)
{
    if (!condition)
        throw EkuvInvalidGraphic(id);
}

} // namespace

TPngChunkReader::TPngChunkReader(TStream& stream, int64_t size)
    : FStream(stream), FStreamSize(stream.GetSize()), FEnd(kuvFindImageEnd(stream, size, SignatureSize))
{
    Check(ReadData(SignatureSize) == PngSignature, "tifePNGIncorrectSign");
    FNextChunk = stream.GetPosition();
    ReadHeader();
}

/// Leaves the stream at the chunk's data.
CPngChunkHeader TPngChunkReader::ReadChunkHeader()
{
    uint8_t bytes[PngChunkHeaderSize];
    FStream.SetPosition(FNextChunk);
    Check(FStream.Read(bytes, sizeof bytes) == sizeof bytes, "tifePNGChunkInvalidData");
    const CPngChunkHeader chunk(bytes);
    // The sum is formed in 64 bits so that a length near the 32-bit limit cannot wrap. A chunk
    // that would run past the stream is refused before its data is read.
    FNextChunk += int64_t(chunk.Length) + PngChunkHeaderSize + PngChunkCrcSize;
    Check(FNextChunk <= FStreamSize, "tifePNGChunkInvalidData");
    return chunk;
}

QByteArray TPngChunkReader::ReadData(int count)
{
    QByteArray data(count, 0);
    FStream.ReadBuffer(data.data(), count);
    return data;
}

void TPngChunkReader::ReadHeader()
{
    const CPngChunkHeader chunk = ReadChunkHeader();
    Check(chunk.Is("IHDR"), "tifePNGIHDRNotFound");
    Check(chunk.Length == HeaderSize, "tifePNGIHDRInvalidLen");
    const QByteArray data = ReadData(HeaderSize);
    // The first eight bytes are the two sides, which SetFrameSize takes.
    const uint8_t depth = data[8], colorType = data[9], compression = data[10], filter = data[11], interlace = data[12];
    SetFrameSize(data.constData());
    DescribeColors(colorType, depth);
    Check(compression == 0, "tifePNGInvalidCompr");
    Check(filter == 0, "tifePNGInvalidFilter");
    Check(interlace <= 1, "tifePNGInvalidInterlace");
    FInfo.Options = interlace ? tioInterlaced : 0;
}

void TPngChunkReader::DescribeColors(int colorType, int depth)
{
    const bool isGray = colorType == pngGray, isPalette = colorType == pngPalette;
    Check(isGray || isPalette || colorType == pngRgb || colorType == pngRgba, "tifePNGInvalidColor");
    // Samples of 16 bits, which PNG allows, are refused here.
    Check(depth <= 8, isGray ? "tifePNGTooManyBPPGray" : isPalette ? "tifePNGTooManyBPPPal" : "tifePNGTooManyBPPRGB");
    FInfo.Photometric = isGray ? tpiBlackIsZero : isPalette ? tpiPalette : tpiRGB;
    FInfo.HasAlpha = colorType == pngRgba;
    FInfo.SamplesPerPixel = isGray || isPalette ? 1 : FInfo.HasAlpha ? 4 : 3;
    FInfo.BitsPerSample = depth;
    FInfo.SetScreenByFileColorSpace();
    // The size set here also limits ReadPalette and ReadTransparency: a depth of 4 gives 16
    // entries, and an image without a palette takes nothing from either chunk.
    Palette.resize(isPalette ? 1 << depth : 0);
}

void TPngChunkReader::SetFrameSize(const char* sides)
{
    FInfo.Width = qFromBigEndian<uint32_t>(sides);
    FInfo.Height = qFromBigEndian<uint32_t>(sides + sizeof FInfo.Width);
    kuvCheckImageSize(FInfo.Width, FInfo.Height, "tifePNGChunkInvalidData");
    kuvDescribeSingleRun(FInfo, tcZIP);
}

void TPngChunkReader::ReadPalette(int length)
{
    Check(length % 3 == 0, "tifePNGPLTEInvalidLen");
    // Surplus entries are left unread, which does no harm because the next header is found by
    // position. At a depth of 2, a chunk of 30 bytes gives 3 * 4 = 12.
    const QByteArray data = ReadData(std::min<int>(length, 3 * Palette.size()));
    for (int i = 0; i < data.size() / 3; ++i) {
        Palette[i].Red = data[3 * i];
        Palette[i].Green = data[3 * i + 1];
        Palette[i].Blue = data[3 * i + 2];
    }
}

/// A single entry that is wholly clear needs no alpha: it is the transparent index.
void TPngChunkReader::ReadTransparency(int length)
{
    const QByteArray alphas = ReadData(std::min<int>(length, Palette.size()));
    for (int i = 0; i < std::ssize(Palette); ++i) {
        // Entries beyond the chunk are opaque. Alphas 0, 255 and 128 make entry 0 the transparent
        // index, and the 128 then sets HasAlpha; a second 0 would set it too.
        const uint8_t alpha = Palette[i].Reserved = i < alphas.size() ? alphas[i] : UINT8_MAX;
        if (alpha == 0 && TransparentIndex < 0)
            TransparentIndex = i;
        else if (alpha != UINT8_MAX)
            FInfo.HasAlpha = true;
    }
}

CPngFrame TPngChunkReader::CloseFrame()
{
    Check(FRunStart >= 0, "tifePNGIDATMissing");
    // Both ends return to -1 so that the next image data chunk can open a new run.
    return {FInfo, kuvSingleStrip(std::exchange(FRunStart, -1), std::exchange(FRunEnd, -1))};
}

std::optional<CPngFrame> TPngChunkReader::ReadFrame()
{
    std::optional<CPngFrame> frame;
    while (!frame && FNextChunk < FEnd) {
        const int64_t start = FNextChunk;
        const CPngChunkHeader chunk = ReadChunkHeader();
        // The run reaches from the header of its first image data chunk to the start of the first
        // other chunk: image data at 100 and 300 and another chunk at 500 give 100 to 500. The
        // chunks that close a frame are not image data themselves, so the end is set before
        // CloseFrame takes it.
        if (chunk.IsImageData() && FRunStart < 0)
            FRunStart = start;
        else if (!chunk.IsImageData() && FRunStart >= 0 && FRunEnd < 0)
            FRunEnd = start;

        // The first palette counts; a later one matches no branch and is skipped.
        if (chunk.Is("PLTE") && !std::exchange(FPaletteSeen, true)) {
            ReadPalette(chunk.Length);
        } else if (chunk.Is("tRNS")) {
            ReadTransparency(chunk.Length);
        } else if (chunk.Is("fcTL")) {
            // Closing comes before SetFrameSize because the frame copies FInfo, which then
            // receives the next frame's size. A control chunk ahead of all image data closes
            // nothing and just sets the size.
            if (FRunStart >= 0)
                frame = CloseFrame();
            Check(chunk.Length >= FrameSidesEnd, "tifePNGChunkInvalidData");
            SetFrameSize(ReadData(FrameSidesEnd).constData() + FrameSidesOffset);
        } else if (chunk.Is("IEND")) {
            frame = CloseFrame();
        }
    }
    // The branches leave the stream at different places, so it is put behind the last chunk whose
    // header was read.
    FStream.SetPosition(FNextChunk);
    return frame;
}
