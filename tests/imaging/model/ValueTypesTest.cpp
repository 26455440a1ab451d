#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvFixedPalettes.h"
#include "imaging/core/kuvLevelsInfo.h"
#include "imaging/model/RawGraphic.h"

TEST(StripsInfo, NarrowsShiftsAndScramblesWithoutTouchingCopies)
{
    TkuvImageStripsInfo strips(3);
    for (int i = 0; i < 3; ++i) {
        strips.SetOffsets(i, 100);
        strips.SetByteCounts(i, i == 2 ? 1ull << 32 : 7);
    }
    strips.Compact();
    EXPECT_EQ(std::tuple(strips.IsOffsets64(), strips.IsByteCounts64(), strips.GetByteCounts(2)),
              std::tuple(false, true, 1ull << 32));
    EXPECT_THROW(strips.SetOffsets(0, 1ull << 32), EConvertError);
    EXPECT_THROW(TkuvImageStripsInfo(strips).Shift(UINT32_MAX), EConvertError);
    EXPECT_THROW(strips.GetOffsets(3), EkuvInvalidGraphic);

    TkuvImageStripsInfo scrambled = strips;
    scrambled.Encode(42);
    EXPECT_EQ(strips.GetOffsets(0), 100u);
    EXPECT_NE(scrambled.GetOffsets(0), scrambled.GetOffsets(1));
    TkuvImageStripsInfo guessed = scrambled;
    guessed.Decode(43);
    scrambled.Decode(42);
    EXPECT_TRUE(scrambled == strips && guessed != strips);

    TkuvImageStripsInfo wrapping(1);
    wrapping.SetOffsets(0, UINT64_MAX - 1);
    wrapping.SetByteCounts(0, 4);
    EXPECT_FALSE(wrapping.FitsInto(0, 100));
    EXPECT_THROW(wrapping.Shift(8), EkuvInvalidGraphic);
}

TEST(MinMaxLevels, GammaFactorsTouchOnlyTheSamplesOfThisCopy)
{
    TkuvMinMaxLevelsInfo levels(2, CSampleLevels{1, 200, 0.5F});
    levels.SetAdditionalGamma(2);
    const TkuvMinMaxLevelsInfo before = levels;
    levels.ApplyGamma(1);
    EXPECT_TRUE(levels == before);
    levels.ApplyGamma(3);
    EXPECT_EQ(levels.GetSamples(), (std::vector<CSampleLevels>(2, {1, 200, 1.5F})));
    EXPECT_EQ(std::pair(levels.GetAdditionalGamma(), before.GetSample(1).Gamma), std::pair(2.0F, 0.5F));
    EXPECT_EQ(MessageRaisedBy([] { TkuvMinMaxLevelsInfo().ApplyGamma(2); }), "Can't apply gamma to empty min/max info");
}

TEST(ImageInfo, CountsAndSizesStripsInCheckedArithmetic)
{
    TkuvImageInfo tiled = RawInfo(1000, 1000, tpiRGB, 3, 8, tifTiled | tifPlanar);
    tiled.StripWidth = tiled.StripHeight = 256;
    EXPECT_EQ(tiled.CalcStripsCount(), 48u);
    EXPECT_EQ(tiled.GetStripRect(16 + 7), TRect({768, 256, 1000, 512}));
    EXPECT_EQ(RawInfo(9, 10, tpiWhiteIsZero, 1, 1).CalcUnpackedStripFileSize(), 20u);
    EXPECT_EQ(RawInfo(5, 1, tpiBlackIsZero, 1, 3).CalcUnpackedStripFileSize(), 3u);
    EXPECT_EQ(RawInfo(10, 1, tpiRGB, 3, 16).CalcUnpackedStripFileSize(), 60u);

    tiled.Width = tiled.Height = 1 << 24;
    EXPECT_EQ(MessageRaisedBy([&] { tiled.CalcStripsCount(); }), "tifeIncorrectStripLength");
    EXPECT_THROW(RawInfo(-1, -1, tpiRGB, 4, 16).CalcUnpackedStripFileSize(), EkuvInvalidGraphic);
    tiled.StripHeight = 0;
    EXPECT_EQ(MessageRaisedBy([&] { tiled.CalcStripsCount(); }), "tifePortionDimensEquToZero");
}

TEST(ImageInfo, IsBroughtToASupportedForm)
{
    // Photometric, samples and bits before and after; then the screen's bits.
    const std::array<int, 7> cases[] = {
        {tpiUndefined, 1, 1, tpiWhiteIsZero, 1, 1, 1}, {tpiUndefined, 2, 4, tpiRGB, 3, 8, 24},
        {tpiUndefined, 1, 3, tpiPalette, 1, 3, 4},     {tpiRGB, 4, 16, tpiRGB, 4, 16, 32},
        {tpiCMYK, 1, 32, tpiCMYK, 4, 8, 24},           {tpiBlackIsZero, 3, 0, tpiBlackIsZero, 1, 8, 8}};
    for (const auto& row : cases) {
        TkuvImageInfo info = RawInfo(1, 1, row[0], row[1], row[2]);
        info.GeneralAdjustFileColorSpace();
        info.SetScreenByFileColorSpace();
        EXPECT_EQ((std::array<int, 7>{row[0], row[1], row[2], info.Photometric, info.SamplesPerPixel,
                                      info.BitsPerSample, info.GetScreenBPP()}),
                  row);
    }
}

TEST(BitmapInfo, BuildsTheColorTableOfAPage)
{
    const auto table = [](const TkuvImageInfo& info, const CPaletteArgument& palette, CGrayColors gray, bool lenient) {
        TkuvBitmapInfo bitmapInfo;
        bitmapInfo.Assign(info, palette, gray, lenient);
        TSamples values;
        for (const TRGBQuad color : bitmapInfo.GetPalColors())
            values.push_back(color.Value());
        return values;
    };
    const TkuvImageInfo inverted = RawInfo(1, 1, tpiWhiteIsZero, 1, 2), indexed = RawInfo(1, 1, tpiPalette, 1, 2);
    const TColorTable one{{1, 2, 3, 4}};
    EXPECT_EQ(table(inverted, {}, {}, false), TSamples({0xFFFFFF, 0xAAAAAA, 0x555555, 0}));
    EXPECT_EQ(table(inverted, {}, {clNone, clRed}, false), TSamples({0xFFFFFF, 0xFFAAAA, 0xFF5555, 0xFF0000}));
    EXPECT_EQ(table(indexed, one, {}, true), TSamples({0x04030201, 0, 0, 0}));
    EXPECT_EQ(table(indexed, {}, {}, true), TSamples({0, 0xFFFFFF, 0, 0}));
    EXPECT_EQ(MessageRaisedBy([&] { table(indexed, one, {}, false); }), "tifeBadPaletteLength");
    EXPECT_EQ(MessageRaisedBy([&] { table(inverted, one, {}, false); }), "tifeBadPaletteLength");
    EXPECT_EQ(MessageRaisedBy([&] { table(RawInfo(1, 1, tpiRGB, 2, 8), {}, {}, true); }), "tifeBadBitSize");
    const TSamples grays = table(RawInfo(1, 1, tpiBlackIsZero, 1, 16), {}, {}, false);
    for (uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(grays.at(i), i * 0x010101);
}

TEST(FixedPalettes, ArePickedBySizeAndPaddedWithBlack)
{
    const struct {
        int Count;
        Ekuv8bitColorPaletteType Type;
        int LastColored;
        uint32_t Value;
    } cases[] = {{15, cptBySize, 1, 0xFFFFFF},          {63, cptBySize, 15, 0xFFFFFF},
                 {100, cptBySize, 63, 0x55DFFF},        {256, cptSystemAndCube, 255, 0xFFFFFF},
                 {256, cptCubeAndTints, 255, 0xFFFFFF}, {255, cptSystemAndCube, 0, 0}};
    for (const auto& [count, type, last, value] : cases) {
        TSamples entries(count, 7);
        kuvFillColorPalette(entries.data(), count, type);
        EXPECT_EQ(entries[last], value) << count;
        EXPECT_EQ(std::count(entries.begin() + last + 1, entries.end(), 0), count - last - 1) << count;
    }
    QByteArray swapped(16 * 3, 7);
    kuvFillColorPalette(swapped.data(), 16, cptBySize, true, false);
    EXPECT_EQ(swapped.left(9).toHex(), "000000000080008000");
}

TEST(Progress, NestsAndThrottles)
{
    std::vector<int> percents;
    const TkuvGraphicProgress whole(nullptr, [&](TGraphic*, TProgressStage, int percent, bool, const TRect&,
                                                 const QString&) { percents.push_back(percent); });
    const TkuvGraphicProgress part({whole, 0.5, 1}, 0.2, 0.6);
    part.Progress(0.5, {});
    part.Progress(0, 0, 0, {});
    EXPECT_EQ(percents, std::vector({70, 80}));

    percents.clear();
    TkuvGraphicProgressCounter counter(whole, 100000, {});
    for (int i = 0; i < 100000; ++i)
        counter.Advance();
    EXPECT_EQ(percents.size(), 100000 / 128 + 1);
}
