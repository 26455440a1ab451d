/*
 * Draws one TIFF from several storage locations and requires the same colours each time. tiffcp
 * first rewrites a shared source with another compression and strip or tile layout, and the
 * judge's reading sets what the graphic must draw after each move. The last steps edit an assigned
 * graphic and check that neither the first graphic nor the file on disk has changed.
 */
#include "imaging/Registration.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"
#include "imaging/formats/tiff/kuvTIFF.h"
#include "platform/runtime/ScopeExit.h"

#include "support/imaging/Pictures.h"
#include "support/main/Testing.h"

namespace {

// Packs samples as 0xRRGGBB, so 20 80 F0 FF becomes 0x2080F0. Alpha is left out and cannot cause a
// mismatch.
TSamples ColorsOf(const CRgbaPicture& picture)
{
    TSamples colors;
    for (size_t i = 0; i < picture.Samples.size(); i += 4)
        colors.push_back(uint32_t(picture.Samples[i]) << 16 | uint32_t(picture.Samples[i + 1]) << 8 |
                         picture.Samples[i + 2]);
    return colors;
}

} // namespace

TEST(Locations, AFileGivesTheSamePictureWhereverItsPixelsAre)
{
    kuvRegisterImaging();
    // The sources are 97 × 61 pixels, so tiles of 24 × 10 make 5 columns by 7 rows: 35 tiles
    // against a limit of 3.
    const CScopedValue budget(kuvTiledBitmapNumTilesLimit, 3), tileWidth(kuvTiledBitmapDefaultTileWidth, 24),
        tileHeight(kuvTiledBitmapDefaultTileHeight, 10);
    const std::pair<const char*, QStringList> cases[] = {
        {"rgb", {"-c", "lzw", "-t", "-w", "32", "-l", "16"}},
        {"palette", {"-c", "zip", "-r", "9"}},
        {"bilevel", {"-c", "g4", "-r", "20"}},
        {"grey4", {"-c", "packbits", "-t", "-w", "16", "-l", "48"}},
        {"grey", {"-c", "lzw:2", "-B"}},
    };
    for (const auto& [source, options] : cases) {
        const QString name = QString(source) + ' ' + options.join(' ');
        const QString copy = Sources().Folder.filePath(QString("located-%1.tif").arg(qHash(name)));
        OutputOf("tiffcp", options + QStringList{Sources().Tiff(source), copy});
        const QByteArray file = ReadFileBytes(copy);
        const TSamples expected = ColorsOf(Sources().Expected(source, copy));
        TkuvTIFF graphic;
        graphic.PagefileDirectory = Sources().Folder.path();
        graphic.SetBindToFile(true);
        graphic.LoadFromFile(copy);
        // One graphic goes through the locations in turn, so each move starts from the state that
        // the previous one left.
        for (const TkuvImageLocation location : {tilPackedInFile, tilPackedInMemory, tilTiledBitmap, tilUnpacked}) {
            graphic.SetImageLocation(location);
            EXPECT_EQ(graphic.GetImageLocation(), location) << name;
            EXPECT_EQ(ColorsOf(*Drawn(graphic)), expected) << name << " at location " << int(location);
        }

        TkuvTIFF edited;
        edited.Assign(&graphic);
        edited.SetImageLocation(tilUnpacked);
        // Unpacking comes first so that the flipped byte belongs to pixels and not to compressed
        // data.
        edited.GetScanLine(0)[0] ^= 0xFF;
        EXPECT_NE(ColorsOf(*Drawn(edited)), ColorsOf(*Drawn(graphic))) << name;
        TkuvTIFF reloaded;
        reloaded.LoadFromFile(copy);
        EXPECT_EQ(ColorsOf(*Drawn(reloaded)), ColorsOf(*Drawn(graphic))) << name;
        EXPECT_EQ(ReadFileBytes(copy), file) << name;
    }
}
