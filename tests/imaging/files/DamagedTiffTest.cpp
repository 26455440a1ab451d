/*
 * Breaks single fields of well-formed TIFF files and checks that our decoder either refuses the
 * file with a given message or still decodes it properly. tiffcp first writes a copy with a chosen
 * layout, an editor changes the bytes of that copy in memory, and the result is saved as a second
 * file. The untouched copy remains on disk as the reference for the cases that must still decode.
 */
#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"
#include "imaging/files/TiffEditor.h"

#include "support/main/Testing.h"

namespace {

// Tag numbers of the TIFF format, which stores them in 16 bits.
enum : uint16_t {
    ttImageWidth = 256,
    ttCompression = 259,
    ttPhotometric = 262,
    ttStripOffsets = 273,
    ttRowsPerStrip = 278,
    ttStripByteCounts = 279,
    ttTileWidth = 322,
    ttTileLength = 323,
};

// One case, run from top to bottom: Source is converted with Options, then changed by Damage. Name
// goes into both file names, so it must be unique and fit for a file name.
struct CDamage {
    const char* Name;
    const char* Source;
    QStringList Options; ///< for tiffcp
    std::function<void(CTiffEditor&)> Damage;
    const char* Refusal; ///< null: decodes as the undamaged copy does with libtiff
};

void CheckDamaged(const std::vector<CDamage>& cases)
{
    for (const auto& [name, source, options, damage, refusal] : cases) {
        const QString copy = Sources().Folder.filePath(QString("undamaged-%1.tif").arg(name));
        OutputOf("tiffcp", options + QStringList{Sources().Tiff(source), copy});
        CTiffEditor editor(ReadFileBytes(copy));
        damage(editor);
        const QString damaged = Sources().Folder.filePath(QString("damaged-%1.tif").arg(name));
        WriteFileBytes(damaged, editor.Bytes);
        // An empty verdict means that the outcome was the expected one. The reference picture
        // comes from the undamaged copy, because libtiff may well read the damaged file
        // differently or not at all.
        EXPECT_EQ(VerdictOnOurs(damaged, refusal, [&] { return JudgeTiff(copy); }), "") << name;
    }
}

} // namespace

TEST(DamagedTiff, StripTablesAreCheckedBeforeUse)
{
    // A page of 61 rows at 7 rows per strip has nine strips, the last with only 5 rows. For "rgb",
    // 97 pixels wide, that is 1455 bytes instead of 2037, so a size worked out from full strips
    // would be too large at the end.
    const QStringList strips = {"-c", "none", "-r", "7"}, tiles = {"-c", "lzw", "-t", "-w", "16", "-l", "16"};
    // Missing byte counts can be made up for only without compression, since the length of an LZW
    // strip does not follow from its rows. Zero rows or tile sides would otherwise become
    // divisors. The count 0xFFFFFFF0 is so close to 2^32 that adding an offset of 16 in 32 bits
    // gives 0, and 2^61 entries of eight bytes do the same in 64 bits.
    CheckDamaged({
        // Uncompressed strips without byte counts take their size from their rows, the last one too.
        {"no-byte-counts", "rgb", strips, [](CTiffEditor& e) { e.Remove(ttStripByteCounts); }, nullptr},
        {"planar-no-byte-counts", "rgb", strips + QStringList{"-p", "separate"},
         [](CTiffEditor& e) { e.Remove(ttStripByteCounts); }, nullptr},
        {"too-few-offsets", "rgb", strips,
         [](CTiffEditor& e) {
             // Both changes are needed: without byte counts the sizes come from the rows, and
             // three offsets then cover just 21 of the 61 rows.
             e.Remove(ttStripByteCounts);
             e.SetCount(ttStripOffsets, 3);
         },
         "Page 0-kuvTIFF: Incompatible or invalid tag values RowsPerStrip,StripByteCounts"},
        {"lzw-no-byte-counts",
         "rgb",
         {"-c", "lzw"},
         [](CTiffEditor& e) { e.Remove(ttStripByteCounts); },
         "Page 0-kuvTIFF: Incompatible or invalid tag values StripOffsets,StripByteCounts"},
        {"rows-per-strip-0", "rgb", strips, [](CTiffEditor& e) { e.SetValue(ttRowsPerStrip, 0); },
         "tifePortionDimensEquToZero"},
        {"tile-width-0", "rgb", tiles, [](CTiffEditor& e) { e.SetValue(ttTileWidth, 0); },
         "tifePortionDimensEquToZero"},
        {"tile-length-0", "rgb", tiles, [](CTiffEditor& e) { e.SetValue(ttTileLength, 0); },
         "tifePortionDimensEquToZero"},
        {"byte-count-past-the-end",
         "grey",
         {"-c", "lzw"},
         [](CTiffEditor& e) { e.SetValue(ttStripByteCounts, 0xFFFFFFF0); },
         "tifeIncorrectStripLength"},
        {"big-count-wraps",
         "grey",
         {"-c", "lzw", "-8", "-r", "7"},
         [](CTiffEditor& e) { e.SetCount(ttStripByteCounts, uint64_t(1) << 61); },
         "Page 0-kuvTIFF: Tag values count too big to fit in file StripByteCounts"},
    });
}

TEST(DamagedTiff, DirectoriesAndDescriptionsAreChecked)
{
    // A directory that names itself as the next one would make an endless list of pages, so the
    // refusal comes at page 1. Photometric value 6 is YCbCr, here without the JPEG data it is
    // expected with. In the last two cases the JPEG strips still hold 97 pixels per row while the
    // tag claims 80 or 200, and either mismatch must be refused.
    CheckDamaged({
        {"directory-loop",
         "grey",
         {"-c", "lzw"},
         [](CTiffEditor& e) { e.SetNextDirectory(e.DirectoryOffset()); },
         "Page 1-Tag offset incorrect"},
        {"ycbcr-without-jpeg",
         "rgb",
         {"-c", "lzw"},
         [](CTiffEditor& e) { e.SetValue(ttPhotometric, 6); },
         "Page 0-kuvTIFF: Invalid tag value PhotometricInterpretation"},
        // The obsolete code of deflate takes the predictor as the current one does.
        {"old-deflate-with-predictor",
         "rgb",
         {"-c", "zip:2"},
         [](CTiffEditor& e) { e.SetValue(ttCompression, 32946); },
         nullptr},
        {"jpeg-wider-than-the-page",
         "rgb",
         {"-c", "jpeg", "-r", "16"},
         [](CTiffEditor& e) { e.SetValue(ttImageWidth, 80); },
         "tifeIncorrectStripLength"},
        {"jpeg-narrower-than-the-page",
         "rgb",
         {"-c", "jpeg", "-r", "16"},
         [](CTiffEditor& e) { e.SetValue(ttImageWidth, 200); },
         "tifeIncorrectStripLength"},
    });
}
