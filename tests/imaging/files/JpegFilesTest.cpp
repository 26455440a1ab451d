#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"

#include "support/main/Testing.h"

TEST(JpegFiles, DecodeAsLibjpegDoesBaselineAndProgressive)
{
    const QString colour = Sources().Folder.filePath("plasma.ppm"), grey = Sources().Folder.filePath("plasma.pgm");
    Convert({"-size", "97x61", "-seed", "7", "plasma:fractal", colour});
    Convert({colour, "-colorspace", "Gray", grey});
    const QStringList cases[] = {{},
                                 {"-progressive"},
                                 {"-optimize", "-quality", "50"},
                                 {"-sample", "1x1"},
                                 {"-sample", "2x1", "-restart", "1"},
                                 {"-grayscale"},
                                 {"-progressive", "-sample", "1x1", "-quality", "98"},
                                 {"-arithmetic"},
                                 {"-dct", "float", "-smooth", "20"}};
    for (const QStringList& options : cases)
        for (const QString& source : {colour, grey}) {
            const QString name = options.join(' ') + ' ' + source;
            const QString file = Sources().Folder.filePath(QString("made-%1.jpg").arg(qHash(name)));
            WriteFileBytes(file, OutputOf("cjpeg", options + QStringList{source}));
            EXPECT_EQ(DifferenceOf(DumpWithOurs(file), JudgeJpeg(file)), "") << name;
        }
}
