/*
 * Draws bitmaps through device contexts and compares the resulting pixels with worked out or
 * independently drawn ones. The same transfers run on a memory bitmap and through a painter, so
 * both targets have to give equal results. Further tests cover transparency, clipping, drawing in
 * strips, text at the supported depths and what ends up in a PDF. Small pictures are listed sample
 * by sample, while larger ones use noise, in which a shifted or lost pixel shows.
 */
#include "platform/graphics/Bitmap.h"
#include "support/imaging/Pictures.h"
#include "support/main/Testing.h"

#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Only a pointer to the source is kept, so the bitmap must outlive the transfer.
CTransfer Whole(const CDib& source, const TRect& dest)
{
    return {.Dest = dest, .Source = &source, .SourceRect = source.GetBounds()};
}

} // namespace

TEST(DeviceContext, CopiesColorsBetweenDepthsAndRowOrders)
{
    for (const int bits : {1, 4, 8, 24, 32})
        for (const int targetBits : {bits, 24, 32})
            for (const bool topDown : {true, false}) {
                const TBitmapHandle source = NoiseDib(21, 5, bits);
                // The target shares the source's color table, so at equal depth copied indices
                // still mean the same colors.
                const TBitmapHandle shifted = CDib::Create(30, 9, targetBits, source->GetColors(), topDown);
                // An offset of 3 does not fall on a byte boundary at 1 or 4 bits, so samples have
                // to be shifted within their bytes.
                BlitDib(shifted, {3, 2}, *source);
                EXPECT_EQ(ColorsOf(shifted->ToImage().copy(3, 2, 21, 5)), ColorsOf(*source))
                    << bits << " to " << targetBits;
                // The copy covers columns 3 to 23, so 2 and 24 are its neighbours, which must
                // still be zero although they may share a byte with it.
                EXPECT_EQ(
                    ReadDibSample(shifted->Row(2), 2, targetBits) + ReadDibSample(shifted->Row(2), 24, targetBits), 0u);
            }
}

TEST(DeviceContext, StretchesMirrorsAndRotatesAlikeOnABitmapAndThroughAPainter)
{
    const struct {
        const char* Name;
        TRect Dest;
        int Mode;
        QTransform World;
        TSamples Expected;
    } cases[] = {
        {"enlarged", {0, 0, 8, 2}, COLORONCOLOR, {}, {10, 10, 20, 20, 50, 50, 60, 60}},
        {"mirrored", {4, 2, 0, 0}, COLORONCOLOR, {}, {80, 70, 40, 30, 60, 50, 20, 10}},
        {"picked", {0, 0, 2, 1}, COLORONCOLOR, {}, {40, 80, 0, 0, 0, 0, 0, 0}},
        {"averaged", {0, 0, 2, 1}, HALFTONE, {}, {25, 65, 0, 0, 0, 0, 0, 0}},
        {"scaled by the transform",
         {0, 0, 4, 2},
         HALFTONE,
         QTransform::fromScale(0.5, 0.5),
         {25, 65, 0, 0, 0, 0, 0, 0}},
        {"turned", {0, 0, 4, 2}, COLORONCOLOR, {0, 1, -1, 0, 2, 0}, {30, 10, 0, 0, 40, 20, 0, 0}},
    };
    const TBitmapHandle source = DibOf(4, 24, {10, 20, 50, 60, 30, 40, 70, 80});
    for (const auto& [name, dest, mode, world, expected] : cases) {
        // The enlarged case gets a target one row high, so all the cases compare eight samples;
        // its second row falls outside.
        const QSize size = dest.Right == 8 ? QSize(8, 1) : QSize(4, 2);
        const auto draw = [&](CDeviceContext&& context) {
            context.StretchMode = mode;
            context.SetWorldTransform(world);
            context.Transfer(Whole(*source, dest));
        };
        const TBitmapHandle dib = CDib::Create(size.width(), size.height(), 24);
        draw(CDibContext(dib));
        EXPECT_EQ(ColorsOf(*dib), expected) << name;

        QImage image(size, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, while the expected zeros need a black ground.
        image.fill(Qt::black);
        QPainter painter(&image);
        draw(CPainterContext(painter));
        EXPECT_EQ(ColorsOf(image), expected) << name;
    }
}

TEST(DeviceContext, LeavesOutWhatIsTransparentOrClipped)
{
    const TBitmapHandle target = FilledDib(4, 1, 24, 0x000064);
    CDibContext context(target);
    // Two rectangles leave column 2 out, so a clip reduced to its bounding box would fail.
    context.SetClipRegion(QRegion(0, 0, 2, 1) + QRegion(3, 0, 1, 1));
    const TBitmapHandle indices = DibOf(4, 4, {12, 15, 12, 12});
    context.Transfer({.Dest = target->GetBounds(),
                      .Source = indices.get(),
                      .SourceRect = indices->GetBounds(),
                      .TransparentIndex = 15});
    // Column 1 keeps its color through the transparent index 15 and column 2 through the clip.
    EXPECT_EQ(ColorsOf(*target), TSamples({0xFF0000, 0x000064, 0x000064, 0xFF0000}));

    const TBitmapHandle alpha = DibOf(4, 32, {0x00FFFFFF, 0x80C80000, 0xFFFFFFFF, 0xFF00FF00});
    context.Transfer({.Dest = target->GetBounds(),
                      .Source = alpha.get(),
                      .SourceRect = alpha->GetBounds(),
                      .TransparentColor = clLime,
                      .BlendAlpha = true});
    // The first pixel has alpha 0. The second mixes red 200 at 128/255 to 100 (0x64) and leaves
    // blue 100 at 127/255 as 50 (0x32). The third is opaque but clipped, and the fourth is the
    // transparent lime.
    EXPECT_EQ(ColorsOf(*target), TSamples({0xFF0000, 0x640032, 0x000064, 0xFF0000}));
}

TEST(DeviceContext, AClipKeepsCopiesFillsAndShapesOffItsHoles)
{
    const TBitmapHandle same = FilledDib(4, 1, 24, 0x00C800);
    // Each kind of drawing takes its own way into the bitmap, so each is held to the same clip.
    // Fill and paint also reach past the edges of the bitmap.
    const std::pair<const char*, std::function<void(CDibContext&)>> draws[] = {
        {"copy", [&](CDibContext& context) { context.Transfer(Whole(*same, same->GetBounds())); }},
        {"fill",
         [](CDibContext& context) {
             context.FillRect({-1, -1, 9, 9}, {.Color = clAqua});
         }},
        {"paint", [](CDibContext& context) {
             context.Paint([](QPainter& painter) { painter.fillRect(-1, -1, 9, 9, Qt::yellow); });
         }}};
    for (const auto& [name, draw] : draws) {
        const TBitmapHandle whole = FilledDib(4, 1, 24, 0x000064), clipped = whole->Clone();
        CDibContext unclipped(whole);
        draw(unclipped);
        CDibContext context(clipped);
        context.SetClipRegion(QRegion(0, 0, 2, 1) + QRegion(3, 0, 1, 1));
        draw(context);
        TSamples expected = ColorsOf(*whole);
        // The free drawing must really change column 2, or an ignored clip could not be noticed.
        EXPECT_NE(expected[2], 0x000064) << name;
        expected[2] = 0x000064;
        EXPECT_EQ(ColorsOf(*clipped), expected) << name;
        // Taking the clip away must leave nothing of it behind: the same drawing now fills the
        // hole as well.
        context.SetClipRegion(std::nullopt);
        draw(context);
        EXPECT_EQ(ColorsOf(*clipped), ColorsOf(*whole)) << name;
    }
}

TEST(DeviceContext, PiecesOfAPictureMeetExactly)
{
    const TBitmapHandle source = NoiseDib(37, 29, 24), whole = CDib::Create(50, 17, 24), pieced = whole->Clone();
    CDibContext(whole).Transfer(Whole(*source, whole->GetBounds()));
    for (int top = 0; top < 29; top += 3) {
        // 29 rows make nine strips of 3 and a last one of 2.
        const TBitmapHandle strip = CDib::Create(37, std::min(3, 29 - top), 24);
        BlitDib(strip, {0, -top}, *source);
        // The rectangles describe the entire picture, moved so that the strip's rows lie at their
        // place in it. Scaling is therefore the same for all strips; scaling each to a rounded
        // rectangle of its own could leave gaps or double rows at the seams.
        CDibContext(pieced).Transfer(
            {.Dest = pieced->GetBounds(), .Source = strip.get(), .SourceRect = source->GetBounds().Moved(0, -top)});
    }
    EXPECT_EQ(ColorsOf(*pieced), ColorsOf(*whole));
}

TEST(DeviceContext, TakesTextAndShapesAtEveryDepth)
{
    for (const int bits : {1, 4, 8, 24, 32})
        for (const bool topDown : {true, false}) {
            const TBitmapHandle dib = FilledDib(90, 40, bits, 0xFFFFFFFF, topDown);
            TCanvas(dib).Paint([](QPainter& painter) {
                painter.fillRect(2, 1, 5, 3, Qt::black);
                // The outline runs wholly outside the bitmap and the shape is unfilled, so it must
                // add no black pixel.
                painter.drawRect(-1, -1, 200, 200);
                painter.setPen(Qt::black);
                painter.setFont(QFont("Liberation Sans", 14, QFont::Bold));
                painter.drawText(10, 30, "Договір");
            });
            const TSamples colors = ColorsOf(*dib);
            // The first five rows hold only the filled 5 × 3 rectangle, 15 pixels, since the text
            // lies lower. For the text a loose minimum is enough, as its exact pixels depend on
            // glyph rendering.
            EXPECT_EQ(std::count(colors.begin(), colors.begin() + 5 * 90, 0), 15) << bits;
            EXPECT_EQ(dib->GetPixel(2, 1), clBlack) << bits;
            EXPECT_GT(std::count(colors.begin() + 5 * 90, colors.end(), 0), 50) << bits;
        }
}

TEST(DeviceContext, PdfGetsEveryPixelLosslessAndBilevelAsOneBit)
{
    const QTemporaryDir folder;
    const TBitmapHandle photo = NoiseDib(301, 200, 24), stamp = NoiseDib(97, 50, 1);
    // Index 0 becomes white and 1 black, which makes the stamp purely bilevel.
    stamp->SetColors(TColorTable{{255, 255, 255}, {0, 0, 0}});
    {
        QPdfWriter writer(folder.filePath("a.pdf"));
        QPainter painter(&writer);
        CPainterContext context(painter);
        // The target is only 100 × 50 units, so a picture resampled to the size drawn would no
        // longer be listed as 301 × 200.
        context.Transfer(Whole(*photo, {100, 100, 200, 150}));
        context.Transfer(Whole(*stamp, {100, 500, 9000, 5000}));
    }
    const QString listing = OutputOf("pdfimages", {"-list", folder.filePath("a.pdf")}).simplified();
    // simplified() has reduced the column padding to single spaces, on which these texts rely. The
    // stamp must be listed with one bit per sample.
    EXPECT_TRUE(listing.contains("301 200 rgb 3 8 image") &&
                listing.contains(QRegularExpression("97 50 \\S+ 1 1 image")))
        << listing;
    // Run for the files it writes, numbered in the order the pictures were drawn.
    OutputOf("pdfimages", {"-png", folder.filePath("a.pdf"), folder.filePath("out")});
    EXPECT_EQ(ColorsOf(QImage(folder.filePath("out-000.png"))), ColorsOf(*photo));
    EXPECT_EQ(ColorsOf(QImage(folder.filePath("out-001.png"))), ColorsOf(*stamp));
}
