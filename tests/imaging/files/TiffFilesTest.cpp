/*
 * Checks our TIFF reader against libtiff on files that tiffcp writes in many compressions and
 * layouts. A test lists its cases and hands them to `CheckCopies`, which makes a copy for each,
 * reads it and compares either the picture or the refusal. The source pictures and the folder for
 * the copies are shared through `Sources()`, so file names must not clash between tests. The tools
 * tiffcp and ImageMagick must be there to run.
 */
#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"

#include "support/main/Testing.h"

namespace {

// A case that leaves out `Refusal` must decode to the expected picture; one that gives it must
// fail with just that message.
struct CTiffCase {
    const char* Source;
    QStringList Options;           ///< for tiffcp
    const char* Refusal = nullptr; ///< what our reader says instead, when the file is one that it refuses
};

/// Copies a source picture with tiffcp, decodes the copy with ours and with libtiff, and compares.
void CheckCopies(const std::vector<CTiffCase>& cases)
{
    for (const auto& [source, options, refusal] : cases) {
        const QString name = QString(source) + ' ' + options.join(' ');
        // The name holds spaces and often colons, as in "rgb -c lzw:2", so its hash serves as the
        // file name. Cases with the same source and options share one file.
        const QString copy = Sources().Folder.filePath(QString("copy-%1.tif").arg(qHash(name)));
        OutputOf("tiffcp", options + QStringList{Sources().Tiff(source), copy});
        // An empty verdict means that the outcome is the expected one. The expected picture is
        // passed as a function because a refused file needs none.
        EXPECT_EQ(VerdictOnOurs(copy, refusal, [&] { return Sources().Expected(source, copy); }), "") << name;
    }
}

} // namespace

TEST(TiffFiles, DecodeAsLibtiffDoesWithEveryCompression)
{
    std::vector<CTiffCase> cases;
    for (const char* source : {"rgb", "grey", "palette", "palette4", "grey4", "bilevel", "rgba", "min-is-white"})
        for (const char* compression : {"none", "lzw", "zip", "packbits"})
            cases.push_back({source, {"-c", compression}});
    // The ":2" turns on the horizontal predictor, which stores differences between neighbouring
    // pixels.
    for (const char* source : {"rgb", "grey", "rgba"})
        for (const char* compression : {"lzw:2", "zip:2"})
            cases.push_back({source, {"-c", compression}});
    // The fax compressions take only one-bit pictures, hence the single source.
    for (const char* compression : {"g3", "g3:fill", "g4"})
        cases.push_back({"bilevel", {"-c", compression}});
    for (const char* source : {"rgb", "grey"})
        cases.push_back({source, {"-c", "jpeg", "-r", "16"}});
    // With ":r" the JPEG data stay RGB; without it tiffcp turns them into YCbCr.
    cases.push_back({"rgb", {"-c", "jpeg:r", "-r", "32"}});
    CheckCopies(cases);
}

TEST(TiffFiles, DecodeTilesStripsByteOrdersAndBigTiff)
{
    std::vector<CTiffCase> cases;
    for (const char* source : {"rgb", "palette", "bilevel", "grey4"})
        for (const char* compression : {"none", "lzw", "zip", "packbits"}) {
            // Four layouts for each pair: wide tiles, strips of 7 rows, big-endian BigTIFF, and
            // little-endian BigTIFF with tall tiles. TIFF wants tile sides that are multiples of
            // 16.
            cases.push_back({source, {"-c", compression, "-t", "-w", "32", "-l", "16"}});
            cases.push_back({source, {"-c", compression, "-r", "7"}});
            cases.push_back({source, {"-c", compression, "-B", "-8"}});
            cases.push_back({source, {"-c", compression, "-L", "-8", "-t", "-w", "16", "-l", "32"}});
        }
    for (const char* compression : {"g3", "g4"})
        for (const QStringList& layout : {QStringList{"-t", "-w", "32", "-l", "32"}, QStringList{"-r", "5", "-B"},
                                          QStringList{"-f", "lsb2msb"}, QStringList{"-8"}})
            cases.push_back({"bilevel", QStringList{"-c", compression} + layout});
    for (const QStringList& layout : {QStringList{"-t", "-w", "32", "-l", "32"}, QStringList{"-r", "48", "-B"}})
        cases.push_back({"rgb", QStringList{"-c", "jpeg"} + layout});
    CheckCopies(cases);
}

TEST(TiffFiles, DecodeOddSizesAndPlanarUncompressed)
{
    std::vector<CTiffCase> cases;
    for (const char* source : {"tiny-rgb", "tiny-bilevel", "thin-grey"})
        for (const char* compression : {"none", "lzw", "zip", "packbits"})
            cases.push_back({source, {"-c", compression}});
    cases.push_back({"tiny-bilevel", {"-c", "g4"}});
    cases.push_back({"tiny-bilevel", {"-c", "g3"}});
    for (const char* compression : {"none", "g3", "g4", "packbits"})
        cases.push_back({"bilevel-white", {"-c", compression}});
    cases.push_back({"palette2", {"-c", "none"}});
    for (const char* compression : {"lzw", "packbits", "zip"})
        cases.push_back({"bilevel", {"-c", compression, "-f", "lsb2msb"}});
    // Separate planes are read only without compression; the next test expects refusals for the
    // compressed ones.
    cases.push_back({"rgb", {"-c", "none", "-p", "separate"}});
    cases.push_back({"rgb", {"-c", "none", "-p", "separate", "-t", "-w", "16", "-l", "16"}});
    CheckCopies(cases);
}

TEST(TiffFiles, RefuseWhatTheReaderDoesNotTake)
{
    const char* const planar = "Page 0-kuvTIFF: Invalid tag value PlanarConfiguration";
    const char* const deep = "Page 0-kuvTIFF: Incompatible or invalid tag values Compression,BitsPerSample";
    // The last case is uncompressed like the planar "rgb" that is read above, but a single sample
    // with separate planes is refused, with a message naming both tags.
    CheckCopies({{"rgb", {"-c", "lzw", "-p", "separate"}, planar},
                 {"rgb", {"-c", "zip:2", "-p", "separate", "-t"}, planar},
                 {"bilevel", {"-c", "g3:2d"}, "Page 0-kuvTIFF: Invalid tag value Group3Options"},
                 {"grey2", {"-c", "lzw"}, "Page 0-Can't apply tags"},
                 {"grey2", {"-c", "packbits"}, "tifeBadBitSize"},
                 {"deep", {"-c", "zip"}, deep},
                 {"cmyk", {"-c", "lzw"}, "Page 0-Can't apply tags"},
                 {"grey",
                  {"-c", "none", "-p", "separate"},
                  "Page 0-kuvTIFF: Incompatible or invalid tag values PlanarConfiguration,SamplesPerPixel"}});
    // Uncompressed, they are read.
    for (const char* source : {"grey2", "deep", "cmyk"})
        EXPECT_EQ(DumpWithOurs(Sources().Tiff(source)).Error, "") << source;
    // The loop only shows that reading raises no error; here the pixels are compared too.
    EXPECT_EQ(DifferenceOf(DumpWithOurs(Sources().Tiff("grey2")), JudgeTiff(Sources().Tiff("grey2"))), "");
}

TEST(TiffFiles, ShowLabInItsTrueColours)
{
    // ImageMagick's own conversion of the file rounds otherwise, so a few steps of difference are allowed.
    const QString converted = Sources().Folder.filePath("lab-as-srgb.png");
    // The PNG32 prefix makes ImageMagick write 8-bit RGBA whatever the picture holds, so the
    // reference has a fixed form.
    Convert({Sources().Tiff("lab"), "-colorspace", "sRGB", "PNG32:" + converted});
    const CRgbaPicture expected = JudgePng(converted);
    // Compression and plane layout must not change the colours, so the three copies share one
    // reference.
    for (const QStringList& options :
         {QStringList{"-c", "none"}, QStringList{"-c", "lzw"}, QStringList{"-c", "none", "-p", "separate"}}) {
        const QString copy = Sources().Folder.filePath(QString("lab-%1.tif").arg(qHash(options.join(' '))));
        OutputOf("tiffcp", options + QStringList{Sources().Tiff("lab"), copy});
        EXPECT_EQ(DifferenceOf(DumpWithOurs(copy), expected, 10), "") << options.join(' ');
    }
}
