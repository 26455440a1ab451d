/*
 * Derives from a page's declared layout the number, place and unpacked size of its strips or
 * tiles, and the samples shown on screen. Counts and sizes go through `CheckedProduct`, so values
 * that are too large raise `EkuvInvalidGraphic` instead of overflowing. A screen depth of 0 stands
 * for a layout that cannot be shown, on which `TkuvBitmapInfo::Assign` raises.
 */
#include "imaging/core/kuvImageInfo.h"

#include "imaging/core/kuvErrors.h"

#include <climits>

namespace {

uint64_t CheckedProduct(std::initializer_list<uint64_t> factors, uint64_t limit)
{
    uint64_t product = 1;
    for (const uint64_t factor : factors)
        if (__builtin_mul_overflow(product, factor, &product) || product > limit)
            throw EkuvInvalidGraphic("tifeIncorrectStripLength");
    return product;
}

int CountPieces(uint64_t whole, uint64_t piece)
{
    if (piece == 0)
        throw EkuvInvalidGraphic("tifePortionDimensEquToZero");
    // Rounds up: 100 pixels in pieces of 32 make (100 + 31) / 32 = 4. A whole of 0 makes none.
    return CheckedProduct({(whole + piece - 1) / piece}, INT_MAX);
}

} // namespace

int kuvScreenBitCountFromFileBitCount(int fileBits)
{
    return fileBits <= 1 ? fileBits : fileBits <= 4 ? 4 : 8;
}

void TkuvImageInfo::SetSingleStripSize(uint32_t width, uint32_t height)
{
    Width = StripWidth = width;
    Height = StripHeight = height;
}

int TkuvImageInfo::CountColors() const
{
    return SamplesPerPixel == 1 ? 1 << std::min<int>(BitsPerSample, 8) : 0;
}

bool TkuvImageInfo::HasSameSamples(const TkuvImageInfo& other) const
{
    return SamplesPerPixel == other.SamplesPerPixel && BitsPerSample == other.BitsPerSample &&
           ScreenSamplesPerPixel == other.ScreenSamplesPerPixel && ScreenBitsPerSample == other.ScreenBitsPerSample;
}

int TkuvImageInfo::CalcStripsAcross() const
{
    return IsTiled() ? CountPieces(Width, StripWidth) : 1;
}

int TkuvImageInfo::CalcStripsDown() const
{
    return CountPieces(Height, StripHeight);
}

uint32_t TkuvImageInfo::CalcStripsCount() const
{
    // Planar pages store a full set of strips for each sample: 10 strips and three samples make
    // 30.
    const uint64_t planes = Flags & tifPlanar ? SamplesPerPixel : 1;
    return CheckedProduct({uint64_t(CalcStripsAcross()), uint64_t(CalcStripsDown()), planes}, INT_MAX);
}

TRect TkuvImageInfo::GetStripRect(int index) const
{
    const int across = CalcStripsAcross(), down = CalcStripsDown();
    if (across == 0 || down == 0)
        return {};
    // The remainder by `down` maps all planes onto the same places: with 2 across and 3 down,
    // index 7 is column 1 of row 3 % 3 = 0, just as index 1 is. The right and lower edges are cut
    // to the page.
    const int64_t left = int64_t(index % across) * StripWidth, top = int64_t(index / across % down) * StripHeight;
    return {int(left), int(top), int(std::min<int64_t>(left + StripWidth, Width)),
            int(std::min<int64_t>(top + StripHeight, Height))};
}

int TkuvImageInfo::GetStripRows(int index) const
{
    // A tile keeps its full height at the lower edge, while the last strip has only the rows that
    // remain.
    return IsTiled() ? CheckedProduct({StripHeight}, INT_MAX) : GetStripRect(index).Height();
}

uint64_t TkuvImageInfo::CalcUnpackedStripFileSize() const
{
    if (BitsPerSample == 0 || StripWidth == 0 || StripHeight == 0)
        return 0;
    // Samples are counted as if widened to 1, 2, 4 or 8 bits, or to whole bytes.
    const uint64_t storedBits = BitsPerSample <= 8 ? std::bit_ceil(BitsPerSample) : (BitsPerSample + 7) / 8 * 8;
    const uint64_t samples = Flags & tifPlanar ? 1 : SamplesPerPixel;
    // Each sample's row is rounded up to whole bytes by itself: 10 pixels of three 12-bit samples
    // count as 16 bits a sample, so 4 rows take 20 * 4 * 3 = 240 bytes.
    return CheckedProduct({(StripWidth * storedBits + 7) / 8, StripHeight, samples}, INT64_MAX);
}

void TkuvImageInfo::SetScreenByFileColorSpace()
{
    // Four samples stay four only for RGB; others, such as CMYK, are shown as three. Two samples,
    // or more than four, cannot be shown.
    if (SamplesPerPixel == 4)
        ScreenSamplesPerPixel = Photometric == tpiRGB ? 4 : 3;
    else
        ScreenSamplesPerPixel = SamplesPerPixel == 1 || SamplesPerPixel == 3 ? SamplesPerPixel : 0;

    if (ScreenSamplesPerPixel == 1)
        ScreenBitsPerSample = kuvScreenBitCountFromFileBitCount(BitsPerSample);
    else
        ScreenBitsPerSample = ScreenSamplesPerPixel != 0 ? 8 : 0;
}

void TkuvImageInfo::GeneralAdjustFileColorSpace()
{
    // The order matters: the colour space fixes the number of samples, that limits the depth, and
    // an undefined colour space is then derived from the corrected values. Two undefined samples
    // become three of RGB; one of 1 bit becomes `tpiWhiteIsZero`.
    if ((Photometric == tpiRGB && SamplesPerPixel != 4) || Photometric == tpiYCbCr || Photometric == tpiCIELab)
        SamplesPerPixel = 3;
    else if (Photometric == tpiCMYK)
        SamplesPerPixel = 4;
    else if (IsGrayscale() || Photometric == tpiPalette)
        SamplesPerPixel = 1;

    if (SamplesPerPixel != 1 && SamplesPerPixel != 4)
        SamplesPerPixel = 3;
    if (BitsPerSample == 0 || BitsPerSample > 16 || (SamplesPerPixel > 1 && BitsPerSample < 8))
        BitsPerSample = 8;
    if (Photometric == tpiUndefined)
        Photometric = SamplesPerPixel > 1 ? tpiRGB : BitsPerSample == 1 ? tpiWhiteIsZero : tpiPalette;
}

int TkuvImageInfo::GetScreenBPP() const
{
    const int bits = ScreenBitsPerSample;
    if (ScreenSamplesPerPixel == 1)
        return bits == 1 || bits == 4 || bits == 8 ? bits : 0;
    return bits == 8 && (ScreenSamplesPerPixel == 3 || ScreenSamplesPerPixel == 4) ? 8 * ScreenSamplesPerPixel : 0;
}

void TkuvImageInfo::SetScreenBPP(int bitsPerPixel)
{
    const bool known = IsDibBitCount(bitsPerPixel);
    // A depth of 4 gives (4 + 7) / 8 = 1 sample of 4 bits, and 24 gives three of 8.
    ScreenSamplesPerPixel = known ? (bitsPerPixel + 7) / 8 : 0;
    ScreenBitsPerSample = known ? std::min(bitsPerPixel, 8) : 0;
}

bool TkuvImageInfo::SetFromPixelFormat(TPixelFormat format, TkuvPhotometricInterpretation photometric)
{
    const int bitsPerPixel = PixelFormatToBitsPerPixel(format);
    // A format without a depth of its own is treated as 24 bits.
    SetScreenBPP(bitsPerPixel != 0 ? bitsPerPixel : 24);
    Photometric = photometric;
    AdditionalData.Clear();
    SamplesPerPixel = ScreenSamplesPerPixel;
    BitsPerSample = ScreenBitsPerSample;
    return format < pfCustom;
}
