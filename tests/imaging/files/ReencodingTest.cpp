/*
 * Loads pictures, changes their compression, quality, depth, encryption or storage location, saves
 * them and checks the result with outside tools and with this program's own reader. Small helpers
 * make a source copy with tiffcp, save a graphic and return its path, and fetch the tag listing of
 * tiffinfo. Tags are checked apart from pixels, because a file may decode well and still carry a
 * tag that no longer fits its data. Some inputs are built byte by byte where the usual tools do
 * not write the needed form. Tests that use graphic classes directly register the imaging formats
 * first.
 */
#include "imaging/Registration.h"
#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"
#include "imaging/files/TiffEditor.h"
#include "imaging/formats/kuvCIT.h"
#include "imaging/formats/kuvJPEG.h"
#include "imaging/formats/tiff/kuvTIFF.h"

#include "support/main/Testing.h"

#include <QtEndian>

namespace {

// The name comes without extension. A second call with the same name writes to the same path, so
// callers build the options into it where copies must stay apart.
QString Copy(const char* source, const QStringList& options, const QString& name)
{
    const QString copy = Sources().Folder.filePath(name + ".tif");
    OutputOf("tiffcp", options + QStringList{Sources().Tiff(source), copy});
    return copy;
}

// Returns the path so that a save can stand inside the call that examines the file.
QString Saved(TkuvCustomGraphic& graphic, const QString& name)
{
    const QString fileName = Sources().Folder.filePath(name);
    graphic.SaveToFile(fileName);
    return fileName;
}

QByteArray TagsOf(const QString& fileName)
{
    return OutputOf("tiffinfo", {fileName});
}

} // namespace

TEST(Reencoding, ChangedCompressionDropsWhatNoLongerFits)
{
    kuvRegisterImaging();
    // A predictor belongs to LZW and deflate only; planar pages are written compressed only as chunky.
    const std::tuple<const char*, QStringList, TkuvTIFFCompression> cases[] = {
        {"rgb", {"-c", "lzw:2"}, tcPackBits},
        {"rgb", {"-c", "zip:2"}, tcNone},
        {"grey", {"-c", "lzw:2"}, tcJPEG},
        {"rgb", {"-c", "none", "-p", "separate"}, tcLZW},
        {"rgb", {"-c", "none", "-p", "separate"}, tcZIP},
    };
    for (const auto& [source, options, compression] : cases) {
        // The number of the target compression is part of the name, so the two planar cases do not
        // share files.
        const QString name = QString("%1 %2 to %3").arg(source, options.join(' ')).arg(compression);
        TkuvTIFF tiff;
        tiff.LoadFromFile(Copy(source, options, QString("changed-%1").arg(qHash(name))));
        tiff.SetCompression(compression);
        const QString saved = Saved(tiff, QString("changed-%1-again.tif").arg(qHash(name)));
        const QByteArray tags = TagsOf(saved);
        EXPECT_FALSE(tags.contains("Predictor: horizontal")) << name;
        EXPECT_TRUE(tags.contains("Planar Configuration: single image plane")) << name;
        // The standard is the uncompressed source and not the copy, so the pixels must survive
        // both steps. JPEG loses detail and gets a tolerance of 48; the other targets must match
        // exactly.
        EXPECT_EQ(DifferenceOf(JudgeTiff(saved), JudgeTiff(Sources().Tiff(source)), compression == tcJPEG ? 48 : 0), "")
            << name;
    }
}

TEST(Reencoding, CopiedJpegStripsKeepTheirColourTags)
{
    kuvRegisterImaging();
    const QString copy = Copy("smooth", {"-c", "jpeg", "-r", "16"}, "ycbcr");
    // tiffcp leaves the subsampling of 2 × 2 to the default.
    OutputOf("tiffset", {"-s", "530", "2", "2", copy});
    ASSERT_TRUE(TagsOf(copy).contains("Photometric Interpretation: YCbCr"));
    TkuvTIFF tiff;
    tiff.LoadFromFile(copy);
    const QString saved = Saved(tiff, "ycbcr-again.tif");
    const QByteArray tags = TagsOf(saved);
    // The copy must show the tag first. Otherwise a tag missing from both files would be taken for
    // a loss in saving.
    for (const char* tag : {"Photometric Interpretation: YCbCr", "Reference Black/White", "YCbCr Subsampling"}) {
        ASSERT_TRUE(TagsOf(copy).contains(tag)) << tag;
        EXPECT_TRUE(tags.contains(tag)) << tags.toStdString();
    }
    EXPECT_EQ(DifferenceOf(JudgeTiff(saved), JudgeTiff(copy)), "");
    // Both readers are compared with the judge's view of the copy: the line above tests the saved
    // file, this one tests reading it back.
    EXPECT_EQ(DifferenceOf(DumpWithOurs(saved), JudgeTiff(copy)), "");

    const QString formatted = Sources().Folder.filePath("sample-format.tif");
    // An uncompressed grey picture of 2 × 1 pixels that states its sample format, tag 339, as 1
    // for unsigned integers, though that is the default.
    WriteFileBytes(formatted, MakeTiff(QByteArray::fromHex("10F0"), {{256, {2}},
                                                                     {257, {1}},
                                                                     {258, {8}},
                                                                     {259, {1}},
                                                                     {262, {1}},
                                                                     {273, {TiffDataOffset}},
                                                                     {277, {1}},
                                                                     {278, {1}},
                                                                     {279, {2}},
                                                                     {339, {1}}}));
    ASSERT_TRUE(TagsOf(formatted).contains("Sample Format: unsigned integer"));
    // The same object is loaded again, so tags of the JPEG page must not get in the way of the new
    // one.
    tiff.LoadFromFile(formatted);
    EXPECT_TRUE(TagsOf(Saved(tiff, "sample-format-again.tif")).contains("Sample Format: unsigned integer"));
}

TEST(Reencoding, QualityOfALoadedJpegTakesEffect)
{
    kuvRegisterImaging();
    const QString source = Sources().Folder.filePath("quality.jpg");
    TkuvJPEG original;
    TkuvTIFF tiff;
    tiff.LoadFromFile(Sources().Tiff("rgb"));
    original.Assign(&tiff);
    original.SetCompressionQuality(95);
    original.SaveToFile(source);

    TkuvJPEG loaded;
    loaded.LoadFromFile(source);
    // The quality changes after loading and without touching a pixel. Writing the loaded data back
    // as it was would give a file of the old size.
    loaded.SetCompressionQuality(20);
    EXPECT_EQ(loaded.GetCompressionQuality(), 20);
    const QString lower = Saved(loaded, "quality-20.jpg");
    // At quality 20 the file must take less than half the bytes of the one at 95.
    EXPECT_LT(ReadFileBytes(lower).size() * 2, ReadFileBytes(source).size());
    EXPECT_EQ(JudgeJpeg(lower).Width, 97);
}

TEST(Reencoding, QualitySetBeforeAssigningOrConvertingIsWritten)
{
    kuvRegisterImaging();
    TkuvTIFF tiff;
    tiff.LoadFromFile(Sources().Tiff("rgb"));
    using TWay = std::function<void(TkuvJPEG&, int)>;
    // Each way sets the quality before a step that replaces the picture or its pixel format, so
    // that step must not reset it.
    const std::pair<const char*, TWay> ways[] = {
        {"before assigning",
         [&](TkuvJPEG& jpeg, int quality) { jpeg.SetCompressionQuality(quality), jpeg.Assign(&tiff); }},
        {"before a new pixel format",
         [&](TkuvJPEG& jpeg, int quality) {
             jpeg.Assign(&tiff);
             jpeg.SetCompressionQuality(quality);
             jpeg.SetPixelFormat(pf8bit);
         }},
    };
    for (const auto& [name, way] : ways) {
        qsizetype sizes[2];
        for (const int quality : {20, 95}) {
            TkuvJPEG jpeg;
            way(jpeg, quality);
            EXPECT_EQ(jpeg.GetCompressionQuality(), quality) << name;
            const QString saved = Saved(jpeg, QString("quality-%1-%2.jpg").arg(qHash(QString(name))).arg(quality));
            EXPECT_EQ(JudgeJpeg(saved).Error, "") << name;
            // The comparison serves as index: quality 20 goes to element 0 and 95 to element 1.
            sizes[quality == 95] = ReadFileBytes(saved).size();
        }
        EXPECT_LT(sizes[0] * 2, sizes[1]) << name;
    }
}

TEST(Reencoding, EncryptedPagesNeedAPassword)
{
    kuvRegisterImaging();
    TkuvTIFF plain;
    plain.LoadFromFile(Sources().Tiff("grey"));
    // The unencrypted pixels are the standard for the decrypted ones. Both sides are unpacked
    // before their images are compared.
    plain.SetImageLocation(tilUnpacked);
    // A BigTIFF from tiffcp keeps its offsets as Long8 and its byte counts as Short.
    for (const QStringList& options : {QStringList{"-c", "lzw"}, QStringList{"-c", "lzw", "-8", "-L", "-r", "7"}}) {
        const QString name = options.join(' ');
        TkuvTIFF tiff;
        tiff.LoadFromFile(Copy("grey", options, QString("to-encrypt-%1").arg(qHash(name))));
        tiff.SetIsDataEncrypted(true);
        EXPECT_TRUE(tiff.GetIsDataEncrypted()) << name;
        const QString fileName = Sources().Folder.filePath(QString("encrypted-%1.tif").arg(qHash(name)));
        // Turning encryption on needs no password, but saving does: without one it must raise this
        // error.
        EXPECT_EQ(MessageRaisedBy([&] { tiff.SaveToFile(fileName); }), "tifePasswordNotSetted") << name;

        tiff.Password = 4711;
        tiff.SaveToFile(fileName);
        TkuvTIFF again;
        again.Password = 4711;
        again.LoadFromFile(fileName);
        again.SetImageLocation(tilUnpacked);
        EXPECT_EQ(again.GetHandle()->ToImage(false), plain.GetHandle()->ToImage(false)) << name;
        // Here no password is passed, so the encrypted file must give an error instead of a
        // picture.
        EXPECT_NE(DumpWithOurs(fileName).Error, "") << name;
    }
}

TEST(Reencoding, CitHeadersAreWrittenWithTheirOwnLength)
{
    kuvRegisterImaging();
    // A header that claims 766 words: the picture starts at byte 1536 and the copy has the usual 1024-byte header.
    const QString g4 = Copy("bilevel", {"-c", "g4", "-f", "lsb2msb", "-r", "1000"}, "cit-strip");
    TkuvTIFF tiff;
    tiff.LoadFromFile(g4);
    const QByteArray file = ReadFileBytes(g4);
    // A little-endian TIFF keeps the offset of its directory at byte 4. The directory starts with
    // a two-byte count, followed by entries of 12 bytes whose value field is at byte 8.
    const uint32_t offset = qFromLittleEndian<uint32_t>(file.constData() + 4);
    QByteArray strip;
    const uint16_t entries = qFromLittleEndian<uint16_t>(file.constData() + offset);
    uint32_t stripOffset = 0, stripSize = 0;
    for (int i = 0; i < entries; ++i) {
        const char* entry = file.constData() + offset + 2 + 12 * i;
        const uint16_t tag = qFromLittleEndian<uint16_t>(entry);
        // The 1000 rows per strip asked of tiffcp exceed the 61 rows of the picture, so there is
        // one strip and its offset and size stand in the entries themselves.
        if (tag == 273)
            stripOffset = qFromLittleEndian<uint32_t>(entry + 8);
        if (tag == 279)
            stripSize = qFromLittleEndian<uint32_t>(entry + 8);
    }
    QByteArray header(1536, '\0');
    qToLittleEndian<uint16_t>(2312, header.data());
    // The word count leaves out the first two words: 2 × (766 + 2) = 1536 bytes, the size of this
    // header.
    qToLittleEndian<uint16_t>(766, header.data() + 2);
    qToLittleEndian<uint32_t>(97, header.data() + 184);
    qToLittleEndian<uint32_t>(61, header.data() + 188);
    header[194] = 4;
    // The format's white is zero, the source's black.
    CRgbaPicture expected = JudgeTiff(g4);
    // Inverts red, green and blue and skips every fourth sample, since alpha must stay opaque.
    for (size_t i = 0; i < expected.Samples.size(); ++i)
        if (i % 4 != 3)
            expected.Samples[i] = uint8_t(255 - expected.Samples[i]);
    const QString fileName = Sources().Folder.filePath("long-header.cit");
    WriteFileBytes(fileName, header + file.mid(stripOffset, stripSize));
    EXPECT_EQ(DifferenceOf(DumpWithOurs(fileName), expected), "");

    TkuvCIT cit;
    cit.LoadFromFile(fileName);
    cit.SetImageLocation(tilUnpacked);
    const QString saved = Saved(cit, "long-header-again.cit");
    // 510 words stand for 2 × (510 + 2) = 1024 bytes, so the length of the loaded header has not
    // been carried over.
    EXPECT_EQ(qFromLittleEndian<uint16_t>(ReadFileBytes(saved).constData() + 2), 510);
    EXPECT_EQ(DifferenceOf(DumpWithOurs(saved), expected), "");

    // 509 words give 1022 bytes, just short of the usual header. 2000 words give 4004, past the
    // end of a file that has at most 1536 + 100 bytes.
    for (const uint16_t words : {509, 2000}) {
        qToLittleEndian<uint16_t>(words, header.data() + 2);
        WriteFileBytes(fileName, header + file.mid(stripOffset, 100));
        EXPECT_EQ(DumpWithOurs(fileName).Error, RefusalOfOurs("tifeCITInvalidHeader")) << words;
    }
}

TEST(Reencoding, JpegHeadersCutShortAreRefused)
{
    const QString source = Sources().Folder.filePath("cut.ppm"), fileName = Sources().Folder.filePath("cut.jpg");
    Convert({"-size", "8x8", "xc:gray", source});
    const QByteArray whole = OutputOf("cjpeg", {source});
    // Two bytes hold only the start marker, 20 add the JFIF segment, and 100 still end before a
    // complete frame header, so the size of the picture cannot be known.
    for (const qsizetype size : {2, 20, 100}) {
        WriteFileBytes(fileName, whole.left(size));
        EXPECT_EQ(DumpWithOurs(fileName).Error, RefusalOfOurs("tifeCantExtractImageInfoFromData")) << size;
    }
}

TEST(Reencoding, BilevelRowsWiderThan65535Pixels)
{
    // Written by hand: ImageMagick refuses rows so long. Runs of every length up to 70 pixels, and long white ones.
    constexpr uint32_t width = 70001, height = 3, rowBytes = (width + 7) / 8;
    // Each row takes (70001 + 7) / 8 = 8751 bytes, with the unused bits of the last one left at
    // zero.
    QByteArray pixels(rowBytes * height, '\0');
    // Sets the bits of odd runs, highest bit first, and leaves even runs clear. Row 0 has runs of
    // 1, 2, 3 up to 70 and starts again at 1; row 1 goes 1, 502, 513, 524. As 70 and 500 are both
    // even, odd and even lengths alternate and neighbouring runs differ in colour.
    for (uint32_t y = 0, x = 0; y < height; ++y, x = 0)
        for (uint32_t run = 1; x < width; x += run, run = run % 70 + 1 + y * 500)
            if (run % 2)
                for (uint32_t i = x; i < std::min(x + run, width); ++i)
                    pixels[y * rowBytes + i / 8] = char(pixels[y * rowBytes + i / 8] | (0x80 >> (i % 8)));
    const QString wide = Sources().Folder.filePath("wide.tif");
    // Photometric 0 makes zero bits white, so the runs set above are black.
    WriteFileBytes(wide, MakeTiff(pixels, {{256, {width}},
                                           {257, {height}},
                                           {258, {1}},
                                           {259, {1}},
                                           {262, {0}},
                                           {273, {TiffDataOffset}},
                                           {277, {1}},
                                           {278, {height}},
                                           {279, {rowBytes * height}}}));
    for (const char* compression : {"g4", "g3", "g3:fill"}) {
        const QString copy = Sources().Folder.filePath(QString("wide-%1.tif").arg(compression));
        OutputOf("tiffcp", {"-c", compression, wide, copy});
        EXPECT_EQ(DifferenceOf(DumpWithOurs(copy), JudgeTiff(copy)), "") << compression;
    }
}

TEST(Reencoding, LabPagesEncodedFromTheirPixelsBecomeRgb)
{
    kuvRegisterImaging();
    for (const TkuvTIFFCompression compression : {tcNone, tcLZW}) {
        TkuvTIFF tiff;
        tiff.LoadFromFile(Sources().Tiff("lab"));
        // Unpacking makes the save start from pixels, also for tcNone.
        tiff.SetImageLocation(tilUnpacked);
        tiff.SetCompression(compression);
        const QString saved = Saved(tiff, QString("lab-%1.tif").arg(compression));
        EXPECT_TRUE(TagsOf(saved).contains("Photometric Interpretation: RGB color")) << compression;
        // The standard is this program's own reading of the Lab source, so the test covers the
        // saving and not how Lab is converted to RGB.
        EXPECT_EQ(DifferenceOf(JudgeTiff(saved), DumpWithOurs(Sources().Tiff("lab"))), "") << compression;
    }
}

TEST(Reencoding, FewerBitsDropThePredictor)
{
    kuvRegisterImaging();
    for (const TPixelFormat format : {pf1bit, pf4bit}) {
        TkuvTIFF tiff;
        tiff.LoadFromFile(Copy("grey", {"-c", "lzw:2"}, "predicted-grey"));
        tiff.SetPixelFormat(format);
        const QString saved = Saved(tiff, QString("fewer-bits-%1.tif").arg(format));
        // libtiff's horizontal predictor does not work on samples of 1 or 4 bits, so the tag must
        // not outlive the change of depth.
        EXPECT_FALSE(TagsOf(saved).contains("Predictor: horizontal")) << format;
        // With -D tiffinfo reads the image data too, so damage in the strips would show up as
        // error text.
        EXPECT_EQ(RunProgram("tiffinfo", {"-D", saved}).Errors, "") << format;
    }
}

TEST(Reencoding, LzwMayClearTheTableJustBeforeItsEnd)
{
    // Nine-bit codes: clear, 100 literals, clear, end.
    constexpr int side = 10, clear = 256, end = 257;
    // The step of 37 is odd, so the 100 literals are all different. They add about a hundred table
    // entries after code 257, too few to make the codes longer than nine bits.
    std::vector<int> codes = {clear};
    for (int i = 0; i < side * side; ++i)
        codes.push_back(i * 37 % 256);
    codes.insert(codes.end(), {clear, end});
    QByteArray data;
    uint32_t bits = 0, count = 0;
    for (const int code : codes) {
        // Old bits may run off the top of the word. No more than 7 + 9 = 16 are waiting at a time,
        // so none that is still needed gets lost.
        bits = bits << 9 | uint32_t(code);
        for (count += 9; count >= 8; count -= 8)
            data += char(bits >> (count - 8) & 0xFF);
    }
    // 103 codes of nine bits make 927 bits: 115 full bytes and 7 bits, which are moved up by one
    // to fill the last byte.
    if (count)
        data += char(bits << (8 - count) & 0xFF);
    const QString fileName = Sources().Folder.filePath("clear-before-end.tif");
    WriteFileBytes(fileName, MakeTiff(data, {{256, {side}},
                                             {257, {side}},
                                             {258, {8}},
                                             {259, {5}},
                                             {262, {1}},
                                             {273, {TiffDataOffset}},
                                             {277, {1}},
                                             {278, {side}},
                                             {279, {uint32_t(data.size())}}}));
    EXPECT_EQ(DifferenceOf(DumpWithOurs(fileName), JudgeTiff(fileName)), "");
}

TEST(Reencoding, OldDeflateKeepsItsPredictor)
{
    kuvRegisterImaging();
    CTiffEditor editor(ReadFileBytes(Copy("rgb", {"-c", "zip:2"}, "old-deflate")));
    // Only the compression tag changes. Both deflate codes stand for the same zlib data, so the
    // strips stay valid.
    editor.SetValue(259, tcZIPObsolete);
    const QString old = Sources().Folder.filePath("old-deflate-patched.tif");
    WriteFileBytes(old, editor.Bytes);
    // Covers saving from the packed strips and saving from unpacked pixels; the predictor tag must
    // come through both.
    for (const TkuvImageLocation location : {tilPackedInMemory, tilUnpacked}) {
        TkuvTIFF tiff;
        tiff.LoadFromFile(old);
        tiff.SetImageLocation(location);
        const QString saved = Saved(tiff, QString("old-deflate-%1.tif").arg(int(location)));
        const QByteArray tags = TagsOf(saved);
        EXPECT_TRUE(tags.contains("Predictor: horizontal differencing")) << tags.toStdString();
        // tiffinfo lists the newer deflate code under another name, so this text shows that the
        // old code was kept.
        EXPECT_TRUE(tags.contains("Compression Scheme: Deflate")) << tags.toStdString();
        EXPECT_EQ(DifferenceOf(JudgeTiff(saved), JudgeTiff(Sources().Tiff("rgb"))), "") << int(location);
    }
}
