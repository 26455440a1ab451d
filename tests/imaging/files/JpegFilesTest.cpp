/*
 * Compares the program's JPEG decoding with libjpeg's and checks how it handles files with four
 * ink components. The first test has cjpeg encode several pictures with many options and demands
 * identical samples. The second builds a CMYK file through libjpeg, compares its colours with a
 * table, saves it again for libjpeg to read, and finally expects a YCCK file to be refused.
 */
#include "imaging/Registration.h"
#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"
#include "imaging/formats/kuvJPEG.h"

#include "support/main/Testing.h"

#include <array>
#include <cstdio>
#include <jpeglib.h>

TEST(JpegFiles, DecodeAsLibjpegDoesBaselineAndProgressive)
{
    const QString colour = Sources().Folder.filePath("plasma.ppm"), grey = Sources().Folder.filePath("plasma.pgm");
    // The fixed seed gives the same picture on every run. Neither 97 nor 61 is a multiple of 8, so
    // the blocks at the right and bottom edges are only partly filled.
    Convert({"-size", "97x61", "-seed", "7", "plasma:fractal", colour});
    Convert({colour, "-colorspace", "Gray", grey});
    const QString tiny = Sources().Folder.filePath("tiny.ppm"), thin = Sources().Folder.filePath("thin.ppm");
    Convert({"-size", "1x1", "xc:#3a7fc1", tiny});
    Convert({"-size", "33x3", "-seed", "2", "plasma:", thin});
    const QStringList cases[] = {{},
                                 {"-progressive"},
                                 {"-optimize", "-quality", "50"},
                                 {"-sample", "1x1"},
                                 {"-sample", "2x1", "-restart", "1"},
                                 {"-grayscale"},
                                 {"-progressive", "-sample", "1x1", "-quality", "98"},
                                 {"-arithmetic"},
                                 {"-dct", "float", "-smooth", "20"},
                                 {"-sample", "1x2"}};
    for (const QStringList& options : cases)
        for (const QString& source : {colour, grey, tiny, thin}) {
            // Options and source together make the name, so each of the 40 combinations gets a
            // file of its own; it is hashed because it contains spaces and a path.
            const QString name = options.join(' ') + ' ' + source;
            const QString file = Sources().Folder.filePath(QString("made-%1.jpg").arg(qHash(name)));
            WriteFileBytes(file, OutputOf("cjpeg", options + QStringList{source}));
            EXPECT_EQ(DifferenceOf(DumpWithOurs(file), JudgeJpeg(file)), "") << name;
        }
}

namespace {

/// Blocks of 8 × 8 pixels of these inks (cyan, magenta, yellow, black), in a file with an APP14 marker as libjpeg
/// writes it for CMYK, which stores no ink as 255.
QByteArray CmykJpeg(const std::vector<std::array<uint8_t, 4>>& inks)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before the compressor is created, since creation can
    // already report errors.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(8 * inks.size());
    info.image_height = 8;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // The defaults depend on the input colour space, so that is set first. They also reset the
    // quality, so that is set afterwards.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row serves for all eight lines, because the colours change only from block to block.
    // Full ink of 255 is stored as 0.
    std::vector<uint8_t> row;
    for (const auto& ink : inks)
        for (int x = 0; x < 8; ++x)
            for (const uint8_t sample : ink)
                row.push_back(uint8_t(255 - sample));
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffer and size are final only once compression has finished. The bytes are copied because
    // libjpeg allocated the buffer with malloc and leaves it to the caller to free.
    const QByteArray file(reinterpret_cast<const char*>(buffer), qsizetype(size));
    free(buffer);
    return file;
}

} // namespace

TEST(JpegFiles, CmykIsShownInRgbAndYcckRefused)
{
    const QString fileName = Sources().Folder.filePath("cmyk.jpg");
    WriteFileBytes(fileName, CmykJpeg({{0, 0, 0, 0}, {0, 0, 0, 255}, {255, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}}));
    const CRgbaPicture ours = DumpWithOurs(fileName);
    // The expected colours are written out by hand because libjpeg does not convert CMYK to RGB
    // itself.
    ASSERT_EQ(ours.Error, "");
    // Black ink alone darkens by 90 per cent.
    const std::array<int, 3> expected[] = {{255, 255, 255}, {25, 25, 25}, {0, 255, 255}, {255, 255, 0}, {255, 0, 255}};
    const auto expectInks = [&](const CRgbaPicture& picture, int tolerance, const char* what) {
        // A picture that failed has width 0, so this also keeps the loop from indexing an empty
        // vector.
        ASSERT_EQ(picture.Width, int(8 * std::size(expected))) << what << picture.Error;
        // Takes the pixel in row 4, column 4 of each block, away from its edges. For block 1 of
        // the 40 pixel wide picture that is pixel 4 × 40 + 12 = 172, so its red is sample 688.
        for (size_t block = 0; block < std::size(expected); ++block)
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(picture.Samples[(4 * size_t(picture.Width) + block * 8 + 4) * 4 + channel],
                            expected[block][channel], tolerance)
                    << what << ' ' << block << ' ' << channel;
    };
    expectInks(ours, 3, "ours");

    // Encoded again from its pixels it is a colour JPEG of three components, which libjpeg turns into RGB itself.
    kuvRegisterImaging();
    TkuvJPEG jpeg;
    jpeg.LoadFromFile(fileName);
    jpeg.SetImageLocation(tilUnpacked);
    const QString again = Sources().Folder.filePath("cmyk-again.jpg");
    jpeg.SaveToFile(again);
    // The tolerance is wider because these colours have been through lossy compression twice. A
    // file still in CMYK would fail in the judge and be caught by the width check.
    expectInks(JudgeJpeg(again), 16, "encoded again");

    const QString ycck = Sources().Folder.filePath("ycck.jpg");
    Convert({"-size", "16x16", "xc:orange", "-colorspace", "CMYK", ycck});
    EXPECT_EQ(DumpWithOurs(ycck).Error, RefusalOfOurs("tifeBadBitSize"));
}
