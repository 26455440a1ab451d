#pragma once

#include "platform/graphics/ColorTable.h"
#include "platform/graphics/Geometry.h"
#include "platform/system/ZeroedMemory.h"

#include <cstring>

class CDib;
class QImage;
using TBitmapHandle = std::shared_ptr<CDib>;

/// Bytes of a bitmap row, which is padded to a multiple of four.
constexpr int64_t GetDibRowSize(int64_t width, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

constexpr bool IsDibBitCount(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

/// A device-independent bitmap of 1, 4, 8, 24 or 32 bits. Pixels are blue, green, red and a fourth byte, or palette
/// indices packed from the most significant bit.
class CDib {
public:
    /// Larger pictures are kept packed or in tiles.
    static constexpr int64_t MaxBytes = 0x7FFFFFFF;

    /// All pixels zero; null when the size or depth is impossible or the memory cannot be had.
    static TBitmapHandle TryCreate(int64_t width, int64_t height, int bitCount, TColorSpan colors = {},
                                   bool topDown = true);
    /// Raises `EOutOfResources` in place of answering null.
    static TBitmapHandle Create(int64_t width, int64_t height, int bitCount, TColorSpan colors = {},
                                bool topDown = true);
    /// 32 bits when the image has alpha, else 24; null for a null image.
    static TBitmapHandle FromImage(const QImage& image);

    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;
    ~CDib();

    TBitmapHandle Clone() const;
    /// A copy; the fourth byte of a pixel or palette entry becomes alpha only when asked.
    QImage ToImage(bool withAlpha = false) const;

    int GetWidth() const { return FWidth; }
    int GetHeight() const { return FHeight; }
    TRect GetBounds() const { return {0, 0, FWidth, FHeight}; }
    int GetBitCount() const { return FBitCount; }
    bool IsTopDown() const { return FTopDown; }
    ptrdiff_t GetRowSize() const { return FRowSize; }
    ptrdiff_t GetByteCount() const { return FRowSize * FHeight; }

    uint8_t* GetBits() { return FBits; }
    const uint8_t* GetBits() const { return FBits; }
    /// Rows counted as they lie in memory.
    uint8_t* MemoryRow(int y) { return FBits + y * FRowSize; }
    const uint8_t* MemoryRow(int y) const { return FBits + y * FRowSize; }
    /// Rows counted from the top of the picture.
    uint8_t* Row(int y) { return MemoryRow(FTopDown ? y : FHeight - 1 - y); }
    const uint8_t* Row(int y) const { return MemoryRow(FTopDown ? y : FHeight - 1 - y); }

    /// Empty above 8 bits. An index beyond the table shows as black.
    TColorSpan GetColors() const { return FColors; }
    /// Keeps as many entries as the depth can address. The pixels stay as they are.
    void SetColors(TColorSpan colors);

    /// `clNone` outside the bitmap.
    TColor GetPixel(int x, int y) const;
    /// The opaque pixel value, or the index of the nearest palette entry.
    uint32_t SampleOfColor(TColor color) const;

    /// Sets the pixels of the area, as far as it lies in the bitmap, to a raw value.
    void Fill(const TRect& area, uint32_t sample);
    /// Copies raw values from a bitmap of the same depth, as far as both bitmaps reach.
    void CopySamples(TPoint to, const CDib& source, const TRect& sourceArea);
    /// Sets the fourth byte of every pixel of a 32-bit bitmap to 255.
    void MakeOpaque();

private:
    CDib() = default;

    int FWidth = 0, FHeight = 0, FBitCount = 0;
    bool FTopDown = true;
    ptrdiff_t FRowSize = 0;
    CZeroedMemory FMemory;
    uint8_t* FBits = nullptr; ///< in `FMemory`
    TColorTable FColors;
};

/// The raw value of pixel `x`; `bitCount` is a bitmap depth.
inline uint32_t ReadDibSample(const uint8_t* row, ptrdiff_t x, int bitCount)
{
    switch (bitCount) {
    case 1:
        return row[x >> 3] >> (7 - (x & 7)) & 1;
    case 4:
        return x & 1 ? row[x >> 1] & 0xF : row[x >> 1] >> 4;
    case 8:
        return row[x];
    case 24:
        return row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16;
    default:
        uint32_t value;
        std::memcpy(&value, row + 4 * x, 4);
        return value;
    }
}

/// Changes only the pixel's own bits; the value is cut to the depth.
inline void WriteDibSample(uint8_t* row, ptrdiff_t x, int bitCount, uint32_t value)
{
    switch (bitCount) {
    case 1:
    case 4: {
        const int mask = (1 << bitCount) - 1, shift = 8 - bitCount - (x * bitCount & 7);
        uint8_t& byte = row[x * bitCount >> 3];
        byte = (byte & ~(mask << shift)) | (value & mask) << shift;
        break;
    }
    case 8:
        row[x] = value;
        break;
    case 24:
        std::memcpy(row + 3 * x, &value, 3);
        break;
    default:
        std::memcpy(row + 4 * x, &value, 4);
    }
}
