#include "imaging/Registration.h"
#include "imaging/files/Sources.h"
#include "imaging/formats/tiff/kuvTIFF.h"
#include "platform/runtime/Stream.h"

#include "support/main/Testing.h"

#include <QFileInfo>

namespace {

/// The unpacked rows, as many bytes of each as its pixels take.
QByteArray RowsOf(TkuvTIFF& graphic)
{
    graphic.SetImageLocation(tilUnpacked);
    const TkuvSharedImage& image = *graphic.GetActiveImage();
    const int64_t used = (int64_t(image.GetWidth()) * image.GetImageInfo().GetScreenBPP() + 7) / 8;
    QByteArray rows;
    for (int row = 0; row < graphic.GetHeight(); ++row)
        rows.append(reinterpret_cast<const char*>(graphic.GetScanLine(row)), used);
    return rows;
}

} // namespace

/// Strips of more than a few megabytes are copied into memory of another kind than small ones; the pixels must come
/// out as they do when they are read from the file itself, wherever the strips and the blocks of memory part.
TEST(LargeCopies, GiveThePixelsOfTheFile)
{
    kuvRegisterImaging();
    struct CCase {
        const char* Name;
        QStringList Picture;
        QStringList Layout;
    };
    // Noise packs into literal packets, and noise stretched wide into repeats; each picture packs into more than 8 MB,
    // so that its packets and strips cross the borders of large blocks, the first one of the repeats' part.
    const auto noise = [](int width, int height) {
        return QStringList{"-size", QString("%1x%2").arg(width).arg(height), "-seed", "5", "xc:", "+noise", "Random"};
    };
    const auto noiseOverRepeats = [&](int width, int noiseHeight, int repeatsHeight) {
        return QStringList{"("} + noise(width, noiseHeight) + QStringList{")", "("} + noise(width / 16, repeatsHeight) +
               QStringList{"-scale", QString("%1x%2!").arg(width).arg(repeatsHeight), ")", "-append"};
    };
    const CCase cases[] = {
        {"rgb in strips of a row", noise(2049, 1400) + QStringList{"-depth", "8"}, {"-c", "packbits", "-r", "1"}},
        {"rgb in one strip", noise(2049, 1400) + QStringList{"-depth", "8"}, {"-c", "packbits", "-r", "1400"}},
        {"rgb lzw", noise(2049, 1400) + QStringList{"-depth", "8"}, {"-c", "lzw", "-r", "7"}},
        {"grey of an odd width",
         noiseOverRepeats(4097, 1800, 1500) + QStringList{"-colorspace", "Gray", "-depth", "8"},
         {"-c", "packbits", "-r", "33"}},
        {"grey tiles",
         noise(3300, 3000) + QStringList{"-colorspace", "Gray", "-depth", "8"},
         {"-c", "packbits", "-t", "-w", "256", "-l", "128"}},
        {"palette", noise(3001, 3000) + QStringList{"-colors", "200", "-type", "Palette"}, {"-c", "none", "-r", "100"}},
        {"grey of 4 bits", noise(4501, 4000) + QStringList{"-colorspace", "Gray", "-depth", "4"}, {"-c", "packbits"}},
    };
    for (const CCase& each : cases) {
        SCOPED_TRACE(each.Name);
        const QString plain = Sources().Folder.filePath("large.tif"),
                      file = Sources().Folder.filePath("large-copy.tif");
        Convert(each.Picture + QStringList{"-compress", "None", plain});
        OutputOf("tiffcp", each.Layout + QStringList{plain, file});
        ASSERT_GT(QFileInfo(file).size(), 8 << 20);

        TkuvTIFF bound;
        bound.SetBindToFile(true);
        bound.LoadFromFile(file);
        ASSERT_EQ(bound.GetImageLocation(), tilPackedInFile);
        const QByteArray expected = RowsOf(bound);

        TkuvTIFF copied;
        copied.LoadFromFile(file);
        EXPECT_EQ(copied.GetImageLocation(), tilPackedInMemory);
        EXPECT_TRUE(RowsOf(copied) == expected);

        TkuvTIFF fromMemory;
        TMemoryStream bytes(ReadFileBytes(file));
        fromMemory.LoadFromStream(bytes);
        EXPECT_TRUE(RowsOf(fromMemory) == expected);
    }
}
