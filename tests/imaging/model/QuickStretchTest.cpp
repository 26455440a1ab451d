/*
 * Compares the fast stretching routine with a plain one that draws the same thing, and a divisor
 * object with ordinary 64-bit division. For stretching, noise pictures are drawn over inverted
 * noise through many geometries, bit depths and transparency modes, and the results must agree in
 * every sample. For division, the numerators crowd around the places where a quotient could slip
 * by one.
 */
#include "imaging/stretch/kuvDibStretch.h"
#include "imaging/stretch/kuvExactDivisor.h"
#include "support/imaging/Pictures.h"

#include <gtest/gtest.h>
#include <random>

namespace {

/// Noise whose alpha is wholly clear or wholly opaque in half of the pixels, as in pictures with cut-out shapes.
TBitmapHandle PictureOf(QSize size, int bitCount)
{
    TBitmapHandle dib = NoiseDib(size.width(), size.height(), bitCount);
    // Along a row the pattern repeats every four pixels: one clear, one opaque and two that keep
    // their noise. It moves by two columns from one row to the next, so the cut-outs do not line
    // up as stripes.
    if (bitCount == 32)
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if ((x + 2 * y) % 4 < 2)
                    dib->MemoryRow(y)[4 * x + 3] = (x + 2 * y) % 4 == 0 ? 0 : 255;
    return dib;
}

/// Noise unlike that of a source of the same size.
TBitmapHandle GroundOf(QSize size, int bitCount)
{
    // Noise of equal size and depth would match the source, and a one-to-one copy would then look
    // as if nothing had been drawn. Inverting each sample rules that out.
    TBitmapHandle dib = NoiseDib(size.width(), size.height(), bitCount);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            WriteDibSample(dib->MemoryRow(y), x, bitCount, ~ReadDibSample(dib->MemoryRow(y), x, bitCount));
    return dib;
}

// One way of placing a source on a destination. Transform leads from source to destination
// coordinates, and Masked asks for a mask the size of the destination rectangle.
struct CGeometry {
    const char* Name;
    QSize Source, Dest;
    TXForm Transform;
    TRect SourceRect = {}; ///< the whole source when empty
    TRect DestRect = {};   ///< the whole destination when empty
    bool Masked = false;
};

TXForm Between(QSize source, QSize dest)
{
    return TXForm::FromQTransform(
        TransformBetween(TRect{0, 0, source.width(), source.height()}, TRect{0, 0, dest.width(), dest.height()}));
}

CGeometry Scaled(const char* name, QSize source, QSize dest)
{
    // Both rectangles stay empty and the mask off, so the whole source covers the whole
    // destination.
    return {name, source, dest, Between(source, dest)};
}

/// Sets every third bit of the mask, starting at the rectangle's top-left.
TBitmapHandle MaskFor(const TRect& rect)
{
    // A sample is 0 where x + y is a multiple of three and 1 elsewhere, so the pattern shifts by
    // one column per row and differs along both axes.
    TBitmapHandle mask = CDib::Create(rect.Width(), rect.Height(), 1, StandardColors(1));
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x)
            WriteDibSample(mask->MemoryRow(y), x, 1, (x + y) % 3 != 0);
    return mask;
}

} // namespace

TEST(QuickStretch, DrawsTheBytesOfThePlainDrawers)
{
    // The six numbers of a transform are the 2 by 2 matrix and then the shift. For the mirrored
    // and halved case x becomes 15 - x / 2, so the source's edges 0 and 30 land on 15 and 0.
    const CGeometry geometries[] = {
        Scaled("one to one", {160, 160}, {160, 160}),
        Scaled("enlarged by 4", {5, 4}, {20, 16}),
        Scaled("enlarged at an odd ratio", {7, 5}, {23, 17}),
        Scaled("halved", {40, 30}, {20, 15}),
        Scaled("reduced by 3", {9, 9}, {3, 3}),
        Scaled("reduced at an odd ratio", {37, 23}, {16, 11}),
        Scaled("reduced across, enlarged down", {50, 6}, {13, 29}),
        Scaled("one pixel", {1, 1}, {1, 1}),
        Scaled("one pixel enlarged", {1, 1}, {7, 3}),
        Scaled("a row to one pixel", {9, 1}, {1, 1}),
        Scaled("large, reduced by about 10", {1000, 800}, {97, 61}),
        Scaled("footprints too large for exact weights", {600, 600}, {2, 2}),
        {"moved by fractions", {20, 20}, {22, 22}, {1, 0, 0, 1, 0.25, 0.5}},
        {"fractional reduction, moved", {30, 30}, {22, 22}, {0.7f, 0, 0, 0.55f, 0.3f, 1.6f}},
        {"mirrored and halved", {30, 20}, {15, 10}, {-0.5, 0, 0, 0.5, 15, 0}},
        {"mirrored down", {12, 12}, {12, 12}, {1, 0, 0, -1, 0, 12}},
        {"part of the source, partly outside it", {20, 20}, {30, 40}, {1, 0, 0, 1, 5, -3}, {-5, 3, 25, 40}},
        {"clipped and masked", {40, 40}, {20, 20}, Between({40, 40}, {20, 20}), {}, {3, 2, 17, 19}, true},
    };
    const EStretchDIBToDIBTransparencyMode modes[] = {sdtmNone, sdtmAlphaChannel, sdtmTransparentColorIndex};
    const EStretchDIBToDIBDestTransparencyMode destModes[] = {sddtmOpaque, sddtmReplace, sddtmBlend};
    for (const CGeometry& geometry : geometries)
        for (const int bits : {8, 24, 32}) {
            const TBitmapHandle source = PictureOf(geometry.Source, bits);
            for (const int destBits : {24, 32}) {
                // The ground is made once per depth and only ever cloned, so that both routines
                // start from identical pixels.
                const TBitmapHandle ground = GroundOf(geometry.Dest, destBits);
                const TRect destRect = geometry.DestRect.IsEmpty() ? ground->GetBounds() : geometry.DestRect;
                const TBitmapHandle mask = geometry.Masked ? MaskFor(destRect) : nullptr;
                for (const auto mode : modes)
                    for (const auto destMode : destModes) {
                        // The routine is a parameter, so the plain and the fast one cannot be
                        // given different arguments.
                        const auto drawn = [&](auto stretch) {
                            const TBitmapHandle dest = ground->Clone();
                            stretch({.Dest = dest.get(),
                                     .DestRect = destRect,
                                     .Transform = geometry.Transform,
                                     .Source = source.get(),
                                     .SourceRect =
                                         geometry.SourceRect.IsEmpty() ? source->GetBounds() : geometry.SourceRect,
                                     .TransparentIndex = 3,
                                     .Mode = mode,
                                     .DestMode = destMode,
                                     .Mask = mask.get()});
                            return SamplesOf(*dest);
                        };
                        const std::string name = std::string(geometry.Name) + ", " + std::to_string(bits) + " onto " +
                                                 std::to_string(destBits) + " bits, mode " + std::to_string(mode) +
                                                 ", destination mode " + std::to_string(destMode);
                        // A transparent index needs a source with a palette. With 24 or 32 bits
                        // both routines must refuse, and there is no picture to compare.
                        if (bits > 8 && mode == sdtmTransparentColorIndex) {
                            EXPECT_THROW(drawn(kuvStretchDIBToDIBNonRotatedPlainly), Exception) << name;
                            EXPECT_THROW(drawn(kuvStretchDIBToDIBNonRotated), Exception) << name;
                            continue;
                        }
                        const TSamples plain = drawn(kuvStretchDIBToDIBNonRotatedPlainly);
                        ASSERT_EQ(drawn(kuvStretchDIBToDIBNonRotated), plain) << name;
                        // Agreement would prove nothing if both routines left the ground
                        // untouched. Only without source transparency is a visible change certain,
                        // so the other modes are not checked for it.
                        if (mode == sdtmNone) {
                            ASSERT_NE(plain, SamplesOf(*ground)) << name << " draws nothing";
                        }
                    }
            }
        }
}

TEST(ExactDivisor, GivesTheQuotientOfADivision)
{
    // Small numbers, powers of two and their neighbours, up to the largest 64-bit value.
    const uint64_t divisors[] = {
        1,         2,     3,     7,         255,         256,         257,        1020,
        1021,      65535, 65536, 16711935u, 4294967295u, 4294967297u, 1ull << 63, (1ull << 63) + 1,
        UINT64_MAX};
    // The fixed seed gives the same numerators on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (const uint64_t divisor : divisors) {
        const CExactDivisor exact(divisor);
        // Sums may wrap, as divisor + 1 does for the largest divisor. The result is still a valid
        // numerator.
        std::vector<uint64_t> numerators = {0, 1, divisor - 1, divisor, divisor + 1, UINT64_MAX, UINT64_MAX - 1};
        // Around multiples of the divisor, where a quotient too large by one would show, up to where the
        // multiplication alone would no longer do.
        for (int shift = 0; shift < 64; ++shift) {
            // This is the largest multiple that fits into 64 - shift bits. For divisor 7 and shift
            // 61 it is 7, so 6, 7, 8 and 13 are tried, with quotients 0, 1, 1 and 1.
            const uint64_t multiple = (UINT64_MAX >> shift) / divisor * divisor;
            for (const uint64_t n : {multiple - 1, multiple, multiple + 1, multiple + divisor - 1})
                numerators.push_back(n);
        }
        // The changing shift spreads the random numerators over all magnitudes; without it nearly
        // all would be close to 64 bits long.
        for (int i = 0; i < 1000; ++i)
            numerators.push_back(random() >> (i % 64));
        for (const uint64_t n : numerators)
            ASSERT_EQ(exact.Divide(n), n / divisor) << n << " / " << divisor;
    }
}
