/*
 * Checks how pixels are mapped to a palette and how a palette is made from a picture, often
 * against a plain search for the nearest entry. Noise or small hand-written pictures go through
 * the mapper or the palette maker, and the resulting indices or colours are read back. Some checks
 * allow a tolerance where the result is approximate; the others demand exact values. Tests that
 * change global settings hold scope objects, so that the change does not leak into later tests.
 */
#include "imaging/core/kuvErrors.h"
#include "imaging/model/RawGraphic.h"
#include "imaging/palettes/kuvPaletteMapper.h"

namespace {

int Distance(TRGBQuad one, TRGBQuad other)
{
    // The differences are taken as int, so they may be negative. The result is a squared distance
    // that leaves alpha out, at most 3 * 255 * 255 = 195075.
    const int blue = one.Blue - other.Blue, green = one.Green - other.Green, red = one.Red - other.Red;
    return blue * blue + green * green + red * red;
}

} // namespace

TEST(PaletteMapper, FindsTheNearestColorAtEveryCellSize)
{
    // The single pixel does not matter: the bitmap is made for its colour table, which must
    // outlive the span taken from it.
    const TBitmapHandle colors = NoiseDib(1, 1, 8);
    const TColorSpan palette = colors->GetColors();
    for (int shift = 2; shift <= 6; ++shift) {
        SIndicesListNodes cells(palette, shift, -1);
        int misses = 0;
        for (const uint32_t rgb : SamplesOf(*NoiseDib(60, 50, 24))) {
            const TRGBQuad color = TRGBQuad::FromValue(rgb);
            const TRGBQuad found = palette[cells.FindNearest({color.Blue, color.Green, color.Red})];
            // Comparing distances instead of indices keeps two equally near entries from counting
            // as a miss.
            const double excess = std::sqrt(Distance(found, color)) -
                                  std::sqrt(Distance(palette[NearestColorIndex(palette, rgb)], color));
            // In a cell's corners an entry from beyond its search radius may be a little nearer.
            ASSERT_LT(excess, 1 << shift);
            misses += excess > 0;
        }
        // The 60 by 50 picture has 3000 pixels, so fewer than 2 percent may get an entry that is
        // not the nearest.
        EXPECT_LT(misses, 60) << shift;
    }
}

TEST(PaletteMapper, KeepsTheExcludedIndexForTransparentPixels)
{
    // Entries 1 and 3 are the same grey, and entry 2, the white, is the excluded one. Alpha 0x7F
    // counts as transparent and gives index 2, while 0x80 is opaque and gives black. Opaque white
    // may not use index 2, so it falls to the grey, at the lower of its two indices.
    const TColorTable palette{{0, 0, 0}, {200, 200, 200}, {255, 255, 255}, {200, 200, 200}};
    const TBitmapHandle dest = CDib::Create(3, 1, 4, palette);
    kuvMapToPalette(*dest, *DibOf(3, 32, {0x7F000000, 0x80000000, 0xFFFFFFFF}), {palette, false, 2});
    EXPECT_EQ(SamplesOf(*dest), TSamples({2, 0, 1}));
    // Four palette entries cannot be indexed by a one-bit destination, so the mapping must throw.
    EXPECT_THROW(kuvMapToPalette(*CDib::Create(1, 1, 1), *DibOf(1, 24, {0}), {palette}), EkuvInvalidGrOper);
}

TEST(PaletteMapper, ThroughItsHandleMapsTheLinesAsAWholeMappingDoes)
{
    const TBitmapHandle source = NoiseDib(37, 23, 32);
    for (const int bits : {1, 4, 8}) {
        for (const bool dither : {false, true}) {
            const TBitmapHandle palette = NoiseDib(1, 1, bits);
            const TColorTable colors(palette->GetColors().begin(), palette->GetColors().end());
            const TBitmapHandle whole = CDib::Create(37, 23, bits, colors);
            kuvMapToPalette(*whole, *source, {colors, dither, 1});
            const TBitmapHandle byLines = CDib::Create(37, 23, bits, colors);
            SPaletteMapper* mapper = nullptr;
            // Start fills in the null pointer, each line is then passed once from the top down,
            // and Finish sets the pointer back to null.
            kuvMapToPaletteStart(mapper, 37, 23, bits, 37, true, colors.data(), int(colors.size()), dither, 1);
            for (int y = 0; y < 23; ++y)
                kuvMapToPaletteProcessNextLine(mapper, byLines->Row(y), source->Row(y));
            kuvMapToPaletteFinish(mapper);
            EXPECT_EQ(mapper, nullptr);
            EXPECT_EQ(SamplesOf(*byLines), SamplesOf(*whole)) << bits << dither;
        }
    }
}

TEST(PaletteMapper, DitheringKeepsTheMeanAndSurvivesUnreachableColors)
{
    const TBitmapHandle dest = CDib::Create(101, 100, 1);
    // Each call overwrites the same destination and counts the pixels that received index 1.
    const auto ones = [&](uint32_t rgb, const TColorTable& palette) {
        kuvMapToPalette(*dest, *FilledDib(101, 100, 24, rgb), {palette, true});
        const TSamples indices = SamplesOf(*dest);
        return std::count(indices.begin(), indices.end(), 1);
    };
    // A grey of 0x40 between black and white needs 64 / 255 of the 10100 pixels white, which is
    // 2534, give or take 60.
    EXPECT_NEAR(ones(0x404040, StandardColors(1)), 10100 * 0x40 / 255, 60);
    EXPECT_EQ(ones(0xFFFFFF, StandardColors(1)), 10100);
    // White lies far beyond both entries, so the error left at each pixel can never be made up.
    // However much of it gathers, no pixel may flip to index 0.
    EXPECT_EQ(ones(0xFFFFFF, {{0, 0, 0}, {9, 9, 9}}), 10100);
}

TEST(AdaptivePalette, EveryTypeFindsTheFewColorsOfAChart)
{
    // Ten pixels in two rows hold five distinct colours, and white makes up half of them. Of the
    // eight entries asked for, three must therefore stay at the default colour.
    const TSamples chart{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xC30000, 0x00C300,
                         0x0000C3, 0xFFFFFF, 0x3C3C3C, 0xFFFFFF, 0xC30000};
    for (int type = aptDefault; type <= apt18BitChartsDithered; ++type)
        for (const int bits : {24, 32}) {
            const TColorTable palette =
                kuvMakeAdaptivePalette(*DibOf(5, bits, chart), 8, EkuvAdaptivePaletteType(type));
            EXPECT_EQ(palette[0].Value(), 0xFFFFFFu) << type;
            EXPECT_EQ(std::count(palette.begin(), palette.end(), TRGBQuad()), 3) << type;
            // The squared limit of 64 lets a colour be off by a distance of 8.
            for (const uint32_t rgb : chart)
                EXPECT_LE(Distance(palette[NearestColorIndex(palette, rgb)], TRGBQuad::FromValue(rgb)), 64) << type;
        }
    EXPECT_FALSE(kuvGetAdaptiveSelectionPaletteType(aptDithered));
    EXPECT_EQ(MessageRaisedBy([&] { kuvMakeAdaptivePalette(*DibOf(5, 24, chart), 8, EkuvAdaptivePaletteType(15)); }),
              "kuvFillAdaptivePalette");
}

TEST(AdaptivePalette, SpreadsOverAPhoto)
{
    const TBitmapHandle photo = NoiseDib(70, 70, 24);
    const TSamples pixels = SamplesOf(*photo);
    for (const auto type : {aptOctree, apt18BitCharts, apt19BitLabPhoto, apt24BitPhoto}) {
        const TColorTable palette = kuvMakeAdaptivePalette(*photo, 256, type);
        double error = 0;
        // This sums squared distances, so the limit of 900 on their mean stands for a root mean
        // square distance of 30.
        for (const uint32_t rgb : pixels)
            error += Distance(palette[NearestColorIndex(palette, rgb)], TRGBQuad::FromValue(rgb));
        // An even grid of 256 colours would give about 410.
        EXPECT_LT(error / pixels.size(), 900) << type;
    }
}

TEST(AdaptivePalette, PutsFixedColorsFirstWhenThereIsRoom)
{
    // With sorting off, the entries stay in the order in which they were put in, which the fixed
    // positions below rely on. The prefix is cleared on leaving, even when a check throws.
    const CScopedValue unsorted(kuvSortPaletteFunction, nullptr);
    const CScopeExit noPrefix([] { kuvSetAdaptivePalettePrefix({}); });
    const TBitmapHandle pixels = DibOf(2, 24, {0x0000C3, 0xC30000});
    // With 16 entries the standard colours do not come first, and the picture's first colour
    // leads. With 17 they take entries 0 to 15 and the picture's colours begin at 16.
    EXPECT_EQ(kuvMakeAdaptivePalette(*pixels, 16, aptStandardAndDefault)[0].Value(), 0x0000C3u);
    EXPECT_EQ(kuvMakeAdaptivePalette(*pixels, 17, aptStandardAndDefault)[16].Value(), 0x0000C3u);
    kuvSetAdaptivePalettePrefix(TColorTable{{1, 2, 3}});
    // The one-colour prefix is likewise left out at 8 entries and put first at 9. Its fields run
    // blue, green, red, so {1, 2, 3} reads as 0x030201.
    EXPECT_EQ(kuvMakeAdaptivePalette(*pixels, 8)[0].Value(), 0x0000C3u);
    EXPECT_EQ(kuvMakeAdaptivePalette(*pixels, 9)[0].Value(), 0x030201u);
}

TEST(AdaptivePalette, OctreeSumsHoldALargeScan)
{
    // The 17640000 pixels give a sum of at least 17640000 * 252 = 4445280000 for each channel,
    // more than 32 bits can hold.
    EXPECT_EQ(kuvMakeAdaptivePalette(*FilledDib(4200, 4200, 24, 0xFEFDFC), 2, aptOctree)[0].Value(), 0xFEFDFCu);
}

TEST(PaletteMapper, ChoosesOnlyFromTheTableOfAPageWithFewerBits)
{
    // Light greys only: a dark pixel mapped past the table would find black there.
    for (const int bits : {2, 3, 5, 7}) {
        const int count = 1 << bits;
        TColorTable palette;
        for (int i = 0; i < count; ++i) {
            // The levels run evenly from 128 to 255; for two bits they are 128, 170, 212 and 255.
            const uint8_t level = 128 + i * 127 / (count - 1);
            palette.push_back({level, level, level});
        }
        const TBitmapHandle pixels = NoiseDib(40, 30, 24);
        for (const bool dither : {false, true})
            for (const TkuvImageLocation location : {tilUnpacked, tilTiledBitmap}) {
                const CScopedValue dithering(kuvTIFFMapToPaletteWithDithering, dither);
                TRawGraphic graphic(pixels);
                // The location is set before the switch, so that the conversion runs on each of
                // the two kinds of storage.
                graphic.SetImageLocation(location);
                graphic.SwitchToPalette(bits, palette);
                const TSamples indices = SamplesOf(graphic);
                EXPECT_LT(*std::max_element(indices.begin(), indices.end()), uint32_t(count))
                    << bits << " bits" << (dither ? ", dithered " : " ") << int(location);
                // Dithering may rightly choose an entry other than the nearest, so the exact index
                // is compared only without it.
                if (!dither) {
                    EXPECT_EQ(indices[0], uint32_t(NearestColorIndex(palette, SamplesOf(*pixels)[0]))) << bits;
                }
            }
    }
}
