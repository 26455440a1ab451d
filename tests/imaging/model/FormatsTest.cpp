/*
 * Checks three jobs around image files: picking a graphic class by extension, recognising an image
 * by its first bytes, and keeping a picture's geographic placement in text files beside it. The
 * registry outlives a single test, so the first test takes back the class it registers. The GeoTie
 * tests name a file with Clear, and the names of the side files follow from it; the image file
 * itself never has to exist.
 */
#include "imaging/PictureLoader.h"
#include "imaging/Registration.h"
#include "imaging/graphic/kuvGraphicFormats.h"
#include "imaging/model/RawGraphic.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"

TEST(FormatRegistry, PrefersTheLatestRegistration)
{
    // A raw graphic registers the library's formats when it is made; do that first, so that
    // the later registration is the newest.
    kuvRegisterImaging();
    const QString before = kuvGetGraphicFilter(TGraphic::Class);
    // Only the end is compared, because formats registered later stand in front of these four.
    EXPECT_TRUE(before.endsWith("*.bmp;*.ico;*.emf;*.wmf"));
    // With true the lookup finds nothing for bmp, though the same extension with false gives
    // TBitmap further down.
    EXPECT_EQ(kuvCreateGraphicForExt("bmp", true), nullptr);
    // The blanks, the dot and the capitals must not matter: the lookups below use "Bmp" and
    // ".bmp", and the filter shows "*.bmp".
    kuvRegisterFileFormat(" .BMP ", "Raw", 0, TRawGraphic::Class);
    EXPECT_EQ(&kuvCreateGraphicForExt("Bmp", false)->ClassType(), &TRawGraphic::Class);
    EXPECT_EQ(TPicture::FindFileFormat(".bmp"), &TRawGraphic::Class);
    // The new entry is put in front and the older one stays, so "*.bmp" now occurs twice.
    EXPECT_EQ(kuvGetGraphicFilter(TGraphic::Class), "*.bmp;" + before);
    EXPECT_EQ(kuvGetGraphicFilter(TRawGraphic::Class), "*.bmp");
    // Removing the class uncovers the older registration, and leaves the registry as the other
    // tests expect it.
    kuvUnregisterFileFormat(TRawGraphic::Class);
    EXPECT_EQ(&kuvCreateGraphicForExt(".bmp", false)->ClassType(), &TBitmap::Class);
    EXPECT_EQ(kuvCreateGraphicForExt("", false), nullptr);
}

TEST(FormatRegistry, RecognisesDataByItsFirstBytes)
{
    // The size is the length under test: 14 bytes beginning with 424D are a bitmap, 13 are not.
    // The filler is not zero, so fields after the signature hold junk.
    const auto padded = [](const QByteArray& hex, int size) {
        return QByteArray::fromHex(hex).leftJustified(size, '~');
    };
    // Near misses give an empty extension: 4D4D2A00 has the big-endian mark with the number 42 in
    // little-endian order, and 000001000000 is an icon file with no icons.
    const std::pair<QByteArray, QString> cases[] = {{padded("424D", 14), ".bmp"},
                                                    {padded("424D", 13), ""},
                                                    {padded("FFD8", 2), ".jpg"},
                                                    {padded("FF4FFF51", 4), ".j2k"},
                                                    {padded("0000000C6A5020200D0A870A", 12), ".jp2"},
                                                    {"GIF89a", ".gif"},
                                                    {padded("89504E470D0A1A0A", 60), ".png"},
                                                    {padded("0809", 2), ".cit"},
                                                    {padded("49492B00", 4), ".tif"},
                                                    {padded("4D4D002A", 4), ".tif"},
                                                    {padded("4D4D2A00", 8), ""},
                                                    {padded("D7CDC69A", 22), ".wmf"},
                                                    {padded("01000000", 40) + " EMF....", ".emf"},
                                                    {padded("000001000100", 6), ".ico"},
                                                    {padded("000001000000", 6), ""},
                                                    {"", ""}};
    for (const auto& [bytes, extension] : cases) {
        // The extra byte in front shows that detection starts at the current position and returns
        // there, not to the start.
        TMemoryStream stream("x" + bytes);
        stream.SetPosition(1);
        EXPECT_EQ(kuvDetectGraphicFileExt(stream), extension) << bytes.toHex().constData();
        EXPECT_EQ(stream.GetPosition(), 1);
    }
}

TEST(FormatRegistry, LoadsTheProgramsLogo)
{
    const QByteArray logo = ReadFileBytes(SourcePath("data/AppSmallLogo.bmp"));
    EXPECT_EQ(kuvLoadPicture(logo).convertToFormat(QImage::Format_ARGB32),
              QImage::fromData(logo).convertToFormat(QImage::Format_ARGB32));
    EXPECT_THROW(kuvLoadPicture("no picture"), EInvalidGraphic);
}

TEST(GeoTie, MatrixLivesInAWorldFile)
{
    using TMatrix = std::array<double, 16>;
    // The six lines fill the matrix by columns: 2 and 0.5 go to elements 0 and 4, 0.25 and -2 to 1
    // and 5, 100 and 200 to 3 and 7.
    const TMatrix expected{2, 0.25, 0, 100, 0.5, -2, 0, 200, 0, 0, 1, 0, 0, 0, 0, 1};
    const QTemporaryDir folder;
    TRawGraphic graphic;
    uint16_t units;
    for (const auto& [image, written, fallback] :
         {std::tuple("a.TIFF", "a.tfw", "a.TIFFw"), {"b.jpeg", "b.jgw", "b.jpgw"}}) {
        graphic.Clear(folder.filePath(image));
        TMatrix matrix{7};
        // Five numbers are one too few, so the call returns 0 and the 7 stays in place.
        WriteFileBytes(folder.filePath(fallback), "1\n2\n3\n4\n5\n");
        EXPECT_EQ(graphic.GetGeoTieMatrix(matrix, units, gtsSideFile, nullptr), 0);
        EXPECT_EQ(matrix[0], 7);
        // A decimal comma is read like a point, and the last line needs no line end.
        WriteFileBytes(folder.filePath(fallback), "2\n0,5\n0.25\n-2\n100\n200");
        EXPECT_EQ(graphic.GetGeoTieMatrix(matrix, units, gtsEmbedded, nullptr), 0);
        EXPECT_EQ(graphic.GetGeoTieMatrix(matrix, units, gtsSideFile, nullptr), 1);
        EXPECT_EQ(matrix, expected);
        EXPECT_EQ(graphic.SetGeoTieMatrix(matrix, 0, gtsSideFile, false), 1);
        EXPECT_EQ(ReadFileBytes(folder.filePath(written)), "2\r\n0.5\r\n0.25\r\n-2\r\n100\r\n200\r\n");
        graphic.ClearGeoTieMatrix(false);
        EXPECT_FALSE(QFile::exists(folder.filePath(written)));
    }
}

TEST(GeoTie, ClipLivesInAClipFile)
{
    const QTemporaryDir folder;
    TRawGraphic graphic;
    graphic.Clear(folder.filePath("a.png"));
    // Three points as x and y pairs, split below into shapes of two points and one.
    const std::vector<double> points{1.5, 2, 3, 4, 5, -6};
    std::vector<double> coordinates(6);
    std::vector<int> lengths(2);
    int pointCount, shapeCount;
    // Lengths of 2 and 2 ask for four points where three are given, so this returns 0.
    EXPECT_EQ(graphic.SetGeoTieClipCoords(points, std::vector{2, 2}, gtsSideFile), 0);
    EXPECT_EQ(graphic.SetGeoTieClipCoords(points, std::vector{2, 1}, gtsSideFile), 1);
    EXPECT_EQ(ReadFileBytes(folder.filePath("a.pgx")), "! 2, 3\r\n/ 2\r\n1.5 2\r\n3 4\r\n/ 1\r\n5 -6\r\n");
    EXPECT_EQ(graphic.GetGeoTieClpPtsCount(pointCount, shapeCount, gtsSideFile), 1);
    EXPECT_EQ(graphic.GetGeoTieClipCoords(coordinates, lengths, gtsSideFile), 1);
    EXPECT_EQ(std::tuple(pointCount, shapeCount, coordinates, lengths), std::tuple(3, 2, points, std::vector{2, 1}));

    // In turn: no header, shapes adding up to four points instead of three, a last shape without
    // its point, and a line with a single number. Four points would not fit the six coordinates
    // passed in.
    for (const char* broken : {"/ 3\n1 2\n3 4\n5 6", "! 2, 3\n/ 2\n1 2\n3 4\n/ 2\n5 6\n7 8",
                               "! 2, 3\n/ 2\n1 2\n3 4\n/ 1", "! 2, 3\n/ 3\n1 2\n34\n5 6"}) {
        WriteFileBytes(folder.filePath("a.pgx"), broken);
        EXPECT_EQ(graphic.GetGeoTieClipCoords(coordinates, lengths, gtsSideFile), 0) << broken;
    }
}
