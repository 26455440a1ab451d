/*
 * Turns rows of a bitmap into 32-bit colours. The constructor settles what is the same for all
 * pixels: the gamma table, the transparent colour and, up to 8 bits, a palette of finished
 * colours. ReadRow then picks the conversion for the depth. ToImage gathers such rows into a
 * QImage, or keeps the indexes and passes the palette on as a colour table. The reader only refers
 * to the bitmap, which must outlive it.
 */
#include "platform/graphics/TransferSampler.h"
#include "platform/runtime/Exception.h"

#include <QImage>
#include <cmath>
#include <cstring>

namespace {

QImage NewImage(const TRect& area, QImage::Format format)
{
    QImage image(area.Width(), area.Height(), format);
    // QImage is also null for an area without width or height, so callers have to rule out an
    // empty one first.
    if (image.isNull())
        throw EOutOfResources(TranslateMessage("Not enough memory for the picture"));
    return image;
}

// The depth is a template argument, so that ReadDibSample gets a constant inside the loop. The
// first colour goes to colors[0], whatever `left` is.
template <int BitCount, class Convert>
void ConvertRow(const uint8_t* row, int left, int right, uint32_t* colors, Convert convert)
{
    for (int x = left; x < right; ++x)
        *colors++ = convert(ReadDibSample(row, x, BitCount));
}

} // namespace

// FSource is declared before the flags, so their initialisers may read it. Pixels of 24 bits carry
// no alpha, which is why BlendAlpha has no effect on them.
CSourceReader::CSourceReader(const CTransfer& transfer, int gamma)
    : FSource(*transfer.Source), FHasAlpha(transfer.BlendAlpha && FSource.GetBitCount() != 24),
      FHasGamma(gamma != CDeviceContext::NeutralGamma)
{
    if (transfer.TransparentColor != clNone)
        FTransparentRgb = TRGBQuad::FromColor(transfer.TransparentColor).Rgb();
    FOpaque = !FHasAlpha && !FTransparentRgb;
    // Adding 0.5 rounds to the nearest level. With gamma at twice the neutral value, level 128
    // gives 64.25 + 0.5, stored as 64; 0 and 255 stay as they are.
    if (FHasGamma)
        for (int level = 0; level < 256; ++level)
            FGammaTable[level] = std::pow(level / 255.0, double(gamma) / CDeviceContext::NeutralGamma) * 255 + 0.5;
    if (FSource.GetBitCount() > 8)
        return;

    const TColorSpan colors = transfer.Palette.empty() ? FSource.GetColors() : transfer.Palette;
    // Resolve needs the gamma table and the transparent colour, so both are set by now. Indexes
    // beyond the colours given become opaque black: 10 colours at 4 bits leave 10 to 15 black.
    for (int i = 0; i < 1 << FSource.GetBitCount(); ++i)
        FPalette[i] = i < std::ssize(colors) ? Resolve(colors[i].Value()) : OpaqueAlpha;
    if (transfer.TransparentIndex >= 0 && transfer.TransparentIndex < std::ssize(FSource.GetColors())) {
        // Clears the alpha of this one entry; another index with the same colour stays opaque.
        FPalette[transfer.TransparentIndex] &= ~OpaqueAlpha;
        FOpaque = false;
    }
}

CSourceReader::CSourceReader(const CTransfer& transfer, const CDeviceContext& context)
    : CSourceReader(transfer, context.StretchMode == HALFTONE ? context.Gamma : CDeviceContext::NeutralGamma)
{
}

uint32_t CSourceReader::Resolve(uint32_t pixel) const
{
    TRGBQuad color = TRGBQuad::FromValue(FHasAlpha ? pixel : pixel | OpaqueAlpha);
    // Compared before gamma changes the levels, since the transparent colour is meant as the
    // source holds it. Without such a colour the optional is empty and equals no pixel.
    if (FTransparentRgb == color.Rgb())
        color.Reserved = 0;
    if (FHasGamma)
        color = {FGammaTable[color.Blue], FGammaTable[color.Green], FGammaTable[color.Red], color.Reserved};
    return color.Value();
}

void CSourceReader::ReadRow(int y, int left, int right, uint32_t* colors) const
{
    const uint8_t* row = FSource.Row(y);
    const auto lookUp = [this](uint32_t index) { return FPalette[index]; };
    const auto resolve = [this](uint32_t pixel) { return Resolve(pixel); };
    const auto opaque = [](uint32_t pixel) { return pixel | OpaqueAlpha; };
    // A plain pixel needs only its alpha filled in, which spares a call to Resolve for each one.
    const bool plain = FOpaque && !FHasGamma;
    // With alpha and nothing to change, a pixel of 32 bits is what the row holds.
    if (FSource.GetBitCount() == 32 && FHasAlpha && !FTransparentRgb && !FHasGamma)
        return (void)std::memcpy(colors, row + ptrdiff_t(left) * 4, sizeof(uint32_t) * std::max(right - left, 0));
    switch (FSource.GetBitCount()) {
    case 1:
        return ConvertRow<1>(row, left, right, colors, lookUp);
    case 4:
        return ConvertRow<4>(row, left, right, colors, lookUp);
    case 8:
        return ConvertRow<8>(row, left, right, colors, lookUp);
    case 24:
        return plain ? ConvertRow<24>(row, left, right, colors, opaque)
                     : ConvertRow<24>(row, left, right, colors, resolve);
    default:
        return plain ? ConvertRow<32>(row, left, right, colors, opaque)
                     : ConvertRow<32>(row, left, right, colors, resolve);
    }
}

QImage CSourceReader::ToImage(const TRect& area) const
{
    if (FSource.GetBitCount() <= 8)
        return ToPalettedImage(area);
    // Both formats hold a pixel as 0xAARRGGBB in a native integer, just as ReadRow writes it, so
    // rows go straight into the image.
    QImage image = NewImage(area, FOpaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    for (int y = area.Top; y < area.Bottom; ++y)
        ReadRow(y, area.Left, area.Right, reinterpret_cast<uint32_t*>(image.scanLine(y - area.Top)));
    return image;
}

QImage CSourceReader::ToPalettedImage(const TRect& area) const
{
    const int bitCount = FSource.GetBitCount();
    // Gamma and transparency are already in these entries, so the pixels can stay indexes.
    QList<QRgb> table(FPalette.begin(), FPalette.begin() + (1 << bitCount));
    // The PDF writer keeps a picture one bit deep only when black comes first.
    const bool invert = bitCount == 1 && table[0] == qRgb(255, 255, 255);
    // The picture looks the same because the indexes are flipped along with the table: white moves
    // from entry 0 to 1, and `^ invert` below turns each 0 into 1.
    if (invert)
        table.swapItemsAt(0, 1);

    // QImage has no format of 4 bits, so such a source is widened to 8; hence `depth` for writing
    // and `bitCount` for reading.
    QImage image = NewImage(area, bitCount == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    image.setColorTable(table);
    image.fill(0);
    const int depth = image.depth();
    for (int y = area.Top; y < area.Bottom; ++y) {
        const uint8_t* row = FSource.Row(y);
        uint8_t* line = image.scanLine(y - area.Top);
        for (int x = area.Left; x < area.Right; ++x)
            WriteDibSample(line, x - area.Left, depth, ReadDibSample(row, x, bitCount) ^ invert);
    }
    return image;
}
