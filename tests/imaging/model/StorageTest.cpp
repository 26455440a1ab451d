/*
 * Checks that a page gives the same pixels wherever it is kept: unpacked, packed in memory or in a
 * file, or in tiles that go to page files. Most tests build a TRawGraphic from known pixels, move
 * it between these places and compare what is drawn or read with the source. Others feed
 * hand-written strips to the decoder, to fix its colors and its error messages. Two codecs defined
 * here are registered for a while in place of the normal ones, to count decoded rows and to test
 * the bit accumulator.
 */
#include "imaging/codecs/BitStreamRegistry.h"
#include "imaging/codecs/BitStreamUnpacked.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/model/RawGraphic.h"
#include "platform/runtime/StringList.h"

namespace {

// fromHex skips the spaces, so the strings below can group their bytes by pixel or sample.
QByteArrayList Hex(QByteArrayList strips)
{
    for (QByteArray& strip : strips)
        strip = QByteArray::fromHex(strip);
    return strips;
}

/// Notes which portions are decoded, and how many rows.
class CWatchedCodec : public TBitStreamUnpacked {
public:
    using TBitStreamUnpacked::TBitStreamUnpacked;

    void ReadLine(uint8_t* row, int count, int skip) override
    {
        // A call without pixels only passes over a row and is not counted.
        if (count > 0)
            ++RowsOfPortion[PortionIndex];
        TBitStreamUnpacked::ReadLine(row, count, skip);
    }

    // Static, because the registry creates the codec objects and the tests never hold one.
    // RowsDecodedFor empties it after each use.
    static inline std::map<int, int> RowsOfPortion;
};

// Draws one window of a packed, uncompressed page with the counting codec, checks it against the
// source pixels and returns the rows decoded in each portion.
std::map<int, int> RowsDecodedFor(TRawGraphic& graphic, const CDib& pixels, const TRect& window)
{
    RegisterTiffBitStream(tcNone, "Unpacked", CreateBitStream<CWatchedCodec>);
    const CScopeExit restore([] { RegisterTiffBitStream(tcNone, "Unpacked", CreateBitStream<TBitStreamUnpacked>); });
    const TBitmapHandle drawn = CDib::Create(window.Width(), window.Height(), 24), expected = drawn->Clone();
    // The negative offset puts the window's top left corner at the origin of the small bitmap.
    TCanvas(drawn).Draw(-window.Left, -window.Top, graphic);
    BlitDib(expected, {-window.Left, -window.Top}, pixels);
    EXPECT_EQ(SamplesOf(*drawn), SamplesOf(*expected));
    return std::exchange(CWatchedCodec::RowsOfPortion, {});
}

/// Codes of growing width through the bit accumulator.
class CBitCodec : public TBitStreamCustom {
public:
    using TBitStreamCustom::TBitStreamCustom;

    // The widths run from 8 to 32 bits and start again after 25 pixels. None is below 8, so every
    // byte fits its code.
    void WriteLine(const uint8_t* row, int count, int) override
    {
        for (int i = 0; i < count; ++i)
            PutBits(row[i], 8 + i % 25);
    }
    void ReadLine(uint8_t* row, int count, int) override
    {
        for (int i = 0; i < count; ++i) {
            // Has to come before each peek, since a code of up to 32 bits may reach past the bits
            // at hand.
            FillBits();
            row[i] = PeekBits(8 + i % 25);
            DropBits(8 + i % 25);
        }
    }
};

} // namespace

TEST(Storage, GivesTheSamePictureWhereverThePixelsAre)
{
    // With 24 x 10 tiles, the page of 53 x 31 needs 3 x 4 = 12 tiles, but only 3 may be in memory,
    // so tiles have to be paged out and back in.
    const CScopedValue budget(kuvTiledBitmapNumTilesLimit, 3), tileWidth(kuvTiledBitmapDefaultTileWidth, 24),
        tileHeight(kuvTiledBitmapDefaultTileHeight, 10);
    const QTemporaryDir folder;
    for (const int bits : {1, 4, 8, 24, 32})
        for (const auto& [portion, planar] :
             {std::pair(QSize(53, 31), false), {{53, 4}, false}, {{16, 16}, false}, {{53, 7}, true}, {{32, 8}, true}}) {
            if (planar && bits != 24)
                continue;
            SCOPED_TRACE(
                QString("%1 bits, %2 x %3").arg(bits).arg(portion.width()).arg(portion.height()).toStdString());
            const TBitmapHandle pixels = NoiseDib(53, 31, bits);
            TRawGraphic graphic(pixels, portion, planar);
            const TSamples reduced = ColorsOf(*Drawn(graphic, clWhite, {20, 45}));
            // Binds the page to the saved file, without which it could not be packed in a file in
            // the first step below.
            graphic.SetBindToFile(true);
            graphic.SaveToFile(folder.filePath("a.raw"));
            // The order covers moves between the places in both directions. Each step starts from
            // the result of the one before, so a loss in any of them would show up later too.
            for (const TkuvImageLocation location :
                 {tilPackedInFile, tilTiledBitmap, tilPackedInFile, tilUnpacked, tilPackedInMemory, tilTiledBitmap,
                  tilPackedInMemory, tilUnpacked, tilTiledBitmap, tilUnpacked}) {
                // From here on packing has to encode.
                graphic.GetActiveImage()->Modified |= location == tilPackedInMemory;
                graphic.SetImageLocation(location);
                ASSERT_EQ(graphic.GetImageLocation(), location);
                ASSERT_EQ(SamplesOf(graphic), SamplesOf(*pixels)) << int(location);
                ASSERT_EQ(ColorsOf(*Drawn(graphic)), ColorsOf(*pixels)) << int(location);
                ASSERT_EQ(ColorsOf(*Drawn(graphic, clWhite, {20, 45})), reduced) << int(location);
            }
        }
}

TEST(Storage, ReportsPointsAndSamplesAlikeEverywhere)
{
    for (const int bits : {4, 24})
        for (const bool planar : {false, true})
            for (const TkuvImageLocation location : {tilUnpacked, tilPackedInMemory, tilTiledBitmap}) {
                const TBitmapHandle pixels = NoiseDib(40, 20, bits);
                TRawGraphic graphic(pixels, {16, 8}, planar);
                graphic.SetImageLocation(location);
                // Sample 0 is red, the highest of the three color bytes, and sample 2 is blue. A
                // 4-bit pixel is its only sample and needs no shift.
                const auto sampleAt = [&](int x, int y, int sample) {
                    return ReadDibSample(pixels->Row(y), x, bits) >> (bits == 24 ? 16 - 8 * sample : 0) & 0xFF;
                };

                TColor color;
                int index, visits = 0;
                uint32_t values[4] = {};
                ASSERT_TRUE(graphic.GetPointInfo(color, index, 35, 9) && graphic.GetPointInfoEx(values, 35, 9));
                // The palette index is -1 for a page without a palette.
                EXPECT_EQ(
                    std::tuple(color, index, values[0]),
                    std::tuple(pixels->GetPixel(35, 9), bits == 4 ? int(sampleAt(35, 9, 0)) : -1, sampleAt(35, 9, 0)));
                EXPECT_FALSE(graphic.GetPointInfo(color, index, 40, 0));
                EXPECT_TRUE(graphic.ScanSamples([&](uint32_t value, int sample, int y,
                                                    int x) { return ++visits && value == sampleAt(x, y, sample); },
                                                13, 7, -1, 10));
                // The right edge of -1 stands for the page's own, and the bottom row 10 is not
                // included: columns 13 to 39 and rows 7 to 9 make 27 x 3 pixels, with three
                // samples each at 24 bits.
                EXPECT_EQ(visits, 27 * 3 * (bits == 24 ? 3 : 1));
                // The count is above zero, so the callback returns false on its first call. That
                // has to stop the scan at once, which leaves the count just one lower.
                EXPECT_FALSE(graphic.ScanSamples([&](uint32_t, int, int, int) { return --visits < 0; }, 0, 0, 40, 20));
                EXPECT_EQ(visits + 1, 27 * 3 * (bits == 24 ? 3 : 1));
            }
}

TEST(UnpackedCodec, ShowsEveryFileFormInItsTrueColors)
{
    // In "2 bits", 0x1C is 00 01 11 00: three pixels and two bits of padding, since a row starts
    // on a whole byte. In "16 bits", the low byte comes first and values are rounded: 0x00FF / 257
    // gives 1. The forms in planes spell the same pixels as their neighbors, with one strip for
    // each sample.
    const struct {
        const char* Name;
        TkuvImageInfo Info;
        QByteArrayList Strips;
        TSamples Expected;
    } cases[] = {
        {"2 bits",
         RawInfo(3, 2, tpiBlackIsZero, 1, 2),
         {"1C E4"},
         {0, 0x555555, 0xFFFFFF, 0xFFFFFF, 0xAAAAAA, 0x555555}},
        {"reversed bits", RawInfo(2, 1, tpiWhiteIsZero, 1, 1, tifReverseFillOrder), {"01"}, {0, 0xFFFFFF}},
        {"16 bits", RawInfo(2, 1, tpiBlackIsZero, 1, 16), {"0080 FF00"}, {0x808080, 0x010101}},
        {"16 bits, high byte first", RawInfo(1, 1, tpiRGB, 3, 16, tifBigEndian), {"FFFF 8000 00FF"}, {0xFF8001}},
        {"16-bit planes", RawInfo(1, 1, tpiRGB, 3, 16, tifPlanar), {"FFFF", "0080", "FF00"}, {0xFF8001}},
        {"CMYK", RawInfo(2, 1, tpiCMYK, 4, 8), {"001EFF00 001E00FF"}, {0xFFE100, 0x190019}},
        {"CMYK planes",
         RawInfo(2, 1, tpiCMYK, 4, 8, tifPlanar),
         {"0000", "1E1E", "FF00", "00FF"},
         {0xFFE100, 0x190019}},
        {"16-bit CMYK", RawInfo(1, 1, tpiCMYK, 4, 16), {"0000 1E1E FFFF 0A0A"}, {0xF6D800}},
        {"16-bit CMYK planes", RawInfo(1, 1, tpiCMYK, 4, 16, tifPlanar), {"0000", "1E1E", "FFFF", "0A0A"}, {0xF6D800}},
        {"Lab", RawInfo(2, 1, tpiCIELab, 3, 8), {"885043 FF0000"}, {0xFF0201, 0xFFFFFF}},
        {"Lab planes", RawInfo(2, 1, tpiCIELab, 3, 8, tifPlanar), {"88FF", "5000", "4300"}, {0xFF0201, 0xFFFFFF}},
    };
    for (const auto& [name, info, strips, expected] : cases) {
        TRawGraphic graphic;
        SetStrips(graphic, info, Hex(strips));
        EXPECT_EQ(ColorsOf(*Drawn(graphic)), expected) << name;
        // Deeper samples and CMYK are left out of the second round. Lab pages are not written as
        // Lab again, so they alone count as modified afterwards.
        if (info.BitsPerSample <= 8 && info.Photometric != tpiCMYK) {
            graphic.SetImageLocation(tilUnpacked);
            graphic.SetImageLocation(tilPackedInMemory);
            EXPECT_EQ(ColorsOf(*Drawn(graphic)), expected) << name << ", encoded again";
            EXPECT_NE(graphic.GetPhotometricInterpretation(), tpiCIELab);
            EXPECT_EQ(graphic.GetImageModified(), info.Photometric == tpiCIELab) << name;
        }
    }
}

TEST(UnpackedCodec, WritesRedFirstWithZeroFillerAndSpansTheBuffer)
{
    TRawGraphic tile(DibOf(1, 24, {0x010203}), {2, 2});
    TMemoryStream stream;
    tile.GetActiveImage()->SaveDataToStream(stream, false);
    // One pixel in a tile of 2 x 2: three bytes for it, then nine zero bytes for the rest of the
    // tile.
    EXPECT_EQ(stream.Bytes().toHex(), "010203000000000000000000");

    for (const int bits : {1, 4, 24}) {
        // Each row takes about 17500 bytes whatever the depth: 140001 pixels at 1 bit, 35000 at 4
        // bits or 5833 at 24 bits.
        const TBitmapHandle pixels = NoiseDib(140001 / bits, 3, bits);
        TRawGraphic graphic(pixels);
        graphic.SetImageLocation(tilPackedInMemory);
        EXPECT_EQ(SamplesOf(graphic), SamplesOf(*pixels)) << bits;
    }
}

TEST(CodecBase, CarriesBitsAcrossBuffersAndIsFoundByItsCode)
{
    constexpr TkuvTIFFCompression code = 60000;
    const TBitmapHandle pixels = NoiseDib(7003, 5, 8);
    TRawGraphic graphic(pixels, {7003, 2});
    TkuvSharedImage& image = *graphic.GetActiveImage();
    image.SetCompression(code);
    {
        // Both use the same code, and the later one takes its place: "Old" is missing from the
        // list. At the end of the block both are gone.
        const CBitstreamReg replaced(code, "Old", CreateBitStream<TBitStreamUnpacked>),
            codec(code, "Bits", CreateBitStream<CBitCodec>);
        TStringList names;
        BuildCompressionList(names);
        EXPECT_EQ(std::tuple(names[0], names.GetObject(0), names.IndexOf(u"Old")), std::tuple("Bits", code, -1));
        image.SwitchToPackedMemory();
        // The last of the 5 rows is alone in strip 2. Its 7003 pixels are 280 rounds of 25 codes,
        // with 500 bits a round, and three codes of 8, 9 and 10 bits. Rounded up to whole bytes,
        // that makes 17504.
        EXPECT_EQ(image.PackedData.GetStripsInfo().GetByteCounts(2), (280 * 500 + 8 + 9 + 10 + 7) / 8u);
        const TkuvImageStripsInfo strips = image.PackedData.GetStripsInfo();
        // The second argument only switches between tiles and strips. It is set back before
        // decoding, and the byte counts must survive both calls.
        image.PackedData.SetStripsInfo(strips, true);
        EXPECT_TRUE(image.PackedData.ImageInfo.IsTiled());
        image.PackedData.SetStripsInfo(strips, false);
        EXPECT_FALSE(image.PackedData.ImageInfo.IsTiled());
        EXPECT_EQ(image.PackedData.GetStripsInfo().GetByteCounts(2), strips.GetByteCounts(2));
        image.SwitchToUnpacked();
        EXPECT_EQ(SamplesOf(*image.GetDib()), SamplesOf(*pixels));
    }
    // Without a codec for its code the page cannot be packed, and the failed attempt must leave
    // the unpacked pixels in place.
    EXPECT_EQ(MessageRaisedBy([&] { image.SwitchToPackedMemory(); }), "tifeInvalidCompression");
    EXPECT_EQ(SamplesOf(graphic), SamplesOf(*pixels));
}

TEST(Storage, RefusesStripsThatDoNotFitThePage)
{
    TkuvImageInfo twoStrips = RawInfo(2, 2, tpiBlackIsZero, 1, 8),
                  oddTiles = RawInfo(20, 1, tpiBlackIsZero, 1, 1, tifTiled);
    twoStrips.StripHeight = 1;
    oddTiles.StripWidth = 12;
    // In these messages "Expected" is the length in the strip table and "readed" is what decoding
    // used. A row of two 8-bit pixels takes 2 bytes, so a strip of 3 has one left over and a strip
    // of 1 is too short. The two huge pages would need 1875000000 and 2^61 bytes, yet must fail on
    // their strip length like the small one. Tiles 12 pixels wide at 1 bit do not end on a whole
    // byte.
    const std::tuple<TkuvImageInfo, QByteArrayList, QString> cases[] = {
        {twoStrips, {"0102", "030405"}, "Strip 1 length incorrect.Expected 3, readed 2 bytes."},
        {twoStrips, {"01", "0304"}, "Strip 0 length incorrect.Expected 1, readed 2 bytes."},
        {twoStrips, {"0102"}, "tifeIncorrectStripLength"},
        {RawInfo(25000, 25000, tpiRGB, 3, 8), {"0102"}, "tifeIncorrectStripLength"},
        {RawInfo(1 << 29, 1 << 29, tpiRGB, 4, 16), {"0102"}, "tifeIncorrectStripLength"},
        {RawInfo(1, 1, tpiMask, 4, 8), {"01020304"}, "tifeBadBitSize"},
        {oddTiles, {"0102", "0304"}, "tifeBadBitSize"},
    };
    for (const auto& [info, strips, message] : cases) {
        TRawGraphic graphic;
        SetStrips(graphic, info, Hex(strips));
        EXPECT_EQ(MessageRaisedBy([&] { Drawn(graphic, clWhite, {5, 5}); }), message);
        for (const TkuvImageLocation location : {tilUnpacked, tilTiledBitmap})
            EXPECT_EQ(MessageRaisedBy([&] { graphic.SetImageLocation(location); }), message);
        // A refused move leaves the page where it was.
        EXPECT_EQ(graphic.GetImageLocation(), tilPackedInMemory);
    }
}

TEST(Storage, DecodesOnlyThePortionsThatShow)
{
    using TRows = std::map<int, int>;
    const TBitmapHandle pixels = NoiseDib(100, 100, 24);
    TRawGraphic tiled(pixels, {32, 32}), stripped(pixels, {100, 32});
    tiled.SetImageLocation(tilPackedInMemory);
    stripped.SetImageLocation(tilPackedInMemory);
    // Columns 60 to 69 touch the second and third tile across, and rows 70 to 95 lie in the third
    // row of tiles: 2 x 4 + 1 = 9, and 10. The last strip has only the 4 rows from 96 on.
    EXPECT_EQ(RowsDecodedFor(tiled, *pixels, {60, 70, 70, 96}), TRows({{9, 32}, {10, 32}}));
    EXPECT_EQ(RowsDecodedFor(stripped, *pixels, {5, 90, 9, 100}), TRows({{2, 32}, {3, 4}}));
    const CScopedValue frugal(kuvAlternativeBitmapAllocation, true);
    // Here the strip is not decoded whole: 14 of its 32 rows are, 4 more than the window shows.
    EXPECT_EQ(RowsDecodedFor(stripped, *pixels, {5, 40, 9, 50}), TRows({{1, 14}}));
}

// The page is a single strip of 4000 x 2700 pixels, over 32 million bytes. A window of 1200 rows
// may cost only slightly more rows than that, and blocks may be no taller than 512 rows.
TEST(Storage, ReadsAHugeStripInBands)
{
    const TBitmapHandle pixels = CDib::Create(4000, 2700, 24);
    BlitDib(pixels, {3900, 900}, *NoiseDib(100, 1800, 24));
    TRawGraphic graphic(pixels);
    graphic.SetImageLocation(tilPackedInMemory);
    EXPECT_EQ(RowsDecodedFor(graphic, *pixels, {3980, 1000, 4000, 2200}), (std::map<int, int>{{0, 1204}}));
    graphic.GetActiveImage()->ForEachBlock(pixels->GetBounds(),
                                           [](const CPixelBlock& block) { EXPECT_LE(block.Pixels->GetHeight(), 512); });
}

TEST(Levels, ApplyWhenDecodedOrChangeThePixels)
{
    TkuvMinMaxLevelsInfo brighterRed(3, 8);
    // Red is multiplied by 255 / 51 = 5, so 0x1E, or 30, becomes 150, which is 0x96. Green and
    // blue stay.
    brighterRed.SetSample(0, {0, 51, 1});
    for (const bool planar : {false, true}) {
        TRawGraphic graphic(DibOf(1, 24, {0x1E140A}), {}, planar), copy;
        EXPECT_EQ(MessageRaisedBy([&] { graphic.SetMinMaxLevelsInfo(brighterRed); }),
                  "Can't set min/max info for unpacked image");
        EXPECT_FALSE(graphic.GetActiveImage()->CanSetMinMaxLevelsInfo(brighterRed));
        graphic.SetImageLocation(tilPackedInMemory);
        // One sample is described, but the page has three.
        EXPECT_EQ(MessageRaisedBy([&] { graphic.SetMinMaxLevelsInfo({1, 8}); }), "tifeSampleMinMaxBadCnt");
        EXPECT_FALSE(graphic.GetActiveImage()->CanSetMinMaxLevelsInfo({1, 8}));
        EXPECT_TRUE(graphic.GetActiveImage()->CanSetMinMaxLevelsInfo(brighterRed));
        graphic.SetMinMaxLevelsInfo(brighterRed);
        copy.Assign(&graphic);
        // Gives the copy an image of its own, so that its levels no longer depend on what happens
        // to the first graphic.
        copy.GetActivePage()->Unique();
        EXPECT_EQ(SamplesOf(copy), TSamples{0x96140A});
        TMemoryStream stream;
        EXPECT_EQ(MessageRaisedBy([&] { copy.SaveToStream(stream); }), "Can't save to fStream when min/max are set");

        // Taken away before unpacking, so that the levels are applied just once. Twice would push
        // red to its limit of 255.
        graphic.SetMinMaxLevelsInfo({});
        graphic.SetImageLocation(planar ? tilTiledBitmap : tilUnpacked);
        graphic.ApplyMinMaxLevelsInfo(brighterRed);
        EXPECT_EQ(SamplesOf(graphic), TSamples{0x96140A});
    }
}

// The callback runs while the page is being decoded, and tries to draw it and to change its
// format. Both have to be refused without ending the scan by an exception.
TEST(Storage, IsLockedWhileACodecWorksOnIt)
{
    TRawGraphic graphic(NoiseDib(4, 4, 8));
    graphic.SetImageLocation(tilPackedInMemory);
    QStringList refusals;
    const auto interfere = [&](uint32_t, int, int, int) {
        refusals << MessageRaisedBy([&] { Drawn(graphic); })
                 << MessageRaisedBy([&] { graphic.SetPixelFormat(pf24bit); });
        return false;
    };
    graphic.ScanSamples(interfere, 0, 0, 1, 1);
    EXPECT_EQ(refusals, QStringList(2, "tifeAlreadyDrawed"));
    // The lock has to be released even though the callback stopped the scan early.
    EXPECT_NO_THROW(Drawn(graphic));
}
