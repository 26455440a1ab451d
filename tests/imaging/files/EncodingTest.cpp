/*
 * Lets our TIFF, PNG and JPEG writers save pictures and has outside tools and libraries decode the
 * results. Most tests load a file made by tiffcp or ImageMagick, unpack it, save it again and
 * compare the pixels of both files, exactly or within a tolerance where JPEG is involved. Tiled
 * files also get their layout and padding checked, because equal pixels would not reveal a mistake
 * there. All the files go into the shared source folder, so their names have to keep the cases
 * apart.
 */
#include "imaging/Registration.h"
#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"
#include "imaging/formats/kuvJPEG.h"
#include "imaging/formats/kuvPNG.h"
#include "imaging/formats/tiff/kuvTIFF.h"
#include "platform/graphics/Bitmap.h"

#include "support/imaging/Pictures.h"
#include "support/main/Testing.h"

#include <tiffio.h>

namespace {

/// Loads a file, takes its pixels out of the file form and saves them again with that compression.
template <class Format>
QString Reencoded(const QString& fileName, const QString& suffix, TkuvTIFFCompression compression = 0)
{
    // Runs on each call, so registering must stand being repeated within one process.
    kuvRegisterImaging();
    Format graphic;
    graphic.LoadFromFile(fileName);
    // Has to come after loading and before saving, so that the writer encodes pixels instead of
    // starting from data that is still compressed.
    graphic.SetImageLocation(tilUnpacked);
    if (compression)
        graphic.SetCompression(compression);
    // The suffix is added to the full name, extension included, and the result lies beside its
    // source. Callers that save one source several times put the compression into the suffix.
    const QString output = fileName + suffix;
    graphic.SaveToFile(output);
    return output;
}

/// libtiff decodes every strip without a word on its error output.
void ExpectLibtiffReadsAllData(const QString& fileName, const QString& name)
{
    // With -D, tiffinfo reads the image data and not just the tags. Its error output is checked
    // along with the exit code, since libtiff can print a warning and still succeed.
    const CProgramResult info = RunProgram("tiffinfo", {"-D", fileName});
    EXPECT_EQ(info.ExitCode, 0) << name;
    EXPECT_EQ(info.Errors, "") << name;
}

} // namespace

TEST(Encoding, TiffStripsPassLibtiffAndCompareEqual)
{
    // Each source is paired only with compressions that suit it: the CCITT ones need bilevel
    // pixels, and JPEG gets the smooth pictures, where its losses stay small.
    const std::pair<const char*, std::vector<TkuvTIFFCompression>> cases[] = {
        {"rgb", {tcNone, tcLZW, tcZIP, tcZIPObsolete, tcPackBits}},
        {"smooth", {tcLZW, tcJPEG}},
        {"rgba", {tcNone, tcLZW, tcZIP, tcPackBits}},
        {"grey", {tcNone, tcLZW, tcZIP, tcPackBits}},
        {"smooth-grey", {tcJPEG}},
        {"grey4", {tcNone, tcLZW, tcZIP, tcPackBits}},
        {"palette", {tcNone, tcLZW, tcZIP, tcPackBits}},
        {"palette4", {tcNone, tcLZW, tcZIP, tcPackBits}},
        {"bilevel", {tcNone, tcCCITT3, tcCCITT4, tcLZW, tcZIP, tcPackBits}},
        {"tiny-bilevel", {tcCCITT3, tcCCITT4, tcPackBits}},
        {"thin-grey", {tcLZW, tcZIP, tcPackBits}},
    };
    for (const auto& [source, compressions] : cases)
        for (const TkuvTIFFCompression compression : compressions) {
            const QString name = QString("%1 compression %2").arg(source).arg(compression);
            const QString ours =
                Reencoded<TkuvTIFF>(Sources().Tiff(source), QString("-%1.tif").arg(compression), compression);
            ExpectLibtiffReadsAllData(ours, name);
            // JPEG loses detail, so the samples are compared with an allowance of 12, and the
            // exact comparison by tiffcmp below is skipped.
            if (compression == tcJPEG) {
                EXPECT_EQ(DifferenceOf(JudgeTiff(ours), JudgeTiff(Sources().Tiff(source)), 12), "") << name;
                continue;
            }
            EXPECT_EQ(DifferenceOf(JudgeTiff(ours), JudgeTiff(Sources().Tiff(source))), "") << name;
            // With -t differences in the tags are ignored, as the compression tag is meant to
            // differ; the pixels still have to be identical.
            const CProgramResult compared = RunProgram("tiffcmp", {"-t", Sources().Tiff(source), ours});
            EXPECT_EQ(compared.ExitCode, 0) << name << '\n' << compared.Output.toStdString();
        }
}

TEST(Encoding, TiffWithPredictorKeepsItAndCompareEqual)
{
    // The ":2" asks tiffcp for horizontal differencing, which stores each sample as its difference
    // from the pixel to the left.
    for (const char* compression : {"lzw:2", "zip:2"})
        for (const char* source : {"rgb", "grey", "rgba"}) {
            const QString name = QString(source) + ' ' + compression;
            // The name contains a space and a colon, so its hash is used in the file name.
            const QString copy = Sources().Folder.filePath(QString("predicted-%1.tif").arg(qHash(name)));
            OutputOf("tiffcp", {"-c", compression, Sources().Tiff(source), copy});
            // Without a compression argument the loaded one is kept, and the predictor has to be
            // kept along with it.
            const QString ours = Reencoded<TkuvTIFF>(copy, "-again.tif");
            ExpectLibtiffReadsAllData(ours, name);
            EXPECT_TRUE(OutputOf("tiffinfo", {ours}).contains("Predictor: horizontal differencing")) << name;
            const CProgramResult compared = RunProgram("tiffcmp", {"-t", Sources().Tiff(source), ours});
            EXPECT_EQ(compared.ExitCode, 0) << name << '\n' << compared.Output.toStdString();
        }
}

TEST(Encoding, PngPassesPngcheckAndDecodesAsItsSource)
{
    // The fixed seed gives the same picture on each run. The odd width makes rows end inside a
    // byte at low depths: 97 pixels of one bit take 13 bytes, with a single bit used in the last.
    const QStringList plasma = {"-size", "97x61", "-seed", "7", "plasma:fractal"};
    // The last item of each list is the format prefix that the file name is joined to, so it must
    // stay last. The lists cover true colour, alpha, palettes of eight and two bits, greys of
    // eight and one bit, interlacing and a single pixel.
    const QStringList makers[] = {
        plasma + QStringList{"PNG24:"},
        plasma + QStringList{"(", "-size", "97x61", "gradient:", ")", "-alpha", "off", "-compose", "CopyOpacity",
                             "-composite", "PNG32:"},
        plasma + QStringList{"-colors", "200", "PNG8:"},
        plasma + QStringList{"-colors", "4", "-define", "png:bit-depth=2", "-define", "png:color-type=3", "PNG:"},
        plasma +
            QStringList{"-colorspace", "Gray", "-define", "png:bit-depth=8", "-define", "png:color-type=0", "PNG:"},
        plasma + QStringList{"-monochrome", "-define", "png:bit-depth=1", "-define", "png:color-type=0", "PNG:"},
        plasma + QStringList{"-interlace", "PNG", "PNG24:"},
        {"-size", "1x1", "xc:red", "PNG24:"},
    };
    for (const QStringList& maker : makers) {
        const QString name = maker.join(' ');
        const QString source = Sources().Folder.filePath(QString("source-%1.png").arg(qHash(name)));
        // Joins the prefix and the path into one argument, such as "PNG24:" followed by the path.
        Convert(maker.mid(0, maker.size() - 1) + QStringList{maker.last() + source});
        const QString ours = Reencoded<TkuvPNG>(source, "-again.png");
        const CProgramResult check = RunProgram("pngcheck", {"-q", ours});
        EXPECT_EQ(check.ExitCode, 0) << name << '\n' << check.Output.toStdString();
        EXPECT_EQ(DifferenceOf(JudgePng(ours), JudgePng(source)), "") << name;
    }
}

TEST(Encoding, PngOfAThirtyTwoBitBitmapWithoutAlphaIsOpaque)
{
    kuvRegisterImaging();
    TBitmap bitmap;
    // The colour 0x102030 leaves the fourth byte of each pixel at zero. Read as alpha, that byte
    // would make the whole picture transparent.
    bitmap.SetHandle(FilledDib(3, 2, 32, 0x102030));
    TkuvPNG png;
    png.Assign(&bitmap);
    const QString saved = Sources().Folder.filePath("opaque-bitmap.png");
    png.SaveToFile(saved);
    const CRgbaPicture theirs = JudgePng(saved);
    ASSERT_EQ(theirs.Error, "");
    std::vector<uint8_t> expected;
    // Three by two pixels make six, each expected as red, green, blue and a full alpha.
    for (int i = 0; i < 6; ++i)
        expected.insert(expected.end(), {0x10, 0x20, 0x30, 0xFF});
    EXPECT_EQ(theirs.Samples, expected);
}

TEST(Encoding, JpegDecodesCloseToItsSource)
{
    kuvRegisterImaging();
    for (const char* source : {"smooth", "smooth-grey"}) {
        TkuvTIFF tiff;
        tiff.LoadFromFile(Sources().Tiff(source));
        TkuvJPEG jpeg;
        // Assign passes the picture from one format to the other in memory, so the JPEG is encoded
        // from what our own TIFF decoder delivered. An error in either step shows in the
        // comparison below.
        jpeg.Assign(&tiff);
        const QString ours = Sources().Tiff(source) + ".jpg";
        jpeg.SaveToFile(ours);
        EXPECT_EQ(DifferenceOf(JudgeJpeg(ours), JudgeTiff(Sources().Tiff(source)), 12), "") << source;
    }
}

TEST(Encoding, TilesPastThePageEdgeArePaddedWithZeros)
{
    for (const TkuvTIFFCompression compression : {tcNone, tcLZW, tcZIP, tcPackBits}) {
        const QString copy = Sources().Folder.filePath("edge-tiles.tif");
        OutputOf("tiffcp", {"-c", "lzw", "-t", "-w", "32", "-l", "16", Sources().Tiff("rgb"), copy});
        const QString ours = Reencoded<TkuvTIFF>(copy, QString("-%1.tif").arg(compression), compression);
        ExpectLibtiffReadsAllData(ours, QString::number(compression));

        // 97 pixels: the fourth column of tiles holds one pixel of each row, and 31 of padding.
        TIFFSetWarningHandler(nullptr);
        // The file is opened with libtiff itself, because a decoded page no longer contains the
        // padding of its tiles.
        TIFF* tiff = TIFFOpen(ours.toLocal8Bit().constData(), "r");
        ASSERT_TRUE(tiff && TIFFIsTiled(tiff)) << compression;
        std::vector<uint8_t> tile(TIFFTileSize(tiff));
        // Row 48 starts the last row of tiles, which reaches to row 63 although the page ends
        // after 61. The column 96 passed below lies in the fourth tile, as 3 * 32 = 96.
        for (const uint32_t y : {0u, 48u}) {
            ASSERT_GT(TIFFReadTile(tiff, tile.data(), 96, y, 0, 0), 0) << compression;
            // Each tile row has 32 * 3 = 96 bytes. The first three are the one real pixel, so the
            // count starts at byte 3 and covers the 31 pixels of padding.
            size_t nonZero = 0;
            for (size_t row = 0; row < 16; ++row)
                for (size_t i = 3; i < 32 * 3; ++i)
                    nonZero += tile[row * 32 * 3 + i] != 0;
            EXPECT_EQ(nonZero, 0u) << compression << " at row " << y;
        }
        TIFFClose(tiff);
    }
}

TEST(Encoding, TiledPagesAreWrittenInEveryCompression)
{
    // JPEG and the CCITT codes again get only sources they can hold, now cut into tiles of 32 by
    // 16.
    const std::pair<const char*, std::vector<TkuvTIFFCompression>> cases[] = {
        {"rgb", {tcNone, tcLZW, tcZIP, tcPackBits}},
        {"smooth", {tcJPEG}},
        {"bilevel", {tcCCITT3, tcCCITT4, tcLZW}},
        {"palette4", {tcLZW, tcPackBits}},
    };
    for (const auto& [source, compressions] : cases) {
        const QString copy = Sources().Folder.filePath(QString("tiled-%1.tif").arg(source));
        OutputOf("tiffcp", {"-c", "none", "-t", "-w", "32", "-l", "16", Sources().Tiff(source), copy});
        for (const TkuvTIFFCompression compression : compressions) {
            const QString name = QString("%1 compression %2").arg(source).arg(compression);
            const QString ours = Reencoded<TkuvTIFF>(copy, QString("-%1.tif").arg(compression), compression);
            // tiffinfo cannot show subsampled YCbCr tiles, its own included; libtiff still decodes them below.
            if (compression != tcJPEG)
                ExpectLibtiffReadsAllData(ours, name);
            // Pages written back as strips would have the same pixels, so the comparison below
            // could not tell; the tag shows that the tiles were kept.
            EXPECT_TRUE(OutputOf("tiffinfo", {ours}).contains("Tile Width: 32")) << name;
            // The last row of tiles holds 13 of the page's 61 rows; what fills it must not tint them.
            EXPECT_EQ(DifferenceOf(JudgeTiff(ours), JudgeTiff(copy), compression == tcJPEG ? 12 : 0), "") << name;
        }
    }
}
