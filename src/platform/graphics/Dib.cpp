/*
 * Creates bitmaps and moves raw pixel values within and between them. Every bitmap comes from
 * TryCreate, which settles size, depth, row order and palette before the handle is given out. The
 * drawing methods clip to the bitmap first and then work row by row through Row, so they need not
 * know which way the rows lie in memory.
 */
#include "platform/graphics/Dib.h"

#include "platform/graphics/TransferSampler.h"
#include "platform/runtime/Exception.h"

#include <QImage>

namespace {

// Whole bytes are moved when both positions start on a byte boundary, and the rest goes pixel by
// pixel. For 13 one-bit pixels one byte is moved, done becomes 8 and five pixels are written
// singly, which spares the neighbours in the last byte.
void CopyRowSamples(uint8_t* target, ptrdiff_t to, const uint8_t* source, ptrdiff_t from, ptrdiff_t count, int bitCount)
{
    ptrdiff_t done = 0;
    if ((to * bitCount) % 8 == 0 && (from * bitCount) % 8 == 0) {
        const ptrdiff_t bytes = count * bitCount / 8;
        std::memmove(target + to * bitCount / 8, source + from * bitCount / 8, bytes);
        done = bytes * 8 / bitCount;
    }
    for (; done < count; ++done)
        WriteDibSample(target, to + done, bitCount, ReadDibSample(source, from + done, bitCount));
}

} // namespace

TBitmapHandle CDib::TryCreate(int64_t width, int64_t height, int bitCount, TColorSpan colors, bool topDown)
{
    // Bounding both sides first keeps the row size calculation within 64 bits.
    if (!IsDibBitCount(bitCount) || width <= 0 || height <= 0 || width > MaxBytes || height > MaxBytes)
        return nullptr;
    const int64_t rowSize = GetDibRowSize(width, bitCount);
    // The limit is divided because rowSize * height could exceed 64 bits.
    if (rowSize > MaxBytes / height)
        return nullptr;
    TBitmapHandle dib(new CDib);
    // Zeroed blocks cost no memory until they are written.
    dib->FMemory = CZeroedMemory(size_t(height) * rowSize);
    if (dib->FMemory.IsEmpty())
        return nullptr;
    dib->FBits = dib->FMemory.Get();
    dib->FWidth = width;
    dib->FHeight = height;
    dib->FBitCount = bitCount;
    dib->FTopDown = topDown;
    dib->FRowSize = rowSize;
    // Has to follow the assignment of FBitCount, which decides how many entries are kept.
    dib->SetColors(colors);
    return dib;
}

TBitmapHandle CDib::Create(int64_t width, int64_t height, int bitCount, TColorSpan colors, bool topDown)
{
    if (TBitmapHandle dib = TryCreate(width, height, bitCount, colors, topDown))
        return dib;
    throw EOutOfResources(TranslateMessage("Not enough memory for the picture"));
}

TBitmapHandle CDib::FromImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    // Both formats have the byte order of a bitmap here, blue first, so rows can be copied without
    // conversion.
    const QImage plain = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    TBitmapHandle dib = Create(plain.width(), plain.height(), plain.depth());
    // Only the bytes of the pixels are copied, so the two row sizes need not agree.
    for (int y = 0; y < plain.height(); ++y)
        std::memcpy(dib->Row(y), plain.constScanLine(y), size_t(plain.width()) * plain.depth() / 8);
    return dib;
}

CDib::~CDib() = default;

TBitmapHandle CDib::Clone() const
{
    // The copy gets the same row order, so the memory can be copied in one block.
    TBitmapHandle copy = Create(FWidth, FHeight, FBitCount, FColors, FTopDown);
    std::memcpy(copy->FBits, FBits, GetByteCount());
    return copy;
}

QImage CDib::ToImage(bool withAlpha) const
{
    return CSourceReader({.Source = this, .BlendAlpha = withAlpha}).ToImage(GetBounds());
}

void CDib::SetColors(TColorSpan colors)
{
    // A 4-bit bitmap keeps at most 16 entries, and one above 8 bits keeps none. The new table is
    // complete before the old one is released, so the span may refer to this bitmap's own colours.
    const size_t count = FBitCount <= 8 ? std::min(colors.size(), size_t(1) << FBitCount) : 0;
    FColors = TColorTable(colors.begin(), colors.begin() + count);
}

TColor CDib::GetPixel(int x, int y) const
{
    if (!GetBounds().Contains({x, y}))
        return clNone;
    const uint32_t sample = ReadDibSample(Row(y), x, FBitCount);
    if (FBitCount > 8)
        return TRGBQuad::FromValue(sample).ToColor();
    return sample < FColors.size() ? FColors[sample].ToColor() : clBlack;
}

uint32_t CDib::SampleOfColor(TColor color) const
{
    const uint32_t rgb = TRGBQuad::FromColor(color).Value();
    return FBitCount > 8 ? rgb | OpaqueAlpha : NearestColorIndex(FColors, rgb);
}

void CDib::Fill(const TRect& area, uint32_t sample)
{
    const TRect inside = area.Intersected(GetBounds());
    if (inside.IsEmpty())
        return;
    uint8_t* first = Row(inside.Top);
    for (int x = inside.Left; x < inside.Right; ++x)
        WriteDibSample(first, x, FBitCount, sample);
    // The finished top row serves as the pattern for the rows below it.
    for (int y = inside.Top + 1; y < inside.Bottom; ++y)
        CopyRowSamples(Row(y), inside.Left, first, inside.Left, inside.Width(), FBitCount);
}

void CDib::CopySamples(TPoint to, const CDib& source, const TRect& sourceArea)
{
    Q_ASSERT(source.FBitCount == FBitCount);
    const int dx = to.X - sourceArea.Left, dy = to.Y - sourceArea.Top;
    // The target's bounds are moved back into source coordinates. Copying from source x 0 to x 5
    // of a bitmap 8 wide gives dx = 5 and bounds from -5 to 3, so columns 0 to 2 are copied.
    const TRect from = sourceArea.Intersected(source.GetBounds()).Intersected(GetBounds().Moved(-dx, -dy));
    for (int y = from.Top; y < from.Bottom; ++y)
        CopyRowSamples(Row(y + dy), from.Left + dx, source.Row(y), from.Left, from.Width(), FBitCount);
}

void CDib::MakeOpaque()
{
    if (FBitCount == 32)
        for (ptrdiff_t i = 3, end = GetByteCount(); i < end; i += 4)
            FBits[i] = 255;
}
