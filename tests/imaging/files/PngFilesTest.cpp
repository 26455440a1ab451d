#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"

#include "support/main/Testing.h"

namespace {

const QStringList plasma = {"-size", "97x61", "-seed", "7", "plasma:fractal"};
const QStringList withAlpha = plasma + QStringList{"(",      "-size", "97x61",    "gradient:",   ")",
                                                   "-alpha", "off",   "-compose", "CopyOpacity", "-composite"};

QStringList Typed(int colorType, int bitDepth)
{
    return {"-define", QString("png:color-type=%1").arg(colorType), "-define",
            QString("png:bit-depth=%1").arg(bitDepth)};
}

struct CPngCase {
    QStringList Maker; ///< ImageMagick's arguments but the output
    const char* Refusal = nullptr;
};

void CheckPngs(const std::vector<CPngCase>& cases)
{
    for (const auto& [maker, refusal] : cases) {
        const QString name = maker.join(' ');
        const QString file = Sources().Folder.filePath(QString("made-%1.png").arg(qHash(name)));
        // A maker may end with the format that ImageMagick is to write, such as "PNG8:".
        if (maker.last().endsWith(':'))
            Convert(maker.mid(0, maker.size() - 1) + QStringList{maker.last() + file});
        else
            Convert(maker + QStringList{file});
        const CRgbaPicture ours = DumpWithOurs(file);
        if (refusal)
            EXPECT_EQ(ours.Error, QString(refusal) + " (exit 1)") << name;
        else
            EXPECT_EQ(DifferenceOf(ours, JudgePng(file)), "") << name;
    }
}

} // namespace

TEST(PngFiles, DecodeAsLibpngDoesWithEveryTypeAndDepth)
{
    std::vector<CPngCase> cases;
    for (const int depth : {1, 2, 4, 8})
        cases.push_back({plasma + QStringList{"-colorspace", "Gray"} + Typed(0, depth)});
    for (const auto& [colors, depth] : {std::pair{2, 1}, {4, 2}, {16, 4}, {200, 8}})
        cases.push_back({plasma + QStringList{"-colors", QString::number(colors)} + Typed(3, depth)});
    cases.push_back({plasma + Typed(2, 8)});
    cases.push_back({withAlpha + Typed(6, 8)});
    // A palette with a transparent entry: alpha either 0 or 255.
    cases.push_back({withAlpha + QStringList{"-channel", "A", "-threshold", "50%", "+channel", "PNG8:"}});
    CheckPngs(cases);
}

TEST(PngFiles, DecodeEveryFilterInterlaceAndOddSizes)
{
    std::vector<CPngCase> cases;
    for (const char* quality : {"90", "91", "92", "93", "94", "95"})
        for (const QStringList& source :
             {plasma + Typed(2, 8), withAlpha + Typed(6, 8), plasma + QStringList{"-colorspace", "Gray"} + Typed(0, 8)})
            cases.push_back({source + QStringList{"-quality", quality}});
    for (const QStringList& source :
         {plasma + Typed(2, 8), withAlpha + Typed(6, 8), plasma + QStringList{"-colorspace", "Gray"} + Typed(0, 1),
          plasma + QStringList{"-colorspace", "Gray"} + Typed(0, 4),
          plasma + QStringList{"-colors", "4"} + Typed(3, 2)})
        cases.push_back({source + QStringList{"-interlace", "PNG"}});
    for (const char* size : {"1x1", "3x2", "9x9", "250x1", "1x13"})
        for (const QStringList& type : {Typed(2, 8), Typed(0, 1), Typed(3, 4)})
            for (const char* interlace : {"None", "PNG"})
                cases.push_back({QStringList{"-size", size, "-seed", "3", "plasma:"} + type +
                                 QStringList{"-interlace", interlace}});
    CheckPngs(cases);
}

TEST(PngFiles, RefuseWhatTheReaderDoesNotTake)
{
    CheckPngs({{plasma + QStringList{"PNG48:"}, "tifePNGTooManyBPPRGB"},
               {plasma + QStringList{"-colorspace", "Gray"} + Typed(0, 16), "tifePNGTooManyBPPGray"},
               {withAlpha + QStringList{"-colorspace", "Gray"} + Typed(4, 8), "tifePNGInvalidColor"}});
}
