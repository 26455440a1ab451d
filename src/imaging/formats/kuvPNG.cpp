/*
 * Turns the frames that TPngChunkReader finds into pages, and writes the first page back as a
 * still file. The compressed chunks are passed on as strips, so this code only makes the
 * signature, header, palette and end chunks around them. Transparency travels either as alpha in
 * the palette or as one transparent index, and both end up in the same chunk when written.
 */
#include "imaging/formats/kuvPNG.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/formats/PngReader.h"
#include "imaging/formats/kuvFormatSupport.h"
#include "platform/runtime/Stream.h"

namespace {

// White-is-zero grey is refused, since grey 0 means black in a PNG; AdjustImageInfo turns such
// pages round beforehand.
TPngColorType ColorTypeOf(const TkuvImageInfo& info)
{
    switch (info.Photometric) {
    case tpiBlackIsZero:
        return pngGray;
    case tpiRGB:
        return info.SamplesPerPixel == 4 ? pngRgba : pngRgb;
    case tpiPalette:
        return pngPalette;
    default:
        throw EkuvInvalidGraphic("tifePNGInvalidColor");
    }
}

QByteArray HeaderChunk(const TkuvImageInfo& info)
{
    const char compression = 0, filter = 0, interlace = (info.Options & tioInterlaced) != 0;
    QByteArray data;
    AppendBigEndian(data, info.Width);
    AppendBigEndian(data, info.Height);
    data.append(info.BitsPerSample).append(ColorTypeOf(info)).append(compression).append(filter).append(interlace);
    return MakePngChunk("IHDR", data);
}

QByteArray PaletteChunks(const TkuvSharedImage& image, int transparentIndex)
{
    const TkuvImageInfo& info = image.GetImageInfo();
    QByteArray colors, alphas;
    for (const TRGBQuad color : image.GetPaletteColors()) {
        colors.append(color.Red).append(color.Green).append(color.Blue);
        // The size of alphas before the append is the index of the current colour. With 4 colours
        // and transparent index 2, the bytes are 255, 255, 0, 255. Real alpha takes precedence
        // over the index.
        alphas.append(char(info.HasAlpha ? color.Reserved : alphas.size() == transparentIndex ? 0 : UINT8_MAX));
    }
    // An index outside the palette gives no transparency chunk.
    const bool isTransparent = info.HasAlpha || (transparentIndex >= 0 && transparentIndex < alphas.size());
    return MakePngChunk("PLTE", colors) + (isTransparent ? MakePngChunk("tRNS", alphas) : QByteArray());
}

/// Whether the page's data is in the chunks of an animation, which a still file cannot take over.
bool IsPackedFrame(const TkuvSharedImage& image)
{
    if (!image.IsPacked())
        return false;
    uint8_t header[PngChunkHeaderSize];
    TStream& stream = *image.PackedData.GetStream();
    // The packed data starts with a chunk header, whose type tells a still image from an animation
    // frame.
    stream.SetPosition(image.PackedData.GetPortionBytes(0).first);
    stream.ReadBuffer(header, sizeof header);
    return !CPngChunkHeader(header).Is("IDAT");
}

} // namespace

const TGraphicClass TkuvPNG::Class{"TkuvPNG", &TkuvMultiImageGraphic::Class, CreateGraphic<TkuvPNG>};

void TkuvPNG::ReadInternal(TStream& stream, int64_t size)
{
    ClearInternal();
    TPngChunkReader reader(stream, size);
    SetTransparentColorIndex(-1);
    while (std::optional<CPngFrame> frame = reader.ReadFrame()) {
        // The count is still 0 only before the first page is added. By then the reader has passed
        // the palette and transparency chunks, which PNG places before the image data.
        if (GetPagesCount() == 0)
            SetTransparentColorIndex(reader.TransparentIndex);
        GetPages(AddPage())->PrepareNew(frame->Info, reader.Palette, frame->Run);
    }
    if (GetPagesCount() == 0)
        throw EkuvInvalidGraphic("tifePNGIDATMissing");
    if (GetTransparentColorIndex() >= 0 || GetHasAlphaChannel())
        FTransparent = true;
}

void TkuvPNG::WriteInternal(TStream& stream, bool bindAfter)
{
    TkuvGraphicPage& page = *GetPages(0);
    kuvRequire(!page.GetImage().IsEmpty(), "tifeDimensEquToZero");
    // Built before anything is written, so a colour type that PNG lacks raises while the stream is
    // still untouched.
    QByteArray head = PngSignature + HeaderChunk(page.GetImage().GetImageInfo());
    if (page.GetImage().GetImageInfo().Photometric == tpiPalette)
        head += PaletteChunks(page.GetImage(), GetTransparentColorIndex());
    if (IsPackedFrame(page.GetImage())) {
        // Detaches the page first, so that unpacking does not alter an image shared with another
        // graphic.
        page.Unique();
        page.GetImage().SwitchToUnpacked();
    }

    stream.WriteBytes(head);
    page.WriteInternal(stream, bindAfter, TkuvGraphicProgress(*this));
    stream.WriteBytes(MakePngChunk("IEND", {}));
    // The other pages are not in this file, and must not be looked for there.
    for (int i = 1; i < GetPagesCount(); ++i) {
        GetPages(i)->Unique();
        GetPages(i)->GetImage().Modified = true;
    }
}

bool TkuvPNG::AdjustImageInfo(TkuvImageInfo& info)
{
    const TkuvImageInfo given = info;
    kuvDescribeSingleRun(info, tcZIP);
    info.Options &= tioInterlaced;

    // White-is-zero becomes black-is-zero, YCbCr becomes RGB, and CMYK with its 4 samples also
    // ends as RGB.
    if (info.IsGrayscale())
        info.Photometric = tpiBlackIsZero;
    else if (info.Photometric == tpiYCbCr)
        info.Photometric = tpiRGB;
    else if (info.Photometric != tpiRGB && info.Photometric != tpiPalette)
        info.Photometric = info.SamplesPerPixel == 1 ? tpiPalette : tpiRGB;
    info.GeneralAdjustFileColorSpace();
    // Rounds up to a depth that PNG knows: 3 bits become 4, 6 become 8, and 16 are cut to 8.
    info.BitsPerSample = std::bit_ceil(std::min<uint16_t>(info.BitsPerSample, 8));
    info.AdditionalData.Clear();
    info.SetScreenByFileColorSpace();
    // A page with one sample keeps its flag, because a palette can carry alpha of its own.
    if (info.SamplesPerPixel > 1)
        info.HasAlpha = info.SamplesPerPixel == 4;
    return info != given;
}
