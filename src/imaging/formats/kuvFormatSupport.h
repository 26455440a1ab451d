#pragma once

#include "imaging/core/kuvImageInfo.h"
#include "imaging/core/kuvStripsInfo.h"

class TStream;

/// What the formats have in common.

/// Where an image of `size` bytes at the stream's position ends; at the stream's end for a size that is negative or
/// too large. Raises "tifeIncorrectStreamSize" when the stream has fewer than `leastSize` bytes left.
int64_t kuvFindImageEnd(TStream& stream, int64_t size, int leastSize);

/// Raises "tifeDimensEquToZero" for a side of 0, and `tooLarge` for one above 2^31 - 1.
void kuvCheckImageSize(uint32_t width, uint32_t height, const char* tooLarge);

/// Makes the page one strip that is a format's own data stream. All other flags are cleared.
void kuvDescribeSingleRun(TkuvImageInfo& info, TkuvTIFFCompression compression);
TkuvImageStripsInfo kuvSingleStrip(int64_t start, int64_t end);

/// Brings a page to what the JPEG codec can write: 8 bits of grey, RGB or YCbCr.
void kuvAdjustColorsForJpeg(TkuvImageInfo& info);

using TkuvGeoTieMatrix = std::array<double, 16>;
/// Between our matrix, whose rows count downwards, and one whose rows count upwards.
TkuvGeoTieMatrix kuvWithRowsReversed(std::span<const double> matrix);
