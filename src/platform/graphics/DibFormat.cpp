/*
 * Converts stored bitmap data to a CDib and writes a CDib as a BMP file. The decoding functions
 * differ in how they find the pixels, but all end in DecodeDib, which reads the header and chooses
 * between plain rows and runs. Offsets and lengths that come from the data pass through
 * CheckedSlice or CheckedTail, and data that does not fit raises EInvalidGraphic. Pixels that are
 * not in a layout CDib can hold are rebuilt through channel masks.
 */
#include "platform/graphics/DibFormat.h"

#include "platform/graphics/Graphic.h"

#include <QDataStream>

namespace {

// The values are the numbers stored in the header, so their order is fixed.
enum TDibCompression : uint32_t { dcNone, dcRle8, dcRle4, dcBitFields };

constexpr int CoreHeaderSize = 12, InfoHeaderSize = 40, AlphaHeaderSize = 108;
/// Blue, green, red, alpha.
using TChannelMasks = std::array<uint32_t, 4>;
constexpr TChannelMasks ByteMasks = {0xFF, 0xFF00, 0xFF0000, 0};

// The header in its short and long forms. Once constructed, it has a positive width, a height
// other than zero and a supported pair of depth and compression.
struct CDibHeader {
    int64_t Size, Width, Height;
    int BitCount;
    uint32_t Compression = dcNone;
    int64_t ColorCount = 0;

    explicit CDibHeader(QByteArrayView bytes) : Size(LittleEndianAt<uint32_t>(bytes, 0))
    {
        if (Size == CoreHeaderSize) {
            // The short form holds unsigned sizes, so its height is never negative and its rows
            // run from the bottom up.
            Width = LittleEndianAt<uint16_t>(bytes, 4);
            Height = LittleEndianAt<uint16_t>(bytes, 6);
            BitCount = LittleEndianAt<uint16_t>(bytes, 10);
        } else if (Size >= InfoHeaderSize) {
            Width = LittleEndianAt<int32_t>(bytes, 4);
            Height = LittleEndianAt<int32_t>(bytes, 8);
            BitCount = LittleEndianAt<uint16_t>(bytes, 14);
            Compression = LittleEndianAt<uint32_t>(bytes, 16);
            ColorCount = LittleEndianAt<uint32_t>(bytes, 32);
        } else {
            RaiseInvalidPicture();
        }
        if (Width <= 0 || Height == 0 || !FitsDepth())
            RaiseInvalidPicture();
        // A count of zero stands for a full table, 256 entries at 8 bits. Above 8 bits a stated
        // count is kept, because the table still takes up room before the pixels.
        if (ColorCount == 0 && BitCount <= 8)
            ColorCount = 1 << BitCount;
    }

    bool FitsDepth() const
    {
        return (Compression == dcNone && (IsDibBitCount(BitCount) || BitCount == 16)) ||
               (Compression == dcRle8 && BitCount == 8) || (Compression == dcRle4 && BitCount == 4) ||
               (Compression == dcBitFields && (BitCount == 16 || BitCount == 32));
    }
    // Height has 64 bits, so even the lowest 32-bit value, -2147483648, can be negated.
    int64_t Rows() const { return std::abs(Height); }
    // A negative height means that rows are stored from the top. With a height of 10, stored row 0
    // is picture row 9.
    int PictureRow(int64_t storedRow) const { return Height < 0 ? storedRow : Height - 1 - storedRow; }
    int EntrySize() const { return Size == CoreHeaderSize ? 3 : 4; }
    // After a 40-byte header the three masks come before the colours, which then start at 52.
    // Longer headers include the masks in their own size.
    int64_t ColorsOffset() const { return Size == InfoHeaderSize && Compression == dcBitFields ? Size + 12 : Size; }
};

TColorTable ReadColors(const CDibHeader& header, QByteArrayView bytes)
{
    // The table is limited to what the depth can address before it is allocated, whatever count
    // the header states.
    TColorTable colors(header.BitCount <= 8 ? std::min<int64_t>(header.ColorCount, 1 << header.BitCount) : 0);
    for (size_t i = 0; i < colors.size(); ++i) {
        // Three bytes are enough for either entry size, and the fourth byte of the colour stays
        // zero.
        const QByteArrayView entry = CheckedSlice(bytes, header.ColorsOffset() + i * header.EntrySize(), 3);
        colors[i] = {uint8_t(entry[0]), uint8_t(entry[1]), uint8_t(entry[2])};
    }
    return colors;
}

TChannelMasks ReadMasks(const CDibHeader& header, QByteArrayView bytes)
{
    // Without stated masks, 16-bit pixels have five bits per channel and the top bit is ignored.
    if (header.Compression != dcBitFields)
        return header.BitCount == 16 ? TChannelMasks{0x1F, 0x3E0, 0x7C00, 0} : ByteMasks;
    const auto mask = [&](int index) { return LittleEndianAt<uint32_t>(bytes, InfoHeaderSize + 4 * index); };
    // Masks are stored red first but kept blue first. The alpha mask is read only when the header
    // is long enough to hold it.
    return {mask(2), mask(1), mask(0), header.Size >= InfoHeaderSize + 16 ? mask(3) : 0};
}

// Scales each channel to 0 to 255 with rounding. The masked value and the mask share the same
// shift, so neither is moved down: 0x200 under 0x3E0 gives (512 * 255 + 496) / 992 = 132. The
// 64-bit mask keeps the product from overflowing for the high channels, and a channel without a
// mask stays 0.
uint32_t ApplyMasks(uint32_t stored, const TChannelMasks& masks)
{
    uint32_t pixel = 0;
    for (int channel = 0; channel < 4; ++channel)
        if (const uint64_t mask = masks[channel])
            pixel |= ((stored & mask) * 255 + mask / 2) / mask << 8 * channel;
    return pixel;
}

CDecodedDib DecodeRows(const CDibHeader& header, QByteArrayView bytes, QByteArrayView pixels)
{
    const int64_t rowSize = GetDibRowSize(header.Width, header.BitCount);
    // Dividing avoids a product that could overflow. The test comes before the bitmap is allocated
    // and guarantees that each row read below lies within the data.
    if (pixels.size() / rowSize < header.Rows())
        RaiseInvalidPicture();
    const TChannelMasks masks = ReadMasks(header, bytes);
    const bool hasAlpha = masks[3] != 0;
    // CDib has no 16-bit depth, so such pixels are widened to 24 bits, or to 32 when there is an
    // alpha mask.
    const int bitCount = header.BitCount != 16 ? header.BitCount : hasAlpha ? 32 : 24;
    const TBitmapHandle dib = CDib::Create(header.Width, header.Rows(), bitCount, ReadColors(header, bytes));
    for (int64_t y = 0; y < header.Rows(); ++y) {
        const char* stored = pixels.data() + y * rowSize;
        uint8_t* row = dib->Row(header.PictureRow(y));
        // Here the stored row already has the bitmap's layout and padding. Depths of 1, 4, 8 and
        // 24 always take this path, so the loop below meets only 16 and 32 bits.
        if (masks == ByteMasks && bitCount == header.BitCount) {
            std::memcpy(row, stored, rowSize);
            continue;
        }
        for (int64_t x = 0; x < header.Width; ++x) {
            const uint32_t value = header.BitCount == 16 ? qFromLittleEndian<uint16_t>(stored + 2 * x)
                                                         : qFromLittleEndian<uint32_t>(stored + 4 * x);
            WriteDibSample(row, x, bitCount, ApplyMasks(value, masks));
        }
    }
    return {dib, hasAlpha};
}

// Plays the runs onto a bitmap that starts out zeroed, so pixels that are skipped or never reached
// keep index 0. Decoding stops at the end mark, after the last row or when the data is used up,
// and a run cut short raises an error.
CDecodedDib DecodeRuns(const CDibHeader& header, QByteArrayView bytes, QByteArrayView runs)
{
    enum TEscape { EndOfLine, EndOfBitmap, Jump };
    // A few bytes can claim any size; beyond this the runs must be able to cover it.
    constexpr int64_t pixelsOnTrust = 1 << 24, pixelsPerByte = 128;
    // Two bytes yield at most 255 pixels, hence 128 per byte. Up to 16777216 pixels are accepted
    // in any case, while 200000 bytes of runs allow 25600000.
    if (header.Width * header.Rows() > std::max<int64_t>(pixelsOnTrust, runs.size() * pixelsPerByte))
        RaiseInvalidPicture();

    const int bitCount = header.BitCount;
    const TBitmapHandle dib = CDib::Create(header.Width, header.Rows(), bitCount, ReadColors(header, bytes));
    int64_t x = 0, y = 0, position = 0;
    const auto take = [&](int count) {
        return reinterpret_cast<const uint8_t*>(
            CheckedSlice(runs, std::exchange(position, position + count), count).data());
    };
    const auto put = [&](uint32_t sample) {
        // Pixels beyond the right edge are dropped but still counted, so an overlong run neither
        // wraps to the next row nor writes outside its own.
        if (x++ < header.Width)
            WriteDibSample(dib->Row(header.PictureRow(y)), x - 1, bitCount, sample);
    };
    while (y < header.Rows() && position < runs.size()) {
        const uint8_t* pair = take(2);
        if (pair[0] > 0) {
            // At 4 bits the two halves of the byte alternate: a count of 3 with 0x12 gives 1, 2,
            // 1. At 8 bits the one value is repeated.
            for (int i = 0; i < pair[0]; ++i)
                put(ReadDibSample(pair + 1, i % (8 / bitCount), bitCount));
        } else if (pair[1] == EndOfLine) {
            x = 0;
            ++y;
        } else if (pair[1] == EndOfBitmap) {
            break;
        } else if (pair[1] == Jump) {
            const uint8_t* step = take(2);
            // A jump may leave the picture. The loop condition checks y before the next pixel, and
            // put checks x.
            x += step[0];
            y += step[1];
        } else {
            // Literal pixels are padded to 16 bits: five of 4 bits make 20 bits and take 4 bytes.
            const uint8_t* literal = take((pair[1] * bitCount + 15) / 16 * 2);
            for (int i = 0; i < pair[1]; ++i)
                put(ReadDibSample(literal, i, bitCount));
        }
    }
    return {dib};
}

} // namespace

void RaiseInvalidPicture()
{
    throw EInvalidGraphic(TranslateMessage("The picture is damaged or of an unsupported kind"));
}

QByteArrayView CheckedSlice(QByteArrayView bytes, int64_t offset, int64_t length)
{
    // The length is compared with what remains after the offset, because their sum could overflow.
    if (offset < 0 || length < 0 || offset > bytes.size() || length > bytes.size() - offset)
        RaiseInvalidPicture();
    return bytes.sliced(offset, length);
}

QByteArrayView CheckedTail(QByteArrayView bytes, int64_t offset)
{
    // An offset past the end makes the length negative, which CheckedSlice rejects.
    return CheckedSlice(bytes, offset, bytes.size() - offset);
}

CDecodedDib DecodeDib(QByteArrayView headerAndColors, QByteArrayView pixels)
{
    const CDibHeader header(headerAndColors);
    const bool hasRuns = header.Compression == dcRle8 || header.Compression == dcRle4;
    return hasRuns ? DecodeRuns(header, headerAndColors, pixels) : DecodeRows(header, headerAndColors, pixels);
}

int64_t PackedDibPixelsOffset(QByteArrayView bytes)
{
    const CDibHeader header(bytes);
    // Uses the stated count, even where ReadColors keeps fewer entries. A 40-byte header with 256
    // colours puts the pixels at 40 + 256 * 4 = 1064.
    return header.ColorsOffset() + header.ColorCount * header.EntrySize();
}

CDecodedDib DecodePackedDib(QByteArrayView bytes)
{
    return DecodeDib(bytes, CheckedTail(bytes, PackedDibPixelsOffset(bytes)));
}

CDecodedDib DecodeBmpFile(QByteArrayView bytes)
{
    if (!bytes.startsWith("BM"))
        RaiseInvalidPicture();
    const QByteArrayView packed = CheckedTail(bytes, BmpFileHeaderSize);
    const uint32_t pixelsOffset = LittleEndianAt<uint32_t>(bytes, 10);
    // The stored offset counts from the start of the file, not from the header that follows. Zero
    // means it was not given, and the pixels are then taken to follow the colours.
    return pixelsOffset == 0 ? DecodePackedDib(packed) : DecodeDib(packed, CheckedTail(bytes, pixelsOffset));
}

QByteArray EncodeBmpFile(const CDib& dib, bool hasAlpha)
{
    hasAlpha = hasAlpha && dib.GetBitCount() == 32;
    const TColorSpan colors = dib.GetColors();
    const quint32 headerSize = hasAlpha ? AlphaHeaderSize : InfoHeaderSize;
    const quint32 pixelsOffset = BmpFileHeaderSize + headerSize + 4 * colors.size();
    constexpr qint32 pixelsPerMetre = 3780;

    QByteArray bytes;
    QDataStream out(&bytes, QIODeviceBase::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint8('B') << quint8('M') << quint32(pixelsOffset + dib.GetByteCount()) << quint32(0) << pixelsOffset;
    out << headerSize << qint32(dib.GetWidth()) << qint32(dib.GetHeight()) << quint16(1) << quint16(dib.GetBitCount())
        << quint32(hasAlpha ? dcBitFields : dcNone) << quint32(dib.GetByteCount()) << pixelsPerMetre << pixelsPerMetre
        << quint32(colors.size()) << quint32(0);
    // These masks land 40 bytes into the header, where ReadMasks looks for them, and in the same
    // order: red, green, blue, alpha.
    if (hasAlpha) {
        constexpr quint32 srgb = 0x73524742;
        out << ByteMasks[2] << ByteMasks[1] << ByteMasks[0] << OpaqueAlpha << srgb;
    }
    for (const TRGBQuad color : colors)
        out << color.Rgb();
    // Fills the rest of the longer header with zeros. That header goes only with 32 bits, where
    // there are no colours, so the filling cannot displace a table. In the other case the size is
    // already right.
    bytes.resize(pixelsOffset, '\0');
    // The height is written as a positive number, so the bottom row goes first. Row hides the
    // order in memory, and the padding of a bitmap row is the one the file needs.
    for (int y = dib.GetHeight() - 1; y >= 0; --y)
        bytes.append(reinterpret_cast<const char*>(dib.Row(y)), dib.GetRowSize());
    return bytes;
}
