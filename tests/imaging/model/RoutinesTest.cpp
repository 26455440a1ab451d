// The library's routines that the program itself does not call, but that it offers to callers.

#include "imaging/codecs/BitStreamCCITT3.h"
#include "imaging/codecs/BitStreamCCITT4.h"
#include "imaging/codecs/BitStreamLZW.h"
#include "imaging/codecs/BitStreamPackBits.h"
#include "imaging/codecs/BitStreamRegistry.h"
#include "imaging/codecs/BitStreamUnpacked.h"
#include "imaging/codecs/BitStreamZIP.h"
#include "imaging/core/kuvDib.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvFixedPalettes.h"
#include "imaging/formats/tiff/kuvTIFFTagDescr.h"
#include "imaging/formats/tiff/kuvTIFFTags.h"
#include "imaging/graphic/kuvGraphicFormats.h"
#include "imaging/model/RawGraphic.h"
#include "imaging/palettes/kuvAdaptivePaletteUtils.h"
#include "imaging/pixels/kuvColorMaps.h"
#include "imaging/pixels/kuvColorSpaces.h"
#include "imaging/pixels/kuvDibSamples.h"
#include "imaging/pixels/kuvImageSampleUtils.h"
#include "imaging/storage/kuvSharedImage.h"
#include "imaging/tiles/kuvTiledBitmap.h"
#include "platform/graphics/Bitmap.h"
#include "platform/runtime/StringList.h"

#include <QDir>

namespace {

using TBytes = std::vector<uint8_t>;

// The weights add up to 1, so a grey of 0.5 has a luma of 0.5, and pure blue has 0.11.
double Luma(const CRgbF& color)
{
    return 0.3 * color.R + 0.59 * color.G + 0.11 * color.B;
}

// Samples lie row after row without padding. For a width of 40, 8 rows from row 8 are the samples
// 320 up to, but not including, 640.
TSamples RowsOf(const TSamples& samples, int width, int first, int count)
{
    return {samples.begin() + first * width, samples.begin() + (first + count) * width};
}

} // namespace

// Checks the byte-level helpers against results written out by hand, including the bytes they have
// to leave alone.
TEST(Samples, ReorderPixelsRowsAndWords)
{
    const struct {
        void (*Copy)(uint8_t*, const uint8_t*, ptrdiff_t, bool);
        TBytes Source;
        bool Swap;
        TBytes Expected;
    } copies[] = {{kuvCopyRgb3ToRgb4, {1, 2, 3, 4, 5, 6}, false, {1, 2, 3, 0, 4, 5, 6, 0}},
                  {kuvCopyRgb3ToRgb4, {1, 2, 3, 4, 5, 6}, true, {3, 2, 1, 0, 6, 5, 4, 0}},
                  {kuvCopyRgb4ToRgb3, {1, 2, 3, 9, 4, 5, 6, 9}, false, {1, 2, 3, 4, 5, 6}},
                  {kuvCopyRgb4ToRgb3, {1, 2, 3, 9, 4, 5, 6, 9}, true, {3, 2, 1, 6, 5, 4}}};
    for (const auto& row : copies) {
        // One byte more than the result needs, so that a copy running past its last pixel shows up
        // as a changed 0xEE.
        TBytes dest(row.Expected.size() + 1, 0xEE);
        row.Copy(dest.data(), row.Source.data(), 2, row.Swap);
        EXPECT_EQ(TBytes(dest.begin(), dest.end() - 1), row.Expected) << row.Swap;
        EXPECT_EQ(dest.back(), 0xEE);
    }

    TBytes quads{0xDD, 0xCC, 0xBB, 0xAA, 1, 2, 3, 4};
    // The count is in pixels, not bytes: only the first four bytes may change. Their first and
    // third trade places and the fourth becomes zero.
    kuvSwapRgb4Bytes(quads.data(), 1);
    EXPECT_EQ(quads, TBytes({0xBB, 0xCC, 0xDD, 0, 1, 2, 3, 4}));
    EXPECT_EQ(kuvSwapIntBytes(0xAABBCCDD), 0xDDCCBBAA);

    // Odd counts have a middle row that stays in place, and a single row must come out unchanged.
    for (const int rowCount : {1, 2, 3, 4}) {
        TBytes rows(rowCount * 3), expected(rows.size());
        for (int i = 0; i < std::ssize(rows); ++i) {
            rows[i] = i;
            // Byte i moves from row i / 3 to the mirrored row and keeps its column. With two rows,
            // byte 4 is in row 1, column 1, and ends up at index 1.
            expected[(rowCount - 1 - i / 3) * 3 + i % 3] = i;
        }
        kuvVerticalFlip(rows.data(), rowCount, 3);
        EXPECT_EQ(rows, expected) << rowCount;
    }

    // The running value is a finished CRC after every piece.
    uint32_t crc = 0;
    kuvUpdateCRC(crc, "123", 3);
    EXPECT_EQ(crc, kuvEvaluateCRC("123", 3));
    kuvUpdateCRC(crc, "456789", 6);
    // The same value as for "123456789" in one piece, so the split between the two calls must not
    // matter.
    EXPECT_EQ(crc, 0xCBF43926);
}

// Rows of three 4-bit pixels take up one and a half bytes, which leaves a spare nibble and a whole
// spare byte in each 3-byte row. Neither may change.
TEST(ColorMaps, MapFourBitPixelsWithinTheirWidth)
{
    uint8_t map[16];
    // The upper half of each entry is set on purpose: the mapping has to use only the lower four
    // bits, or it would spoil the neighboring pixel.
    for (int i = 0; i < 16; ++i)
        map[i] = 0xF0 | (15 - i);
    TBytes rows{0x12, 0x3F, 0xAA, 0x45, 0x6F, 0xAA};
    kuvMapColors4To4(rows.data(), 3, 2, 3, map);
    // In the first row the pixels 1, 2, 3 become 14, 13, 12, so 0x12 0x3F turns into 0xED 0xCF
    // with its last nibble kept.
    EXPECT_EQ(rows, TBytes({0xED, 0xCF, 0xAA, 0xBA, 0x9F, 0xAA}));
}

// Each case writes one sample into a row filled with 0xAA and compares the whole row. The values
// are too wide for their depth, except at 32 bits, so the surplus bits must be cut off and not
// reach the neighbors.
TEST(DibSamples, TouchOnlyTheirOwnBitsAtEveryDepth)
{
    const struct {
        int Bits, Index;
        uint32_t Value, Read;
        TBytes Expected;
    } cases[] = {{1, 9, 3, 1, {0xAA, 0xEA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
                 {4, 1, 0x1F, 0xF, {0xAF, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
                 {8, 2, 0x123, 0x23, {0xAA, 0xAA, 0x23, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
                 {24, 1, 0x12345678, 0x345678, {0xAA, 0xAA, 0xAA, 0x78, 0x56, 0x34, 0xAA, 0xAA}},
                 {32, 1, 0x12345678, 0x12345678, {0xAA, 0xAA, 0xAA, 0xAA, 0x78, 0x56, 0x34, 0x12}}};
    for (const auto& row : cases) {
        TBytes bytes(8, 0xAA);
        // At 1 bit, index 9 is the second highest bit of the second byte: 0xAA becomes 0xEA, and
        // the value 3 reads back as 1. At 24 bits, index 1 covers bytes 3 to 5, lowest byte first.
        SetSampleInDibRow(bytes.data(), row.Index, row.Bits, row.Value);
        EXPECT_EQ(bytes, row.Expected) << row.Bits;
        EXPECT_EQ(GetSampleFromDibRow(bytes.data(), row.Index, row.Bits), row.Read) << row.Bits;
    }
    TBytes bytes(8);
    // Depths of 2 and 16 bits are refused with an exception, both for reading and for writing.
    EXPECT_THROW(GetSampleFromDibRow(bytes.data(), 0, 16), EkuvInvalidGrOper);
    EXPECT_THROW(SetSampleInDibRow(bytes.data(), 0, 2, 1), EkuvInvalidGrOper);
    // Rows are padded to a multiple of four bytes: three 24-bit pixels need 9 bytes and get 12.
    EXPECT_EQ(std::tuple(GetDibRowSize(1, 1), GetDibRowSize(3, 24), GetDibRowSize(5, 4)), std::tuple(4, 12, 4));

    // Rows are counted in memory, where a bottom-up bitmap keeps its last row first.
    const TBitmapHandle bottomUp = DibOf(2, 8, {1, 2, 3, 4}, false);
    // Row 0 in memory is the bottom row of the picture, so the 4 becomes 9. Row 1 in memory is the
    // top one, which starts with 1.
    SetSampleInDib(*bottomUp, 1, 0, 9);
    EXPECT_EQ(SamplesOf(*bottomUp), TSamples({1, 2, 3, 9}));
    EXPECT_EQ(GetSampleFromDib(*bottomUp, 0, 1), 1u);
    EXPECT_THROW(GetSampleFromDib(*bottomUp, 2, 0), EkuvInvalidGrOper);
}

// Detach hands over the very same bitmap and leaves the TkuvDib empty, after which drawing into it
// raises an error until Create is called again.
TEST(DibSamples, ADetachedBitmapOutlivesItsOwner)
{
    TkuvDib dib;
    dib.Create(3, 2, 8);
    const CDib* bitmap = dib.GetHandle().get();
    const TBitmapHandle handle = dib.Detach();
    EXPECT_EQ(handle.get(), bitmap);
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(std::tuple(handle->GetWidth(), handle->GetHeight()), std::tuple(3, 2));
    EXPECT_THROW(dib.FillZero(), EkuvInvalidGrOper);

    TkuvImageInfo info = RawInfo(10, 6, tpiBlackIsZero, 1, 8);
    info.StripHeight = 2;
    // The flag chooses the height: one strip of 2 rows, or the whole page of 6. Both are stored
    // bottom-up.
    for (const bool stripSize : {true, false}) {
        dib.Create(info, stripSize, {}, {});
        const CDib& made = dib.GetBitmapObject();
        EXPECT_EQ(std::tuple(made.GetWidth(), made.GetHeight(), made.GetBitCount(), made.IsTopDown()),
                  std::tuple(10, stripSize ? 2 : 6, 8, false))
            << stripSize;
    }
}

// The models take a luma in place of a lightness or value, so the color they return is measured
// with Luma and compared with what was asked for.
TEST(ColorSpaces, LumaModelsGiveTheLumaAskedFor)
{
    for (const double hue : {0.0, 75.0, 200.0, 300.0})
        for (const double luma : {0.2, 0.45, 0.7}) {
            EXPECT_NEAR(Luma(hcy_to_rgb_f(hue, 0.3, luma)), luma, 1e-9) << hue;
            // The luma is halved to stay within reach. At hue 0 and saturation 0.6 the brightest
            // color is (1, 0.4, 0.4), whose luma is 0.58, so 0.7 could not be met.
            EXPECT_NEAR(Luma(hsvy_to_rgb_f(hue, 0.6, luma * 0.5)), luma * 0.5, 1e-9) << hue;
            // This model meets the luma only roughly, hence the wide tolerance.
            EXPECT_NEAR(Luma(hsly_to_rgb_f(hue, 0.8, luma)), luma, 0.12) << hue;
        }
    // Mostly corner cases. Without chroma the hue has no effect, and a red asked for with luma 0.9
    // stays at pure red, whose luma is 0.3. Green at 0.295 is half of its full 0.59, which gives
    // 128.
    const std::pair<CRgb8, CRgb8> colors[] = {
        {hcy_to_rgb(100, 0, 0.5), {128, 128, 128}}, {hcy_to_rgb(240, 1, 0.11), {0, 0, 255}},
        {hsvy_to_rgb(0, 1, 0.3), {255, 0, 0}},      {hsvy_to_rgb(0, 1, 0.9), {255, 0, 0}},
        {hsly_to_rgb(0, 1, 0.3), {255, 0, 0}},      {hsly_to_rgb(120, 1, 0.295), {0, 128, 0}},
        {hsly_to_rgb(120, 1, 1), {255, 255, 255}}};
    for (const auto& [ours, expected] : colors)
        EXPECT_EQ(std::tuple(ours.R, ours.G, ours.B), std::tuple(expected.R, expected.G, expected.B));
}

// Both ends belong to the ramp, and no entries means no palette.
TEST(FixedPalettes, GradientHandlesHoldTheRamp)
{
    EXPECT_EQ(kuvCreateGradientPalette(0, clBlack, clWhite), nullptr);
    // A TColor keeps red in its lowest byte, so this runs from red to blue, while Rgb() has red in
    // the highest. The middle entry is 255 / 2 rounded down, 0x7F.
    const TPaletteHandle ramp = kuvCreateGradientPalette(3, TColor(0x0000FF), TColor(0xFF0000));
    ASSERT_NE(ramp, nullptr);
    TSamples colors;
    for (const TRGBQuad entry : PaletteColors(ramp))
        colors.push_back(entry.Rgb());
    EXPECT_EQ(colors, TSamples({0xFF0000, 0x7F007F, 0x0000FF}));
}

// Upper and lower case matter, and an unknown or empty name gives null instead of an exception.
TEST(FormatRegistry, FindsClassesByTheirExactName)
{
    const TkuvGraphicFormatsList& formats = kuvGetGraphicFormatsList();
    EXPECT_EQ(formats.FindClassName("TBitmap"), &TBitmap::Class);
    EXPECT_EQ(formats.FindClassName("tbitmap"), nullptr);
    EXPECT_EQ(formats.FindClassName(""), nullptr);
}

TEST(GeoTie, ClearingDeletesTheSideFilesFound)
{
    const QTemporaryDir folder;
    TRawGraphic graphic;
    // Gives the graphic its file name, beside which the side files are looked for. The image
    // itself is not created, so the folder must end up empty.
    graphic.Clear(folder.filePath("map.TIFF"));
    // The name the reader falls back to: the image's own with "w" after it.
    WriteFileBytes(folder.filePath("map.TIFFw"), "1\n0\n0\n-1\n10\n20\n");
    WriteFileBytes(folder.filePath("map.tfx"), "/ 1\n1 2\n");
    graphic.ClearGeoTieMatrix(false);
    graphic.ClearGeoTieClip(false);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
    // With both files gone already, clearing again must not raise an error.
    graphic.ClearGeoTieMatrix(true);
    graphic.ClearGeoTieClip(true);
}

TEST(AdaptivePalette, ListsTheTypesAUserMayChoose)
{
    TStringList list;
    // Must be gone afterwards: the routine replaces the contents of the list and does not append
    // to them.
    list.Add("left over", 99);
    kuvBuildAdaptivePaletteTypeList(list);
    QStringList names;
    std::vector<intptr_t> types;
    for (int i = 0; i < list.GetCount(); ++i) {
        names << list[i];
        // The number of each type travels as the object of its line. The lines are not in
        // numerical order, so a choice has to be mapped back through the object and not through
        // its position.
        types.push_back(list.GetObject(i));
    }
    EXPECT_EQ(names, QStringList({"Selection avg 15 bit (charts)", "Selection 18 bit (charts)",
                                  "Selection (Lab) 18 bit (charts)", "Selection 19.3 bit (photo)",
                                  "Selection (Lab) 19.3 bit (photo)", "Selection 24 bit (photo)", "Octree",
                                  "Selection 18 bit (charts, dither)"}));
    EXPECT_EQ(types, std::vector<intptr_t>({3, 4, 6, 12, 11, 9, 2, 14}));

    // The prefix is shared by the whole process, so it is emptied again even if an exception ends
    // the test early.
    const CScopeExit empty([] { kuvSetAdaptivePalettePrefix({}); });
    kuvSetAdaptivePalettePrefix(StandardColors(1));
    EXPECT_EQ(kuvGetAdaptivePalettePrefixLength(), 2);
    kuvSetAdaptivePalettePrefix({});
    EXPECT_EQ(kuvGetAdaptivePalettePrefixLength(), 0);
}

// A type that has no name is shown with its number in angle brackets.
TEST(TiffTags, NameTheirDataTypes)
{
    EXPECT_EQ(QStringList({TiffTagDataTypeToStr(1), TiffTagDataTypeToStr(2), TiffTagDataTypeToStr(3),
                           TiffTagDataTypeToStr(4), TiffTagDataTypeToStr(5), TiffTagDataTypeToStr(12),
                           TiffTagDataTypeToStr(7), TiffTagDataTypeToStr(16), TiffTagDataTypeToStr(99)}),
              QStringList({"Byte", "Ascii", "Short", "Long", "Rational", "Double", "Undefined", "Long8", "<type:99>"}));
}

// A portion is a strip or a tile, numbered from the top left, row by row. The 20 rows are cut into
// strips of 8, 8 and 4.
TEST(Storage, UnpacksOnePortionOfAPackedPage)
{
    const TBitmapHandle pixels = NoiseDib(40, 20, 8);
    const TSamples samples = SamplesOf(*pixels);
    TRawGraphic stripped(pixels, {40, 8});
    // Portions can be taken only from packed data. This page is still unpacked, so the result is
    // null.
    EXPECT_EQ(CreateUnpackedPortionImage(*stripped.GetActiveImage(), 0, {}), nullptr);
    stripped.SetImageLocation(tilPackedInMemory);
    TkuvSharedImage& image = *stripped.GetActiveImage();
    EXPECT_EQ(std::tuple(image.PackedData.GetPortionPos(1), image.PackedData.GetPortionPos(2)),
              std::tuple(TPoint{0, 8}, TPoint{0, 16}));
    const TkuvSharedImagePtr portion = CreateUnpackedPortionImage(image, 1, {});
    ASSERT_NE(portion, nullptr);
    ASSERT_NE(portion->GetDib(), nullptr);
    EXPECT_EQ(std::tuple(portion->GetWidth(), portion->GetHeight()), std::tuple(40, 8));
    // Portion 1 has to hold rows 8 to 15 of the page, along with the page's color table.
    EXPECT_EQ(SamplesOf(*portion->GetDib()), RowsOf(samples, 40, 8, 8));
    EXPECT_TRUE(SameColors(portion->GetDib()->GetColors(), pixels->GetColors()));

    TRawGraphic tiled(pixels, {16, 8});
    tiled.SetImageLocation(tilPackedInMemory);
    // A width of 40 takes three tiles of 16, so tile 4 is the second one in the second row.
    EXPECT_EQ(tiled.GetActiveImage()->PackedData.GetPortionPos(4), (TPoint{16, 8}));
}

TEST(Storage, AppliesLevelsToTheColorTableOfAPalettePage)
{
    TkuvMinMaxLevelsInfo brighterRed(3, 8);
    // Sample 0 is red. Stretching 0 to 51 over the full range of 255 multiplies it by 5, and
    // larger values stop at 255.
    brighterRed.SetSample(0, {0, 51, 1});
    TRawGraphic palette(DibOf(2, 8, {0, 1}));
    TkuvSharedImage& image = *palette.GetActiveImage();
    // A copy, since the levels change the table in place.
    const TColorTable before(image.GetDib()->GetColors().begin(), image.GetDib()->GetColors().end());
    image.ApplyMinMaxLevelsInfoToPalette(brighterRed);
    const TColorSpan after = image.GetDib()->GetColors();
    ASSERT_EQ(after.size(), before.size());
    const int count = image.CountPaletteColors();
    ASSERT_EQ(count, int(after.size()));
    TColorTable copied(3);
    // There is room for three colors, but only two are left from this index on, and the result
    // tells how many were copied. An index outside the table copies none.
    EXPECT_EQ(image.GetPaletteColors(count - 2, copied), 2);
    EXPECT_TRUE(std::equal(copied.begin(), copied.begin() + 2, after.end() - 2));
    EXPECT_EQ(image.GetPaletteColors(count, copied) + image.GetPaletteColors(-1, copied), 0);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].Red, std::min(255, before[i].Red * 5)) << i;
        EXPECT_EQ(std::tuple(after[i].Green, after[i].Blue), std::tuple(before[i].Green, before[i].Blue)) << i;
    }

    TRawGraphic rgb(DibOf(1, 24, {0x1E140A}));
    EXPECT_EQ(MessageRaisedBy([&] { rgb.GetActiveImage()->ApplyMinMaxLevelsInfoToPalette(brighterRed); }),
              "Can't apply min/max info to palette: image is not paletted");
}

namespace {

/// Decodes by way of the codec's scan instead of its own reading.
template <class Codec>
class CReadViaScan : public Codec {
public:
    using Codec::Codec;

    // Only the way of decoding is exchanged. The data, its encoding and the expected rows remain
    // those of the codec under test.
    void ReadPortion(uint8_t* dest, int64_t start, int64_t end, const CPortionRange& range) override
    {
        this->TestReadPortionViaScan(dest, start, end, range);
    }
};

// Packs a page with the codec, scans it whole, then decodes part of it once more with the scanning
// variant registered in the codec's place. The width of 37 does not fill whole bytes at 1 and 4
// bits, and the 9 rows make strips of 4, 4 and 1.
template <class Codec>
void CheckScanning(TkuvTIFFCompression code, const QString& name, int bitCount)
{
    SCOPED_TRACE(name + ' ' + QString::number(bitCount));
    const TBitmapHandle pixels = NoiseDib(37, 9, bitCount);
    TRawGraphic graphic(pixels, {37, 4});
    TkuvSharedImage& image = *graphic.GetActiveImage();
    image.SetCompression(code);
    image.SwitchToPackedMemory();

    // Every sample of the packed page, as the storage scans it.
    int wrong = 0, visits = 0;
    EXPECT_TRUE(image.ScanSamples(
        [&](uint32_t value, int, int y, int x) {
            ++visits;
            wrong += value != ReadDibSample(pixels->Row(y), x, bitCount);
            return true;
        },
        0, 0, 37, 9));
    // The number of visits matters as well: a scan that skipped samples would otherwise pass
    // without a wrong one.
    EXPECT_EQ(std::tuple(visits, wrong), std::tuple(37 * 9, 0));

    // Rows 5 and 6, in the second strip, decoded through the scan in place of the codec's own reading.
    RegisterTiffBitStream(code, name, CreateBitStream<CReadViaScan<Codec>>);
    const CScopeExit restore([&] { RegisterTiffBitStream(code, name, CreateBitStream<Codec>); });
    const TBitmapHandle rows = CDib::Create(37, 2, bitCount, pixels->GetColors());
    // Strip 1 holds rows 4 to 7, so decoding starts inside it, and the end row 7 is not included.
    // The difference of the row addresses is the step between rows, whichever way the bitmap is
    // stored.
    image.DIBitmapOperPortionEx(1, dpoRead, rows->Row(0), rows->Row(1) - rows->Row(0), 5, 7);
    EXPECT_EQ(SamplesOf(*rows), RowsOf(SamplesOf(*pixels), 37, 5, 2));
}

} // namespace

TEST(CodecBase, ScanningAPortionGivesWhatReadingGives)
{
    for (const int bits : {1, 4, 8}) {
        CheckScanning<TBitStreamUnpacked>(tcNone, "Unpacked", bits);
        CheckScanning<TBitStreamLZW>(tcLZW, "LZW", bits);
        CheckScanning<TBitStreamPackBits>(tcPackBits, "PackBits", bits);
        CheckScanning<TBitStreamZIP>(tcZIP, "ZIP", bits);
    }
    // The two fax codecs are tried at one bit per pixel only.
    CheckScanning<TBitStreamCCITT4>(tcCCITT4, "CCITT4", 1);
    CheckScanning<TBitStreamCCITT3>(tcCCITT3, "CCITT3", 1);
}

// Two tiles of 8 x 8 share room for one in memory, so reading a pixel of the second tile pushes
// out the first.
TEST(TiledBitmap, WritesBackOnlyTilesMarkedModified)
{
    const CScopedValue budget(kuvTiledBitmapNumTilesLimit, 1);
    const QTemporaryDir folder;
    TkuvBitmapInfo info;
    info.Assign(8, {});
    TkuvTiledBitmap tiles({folder.path(), 8, 8}, info, 16, 8, 3);
    EXPECT_FALSE(tiles.GetIsTileModified(0));
    // Asking for a read-only tile leaves its mark alone, whereas GetTileBitmap sets it.
    tiles.GetTileBitmapReadOnly(0);
    EXPECT_FALSE(tiles.GetIsTileModified(0));
    tiles.GetTileBitmap(0)->Fill({0, 0, 8, 8}, 5);
    EXPECT_TRUE(tiles.GetIsTileModified(0));

    // Marked unmodified, the change is dropped when the tile leaves memory.
    tiles.SetIsTileModified(0, false);
    EXPECT_EQ(tiles.GetPixel(9, 0), 3u);
    EXPECT_EQ(tiles.GetPixel(0, 0), 3u);
    // This change keeps its mark, so it is written out when pixel (9, 0) needs the room, and the 6
    // is found again afterwards.
    tiles.GetTileBitmap(0)->Fill({0, 0, 8, 8}, 6);
    EXPECT_EQ(tiles.GetPixel(9, 0), 3u);
    EXPECT_FALSE(tiles.GetIsTileModified(0)) << "a tile written to the page file is clean";
    EXPECT_EQ(tiles.GetPixel(0, 0), 6u);
}

TEST(TiffTags, AnEntryTakesAnotherOfItsOwnIdentifier)
{
    TkuvTIFFTags tags;
    tags.AddTag(ttImageWidth, {tdtShort, 1}).SetAsInteger(5);
    // 70000 does not fit into a 16-bit short, so the replacement must bring its own data type and
    // not just its value.
    TkuvTIFFTag wider(ttImageWidth, {tdtLong, 1});
    wider.SetAsInteger(70000);
    tags.SetItem(0, wider);
    EXPECT_EQ(std::tuple(tags.GetItem(0).GetType(), tags.GetNumber(ttImageWidth, 0)), std::tuple(tdtLong, 70000u));
    // An entry with another identifier is refused, and so is an index past the end.
    EXPECT_THROW(tags.SetItem(0, TkuvTIFFTag(ttImageLength, wider)), EkuvInvalidGrOper);
    EXPECT_THROW(tags.GetItem(1), Exception);
}
