/*
 * Stateless helpers for the format classes, which bound an image in its stream, check its sides,
 * describe it as a single strip and adapt its colours or matrix.
 */
#include "imaging/formats/kuvFormatSupport.h"

#include "imaging/core/kuvErrors.h"
#include "platform/runtime/Stream.h"

int64_t kuvFindImageEnd(TStream& stream, int64_t size, int leastSize)
{
    const int64_t position = stream.GetPosition(), left = stream.GetSize() - position;
    if (left < leastSize)
        throw EkuvInvalidGraphic("tifeIncorrectStreamSize");
    // At position 100 with 50 bytes left, a size of -1 or 80 gives 150, and a size of 20 gives
    // 120.
    return position + (size < 0 ? left : std::min(size, left));
}

void kuvCheckImageSize(uint32_t width, uint32_t height, const char* tooLarge)
{
    if (width == 0 || height == 0)
        throw EkuvInvalidGraphic("tifeDimensEquToZero");
    if (std::max(width, height) > INT32_MAX)
        throw EkuvInvalidGraphic(tooLarge);
}

void kuvDescribeSingleRun(TkuvImageInfo& info, TkuvTIFFCompression compression)
{
    info.Compression = compression;
    info.SetSingleStripSize(info.Width, info.Height);
    info.Flags = tifPngLayout | tifStripped | tifNoRowsPerStrip;
}

TkuvImageStripsInfo kuvSingleStrip(int64_t start, int64_t end)
{
    TkuvImageStripsInfo strips(1);
    strips.SetOffsets(0, start);
    strips.SetByteCounts(0, end - start);
    return strips;
}

void kuvAdjustColorsForJpeg(TkuvImageInfo& info)
{
    if (!info.IsGrayscale() && info.Photometric != tpiRGB) {
        // CMYK with 4 samples becomes YCbCr here and gets 3 samples below.
        const bool isColor = info.SamplesPerPixel > 1 || info.Photometric == tpiPalette || info.Photometric == tpiYCbCr;
        info.Photometric = isColor ? tpiYCbCr : tpiBlackIsZero;
    }
    // Asked again, because the branch above may just have made the page grey.
    info.SamplesPerPixel = info.IsGrayscale() ? 1 : 3;
    info.BitsPerSample = 8;
}

TkuvGeoTieMatrix kuvWithRowsReversed(std::span<const double> matrix)
{
    TkuvGeoTieMatrix reversed;
    std::copy_n(matrix.begin(), reversed.size(), reversed.begin());
    // Unlike a negation, this leaves a zero without a sign.
    reversed[1] = 0 - reversed[1];
    // Only the second column changes sign, so applying the function twice gives the first matrix
    // back.
    reversed[5] = 0 - reversed[5];
    return reversed;
}
