/*
 * Checks the PNG reader against a judge, and one save of an animation frame, with files that
 * ImageMagick makes or that are put together here chunk by chunk. The table-driven tests hand
 * maker arguments and an expected refusal to one checking function. The others take a file apart
 * into leading chunks and joined image data, then rebuild it with different chunk boundaries,
 * missing data or added transparency. Rebuilt chunks get a fresh length and CRC, so a refusal
 * comes from the structure under test and not from a bad checksum.
 */
#include "imaging/Registration.h"
#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"
#include "imaging/formats/kuvPNG.h"

#include "support/main/Testing.h"

#include <QtEndian>
#include <set>
#include <zlib.h>

namespace {

const QStringList plasma = {"-size", "97x61", "-seed", "7", "plasma:fractal"};
// The colours come from the plasma and the alpha from the grey gradient, so alpha varies over the
// picture independently of colour.
const QStringList withAlpha = plasma + QStringList{"(",      "-size", "97x61",    "gradient:",   ")",
                                                   "-alpha", "off",   "-compose", "CopyOpacity", "-composite"};

// Colour types are those of the PNG header: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGB
// with alpha.
QStringList Typed(int colorType, int bitDepth)
{
    return {"-define", QString("png:color-type=%1").arg(colorType), "-define",
            QString("png:bit-depth=%1").arg(bitDepth)};
}

struct CPngCase {
    QStringList Maker; ///< ImageMagick's arguments but the output
    // The name of the expected error, or null where the file must decode.
    const char* Refusal = nullptr;
};

void CheckPngs(const std::vector<CPngCase>& cases)
{
    for (const auto& [maker, refusal] : cases) {
        const QString name = maker.join(' ');
        // The arguments hold spaces, colons and percent signs, so their hash makes the file name.
        // The full text is kept for the failure message.
        const QString file = Sources().Folder.filePath(QString("made-%1.png").arg(qHash(name)));
        // A maker may end with the format that ImageMagick is to write, such as "PNG8:".
        if (maker.last().endsWith(':'))
            Convert(maker.mid(0, maker.size() - 1) + QStringList{maker.last() + file});
        else
            Convert(maker + QStringList{file});
        EXPECT_EQ(VerdictOnOurs(file, refusal, [&] { return JudgePng(file); }), "") << name;
    }
}

} // namespace

TEST(PngFiles, DecodeAsLibpngDoesWithEveryTypeAndDepth)
{
    std::vector<CPngCase> cases;
    for (const int depth : {1, 2, 4, 8})
        cases.push_back({plasma + QStringList{"-colorspace", "Gray"} + Typed(0, depth)});
    // The number of colours must fit the depth: 2 for 1 bit, 4 for 2, 16 for 4, and 200 of the
    // possible 256 for 8.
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
    // For PNG, ImageMagick takes the tens digit as the zlib level and the units digit as the
    // filter choice, so 90 to 95 keep the level and step through the four real filters, none and
    // adaptive.
    for (const char* quality : {"90", "91", "92", "93", "94", "95"})
        for (const QStringList& source :
             {plasma + Typed(2, 8), withAlpha + Typed(6, 8), plasma + QStringList{"-colorspace", "Gray"} + Typed(0, 8)})
            cases.push_back({source + QStringList{"-quality", quality}});
    // Interlacing is tried with depths below 8 too, where the pixels of a pass must be put at bit
    // positions within a byte.
    for (const QStringList& source :
         {plasma + Typed(2, 8), withAlpha + Typed(6, 8), plasma + QStringList{"-colorspace", "Gray"} + Typed(0, 1),
          plasma + QStringList{"-colorspace", "Gray"} + Typed(0, 4),
          plasma + QStringList{"-colors", "4"} + Typed(3, 2)})
        cases.push_back({source + QStringList{"-interlace", "PNG"}});
    // Small sizes leave interlace passes without pixels: for 1x1 only the first of the seven
    // passes holds any. Widths such as 3 and 9 also end a row within a byte at low depths.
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

namespace {

// Frames data as a chunk. The length counts the data alone, while the CRC covers type and data but
// not the length. The type must be four bytes long, as the CRC reads exactly that many.
QByteArray Chunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(uint32_t(data.size()), chunk.data());
    chunk += type + data;
    const uint32_t crc = crc32(crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4),
                               reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
    QByteArray crcBytes(4, '\0');
    qToBigEndian(crc, crcBytes.data());
    return chunk + crcBytes;
}

/// The file's chunks before its image data, and the image data joined.
std::pair<QByteArray, QByteArray> SplitPng(const QByteArray& file)
{
    // The first eight bytes are the PNG signature, which goes into the head unchanged.
    QByteArray head = file.left(8), data;
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const qsizetype length = qFromBigEndian<uint32_t>(file.constData() + at);
        const QByteArray type = file.mid(at + 4, 4);
        // IEND is dropped so that callers can append image data and close the file themselves.
        // Other chunks go into the head even if they stood after the image data.
        if (type == "IDAT")
            data += file.mid(at + 8, length);
        else if (type != "IEND")
            head += file.mid(at, length + 12);
        // Besides its data a chunk takes 12 bytes: 4 of length, 4 of type and 4 of CRC.
        at += length + 12;
    }
    return {head, data};
}

} // namespace

TEST(PngFiles, ImageDataSplitAnyhowDecodesTheSame)
{
    const QString source = Sources().Folder.filePath("chunked.png");
    Convert({"-size", "97x61", "-seed", "7", "plasma:fractal", "PNG24:" + source});
    const auto [head, data] = SplitPng(ReadFileBytes(source));
    // Rebuilds the file with image data cut at the given sizes, the rest going into a last chunk.
    // A negative size takes all that remains but that many bytes: with 1000 bytes, {-3, 1, 1}
    // gives chunks of 997, 1, 1 and 1.
    const auto pieces = [&](std::vector<qsizetype> sizes) {
        QByteArray chunks;
        qsizetype at = 0;
        for (const qsizetype size : sizes) {
            const qsizetype length = size < 0 ? data.size() - at + size : size;
            chunks += Chunk("IDAT", data.mid(at, length));
            at += length;
        }
        return head + chunks + Chunk("IDAT", data.mid(at)) + Chunk("IEND", {});
    };
    std::vector<qsizetype> bytes(200, 1);
    // The zlib stream ends in a four-byte checksum, which is the trailer that the first two cases
    // separate or scatter.
    const std::pair<const char*, QByteArray> cases[] = {
        {"trailer alone", pieces({-4})},
        {"trailer spread", pieces({-3, 1, 1})},
        {"empty last", pieces({data.size()})},
        {"empty first", pieces({0})},
        {"empty between", pieces({100, 0, 0, -4})},
        {"bytes one by one", pieces(bytes)},
    };
    const CRgbaPicture expected = JudgePng(source);
    for (const auto& [name, file] : cases) {
        const QString fileName = Sources().Folder.filePath(QString("chunked-%1.png").arg(qHash(QString(name))));
        WriteFileBytes(fileName, file);
        // The judge reads the rebuilt file too, which shows that the split itself is valid before
        // this reader is held to it.
        EXPECT_EQ(DifferenceOf(JudgePng(fileName), expected), "") << name;
        EXPECT_EQ(DifferenceOf(DumpWithOurs(fileName), expected), "") << name;
    }

    // No image data with and without an end chunk, then a zlib stream that lacks its last 100
    // bytes.
    const std::pair<QByteArray, const char*> refused[] = {
        {head + Chunk("IEND", {}), "tifePNGIDATMissing"},
        {head, "tifePNGIDATMissing"},
        {head + Chunk("IDAT", data.left(data.size() - 100)) + Chunk("IEND", {}), "tifeInternal"},
    };
    for (const auto& [file, refusal] : refused) {
        const QString fileName = Sources().Folder.filePath("refused.png");
        WriteFileBytes(fileName, file);
        EXPECT_EQ(DumpWithOurs(fileName).Error, RefusalOfOurs(refusal));
    }
}

namespace {

QByteArray Be32(uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

/// Rows of 8 × 8 RGB pixels of one colour, each with filter byte 0, deflated.
QByteArray FrameData(uint32_t rgb)
{
    QByteArray rows;
    for (int y = 0; y < 8; ++y) {
        rows += '\0';
        for (int x = 0; x < 8; ++x)
            rows.append(char(rgb >> 16)).append(char(rgb >> 8)).append(char(rgb));
    }
    // compressBound gives the largest size possible for the 8 × 25 = 200 bytes of rows. compress
    // then sets the real size, to which the buffer is cut.
    uLongf size = compressBound(rows.size());
    QByteArray packed(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), rows.size());
    return packed.left(qsizetype(size));
}

// Sequence number, width and height of 8, offsets of 0, a delay of 1/1 second, and zero for both
// disposal and blending.
QByteArray FrameControl(uint32_t sequence)
{
    return Be32(sequence) + Be32(8) + Be32(8) + Be32(0) + Be32(0) + QByteArray::fromHex("000100010000");
}

} // namespace

TEST(PngFiles, AnAnimationFrameSavedAloneBecomesTheImageData)
{
    kuvRegisterImaging();
    const QByteArray header = Be32(8) + Be32(8) + QByteArray::fromHex("0802000000");
    // fcTL and fdAT share one run of sequence numbers, here 0, 1 and 2. The IDAT of the first
    // frame carries none.
    const QByteArray file = QByteArray::fromHex("89504E470D0A1A0A") + Chunk("IHDR", header) +
                            Chunk("acTL", Be32(2) + Be32(0)) + Chunk("fcTL", FrameControl(0)) +
                            Chunk("IDAT", FrameData(0xC03010)) + Chunk("fcTL", FrameControl(1)) +
                            Chunk("fdAT", Be32(2) + FrameData(0x2080F0)) + Chunk("IEND", {});
    const QString fileName = Sources().Folder.filePath("animated.png");
    WriteFileBytes(fileName, file);

    TkuvPNG png;
    png.LoadFromFile(fileName);
    ASSERT_EQ(png.GetPagesCount(), 2);
    png.RemovePage(0);
    // After the removal the second frame has index 0.
    png.SetPageIndex(0);
    const QString saved = Sources().Folder.filePath("second-frame.png");
    png.SaveToFile(saved);
    const CProgramResult check = RunProgram("pngcheck", {"-v", saved});
    EXPECT_EQ(check.ExitCode, 0) << check.Output.toStdString();
    EXPECT_TRUE(check.Output.contains("IDAT")) << check.Output.toStdString();
    EXPECT_FALSE(check.Output.contains("fdAT")) << check.Output.toStdString();
    const CRgbaPicture second = JudgePng(saved);
    ASSERT_EQ(second.Error, "");
    // The first pixel must be the second frame's 0x2080F0, opaque. The assertion before it guards
    // the read of four samples.
    EXPECT_EQ(std::vector<uint8_t>(second.Samples.begin(), second.Samples.begin() + 4),
              (std::vector<uint8_t>{0x20, 0x80, 0xF0, 0xFF}));
}

TEST(PngFiles, PaletteEntriesKeepTheirOwnAlpha)
{
    const QString source = Sources().Folder.filePath("palette16.png");
    Convert({"-size", "97x61", "-seed", "7", "plasma:fractal", "-colors", "16", "PNG8:" + source});
    const auto [head, data] = SplitPng(ReadFileBytes(source));
    // indexOf finds the type, and the chunk starts with its length four bytes earlier.
    const qsizetype palette = head.indexOf("PLTE") - 4;
    const qsizetype entries = qFromBigEndian<uint32_t>(head.constData() + palette) / 3;
    QByteArray alphas;
    // Spreads alpha evenly over the palette: 16 entries get 0, 17, 34 and so on up to 255. At
    // least two entries are needed, as the divisor is one less than their number.
    for (qsizetype i = 0; i < entries; ++i)
        alphas += char(i * 255 / (entries - 1));
    const qsizetype afterPalette = palette + 12 + entries * 3;
    // tRNS has to stand after PLTE and before the image data, so it goes in right behind the
    // palette.
    const QByteArray file = head.left(afterPalette) + Chunk("tRNS", alphas) + head.mid(afterPalette) +
                            Chunk("IDAT", data) + Chunk("IEND", {});
    const QString fileName = Sources().Folder.filePath("palette16-alpha.png");
    WriteFileBytes(fileName, file);
    const CRgbaPicture theirs = JudgePng(fileName);
    std::set<uint8_t> alphaValues;
    for (size_t i = 3; i < theirs.Samples.size(); i += 4)
        alphaValues.insert(theirs.Samples[i]);
    // Makes sure that the picture really uses many alpha levels. With only 0 and 255 the
    // comparison below would prove little.
    ASSERT_GT(alphaValues.size(), 8u);
    EXPECT_EQ(DifferenceOf(DumpWithOurs(fileName), theirs), "");
}
