#pragma once

#include <cstddef>
#include <cstdint>

/// Moving samples about. Samples of fewer than 8 bits are packed from the most significant bit; `count` counts pixels
/// or samples, and `swap` exchanges a pixel's bytes 0 and 2.

/// The fourth byte becomes 0.
void kuvCopyRgb3ToRgb4(uint8_t* dest, const uint8_t* src, ptrdiff_t count, bool swap);
void kuvCopyRgb4ToRgb3(uint8_t* dest, const uint8_t* src, ptrdiff_t count, bool swap);
void kuvSwapRgb3Bytes(uint8_t* pixels, ptrdiff_t count);
/// The first clears the fourth byte, the second keeps it.
void kuvSwapRgb4Bytes(uint8_t* pixels, ptrdiff_t count);
void kuvSwapRgbaBytes(uint8_t* pixels, ptrdiff_t count);
/// Between the order of files and that of bitmaps; nothing unless a pixel has 3 or 4 samples.
void kuvSwapRedAndBlue(uint8_t* rows, ptrdiff_t width, int height, ptrdiff_t lineStep, int samplesPerPixel);

void kuvCopyBytesWithStep(uint8_t* dest, int destStep, const uint8_t* src, int srcStep, ptrdiff_t count);
/// Between widths of 1 to 8 bits; values are not scaled. The other bits of the first and last byte written become 0.
void kuvCopyBytes(uint8_t* dest, int destBits, int destBitOffset, const uint8_t* src, int srcBits, int srcBitOffset,
                  ptrdiff_t count);
/// Copies only whole 8-bit samples, with gaps between them; anything else copies nothing.
void kuvCopyBytesEx(uint8_t* dest, int destBits, int destBitOffset, int destGapBits, const uint8_t* src, int srcBits,
                    int srcBitOffset, int srcGapBits, ptrdiff_t count);
/// Sample `index` of a row of 1- to 8-bit, 16-bit or 32-bit samples; `bigEndian` matters to the last two.
uint32_t kuvReadSample(const uint8_t* row, ptrdiff_t index, int bits, bool bigEndian);

uint32_t kuvSwapIntBytes(uint32_t value);
/// Reverses the bits inside every byte.
void kuvBitOrderInvert(uint8_t* bytes, ptrdiff_t length);
void kuvVerticalFlip(uint8_t* rows, int rowCount, ptrdiff_t rowBytes);

/// The CRC-32 of PNG chunks. The running value is always a finished CRC, and 0 at the start.
void kuvUpdateCRC(uint32_t& crc, const void* bytes, ptrdiff_t length);
uint32_t kuvEvaluateCRC(const void* bytes, ptrdiff_t length);
