/*
 * Draws raw graphics onto bitmaps in memory and compares the pixels with values worked out by hand
 * or by Qt, then does the same for the levels of a pyramid. Several tests repeat a drawing with
 * the image unpacked, packed or tiled, since these take different roads to the same result.
 * Expected colours are written as 0xRRGGBB, with alpha in front where a sample has it. Many
 * backgrounds are blue, so that a red picture blended over them shows its share in both channels.
 */
#include "imaging/model/RawGraphic.h"

namespace {

/// Black on the left, white on the right.
TBitmapHandle Halves(int width, int height, int bits)
{
    // The bitmap starts out as zeros, and only the right part is filled. With an odd width the
    // middle column is white: of 3 columns, 1 and 2 are.
    const TBitmapHandle dib = FilledDib(width, height, bits, 0);
    FillDib(*dib, {width / 2, 0, width, height}, {clWhite});
    return dib;
}

std::vector<QSize> SizesOf(const TRawGraphic& graphic)
{
    std::vector<QSize> sizes;
    for (int i = 0; i < graphic.GetPagesCount(); ++i)
        sizes.push_back(graphic.GetPages(i)->GetImage().GetImageInfo().GetBounds().ToQRect().size());
    return sizes;
}

} // namespace

TEST(Drawing, BlendsAlphaAtEverySizeFromEveryLocation)
{
    // Tiles of 8 by 8 split the 24 by 24 picture into nine, so stretching has to work across tile
    // borders.
    const CScopedValue tileWidth(kuvTiledBitmapDefaultTileWidth, 8), tileHeight(kuvTiledBitmapDefaultTileHeight, 8);
    const TBitmapHandle pixels = FilledDib(24, 24, 32, 0x80FF0000);
    // The upper half is green with alpha 0: it must not show while alpha counts, and must show as
    // lime once alpha is ignored.
    pixels->Fill({0, 0, 24, 12}, 0x0000FF00);
    for (const TkuvImageLocation location : {tilUnpacked, tilPackedInMemory, tilTiledBitmap})
        for (const int side : {6, 24, 48}) {
            TRawGraphic graphic(pixels, {24, 5});
            graphic.SetImageLocation(location);
            graphic.StretchMode = HALFTONE;
            graphic.SetTransparent(true);
            // Above, the blue background stays. Below, red with alpha 0x80 gives 255 * 128 / 255 =
            // 0x80 red and leaves 0x7F of the blue. The sides 6, 24 and 48 shrink, keep and
            // enlarge the picture.
            TSamples expected(side * side / 2, 0x0000FF);
            expected.resize(side * side, 0x80007F);
            EXPECT_EQ(ColorsOf(*Drawn(graphic, clBlue, {side, side})), expected) << side;
            graphic.DrawWithAlphaTransparency = false;
            EXPECT_EQ(Drawn(graphic, clBlue, {side, side})->GetPixel(0, 0), clLime);
        }
}

TEST(Drawing, MirrorsTurnsAndClipsThroughEitherStretch)
{
    const TBitmapHandle pixels = NoiseDib(20, 12, 32);
    // Random alpha would blend the noise with the target, and the result would no longer equal the
    // plain picture.
    pixels->MakeOpaque();
    const QImage upright = pixels->ToImage();
    const QRegion clip = QRegion(0, 0, 20, 20) - QRegion(3, 2, 6, 4);
    // A rectangle with its left and right or its top and bottom swapped mirrors the picture. The
    // third case moves the rectangle out of view and the transform brings it back. The last maps
    // (x, y) to (12 - y, x), a quarter turn clockwise; without the shift by 12 it would land left
    // of the target.
    const std::tuple<TRect, QTransform, QImage> cases[] = {
        {{20, 0, 0, 12}, {}, upright.mirrored(true, false)},
        {{0, 12, 20, 0}, {}, upright.mirrored(false, true)},
        {{-5, -7, 15, 5}, QTransform::fromTranslate(5, 7), upright},
        {{0, 0, 20, 12}, {0, 1, -1, 0, 12, 0}, upright.transformed(QTransform().rotate(90))}};
    for (const auto& [rect, world, picture] : cases)
        for (const bool ownStretch : {false, true})
            for (const bool topDown : {true, false}) {
                TRawGraphic graphic(pixels, {16, 8});
                graphic.SetImageLocation(tilPackedInMemory);
                const TBitmapHandle target = CDib::Create(picture.width(), picture.height(), 24, {}, topDown);
                CDibContext context(target);
                // The clip counts in target pixels and does not turn with the transform, so the
                // hole is expected at the same place in each case.
                context.SetClipRegion(clip);
                context.SetWorldTransform(world);
                graphic.DrawOnDC(context, rect, edoUnknown, 1, ownStretch);
                QImage expected = picture;
                // Nothing is drawn in the hole, so it keeps the black of the new bitmap.
                QPainter(&expected).fillRect(3, 2, 6, 4, Qt::black);
                EXPECT_EQ(ColorsOf(*target), ColorsOf(expected))
                    << rect.Left << ' ' << rect.Top << ownStretch << topDown;
            }
}

TEST(Drawing, TakesTheRowOrderOfAOneRowTargetFromItsHeader)
{
    // A single row looks the same in either order, so only the header can tell them apart; three
    // rows serve as the control.
    for (const int height : {1, 3})
        for (const bool topDown : {true, false}) {
            const TBitmapHandle target = FilledDib(3, height, 24, 0xFF, topDown);
            EXPECT_EQ(GetDIBOrientation(target.get()), topDown ? edoTopDown : edoBottomUp) << height;
            TRawGraphic graphic(DibOf(3, 32, {0xFFFF0000, 0x80FF0000, 0x0000FF00}));
            graphic.StretchMode = HALFTONE;
            graphic.SetTransparent(true);
            CDibContext context(target);
            graphic.DrawOnDC(context, {0, 0, 3, height});
            // The three source pixels are opaque red, half-covering red and fully transparent
            // green, over blue. The source has one row, so each target row repeats it.
            TSamples expected;
            for (int y = 0; y < height; ++y)
                expected.insert(expected.end(), {0xFF0000, 0x80007F, 0x0000FF});
            EXPECT_EQ(ColorsOf(*target), expected) << height << topDown;
        }
    EXPECT_EQ(GetDIBOrientation(nullptr), edoUnknown);
}

TEST(Drawing, BandsOfALargePageLandInTheirPlaces)
{
    // Too large to be decoded at once, so the packed page comes in bands of rows.
    const TBitmapHandle pixels = CDib::Create(4000, 2700, 32);
    // The noise covers columns 3900 to 3999 and rows 400 to 2399, and the window lies wholly
    // inside it. A band put at a wrong row therefore changes what is seen.
    BlitDib(pixels, {3900, 400}, *NoiseDib(100, 2000, 32));
    const TRect window{3980, 450, 4000, 2250};
    TRawGraphic graphic(pixels);
    graphic.StretchMode = HALFTONE;
    graphic.SetTransparent(true);
    TSamples drawn[2];
    for (const TkuvImageLocation location : {tilUnpacked, tilPackedInMemory}) {
        graphic.SetImageLocation(location);
        const TBitmapHandle target = FilledDib(window.Width(), window.Height(), 24, 0x0000FF);
        // The negative offset brings the window's corner to (0, 0), so a target of 20 by 1800 is
        // enough for a page of 4000 by 2700.
        TCanvas(target).Draw(-window.Left, -window.Top, graphic);
        // The comparison serves as index: 0 for unpacked, 1 for packed.
        drawn[location == tilPackedInMemory] = ColorsOf(*target);
    }
    // Without this, two drawings that both left the target blue would agree and the test would
    // pass.
    ASSERT_NE(std::count(drawn[0].begin(), drawn[0].end(), 0x0000FFu), std::ssize(drawn[0]));
    // The last row of a band weighs its pixels twice, which may round a level differently.
    int worst = 0;
    // Each channel is compared by itself, as a difference of one level in red would look huge in
    // the whole number.
    for (size_t i = 0; i < drawn[0].size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            worst = std::max(worst, std::abs(int(drawn[0][i] >> shift & 0xFF) - int(drawn[1][i] >> shift & 0xFF)));
    EXPECT_LE(worst, 1);
}

TEST(Drawing, LeavesOutTheTransparentIndexOfAStamp)
{
    TRawGraphic stamp(Halves(16, 16, 1));
    stamp.SetGrayscaleOverride(1, clRed);
    stamp.SetTransparentColorIndex(0);
    EXPECT_EQ(Drawn(stamp, clBlue)->GetPixel(15, 0), clWhite);
    stamp.SetTransparent(true);
    stamp.StretchMode = HALFTONE;
    // The white right half is left out and the black left half comes in the override's red. The
    // middle one of three pixels spans columns 5.3 to 10.7, half of each, so it mixes red and
    // background equally.
    EXPECT_EQ(ColorsOf(*Drawn(stamp, clBlue, {3, 1})), TSamples({0xFF0000, 0x7F007F, 0x0000FF}));

    QImage screen(2, 1, QImage::Format_RGB32);
    screen.fill(Qt::blue);
    QPainter painter(&screen);
    // The same through a painter. Two pixels split the stamp exactly at its middle, so nothing
    // mixes.
    TCanvas(painter).StretchDraw({0, 0, 2, 1}, stamp);
    EXPECT_EQ(ColorsOf(screen), TSamples({0xFF0000, 0x0000FF}));
}

TEST(Drawing, AppliesGammaByPaletteDeviceOrLevels)
{
    // A gamma of 2 takes 0x40 to 255 * sqrt(64 / 255) = 128, or 0x80. The last combination,
    // unpacked true colour without halftone, has no way to apply it and must refuse.
    const std::tuple<TPixelFormat, TkuvImageLocation, int, QString> cases[] = {
        {pf8bit, tilUnpacked, COLORONCOLOR, "808080"},
        {pf24bit, tilUnpacked, HALFTONE, "808080"},
        {pf24bit, tilPackedInMemory, COLORONCOLOR, "808080"},
        {pf24bit, tilUnpacked, COLORONCOLOR, "Can't draw with gamma"}};
    for (const auto& [format, location, mode, expected] : cases) {
        TRawGraphic graphic(FilledDib(4, 4, 24, 0x404040));
        graphic.SetPixelFormatEx(format, format == pf8bit ? tpiBlackIsZero : tpiRGB);
        graphic.SetImageLocation(location);
        graphic.StretchMode = mode;
        const TBitmapHandle target = CDib::Create(2, 2, 24);
        CDibContext context(target);
        const QString refusal = MessageRaisedBy([&] { graphic.DrawOnDC(context, target->GetBounds(), edoUnknown, 2); });
        // A message that begins with '<' means that nothing was raised; then the first pixel is
        // checked instead.
        EXPECT_EQ(refusal.startsWith('<') ? QString::number(ColorsOf(*target)[0], 16) : refusal, expected);
        graphic.DrawOnDC(context, target->GetBounds());
        EXPECT_EQ(ColorsOf(*target)[0], 0x404040u) << "the gamma is gone afterwards";
    }
}

TEST(Drawing, PutsBackGammaAndLevelsWhenATransferFails)
{
    class CFailingContext : public CDibContext {
    public:
        using CDibContext::CDibContext;
        void Transfer(const CTransfer&) override { throw std::runtime_error("no room"); }
    };
    // The two combinations apply the gamma in different ways, so after the failure both the
    // context's gamma and the levels of the packed data must be back at neutral.
    for (const auto& [location, mode] : {std::pair(tilUnpacked, HALFTONE), {tilPackedInMemory, COLORONCOLOR}}) {
        TRawGraphic graphic(FilledDib(4, 4, 24, 0x404040));
        graphic.SetImageLocation(location);
        graphic.StretchMode = mode;
        CFailingContext context(CDib::Create(2, 2, 24));
        EXPECT_THROW(graphic.DrawOnDC(context, {0, 0, 2, 2}, edoUnknown, 2), std::runtime_error);
        EXPECT_EQ(context.Gamma, CDeviceContext::NeutralGamma) << int(location);
        EXPECT_TRUE(graphic.GetActiveImage()->PackedData.GetMinMaxLevelsInfo().IsEmpty()) << int(location);
        // A later drawing into a working target must show the plain colour, with no trace of the
        // failed one.
        EXPECT_EQ(ColorsOf(*Drawn(graphic, clWhite, {2, 2}))[0], 0x404040u) << int(location);
    }
}

TEST(Drawing, ReportsProgressOnlyWhenSomethingShows)
{
    TRawGraphic graphic(NoiseDib(4, 4, 8));
    std::vector<TProgressStage> stages;
    graphic.OnProgress = [&](TGraphic*, TProgressStage stage, int, bool, const TRect&, const QString&) {
        stages.push_back(stage);
    };
    TCanvas canvas(CDib::Create(4, 4, 24));
    // The first rectangle has no width and the second lies right of the 4-pixel canvas, so only
    // the third may report its three stages.
    for (const TRect rect : {TRect{1, 0, 1, 4}, TRect{4, 0, 8, 4}, TRect{0, 0, 4, 4}})
        canvas.StretchDraw(rect, graphic);
    EXPECT_EQ(stages, std::vector({psStarting, psRunning, psEnding}));
}

TEST(Drawing, BlendsABitmapIntoThePage)
{
    TRawGraphic graphic(FilledDib(2, 2, 24, 0xFF));
    // The bitmap's one column goes to the page's right column: half-covering red over blue above,
    // opaque green below. The left column stays blue.
    graphic.DrawDIBOnSelf(*DibOf(1, 32, {0x80FF0000, 0xFF00FF00}, false), nullptr, edoBottomUp, true, {0, 0, 1, 2},
                          {1, 0, 2, 2});
    EXPECT_EQ(SamplesOf(graphic), TSamples({0xFF, 0x80007F, 0xFF, 0x00FF00}));
}

TEST(Pyramid, HasLevelsThatDrawingChoosesFrom)
{
    TRawGraphic graphic(NoiseDib(3, 3, 8));
    graphic.GetPages(graphic.AddPage())->AssignPixels(*Halves(400, 300, 24), false);
    graphic.AddPage();
    // The small page before `FirstPage` and the empty one after it are gone afterwards. Halving
    // rounds up, 75 to 38, and stops at 50 by 38 = 1900 pixels, since the next level would have
    // about 475, under the minimum of 1000.
    graphic.CreatePyramid({.FirstPage = 1, .MinimumPixels = 1000});
    EXPECT_EQ(SizesOf(graphic), (std::vector<QSize>{{400, 300}, {200, 150}, {100, 75}, {50, 38}}));
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    EXPECT_EQ(graphic.GetPages(2)->GetImage().FileStripsInfo.GetByteCounts(0), 100 * 75 * 3u);

    graphic.SetAutoChooseImage(true);
    // The smallest level that covers the drawn size in both directions is taken. A width of 101 is
    // one too many for the level of 100, so the next larger one serves, even at a height of 10.
    // Sizes beyond the largest level get page 0.
    for (const auto& [size, page] :
         {std::pair(QSize(90, 60), 2), {{100, 75}, 2}, {{101, 10}, 1}, {{500, 400}, 0}, {{2, 1}, 3}}) {
        const TBitmapHandle drawn = Drawn(graphic, clRed, size);
        EXPECT_EQ(std::tuple(graphic.GetPageIndex(), drawn->GetPixel(0, 0), drawn->GetPixel(size.width() - 1, 0)),
                  std::tuple(page, clBlack, clWhite));
    }
    TColor color;
    int index;
    // The last drawing left the 50 by 38 level chosen, yet the point is given in pixels of the
    // full picture.
    EXPECT_TRUE(graphic.GetPointInfo(color, index, 399, 299) && color == clWhite);
    // The new width is passed on to the smaller levels, halved each time; the heights stay.
    graphic.SetWidth(200);
    EXPECT_EQ(SizesOf(graphic), (std::vector<QSize>{{200, 300}, {100, 150}, {50, 75}, {25, 38}}));
}

TEST(Pyramid, KeepsPalettesTransparencyAndAlpha)
{
    // Each 2 by 2 block becomes one pixel. The left block is 9 throughout; the right one holds 12
    // and 0 twice each, which average to index 4 in the picture's own palette. With 0 transparent
    // that block is half covered: a coefficient of 0.2 keeps it as 12, without mixing in the 0,
    // and 0.9 makes it transparent.
    const TBitmapHandle stripes = DibOf(4, 4, {9, 9, 12, 0, /**/ 9, 9, 0, 12}), veil = FilledDib(4, 2, 32, 0x80FF0000);
    const struct {
        const char* Name;
        TBitmapHandle Pixels;
        int TransparentIndex;
        CResampleOptions Options;
        TSamples Expected;
    } cases[] = {
        {"own palette", stripes, -1, {}, {9, 4}},
        {"fresh palette", stripes, -1, {.PaletteColors = 2}, {1, 0}},
        {"half covered counts", stripes, 0, {.AlphaCoef = 0.2}, {9, 12}},
        {"half covered does not count", stripes, 0, {.AlphaCoef = 0.9}, {9, 0}},
        {"alpha", veil, 0, {}, {0x80FF0000, 0x80FF0000}},
    };
    for (const auto& [name, pixels, index, options, expected] : cases)
        for (const TkuvImageLocation location : {tilPackedInMemory, tilTiledBitmap}) {
            TRawGraphic graphic(pixels);
            // An index of -1 stands for a picture without transparency.
            graphic.SetTransparent(index >= 0);
            graphic.SetTransparentColorIndex(index);
            graphic.SetImageLocation(location);
            graphic.CreatePyramid({.Levels = 1, .Resampling = options});
            graphic.SetPageIndex(1);
            EXPECT_EQ(SamplesOf(graphic), expected) << name << ' ' << int(location);
            // A new level must be kept as tiles exactly when its source page was.
            EXPECT_EQ(graphic.GetImageLocation() == tilTiledBitmap, location == tilTiledBitmap);
            EXPECT_EQ(graphic.StretchMode, COLORONCOLOR);
        }
}
