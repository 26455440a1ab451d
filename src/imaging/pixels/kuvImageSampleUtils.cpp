/*
 * Copies, swaps and unpacks samples in rows of pixels. Exchanging red and blue handles blocks of
 * 16 bytes where the processor can shuffle bytes, and a plain loop finishes the pixels left over.
 * Packed samples are read through ReadBits, which kuvCopyBytes uses to change widths and
 * kuvReadSample to fetch a single value.
 */
#include "imaging/pixels/kuvImageSampleUtils.h"

#include "Common/digests/Crc.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

using TByteVector = uint8_t __attribute__((vector_size(16)));

// Built at compile time. Bit 0 goes to bit 7 and so on: 6 (00000110) becomes 96 (01100000).
constexpr auto ReversedBytes = [] {
    std::array<uint8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            table[byte] |= (byte >> bit & 1) << (7 - bit);
    return table;
}();

#if defined(__x86_64__)
// Lets the marked functions use SSSE3 while the rest of the file is built for the baseline, so
// they may be called only after HasByteShuffle returns true.
#define WITH_BYTE_SHUFFLE __attribute__((target("ssse3")))
bool HasByteShuffle()
{
    return __builtin_cpu_supports("ssse3");
}
#else
#define WITH_BYTE_SHUFFLE
bool HasByteShuffle()
{
    return true;
}
#endif

/// Every decoded colour row passes through these two. Each returns how many pixels it has done.
WITH_BYTE_SHUFFLE ptrdiff_t SwapManyRgb(uint8_t* pixels, ptrdiff_t count)
{
    // Five pixels a step. The next five are loaded first, as the store overlaps them by a byte.
    constexpr int perStep = 5, reach = 11;
    // A step also loads the 16 bytes after its five pixels, 31 bytes in all. Ten pixels have 30,
    // so eleven must remain. With exactly eleven, one step does five and the caller's loop the
    // other six.
    if (count < reach)
        return 0;
    TByteVector next;
    std::memcpy(&next, pixels, sizeof next);
    ptrdiff_t done = 0;
    for (; done + reach <= count; done += perStep, pixels += 3 * perStep) {
        // Lane 15 is the first byte of the sixth pixel and is stored back as it was.
        const TByteVector swapped =
            __builtin_shufflevector(next, next, 2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
        std::memcpy(&next, pixels + 3 * perStep, sizeof next);
        std::memcpy(pixels, &swapped, sizeof swapped);
    }
    return done;
}

WITH_BYTE_SHUFFLE ptrdiff_t SwapManyRgba(uint8_t* pixels, ptrdiff_t count)
{
    ptrdiff_t done = 0;
    for (TByteVector four; done + 4 <= count; done += 4, pixels += sizeof four) {
        std::memcpy(&four, pixels, sizeof four);
        // Lanes 3, 7, 11 and 15 stay in place, which keeps each fourth byte. Up to three pixels
        // are left to the caller.
        four = __builtin_shufflevector(four, four, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
        std::memcpy(pixels, &four, sizeof four);
    }
    return done;
}

void CopyThreeBytes(uint8_t* dest, const uint8_t* src, bool swap)
{
    // All three are read before any is written, so `dest` and `src` may overlap within a pixel.
    const uint8_t first = src[0], second = src[1], third = src[2];
    dest[0] = swap ? third : first;
    dest[1] = second;
    dest[2] = swap ? first : third;
}

/// Up to 8 bits, which may straddle two bytes.
unsigned ReadBits(const uint8_t* bytes, ptrdiff_t position, int bits)
{
    // Bits 6 to 9 end at 10, so both bytes are joined and shifted right by 6. The second byte is
    // read only when the sample reaches into it, so a sample ending with the row does not read
    // past it.
    const uint8_t* first = bytes + (position >> 3);
    const int end = (position & 7) + bits;
    return (first[0] << 8 | (end > 8 ? first[1] : 0)) >> (16 - end) & ((1 << bits) - 1);
}

} // namespace

// The buffers must not be the same: pixel 0 writes four bytes, and the fourth is where pixel 1
// starts in `src`.
void kuvCopyRgb3ToRgb4(uint8_t* dest, const uint8_t* src, ptrdiff_t count, bool swap)
{
    for (ptrdiff_t i = 0; i < count; ++i) {
        CopyThreeBytes(dest + 4 * i, src + 3 * i, swap);
        dest[4 * i + 3] = 0;
    }
}

void kuvCopyRgb4ToRgb3(uint8_t* dest, const uint8_t* src, ptrdiff_t count, bool swap)
{
    for (ptrdiff_t i = 0; i < count; ++i)
        CopyThreeBytes(dest + 3 * i, src + 4 * i, swap);
}

void kuvSwapRgb3Bytes(uint8_t* pixels, ptrdiff_t count)
{
    // The shuffled part reports how far it got, and the loop goes on from there, or from 0 without
    // the shuffle.
    for (ptrdiff_t i = HasByteShuffle() ? SwapManyRgb(pixels, count) : 0; i < count; ++i)
        std::swap(pixels[3 * i], pixels[3 * i + 2]);
}

void kuvSwapRgbaBytes(uint8_t* pixels, ptrdiff_t count)
{
    for (ptrdiff_t i = HasByteShuffle() ? SwapManyRgba(pixels, count) : 0; i < count; ++i)
        std::swap(pixels[4 * i], pixels[4 * i + 2]);
}

void kuvSwapRgb4Bytes(uint8_t* pixels, ptrdiff_t count)
{
    kuvSwapRgbaBytes(pixels, count);
    for (ptrdiff_t i = 0; i < count; ++i)
        pixels[4 * i + 3] = 0;
}

void kuvSwapRedAndBlue(uint8_t* rows, ptrdiff_t width, int height, ptrdiff_t lineStep, int samplesPerPixel)
{
    if (samplesPerPixel == 3 || samplesPerPixel == 4)
        for (int y = 0; y < height; ++y)
            (samplesPerPixel == 3 ? kuvSwapRgb3Bytes : kuvSwapRgbaBytes)(rows + y * lineStep, width);
}

void kuvCopyBytesWithStep(uint8_t* dest, int destStep, const uint8_t* src, int srcStep, ptrdiff_t count)
{
    for (ptrdiff_t i = 0; i < count; ++i)
        dest[i * destStep] = src[i * srcStep];
}

void kuvCopyBytes(uint8_t* dest, int destBits, int destBitOffset, const uint8_t* src, int srcBits, int srcBitOffset,
                  ptrdiff_t count)
{
    if (count <= 0)
        return;
    if (destBits == srcBits && destBitOffset == 0 && srcBitOffset == 0) {
        // Rounded up to whole bytes: three 4-bit samples take two.
        std::memcpy(dest, src, (count * srcBits + 7) / 8);
        return;
    }
    dest += destBitOffset / 8;
    unsigned pending = 0;
    // Starts as if the bits before the offset had been queued as zeros. Three 4-bit samples 1, 2,
    // 3 at offset 4 come out as the bytes 0x01 and 0x23.
    int pendingBits = destBitOffset % 8;
    for (ptrdiff_t i = 0; i < count; ++i) {
        // A source wider than the destination loses its high bits: 0x1F becomes 0xF in 4 bits.
        pending = pending << destBits | (ReadBits(src, srcBitOffset + i * srcBits, srcBits) & ((1 << destBits) - 1));
        if ((pendingBits += destBits) >= 8)
            *dest++ = pending >> (pendingBits -= 8);
    }
    // Moves the bits left over to the top of the last byte.
    if (pendingBits > 0)
        *dest = pending << (8 - pendingBits);
}

void kuvCopyBytesEx(uint8_t* dest, int destBits, int destBitOffset, int destGapBits, const uint8_t* src, int srcBits,
                    int srcBitOffset, int srcGapBits, ptrdiff_t count)
{
    // Gaps are in bits: a gap of 16 makes a step of 3 bytes, which picks one channel out of 24-bit
    // pixels.
    if (destBits == 8 && srcBits == 8 && destBitOffset == 0 && srcBitOffset == 0)
        kuvCopyBytesWithStep(dest, (destBits + destGapBits) / 8, src, (srcBits + srcGapBits) / 8, count);
}

uint32_t kuvReadSample(const uint8_t* row, ptrdiff_t index, int bits, bool bigEndian)
{
    // The Qt readers accept unaligned addresses, so `row` may start at any byte.
    if (bits == 16)
        return bigEndian ? qFromBigEndian<uint16_t>(row + 2 * index) : qFromLittleEndian<uint16_t>(row + 2 * index);
    if (bits == 32)
        return bigEndian ? qFromBigEndian<uint32_t>(row + 4 * index) : qFromLittleEndian<uint32_t>(row + 4 * index);
    return ReadBits(row, index * bits, bits);
}

uint32_t kuvSwapIntBytes(uint32_t value)
{
    return qbswap(value);
}

void kuvBitOrderInvert(uint8_t* bytes, ptrdiff_t length)
{
    for (ptrdiff_t i = 0; i < length; ++i)
        bytes[i] = ReversedBytes[bytes[i]];
}

void kuvVerticalFlip(uint8_t* rows, int rowCount, ptrdiff_t rowBytes)
{
    // Rows are swapped in pairs from the outside in. The middle one of an odd count stays, and no
    // rows means no swap.
    for (int top = 0, bottom = rowCount - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rows + top * rowBytes, rows + (top + 1) * rowBytes, rows + bottom * rowBytes);
}

void kuvUpdateCRC(uint32_t& crc, const void* bytes, ptrdiff_t length)
{
    UpdateCrc32(crc, bytes, length);
}

uint32_t kuvEvaluateCRC(const void* bytes, ptrdiff_t length)
{
    return CalcCrc32(bytes, length);
}
