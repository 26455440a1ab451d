/*
 * Checks the routines that work on samples and colours: copying between bit widths, swapping
 * channels, PNG row filters, level curves, colour spaces and flood fill. Expected values are
 * worked out by hand, by a plain formula written in the test, or by Qt's own colour conversions.
 * Many buffers carry filler bytes around the result, so that a write outside the intended samples
 * shows as a difference.
 */
#include "imaging/model/RawGraphic.h"
#include "imaging/pixels/kuvColorMaps.h"
#include "imaging/pixels/kuvColorSpaces.h"
#include "imaging/pixels/kuvDibSamples.h"
#include "imaging/pixels/kuvImageSampleUtils.h"
#include "imaging/pixels/kuvRowFilters.h"

#include <QtEndian>

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Noise(int length, int seed)
{
    // The seed is passed on as the picture's height. The spare column keeps the width at 1 or more
    // even for a length of 0, and it is cut off again.
    const TSamples samples = SamplesOf(*NoiseDib(length + 1, seed, 8));
    return {samples.begin(), samples.begin() + length};
}

/// As the PNG standard words them: Sub, Up, Average, Paeth.
int Predicted(int filter, int a, int b, int c)
{
    // Here a is the byte to the left, b the one above and c the one above left. Paeth takes the
    // neighbour closest to a + b - c, and on a tie prefers a, then b. With a = 10, b = 20 and c =
    // 15 the estimate is 15, so c wins.
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

} // namespace

TEST(Samples, MoveBetweenBitWidths)
{
    // Offsets count bits, not samples. In the third case 0x1B holds 0, 1, 2, 3 in two bits each;
    // skipping two bits leaves 1, 2, 3, written from the second nibble on. Values are neither
    // scaled nor rounded: 0x1A becomes 0xA in four bits. Unused bits of a byte that is written
    // become 0, while bytes beyond it keep 0xEE.
    const struct {
        int DestBits, DestOffset, SourceBits, SourceOffset, Count;
        TBytes Source, Expected;
    } cases[] = {{8, 0, 1, 0, 3, {0xA0}, {1, 0, 1}},
                 {4, 0, 8, 0, 3, {0x1A, 0x2B, 0x3C}, {0xAB, 0xC0, 0xEE}},
                 {4, 4, 2, 2, 3, {0x1B}, {0x01, 0x23, 0xEE}},
                 {4, 0, 3, 0, 4, {0b00101111, 0b11000000}, {0x13, 0x74, 0xEE}}};
    for (const auto& row : cases) {
        TBytes dest(3, 0xEE);
        kuvCopyBytes(dest.data(), row.DestBits, row.DestOffset, row.Source.data(), row.SourceBits, row.SourceOffset,
                     row.Count);
        EXPECT_EQ(dest, row.Expected);
    }
    // This is the checksum at the end of a PNG file: the IEND chunk has no data, so it covers the
    // type alone.
    EXPECT_EQ(kuvEvaluateCRC("IEND", 4), 0xAE426082);
}

TEST(Samples, SwapRedAndBlueInRowsOfAnyLength)
{
    for (const int size : {3, 4})
        for (int count = 0; count < 40; ++count) {
            // The 20 bytes after the last pixel must stay as they were, which exposes a swap that
            // runs past the row. Counts from 0 to 39 leave remainders of every size for a loop
            // that takes several pixels at once.
            TBytes row = Noise(count * size + 20, 1), expected = row;
            for (int i = 0; i < count; ++i)
                std::swap(expected[i * size], expected[i * size + 2]);
            kuvSwapRedAndBlue(row.data(), count, 1, 0, size);
            ASSERT_EQ(row, expected) << size << " x " << count;
        }
}

TEST(RowFilters, FollowThePngStandard)
{
    for (int filter = 1; filter <= 4; ++filter)
        for (int distance = 1; distance <= 4; ++distance)
            for (const int pixels : {1, 3, 4, 5, 333})
                for (const bool firstRow : {false, true}) {
                    const int length = pixels * distance;
                    // The row above the first one counts as zeros. The filters get a null pointer
                    // for it, while the plain formula reads real zeros.
                    const TBytes row = Noise(length, 1), above = firstRow ? TBytes(length) : Noise(length, 2);
                    const uint8_t* prior = firstRow ? nullptr : above.data();
                    TBytes filtered = row, applied = row;
                    // The first pixel has no left neighbour, so 0 stands in for it. Predictions
                    // come from the unfiltered row, and the difference wraps modulo 256.
                    for (int i = 0, left = -distance; i < length; ++i, ++left)
                        filtered[i] -=
                            Predicted(filter, left < 0 ? 0 : row[left], above[i], left < 0 ? 0 : above[left]);

                    TBytes restored = filtered;
                    if (filter == 1) {
                        ApplySubFilter(applied.data(), distance, length);
                        ReverseSubFilter(restored.data(), distance, length);
                    } else if (filter == 2) {
                        ReverseUpFilter(restored.data(), prior, length);
                    } else if (filter == 3) {
                        ReverseAverageFilter(restored.data(), prior, distance, length);
                    } else {
                        ApplyPaethFilter(applied.data(), prior, distance, length);
                        ReversePaethFilter(restored.data(), prior, distance, length);
                    }
                    ASSERT_EQ(restored, row) << filter << ' ' << distance << ' ' << pixels;
                    // For Up and Average only the reverse direction is called, so applied is still
                    // the plain row there and must not be compared.
                    ASSERT_TRUE(filter == 2 || filter == 3 || applied == filtered);
                }
}

TEST(ColorMaps, FollowTheLevelsCurve)
{
    for (const auto& [bits, levels] :
         {std::pair(8, CSampleLevels{10, 20, 1}), {8, {0, 255, 2.2f}}, {16, {1000, 60000, 0.6f}}}) {
        TkuvMinMaxLevelsInfo info(2, levels);
        // The additional gamma multiplies that of the levels, hence the factor 2 in the exponent
        // below. For levels 10 to 20, the value 15 gives a share of 0.5, and its square root times
        // 255 rounds to 180.
        info.SetAdditionalGamma(2);
        const TkuvSharedBuffer map = CreateColorMapFromLevels(info, bits);
        // The map holds one table after another, one for each of the two samples. An 8-bit table
        // covers all 256 values, but a 16-bit one starts at Min and ends at Max, so 60000 - 1000 +
        // 1 = 59001 entries.
        const int first = bits == 8 ? 0 : levels.Min, size = map.Length() / 2;
        ASSERT_EQ(size, bits == 8 ? 256 : 59001);
        for (int i = 0; i < map.Length(); ++i) {
            const double share =
                std::clamp((double(first + i % size) - levels.Min) / (levels.Max - levels.Min), 0.0, 1.0);
            ASSERT_EQ(map.GetPtr()[i], int(std::pow(share, 1.0 / (levels.Gamma * 2)) * 255 + 0.5)) << bits << ' ' << i;
        }
    }
    EXPECT_EQ(MessageRaisedBy([] {
                  CreateColorMapFromLevels({1, CSampleLevels{0, 256, 1}}, 8);
              }),
              "kuvCalcColorMapValues - incorrect color values");
    // The two functions must undo each other: the middle computed for gamma 2 has to lead back to
    // gamma 2.
    EXPECT_NEAR(kuvGetGammaFromMinMaxMid(0, 200, kuvGetMidFromMinMaxGamma(0, 200, 2)), 2, 1e-9);

    TkuvMinMaxLevelsInfo brighterRed(3, 8);
    // Sample 0 is red, although the palette entry stores blue first. Red 30 of 51 becomes 150, and
    // the other fields, alpha included, stay unchanged.
    brighterRed.SetSample(0, {0, 51, 1});
    TColorTable palette{{10, 20, 30, 40}};
    ApplyLevelsToPaletteColors(palette, brighterRed);
    EXPECT_EQ(palette[0], TRGBQuad({10, 20, 150, 40}));
}

TEST(ColorMaps, MapWideSamplesFromTheirStartSample)
{
    TkuvMinMaxLevelsInfo info(2, CSampleLevels{10, 20, 1});
    info.SetSample(1, {100000, 100010, 1});
    const std::vector<CSampleLevels> levels = info.GetSamples();
    const TkuvSharedBuffer tables = CreateColorMapFromLevels(info, 32);
    for (const bool swap : {false, true}) {
        // The values alternate between the two samples. The first is below its range and gives 0,
        // the next two are in the middle and give 128, and the last is above its range and gives
        // 255.
        std::vector<uint32_t> values = {5, 100005, 15, 200000};
        if (swap)
            std::ranges::transform(values, values.begin(), [](uint32_t value) { return qToBigEndian(value); });
        const CWideColorMap map{tables.GetPtr(), levels, swap};
        const auto* src = reinterpret_cast<const uint8_t*>(values.data());
        TBytes dest(8, 7);
        // A destination step of 2 writes every other byte, so the sevens between must survive.
        kuvMapColors32To8(dest.data(), 2, src, 4, 0, map);
        EXPECT_EQ(dest, (TBytes{0, 7, 128, 7, 128, 7, 255, 7})) << swap;
        // Moving on by four bytes skips one value, so the data now begins with sample 1 and then
        // wraps round to sample 0.
        kuvMapColors32To8(dest.data(), 1, src + 4, 2, 1, map);
        EXPECT_EQ(TBytes(dest.begin(), dest.begin() + 2), (TBytes{128, 128})) << swap;
        // With two samples only 0 and 1 can be the start.
        EXPECT_EQ(MessageRaisedBy([&] { kuvMapColors32To8(dest.data(), 1, src, 1, 2, map); }),
                  "kuvMapColors32To8 - incorrect start sample number");
    }
}

TEST(ColorSpaces, AgreeWithKnownColors)
{
    // L is stretched from 0..100 to 0..255, so red's lightness of about 53 is stored as 136; a and
    // b keep their usual scale.
    const std::pair<CRgb8, CLab8> colors[] = {{{255, 255, 255}, {255, 0, 0}},
                                              {{0, 0, 0}, {0, 0, 0}},
                                              {{255, 0, 0}, {136, 80, 67}},
                                              {{0, 0, 255}, {82, 79, -108}}};
    for (const auto& [rgb, lab] : colors) {
        EXPECT_EQ(rgb_to_lab(rgb), lab);
        EXPECT_LT(GetLabColorDistanceSqrFromRGB(lab_to_rgb(lab), rgb), 1);
    }
    for (const double hue : {0.0, 75.0, 130.0, 200.0, 260.0, 345.0, 400.0, -30.0}) {
        // Qt wants the hue as a fraction of a turn. Hues outside the circle wrap: 400 counts as 40
        // and -30 as 330.
        const double turn = std::fmod(hue + 360, 360) / 360;
        const auto isNear = [](CRgb8 ours, QColor theirs) {
            return std::abs(ours.R - theirs.red()) + std::abs(ours.G - theirs.green()) +
                       std::abs(ours.B - theirs.blue()) <=
                   2;
        };
        EXPECT_TRUE(isNear(hsv_to_rgb(hue, 0.7, 0.9), QColor::fromHsvF(turn, 0.7, 0.9))) << hue;
        EXPECT_TRUE(isNear(hsl_to_rgb(hue, 0.7, 0.3), QColor::fromHslF(turn, 0.7, 0.3))) << hue;
        // In these three spaces the last argument is the luma, which must come out again as the
        // weighted sum of the channels.
        for (const CRgbF color :
             {hcy_to_rgb_f(hue, 0.2, 0.4), hsvy_to_rgb_f(hue, 0.5, 0.4), hsly_to_rgb_f(hue, 0.9, 0.4)})
            EXPECT_NEAR(0.3 * color.R + 0.59 * color.G + 0.11 * color.B, 0.4, 1e-9) << hue;
    }
}

TEST(FloodFill, FillsWhatMeetsAtTheSides)
{
    for (const int bits : {1, 4, 24}) {
        const TBitmapHandle dib =
            DibOf(5, bits, {1, 0, 1, 0, 1, /**/ 1, 0, 1, 0, 1, /**/ 1, 0, 0, 0, 1, /**/ 0, 1, 1, 1, 0});
        // The value 1 << bits has no bit inside the sample, so it amounts to the 0 already there.
        // Nothing is filled, and the result is an empty rectangle at the start point.
        EXPECT_EQ(FloodFill(*dib, 1, 0, 1 << bits), TRect({1, 0, 1, 0}));
        EXPECT_EQ(FloodFill(*dib, 1, 0, 1), TRect({1, 0, 4, 3}));
        TSamples expected(20, 1);
        // The two zeros in the bottom corners touch the filled area only diagonally, so they stay.
        expected[15] = expected[19] = 0;
        EXPECT_EQ(SamplesOf(*dib), expected);
    }
}
