#include "imaging/model/RawGraphic.h"
#include "imaging/stretch/kuvDibStretch.h"
#include "imaging/stretch/kuvTransparentUtils.h"

namespace {

CDibStretch Onto(const TBitmapHandle& dest, const TBitmapHandle& source,
                 EStretchDIBToDIBTransparencyMode mode = sdtmNone,
                 EStretchDIBToDIBDestTransparencyMode destMode = sddtmOpaque, int index = -1)
{
    return {.Dest = dest.get(),
            .DestRect = dest->GetBounds(),
            .Transform = TXForm::FromQTransform(TransformBetween(source->GetBounds(), dest->GetBounds())),
            .Source = source.get(),
            .SourceRect = source->GetBounds(),
            .TransparentIndex = index,
            .Mode = mode,
            .DestMode = destMode};
}

/// The mean colour of an area.
uint32_t MeanOf(const TSamples& colors, int width, const TRect& area)
{
    uint32_t mean = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int sum = 0;
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                sum += colors[y * width + x] >> shift & 0xFF;
        mean |= sum / (area.Width() * area.Height()) << shift;
    }
    return mean;
}

class CRecordingContext : public CDibContext {
public:
    using CDibContext::CDibContext;
    void Transfer(const CTransfer& transfer) override
    {
        Columns.push_back(
            {transfer.Dest.Left, transfer.Dest.Right, transfer.SourceRect.Left, transfer.SourceRect.Right});
    }

    std::vector<std::array<int, 4>> Columns;
};

/// Refuses every transfer, noting the transform it was given.
class CFailingContext : public CDibContext {
public:
    using CDibContext::CDibContext;
    void Transfer(const CTransfer&) override
    {
        Seen = GetWorldTransform();
        throw std::runtime_error("no room");
    }

    QTransform Seen;
};

} // namespace

TEST(NonRotatedStretch, ReducesToTheMeanOfEachBlock)
{
    for (const int bits : {1, 4, 8, 24, 32})
        for (const int factor : {1, 2, 3, 4}) {
            const TBitmapHandle source = NoiseDib(5 * factor, 4 * factor, bits), dest = CDib::Create(5, 4, 24);
            kuvStretchDIBToDIBNonRotated(Onto(dest, source));
            const TSamples colors = ColorsOf(*source), reduced = ColorsOf(*dest);
            // The last row and column weigh the border twice.
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x)
                    ASSERT_EQ(reduced[y * 5 + x],
                              MeanOf(colors, 5 * factor, {x * factor, y * factor, (x + 1) * factor, (y + 1) * factor}))
                        << bits << " by " << factor;
        }

    const TBitmapHandle source = NoiseDib(64, 64, 8), dest = CDib::Create(2, 2, 24);
    kuvStretchDIBToDIBNonRotated(Onto(dest, source));
    EXPECT_EQ(ColorsOf(*dest)[0], MeanOf(ColorsOf(*source), 64, {1, 1, 32, 32}))
        << "a large footprint leaves its edges out";
}

TEST(NonRotatedStretch, WeighsThreeTapsForPaletteColorsOnly)
{
    // Reducing black, white, black to two columns: three taps weigh the white 11/32, two taps 8/24.
    const TColorTable blackAndWhite = {TRGBQuad::FromValue(0xFF000000), TRGBQuad::FromValue(0xFFFFFFFF)};
    const struct {
        const char* Name;
        TBitmapHandle Source;
        EStretchDIBToDIBTransparencyMode Mode;
        uint32_t Expected;
    } cases[] = {
        {"palette colours", DibOf(3, 8, TSamples(9, 0)), sdtmNone, 0x575757},
        {"palette alpha", DibOf(3, 8, TSamples(9, 0)), sdtmAlphaChannel, 0x555555},
        {"24 bits", DibOf(3, 24, {0, 0xFFFFFF, 0, 0, 0xFFFFFF, 0, 0, 0xFFFFFF, 0}), sdtmNone, 0x555555},
    };
    for (const auto& row : cases) {
        if (row.Source->GetBitCount() == 8)
            for (int y = 0; y < 3; ++y)
                WriteDibSample(row.Source->MemoryRow(y), 1, 8, 1);
        const TBitmapHandle dest = FilledDib(2, 2, 24, 0x123456);
        CDibStretch job = Onto(dest, row.Source, row.Mode);
        job.Palette = blackAndWhite;
        kuvStretchDIBToDIBNonRotated(job);
        EXPECT_EQ(SamplesOf(*dest), TSamples(4, row.Expected)) << row.Name;
    }
}

TEST(NonRotatedStretch, KeepsAFlatColorAtAnyReduction)
{
    for (const QSize size : {QSize(32, 32), QSize(300, 300), QSize(1, 700), QSize(4200, 4200)}) {
        const TBitmapHandle dest = FilledDib(1, 1, 32, 0x11223344),
                            gray = FilledDib(size.width(), size.height(), 8, 255);
        kuvStretchDIBToDIBNonRotated(Onto(dest, gray));
        EXPECT_EQ(SamplesOf(*dest)[0], 0xFFFFFFFF) << size.height();
        kuvStretchDIBToDIBNonRotated(
            Onto(dest, FilledDib(size.width(), size.height(), 32, 0x80C80000), sdtmAlphaChannel, sddtmReplace));
        EXPECT_EQ(SamplesOf(*dest)[0], 0x80C70000) << size.height();
    }
}

TEST(DibStretches, ComposeByTransparencyAndDestinationMode)
{
    const TBitmapHandle halfRed = FilledDib(1, 1, 32, 0x80FF0000), ink = FilledDib(1, 1, 4, 5),
                        index = FilledDib(1, 1, 4, 12);
    const struct {
        const char* Name;
        TBitmapHandle Source;
        EStretchDIBToDIBTransparencyMode Mode;
        EStretchDIBToDIBDestTransparencyMode DestMode;
        int Index, DestBits;
        uint32_t Ground, Expected;
    } cases[] = {
        {"alpha ignored", halfRed, sdtmNone, sddtmOpaque, -1, 32, 0xFF, 0xFFFF0000},
        {"over opaque", halfRed, sdtmAlphaChannel, sddtmOpaque, -1, 32, 0xFF, 0xFF80007F},
        {"replacing", halfRed, sdtmAlphaChannel, sddtmReplace, -1, 32, 0xFF, 0x80FF0000},
        {"over nothing", halfRed, sdtmAlphaChannel, sddtmBlend, -1, 32, 0xFF, 0x80FF0000},
        {"over a fifth", FilledDib(1, 1, 32, 0x33FF0000), sdtmAlphaChannel, sddtmBlend, -1, 32, 0x330000FF, 0x5B8D0071},
        {"24 bits count as opaque", halfRed, sdtmAlphaChannel, sddtmBlend, -1, 24, 0xFF, 0x80007F},
        {"index left out", index, sdtmTransparentColorIndex, sddtmOpaque, 12, 24, 0xFF, 0x0000FF},
        {"other index", index, sdtmTransparentColorIndex, sddtmOpaque, 11, 24, 0xFF, 0xFF0000},
        {"last colour as ink", ink, sdtmSingleAlphaChannel, sddtmOpaque, 0, 24, 0xFF, 0x5555FF},
        {"first colour as ink", ink, sdtmSingleAlphaChannel, sddtmReplace, 15, 32, 0xFF, 0xAA000000},
    };
    for (const auto stretch : {kuvStretchDIBToDIBNonRotated, kuvStretchDIBToDIBBilinear})
        for (const auto& row : cases) {
            const TBitmapHandle dest = FilledDib(2, 2, row.DestBits, row.Ground);
            stretch(Onto(dest, row.Source, row.Mode, row.DestMode, row.Index));
            EXPECT_EQ(SamplesOf(*dest), TSamples(4, row.Expected)) << row.Name;
        }
}

TEST(DibStretches, MirrorAndHonourTheMask)
{
    const TBitmapHandle source = DibOf(4, 24, {1, 2, 3, 4}), mask = DibOf(3, 1, {1, 0, 1});
    for (const auto stretch : {kuvStretchDIBToDIBNonRotated, kuvStretchDIBToDIBBilinear}) {
        const TBitmapHandle dest = FilledDib(4, 1, 24, 9);
        CDibStretch job = Onto(dest, source);
        job.Transform = {-1, 0, 0, 1, 4, 0};
        job.DestRect.Left = 1;
        job.Mask = mask.get();
        stretch(job);
        EXPECT_EQ(SamplesOf(*dest), TSamples({9, 3, 9, 1}));
    }
}

TEST(BilinearStretch, InterpolatesAndRotates)
{
    const TBitmapHandle ramp = CDib::Create(8, 1, 24), turned = FilledDib(2, 3, 24, 9), source = DibOf(2, 24, {0, 240});
    kuvStretchDIBToDIBBilinear(Onto(ramp, source));
    EXPECT_EQ(SamplesOf(*ramp), TSamples({0, 0, 30, 90, 150, 210, 240, 240}));
    CDibStretch job = Onto(turned, source);
    job.Transform = {0, 1, -1, 0, 1, 0};
    kuvStretchDIBToDIBBilinear(job);
    EXPECT_EQ(SamplesOf(*turned), TSamples({0, 9, 240, 9, 9, 9}));
}

TEST(TiledStretch, CutsLargeStretchesAndSkipsWhatIsClipped)
{
    using TColumns = std::vector<std::array<int, 4>>;
    const TBitmapHandle source = CDib::Create(10000, 200, 1);
    CRecordingContext context(CDib::Create(5000, 100, 1));
    kuvStretchTransparentDIB(context,
                             {.Dest = {0, 0, 5000, 100}, .Source = source.get(), .SourceRect = source->GetBounds()});
    EXPECT_EQ(std::exchange(context.Columns, {}),
              TColumns({{0, 1667, 0, 3334}, {1667, 3334, 3334, 6668}, {3334, 5000, 6668, 10000}}));
    context.SetClipRegion(QRegion(100, 0, 1000, 100));
    kuvStretchTransparentDIB(context,
                             {.Dest = {5000, 0, 0, 100}, .Source = source.get(), .SourceRect = source->GetBounds()});
    EXPECT_EQ(context.Columns, TColumns({{1666, 0, 6668, 10000}}));
}

TEST(TiledStretch, LeavesTheContextAsItWasWhenATransferFails)
{
    const TBitmapHandle source = CDib::Create(2, 2, 4, StandardColors(4));
    const TColorTable colors(source->GetColors().begin(), source->GetColors().end()), other(16, TRGBQuad{9, 9, 9});
    CFailingContext context(CDib::Create(300, 300, 24));
    const QTransform turned = QTransform().rotate(30);
    context.SetWorldTransform(turned);
    // A zoom of 100 under rotation is handed to the transform.
    EXPECT_THROW(kuvStretchTransparentDIB(context, {.Dest = {0, 0, 200, 200},
                                                    .Source = source.get(),
                                                    .SourceRect = source->GetBounds(),
                                                    .Palette = other,
                                                    .TransparentIndex = 1}),
                 std::runtime_error);
    EXPECT_NE(context.Seen, turned);
    EXPECT_EQ(context.GetWorldTransform(), turned);
    EXPECT_TRUE(std::equal(colors.begin(), colors.end(), source->GetColors().begin(), source->GetColors().end()));
}

TEST(NonRotatedStretch, LaysInkInProportionToItsLevels)
{
    // Halving takes three taps, whose division by shifts may be off by two; reducing by 8 takes two exact ones.
    for (const int bits : {1, 4, 8})
        for (const int factor : {2, 8})
            for (const int index : {0, 1}) {
                const TBitmapHandle source = NoiseDib(2 * factor, 2 * factor, bits);
                const TBitmapHandle dest = FilledDib(2, 2, 24, 0x204060);
                kuvStretchDIBToDIBNonRotated(Onto(dest, source, sdtmSingleAlphaChannel, sddtmOpaque, index));
                const int64_t levels = (1 << bits) - 1, total = levels * factor * factor;
                const uint32_t ink = source->GetColors()[index == 0 ? levels : 0].Value();
                const TSamples drawn = SamplesOf(*dest);
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 2; ++x) {
                        int64_t sum = 0;
                        for (int v = y * factor; v < (y + 1) * factor; ++v)
                            for (int u = x * factor; u < (x + 1) * factor; ++u)
                                sum += ReadDibSample(source->MemoryRow(v), u, bits);
                        const int64_t amount = index == 0 ? sum : total - sum;
                        for (int shift = 0; shift < 24; shift += 8) {
                            const int64_t expected =
                                ((ink >> shift & 0xFF) * amount + (0x204060 >> shift & 0xFF) * (total - amount)) /
                                total;
                            const int64_t got = drawn[y * 2 + x] >> shift & 0xFF;
                            EXPECT_LE(std::abs(got - expected), factor == 2 ? 2 : 0)
                                << bits << " bits by " << factor << ", index " << index << " at " << x << "," << y;
                        }
                    }
            }
}

TEST(BilinearStretch, LetsTheDestinationThroughALeftOutIndex)
{
    const TBitmapHandle source = DibOf(2, 8, {3, 5});
    const uint32_t ground = 0x00102030, color = source->GetColors()[5].Value() & 0xFFFFFF;

    // One to one: the left-out pixel keeps the destination's colour, yet the destination becomes opaque.
    const TBitmapHandle copy = FilledDib(2, 1, 32, ground);
    kuvStretchDIBToDIBBilinear(Onto(copy, source, sdtmTransparentColorIndex, sddtmOpaque, 3));
    EXPECT_EQ(SamplesOf(*copy), TSamples({ground | 0xFF000000, color | 0xFF000000}));

    // Magnified, the destination shows through as much as the left-out neighbour weighs.
    const TBitmapHandle ramp = FilledDib(8, 1, 32, ground);
    kuvStretchDIBToDIBBilinear(Onto(ramp, source, sdtmTransparentColorIndex, sddtmOpaque, 3));
    const int weights[] = {0, 0, 512, 1536, 2560, 3584, 4096, 4096};
    for (int x = 0; x < 8; ++x) {
        uint32_t expected = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8)
            expected |= ((ground >> shift & 0xFF) * (4096 - weights[x]) + (color >> shift & 0xFF) * weights[x]) / 4096
                        << shift;
        EXPECT_EQ(SamplesOf(*ramp)[x], expected) << x;
    }
}
