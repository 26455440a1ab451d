/*
 * Takes graphics through loading, copying, editing, saving and serialising, and compares the
 * pixels afterwards. Many tests repeat the same steps for a page that is unpacked, packed in
 * memory, packed in a file or held as a tiled bitmap, since the result must not depend on where
 * the pixels live. SamplesOf compares stored values, such as palette indices, while ColorsOf
 * compares visible colours, so the choice between them decides what a test can notice. Refusals
 * are checked by their message, and often the pixels are read again to show that a refused action
 * changed nothing.
 */
#include "imaging/core/kuvErrors.h"
#include "imaging/graphic/kuvSingleImageGraphic.h"
#include "imaging/model/RawGraphic.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Clipboard.h"
#include "platform/graphics/DibFormat.h"
#include "platform/graphics/Metafile.h"

#include <QDir>

namespace {

using TLocations = std::vector<TkuvImageLocation>;

// The pages are asked directly and none is made active, because a change of the active page moves
// pages under some policies and would alter the answer.
TLocations LocationsOf(const TRawGraphic& graphic)
{
    TLocations locations;
    for (int i = 0; i < graphic.GetPagesCount(); ++i)
        locations.push_back(graphic.GetPages(i)->GetImage().GetImageLocation());
    return locations;
}

/// Page i is i + 1 pixels wide.
void SaveThreePages(const QString& fileName)
{
    TRawGraphic graphic;
    // The differing widths tell the pages apart: page 2 must later equal NoiseDib(3, 2, 24).
    for (int i = 0; i < 3; ++i)
        graphic.GetPages(graphic.AddPage())->AssignPixels(*NoiseDib(i + 1, 2, 24), false);
    graphic.SaveToFile(fileName);
}

// Serves as a Restrict hook for a format whose fourth sample is alpha. Images with three samples
// stay without alpha.
void AlwaysAlpha(TkuvImageInfo& info)
{
    info.HasAlpha = info.SamplesPerPixel == 4;
    info.Flags |= tifPngLayout;
}

/// A one-page format that knows nothing but RGB.
class TRgbGraphic : public TkuvSingleImageGraphic {
public:
    // Virtual functions called from this constructor reach the overrides below, which they would
    // not do from a base class's constructor.
    TRgbGraphic() { ClearInternal(); }
    const TGraphicClass& ClassType() const override { return Class; }
    TkuvTIFFCompression GetCompression() const override { return tcNone; }
    // Only width and height survive; everything else is replaced by three samples of 8 bits. The
    // result tells whether that changed the request, so a wish for 1 bit gives true and becomes 24
    // bits.
    bool AdjustImageInfo(TkuvImageInfo& info) override
    {
        return std::exchange(info, RawInfo(info.Width, info.Height, tpiRGB, 3, 8)) != info;
    }

protected:
    // Reading and writing may stay empty because the tests use this class only as a target for
    // assignments and settings.
    void ReadInternal(TStream&, int64_t) override {}
    void WriteInternal(TStream&, bool) override {}
};

} // namespace

TEST(StoragePolicy, PlacesPagesAfterLoadingAndWhenTheActivePageChanges)
{
    constexpr auto U = tilUnpacked, M = tilPackedInMemory, F = tilPackedInFile;
    // Each case holds the policy, whether the graphic is bound to its file, and the locations
    // after loading and after page 2 becomes active. With tialUsedUnpacked, {U, F, F} becomes {U,
    // F, U}: page 0 was used and stays unpacked, page 1 was never active. With
    // tialCurrOnlyUnpacked page 0 is packed again. Without binding, memory takes the place of the
    // file.
    const std::tuple<TkuvAllImagesLocation, bool, TLocations, TLocations> cases[] = {
        {tialAllUnpacked, true, {U, U, U}, {U, U, U}},      {tialUsedUnpacked, true, {U, F, F}, {U, F, U}},
        {tialCurrOnlyUnpacked, true, {U, F, F}, {F, F, U}}, {tialCurrOnlyUnpacked, false, {U, M, M}, {M, M, U}},
        {tialAllPacked, true, {F, F, F}, {F, F, F}},        {tialCustom, false, {M, M, M}, {M, M, M}}};
    const QTemporaryDir folder;
    SaveThreePages(folder.filePath("a.raw"));
    for (const auto& [policy, bound, loaded, switched] : cases) {
        TRawGraphic graphic;
        // Policy and binding come before the load, so that loading already places the pages by
        // them.
        graphic.SetAllImagesLocation(policy);
        graphic.SetBindToFile(bound);
        graphic.LoadFromFile(folder.filePath("a.raw"));
        EXPECT_EQ(LocationsOf(graphic), loaded) << int(policy);
        graphic.SetPageIndex(2);
        EXPECT_EQ(LocationsOf(graphic), switched) << int(policy);
        // Moving pages by policy leaves the policy as it was, unlike SetImageLocation, which turns
        // it into tialCustom.
        EXPECT_EQ(graphic.GetAllImagesLocation(), policy);

        // A bound graphic overwrites the very file its packed pages are read from. The save to a
        // stream afterwards shows that those pages can still be read.
        graphic.SaveToFile(graphic.GetImageFileName());
        TMemoryStream stream;
        graphic.SaveToStream(stream);
        EXPECT_EQ(stream.Bytes(), ReadFileBytes(folder.filePath("a.raw")));
        EXPECT_EQ(SamplesOf(graphic), SamplesOf(*NoiseDib(3, 2, 24))) << int(policy);
    }
}

TEST(StoragePolicy, NeverTakesAnEditedPageBackIntoTheFile)
{
    const QTemporaryDir folder;
    const QString fileName = folder.filePath("a.raw");
    SaveThreePages(fileName);
    const QByteArray before = ReadFileBytes(fileName);
    TRawGraphic graphic;
    graphic.SetBindToFile(true);
    graphic.LoadFromFile(fileName);
    // Pixels can only be drawn on while they are unpacked, so a page packed in the file refuses.
    EXPECT_EQ(MessageRaisedBy([&] { graphic.GetCanvas().SetPixel(0, 0, clRed); }), "tifeCantChangePacked");
    // Choosing a location by hand for one page ends the common policy, which then reads as
    // tialCustom.
    graphic.SetImageLocation(tilUnpacked);
    EXPECT_EQ(graphic.GetAllImagesLocation(), tialCustom);
    graphic.GetCanvas().SetPixel(0, 0, clRed);
    // The file still holds the pixels from before the edit, so going back to it would lose the red
    // pixel.
    EXPECT_EQ(MessageRaisedBy([&] { graphic.SetImageLocation(tilPackedInFile); }), "tifeCantSwitchToFileNotBinded");
    // Where the direct request raises an error, the policy passes over the edited page and leaves
    // it unpacked.
    graphic.SetAllImagesLocation(tialAllPacked);
    EXPECT_EQ(graphic.GetImageLocation(), tilUnpacked);

    // The save fails once data has been written. The old file must survive byte for byte, and no
    // temporary file may stay behind, which is why hidden files are listed too.
    graphic.FailsAfterWriting = true;
    EXPECT_THROW(graphic.SaveToFile(fileName), EWriteError);
    EXPECT_EQ(ReadFileBytes(fileName), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.raw"});
    graphic.FailsAfterWriting = false;
    graphic.SaveToFile(fileName);
    // Loading again proves that the edit reached the file and not just memory.
    graphic.LoadFromFile(fileName);
    EXPECT_EQ(Drawn(graphic)->GetPixel(0, 0), clRed);
}

TEST(GraphicCopy, SharesPixelsUntilOneOfTheTwoIsEdited)
{
    using TEdit = std::function<void(TRawGraphic&)>;
    // A packed page refuses drawing, so the copy is unpacked before the edit. The edit is captured
    // by value because the returned function outlives this call.
    const auto unpacked = [](TEdit edit) {
        return [=](TRawGraphic& copy) { copy.SetImageLocation(tilUnpacked), edit(copy); };
    };
    // The first three edits write to pixels or palette in place and need an unpacked page. The
    // other three build a new image and are called in whatever location the copy has.
    const TEdit edits[] = {unpacked([](TRawGraphic& copy) {
                               copy.GetCanvas().FillRect({0, 0, 9, 9});
                           }),
                           unpacked([](TRawGraphic& copy) { copy.GetScanLine(1)[0] ^= 0xFF; }),
                           unpacked([](TRawGraphic& copy) { copy.SetPalette(CreatePalette(StandardColors(4))); }),
                           [](TRawGraphic& copy) { copy.SetWidth(5); },
                           [](TRawGraphic& copy) { copy.SetPixelFormat(pf1bit); },
                           [](TRawGraphic& copy) {
                               copy.GetActivePage()->Crop({1, 1, 4, 4}, {});
                           }};
    const QTemporaryDir folder;
    const TBitmapHandle pixels = NoiseDib(11, 6, 4);
    for (const TkuvImageLocation location : {tilUnpacked, tilPackedInMemory, tilPackedInFile, tilTiledBitmap})
        for (const TEdit& edit : edits) {
            TRawGraphic original(pixels), copy;
            // Binding and saving come first, since a page can only be packed in a file that
            // already holds its pixels.
            original.SetBindToFile(true);
            original.SaveToFile(folder.filePath("a.raw"));
            original.SetImageLocation(location);
            const QByteArray file = ReadFileBytes(folder.filePath("a.raw"));
            copy.Assign(&original);
            // Stops the test if nothing is shared, because the checks below would then pass
            // without proving anything.
            ASSERT_EQ(copy.GetActiveImage(), original.GetActiveImage());
            edit(copy);
            // Makes sure the edit had an effect. Colours are compared because a new palette
            // changes no stored index.
            EXPECT_NE(ColorsOf(*Drawn(copy)), ColorsOf(*pixels));
            copy.SaveToFile(folder.filePath("b.raw"));
            // Once the copy has gone its own way, assigning the original to itself must neither
            // move nor change it.
            original.Assign(&original);
            EXPECT_EQ(original.GetImageLocation(), location);
            EXPECT_EQ(ColorsOf(*Drawn(original)), ColorsOf(*pixels));
            EXPECT_EQ(ReadFileBytes(folder.filePath("a.raw")), file);
        }
}

TEST(GraphicCopy, AssigningToItselfChangesNothing)
{
    const QTemporaryDir folder;
    const TBitmapHandle pixels = NoiseDib(11, 6, 24);
    using TAssign = std::function<void(TRawGraphic&)>;
    // The three ways enter at the graphic, at its AssignGraphic and at the page, so each needs its
    // own guard against a source that is also the target.
    const std::pair<const char*, TAssign> ways[] = {
        {"graphic", [](TRawGraphic& graphic) { graphic.Assign(&graphic); }},
        {"graphic's own", [](TRawGraphic& graphic) { graphic.AssignGraphic(graphic); }},
        {"page", [](TRawGraphic& graphic) {
             graphic.GetActivePage()->Assign(graphic.GetActivePage(), TkuvGraphicPage::laaAsSource);
         }}};
    for (const auto& [name, assign] : ways)
        for (const TkuvImageLocation location : {tilUnpacked, tilPackedInMemory, tilPackedInFile, tilTiledBitmap}) {
            TRawGraphic graphic(pixels);
            graphic.SetBindToFile(true);
            graphic.SaveToFile(folder.filePath("a.raw"));
            graphic.SetImageLocation(location);
            // An assignment that emptied its target first would destroy its own source here.
            assign(graphic);
            EXPECT_EQ(graphic.GetImageLocation(), location) << name;
            EXPECT_EQ(SamplesOf(graphic), SamplesOf(*pixels)) << name << ' ' << int(location);
        }
}

TEST(GraphicCopy, KeepsOverrideColorsInEveryLocation)
{
    for (const TkuvImageLocation from : {tilTiledBitmap, tilPackedInMemory}) {
        TRawGraphic stamp(DibOf(2, 1, {0, 1}));
        // The override below depends on this: with white as zero, value 1 is black, so yellow
        // replaces the black pixel and the white one stays.
        ASSERT_EQ(stamp.GetPhotometricInterpretation(), tpiWhiteIsZero);
        stamp.SetImageLocation(from);
        stamp.SetGrayscaleOverride(1, clYellow);
        for (const TkuvImageLocation location : {tilTiledBitmap, tilUnpacked, tilPackedInMemory}) {
            TRawGraphic copy;
            copy.Assign(&stamp);
            // The overrides have to follow the pixels through each change of location, not just
            // through the assignment.
            copy.GetActivePage()->SetImageLocation(location, true);
            EXPECT_EQ(ColorsOf(*Drawn(copy)), TSamples({0xFFFF00, 0xFFFFFF})) << int(from) << int(location);
            // The colours are checked again after Unique, so the overrides must outlive that step
            // as well.
            copy.GetActivePage()->Unique();
            EXPECT_EQ(ColorsOf(*Drawn(copy)), TSamples({0xFFFF00, 0xFFFFFF})) << int(from) << int(location);
        }
    }
}

TEST(GraphicCopy, ConvertsForAnotherFormat)
{
    const TBitmapHandle pixels = NoiseDib(30, 9, 32);
    for (const TkuvImageLocation location : {tilUnpacked, tilPackedInMemory, tilTiledBitmap}) {
        TRawGraphic source(pixels, {30, 2}), withAlpha;
        source.SetTransparent(true);
        source.SetImageLocation(location);
        // The hook is set before the assignment because it decides the layout that the pixels are
        // converted to.
        withAlpha.Restrict = AlwaysAlpha;
        withAlpha.Assign(&source);
        EXPECT_EQ(SamplesOf(withAlpha), SamplesOf(*pixels));

        TRgbGraphic rgb;
        rgb.Assign(&source);
        // Dropping the fourth sample means rewriting the pixels, so a packed source arrives
        // unpacked. A tiled bitmap stays tiled.
        EXPECT_EQ(rgb.GetImageLocation(), location == tilTiledBitmap ? location : tilUnpacked);
        EXPECT_EQ(SamplesOf(rgb), ColorsOf(*pixels));
        // The converted pixels are in no file, so a request to keep them packed in one is refused.
        EXPECT_EQ(MessageRaisedBy(
                      [&] { rgb.GetActivePage()->Assign(source.GetActivePage(), TkuvGraphicPage::laaPackedInFile); }),
                  "tifeCantSwitchToFileChanged");

        // With a limit of 0 no image may be unpacked into memory. The assignment then needs a page
        // file, and is refused as long as no directory for it is set. A tiled source is left out,
        // since its copy is tiled anyway.
        const CScopedValue noMemory(kuvMaxUnpackedSizeForDibAllocation, 0);
        if (location != tilTiledBitmap) {
            EXPECT_EQ(MessageRaisedBy([&] { rgb.Assign(&source); }), "tifeCantCreateDIBNoPagefileDir");
        }
        // With a directory to write to, the same assignment succeeds and gives a tiled bitmap.
        rgb.PagefileDirectory = source.PagefileDirectory;
        rgb.Assign(&source);
        EXPECT_EQ(rgb.GetImageLocation(), tilTiledBitmap);
        EXPECT_EQ(SamplesOf(rgb), ColorsOf(*pixels));
    }
}

TEST(GraphicCopy, UnusedFourthBytesNeverBecomeAlpha)
{
    TBitmap bitmap;
    // The fourth byte of this pixel is 0. Taken for alpha it would make the pixel fully
    // transparent, so the copies must show 0xFF there.
    bitmap.SetHandle(FilledDib(1, 1, 32, 0x102030));
    TRawGraphic plain, tiled, rgb(FilledDib(1, 1, 24, 0x102030));
    plain.Assign(&bitmap);
    tiled.Assign(&bitmap);
    tiled.SetImageLocation(tilTiledBitmap);
    // The same colour arrives from a bitmap, an unpacked graphic, a tiled one and a 24-bit one
    // with no fourth byte at all; the four must end alike.
    for (TGraphic* source : std::initializer_list<TGraphic*>{&bitmap, &plain, &tiled, &rgb}) {
        TRawGraphic graphic;
        graphic.Restrict = AlwaysAlpha;
        graphic.Assign(source);
        graphic.SetPixelFormat(pf32bit);
        EXPECT_TRUE(graphic.GetHasAlphaChannel());
        EXPECT_EQ(SamplesOf(graphic), TSamples{0xFF102030});
    }
}

TEST(GraphicCopy, StaysVisibleWhenItLosesItsAlphaBytes)
{
    // Both pixels are opaque, so nothing may disappear when the alpha bytes are dropped.
    const TBitmapHandle pixels = DibOf(2, 32, {0xFF000000, 0xFFFFFFFF});
    // The graphic is marked transparent but has no transparent colour, as the index is -1. A pixel
    // wrongly treated as transparent would show the red background.
    const auto expectVisible = [&](TRawGraphic& graphic, const char* way) {
        graphic.SetTransparent(true);
        graphic.SetTransparentColorIndex(-1);
        graphic.StretchMode = HALFTONE;
        EXPECT_EQ(ColorsOf(*Drawn(graphic, clRed)), ColorsOf(*pixels)) << way;
    };
    for (const TkuvPhotometricInterpretation photometric : {tpiPalette, tpiBlackIsZero}) {
        TRawGraphic source(pixels), indexed;
        // Forces the target to 8 bits without alpha, so that the loss happens during the
        // assignment itself.
        indexed.Restrict = [=](TkuvImageInfo& info) { info.SetFromPixelFormat(pf8bit, photometric); };
        indexed.Assign(&source);
        expectVisible(indexed, "from a graphic");

        TBitmap bitmap;
        bitmap.Assign(&source);
        indexed.Assign(&bitmap);
        expectVisible(indexed, "from a bitmap");

        source.SetPixelFormatEx(pf8bit, photometric);
        expectVisible(source, "in place");
    }
}

TEST(PageEditing, CropsAndResizesFromAnyLocation)
{
    for (const TkuvImageLocation location : {tilUnpacked, tilPackedInMemory, tilTiledBitmap}) {
        TRawGraphic graphic(DibOf(3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9}), {3, 1});
        graphic.SetImageLocation(location);
        // The corners are given in reverse and still mean columns 1 to 3 and rows 1 to 2. Column 3
        // lies outside the 3 by 3 image and is filled with red, index 12: {5, 6, 12, 8, 9, 12}.
        graphic.GetActivePage()->Crop({4, 3, 1, 1}, {clRed});
        EXPECT_EQ(SamplesOf(graphic), TSamples({5, 6, 12, 8, 9, 12}));
        // Puts the page back to the location under test, so that resizing starts there too,
        // wherever Crop left it.
        graphic.SetImageLocation(location);
        // The canvas brush fills the area gained by resizing. Width 2 cuts off the red column, and
        // height 3 adds a row of lime, index 10.
        graphic.GetCanvas().Brush.Color = clLime;
        graphic.SetWidth(2);
        graphic.SetHeight(3);
        EXPECT_EQ(SamplesOf(graphic), TSamples({5, 6, 8, 9, 10, 10}));
        // At 4 bits a pixel this asks for 2^57 bytes, far beyond 32 bits. The request must fail
        // before the old pixels are given up, as packing and reading them afterwards shows.
        EXPECT_THROW(graphic.GetActivePage()->ChangeExtent(1 << 29, 1 << 29, {}), EkuvGDIError);
        graphic.SetImageLocation(tilPackedInMemory);
        EXPECT_EQ(SamplesOf(graphic), TSamples({5, 6, 8, 9, 10, 10}));
    }
}

TEST(PageEditing, ConvertsBetweenPixelFormats)
{
    // Neither C30000 nor 00C300 is one of the sixteen standard colours, so keeping them exactly in
    // 4 bits takes a palette made from the image.
    const TSamples chart{0xFFFFFF, 0xC30000, 0x00C300, 0xFFFFFF};
    for (const bool dither : {false, true})
        for (const TkuvImageLocation location : {tilPackedInMemory, tilTiledBitmap}) {
            const CScopedValue dithering(kuvTIFFMapToPaletteWithDithering, dither);
            TRawGraphic graphic(DibOf(2, 24, chart));
            graphic.SetImageLocation(location);
            graphic.SetPixelFormat(pf4bit);
            EXPECT_EQ(graphic.GetPhotometricInterpretation(), tpiPalette);
            EXPECT_EQ(ColorsOf(*Drawn(graphic)), chart);
            // Three colours are enough for a 2-bit palette with room for four. The entries are in
            // the order blue, green, red, so C30000 goes to the nearest entry, 1, and 00C300 to
            // entry 2.
            graphic.SwitchToPalette(2, TColorTable{{255, 255, 255}, {0, 0, 160}, {0, 160, 0}});
            EXPECT_EQ(SamplesOf(graphic), TSamples({0, 1, 2, 0}));
            // Both dark colours become black, which is 0 here. The next step swaps the meaning of
            // the two values and so the values themselves, but the picture stays the same.
            graphic.SetPixelFormatEx(pf1bit, tpiBlackIsZero);
            EXPECT_EQ(SamplesOf(graphic), TSamples({1, 0, 0, 1}));
            graphic.SetPixelFormatEx(pf1bit, tpiWhiteIsZero);
            EXPECT_EQ(SamplesOf(graphic), TSamples({0, 1, 1, 0}));
            // The colours were lost in the step to 1 bit, so RGB brings back only black and white.
            graphic.SetPhotometricInterpretation(tpiRGB);
            EXPECT_EQ(SamplesOf(graphic), TSamples({0xFFFFFF, 0, 0, 0xFFFFFF}));
        }
}

TEST(PageEditing, ANewGraphicBecomesAWhiteSheet)
{
    TRawGraphic sheet;
    // The format is chosen while there is no image yet, and the sizes set afterwards must keep it.
    ASSERT_TRUE(sheet.SetClosestPixelFormatEx(pf1bit, tpiBlackIsZero));
    sheet.SetWidth(3);
    sheet.SetHeight(2);
    sheet.GetCanvas().Paint([](QPainter& painter) { painter.fillRect(1, 0, 1, 2, Qt::black); });
    TMemoryStream stream;
    sheet.SaveToStream(stream);
    // Untouched pixels are 1, which is white here, and only the painted column 1 is 0 in both
    // rows.
    EXPECT_EQ(SamplesOf(sheet), TSamples({1, 0, 1, 1, 0, 1}));

    TRgbGraphic rgb;
    // An exact request for 1 bit is impossible for this class, while the closest one succeeds and
    // settles on 24 bits.
    EXPECT_FALSE(rgb.CanSetPixelFormatEx(pf1bit, tpiUndefined));
    EXPECT_TRUE(rgb.SetClosestPixelFormatEx(pf1bit, tpiBlackIsZero));
    EXPECT_EQ(rgb.GetPixelFormat(), pf24bit);
}

TEST(PageEditing, RefusesWhatCannotBeDone)
{
    using TAction = std::function<void(TRawGraphic&)>;
    // Index 7 does not exist in a graphic of one page, so no page is active when the action runs.
    const auto withoutPage = [](TAction action) {
        return [=](TRawGraphic& graphic) { graphic.SetPageIndex(7), action(graphic); };
    };
    const auto choosing = [](TAction action) {
        return [=](TRawGraphic& graphic) { graphic.SetAutoChooseImage(true), action(graphic); };
    };
    // The limits are just exceeded: 17 colours for 4 bits, which allow 16, and page index 1 for a
    // pyramid in a graphic whose single page is 0. Cases with TRgbGraphic act on a temporary
    // object and ignore the graphic passed in.
    const std::pair<TAction, QString> cases[] = {
        {[](TRawGraphic& graphic) { graphic.SwitchToPalette(4, TColorTable(17)); }, "tifeBadPaletteLength"},
        {[](TRawGraphic& graphic) { graphic.SwitchToPalette(9, {}); }, "tifeBadBitSize"},
        {[](TRawGraphic& graphic) { graphic.SetPixelFormatEx(pf8bit, tpiRGB); }, "tifeBadBitSize"},
        {[](TRawGraphic& graphic) { graphic.SetCompression(tcLZW); }, "tifeCantChangeCompression"},
        {[](TRawGraphic& graphic) { graphic.InsertPage(2); }, "Incorrect image index 2."},
        {[](TRawGraphic& graphic) { graphic.CreatePyramid({.FirstPage = -1}); }, "Incorrect image index -1."},
        {[](TRawGraphic& graphic) { graphic.LoadFromClipboardFormat({CF_DIB}); }, "tifeClipDataMissing"},
        {[](TRawGraphic&) { TRgbGraphic().SetPhotometricInterpretation(tpiPalette); }, "tifeCantSetPhotometric"},
        {[](TRawGraphic&) { TRgbGraphic().SetPagesCount(2); }, "Single-image graphic must contain one page"},
        {[](TRawGraphic&) { TRgbGraphic().SwitchToPalette(4, TColorTable(17)); }, "tifeBadPaletteLength"},
        {[](TRawGraphic& graphic) { graphic.CreatePyramid({.FirstPage = 1}); }, "Incorrect image index 1."},
        {withoutPage([](TRawGraphic& graphic) { graphic.SetWidth(3); }), "tifeNoImageSelected"},
        {withoutPage([](TRawGraphic& graphic) { graphic.SetHeight(3); }), "tifeNoImageSelected"},
        {withoutPage([](TRawGraphic& graphic) { graphic.SetPixelFormatEx(pf8bit, tpiPalette); }),
         "tifeNoImageSelected"},
        {withoutPage([](TRawGraphic& graphic) { graphic.SetClosestPixelFormatEx(pf8bit, tpiPalette); }),
         "tifeNoImageSelected"},
        {withoutPage([](TRawGraphic& graphic) { graphic.SetPhotometricInterpretation(tpiBlackIsZero); }),
         "tifeNoImageSelected"},
        {choosing([](TRawGraphic& graphic) { graphic.GetScanLine(0); }), "tifeCantGetScanLineWhenAutoChs"},
        {choosing([](TRawGraphic& graphic) { graphic.SetPixelFormat(pf8bit); }), "tifeCantSetPixFormatWhenAutoChs"},
    };
    for (const auto& [action, message] : cases) {
        TRawGraphic graphic(NoiseDib(4, 4, 24));
        EXPECT_EQ(MessageRaisedBy([&] { action(graphic); }), message);
        // Some cases leave no page active, so page 0 is chosen again before its pixels are
        // compared.
        graphic.SetPageIndex(0);
        EXPECT_EQ(SamplesOf(graphic), SamplesOf(*NoiseDib(4, 4, 24))) << message;
    }
}

TEST(Pages, AreInsertedWithParametersAndRemoved)
{
    TRawGraphic graphic(NoiseDib(7, 3, 4));
    graphic.SetPagesCount(2);
    // The second argument names the page whose parameters are taken over: the new page has width 7
    // and 4 bits but no pixels. The order is now new page, noise, empty page.
    graphic.InsertPage(0, 0);
    EXPECT_EQ(std::tuple(graphic.GetWidth(), graphic.GetPixelFormat(), graphic.GetEmpty()),
              std::tuple(7, pf4bit, true));
    graphic.SetPageIndex(2);
    // Removing the active last page activates the one before it, the noise page at index 1.
    graphic.RemovePage(2);
    EXPECT_EQ(std::pair(graphic.GetPageIndex(), graphic.GetEmpty()), std::pair(1, false));
    graphic.SetPageIndex(0);
    // Removing the active first page leaves no page active, although one remains.
    graphic.RemovePage(0);
    EXPECT_EQ(graphic.GetPageIndex(), -1);
}

TEST(GraphicExchange, TakesBitmapsOfEitherRowOrderAndTheClipboard)
{
    const TSamples pixels{0x10000001, 0x20000002};
    TRawGraphic graphic(DibOf(1, 32, pixels, false)), pasted;
    EXPECT_EQ(SamplesOf(graphic), pixels);

    // Without the file header the data starts with the bitmap header, whose height is at offset 8.
    // A height of -2 means two rows stored from the top, so the same bytes now read 2, 1.
    QByteArray topDown = EncodeBmpFile(*DibOf(1, 24, {1, 2}), false).mid(BmpFileHeaderSize);
    qToLittleEndian<int32_t>(-2, topDown.data() + 8);
    graphic.AssignDIB(topDown);
    EXPECT_EQ(SamplesOf(graphic), TSamples({2, 1}));

    TClipboard clipboard;
    clipboard.Assign(graphic);
    pasted.Assign(clipboard);
    EXPECT_EQ(SamplesOf(pasted), TSamples({2, 1}));

    TBitmap transparent, back;
    // The transparent colour is taken from the bitmap's own pixels, here index 12. Drawn on white,
    // that pixel shows the background and index 9 stays blue.
    transparent.SetHandle(DibOf(2, 4, {12, 9}));
    transparent.SetTransparent(true);
    graphic.Assign(&transparent);
    back.Assign(&graphic);
    EXPECT_EQ(graphic.GetTransparentColorIndex(), 12);
    EXPECT_EQ(ColorsOf(*Drawn(back)), TSamples({0xFFFFFF, 0x0000FF}));

    // A metafile, even an empty one, leaves nothing transparent behind.
    TMetafile nothing;
    graphic.Assign(&nothing);
    EXPECT_EQ(std::pair(graphic.GetTransparent(), graphic.GetTransparentColorIndex()), std::pair(false, -1));
}

TEST(ResourceData, KeepsAttributesAndPixelsOrTheFileName)
{
    const QTemporaryDir folder;
    // The name has letters outside ASCII, so a bound graphic brings it back only if it is stored
    // with full characters.
    const QString fileName = folder.filePath("печатка.raw");
    SaveThreePages(fileName);
    for (const bool bound : {false, true}) {
        TRawGraphic graphic, again;
        graphic.SetBindToFile(bound);
        graphic.LoadFromFile(fileName);
        graphic.SetPageIndex(2);
        graphic.SetGrayscaleOverride(0, clNavy);
        graphic.SetTransparentColorIndex(3);
        graphic.Password = 77;
        TMemoryStream stream;
        // Text on both sides of the block shows that it may start anywhere in the stream and that
        // reading stops exactly at its end.
        stream.WriteBytes("before");
        graphic.WriteData(stream);
        stream.WriteBytes("after");
        // A bound graphic stores its file name instead of the pixels, so the file's bytes appear
        // only when it is not bound.
        EXPECT_EQ(stream.Bytes().contains(ReadFileBytes(fileName)), !bound);

        // The block starts after the six letters of "before".
        stream.SetPosition(6);
        again.ReadData(stream);
        EXPECT_EQ(stream.ReadToEnd(), "after");
        EXPECT_EQ(std::tuple(again.GetGrayscaleOverride(0), again.GetTransparentColorIndex(), again.Password,
                             again.GetImageLocation()),
                  std::tuple(clNavy, 3, 77, bound ? tilPackedInFile : tilPackedInMemory));
        EXPECT_EQ(SamplesOf(again), SamplesOf(graphic));
    }
}

TEST(ResourceData, LeavesThePageActiveWhenItCannotBeWritten)
{
    TRawGraphic graphic;
    // Samples of 16 bits make WriteData raise an error, which must not leave the graphic without
    // its active page.
    SetStrips(graphic, RawInfo(1, 1, tpiBlackIsZero, 1, 16), {QByteArray::fromHex("0080")});
    graphic.SetAllImagesLocation(tialCurrOnlyUnpacked);
    TMemoryStream stream;
    EXPECT_EQ(MessageRaisedBy([&] { graphic.WriteData(stream); }), "tifeBadBitSize");
    EXPECT_EQ(graphic.GetPageIndex(), 0);
}

TEST(ResourceData, IsEmptyOrFallsBackToAPlainFile)
{
    TRawGraphic graphic(NoiseDib(2, 2, 8)), reader;
    TMemoryStream empty, plain;
    reader.WriteData(empty);
    // The first number is the block's own length, 8, and it is there even when there is no image.
    EXPECT_EQ(empty.Bytes().toHex(), "0800000000000000");
    graphic.SaveToStream(plain);
    // After saving, the stream stands at its end, and LoadFromStream accepts a file only from the
    // start of the stream.
    EXPECT_EQ(MessageRaisedBy([&] { reader.LoadFromStream(plain); }), "tifeStreamReadMustFromStart");
    plain.SetPosition(0);
    // The data does not begin with a block, so ReadData takes it as an ordinary image file.
    reader.ReadData(plain);
    EXPECT_EQ(SamplesOf(reader), SamplesOf(graphic));
    empty.SetPosition(0);
    // The reader holds an image by now, and an empty block must clear it instead of leaving the
    // old one.
    reader.ReadData(empty);
    EXPECT_TRUE(reader.GetEmpty());

    // A wide name of 2^31 characters, whose bytes wrap to 0, and a name of -4 bytes that the block's size allows.
    for (const char* block : {"1D000000 11000000 24000000 00000080 05000000 03000000 03 00000000",
                              "19000000 0D000000 04000000 FCFFFFFF 05000000 03000000 03 00000000"}) {
        TRawGraphic fresh;
        TMemoryStream hostile(QByteArray::fromHex(block));
        EXPECT_EQ(MessageRaisedBy([&] { fresh.ReadData(hostile); }), "<nothing raised>") << block;
        // The index stays at its default of -1, so nothing from the rejected block was taken over.
        EXPECT_EQ(fresh.GetTransparentColorIndex(), -1) << block;
    }
}
