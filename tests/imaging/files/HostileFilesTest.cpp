/*
 * Builds tiny TIFF, PNG, CIT and JPEG files whose headers claim far more pixels than their data
 * holds, or a side of zero, and checks how image-dump refuses them. The helpers put each file
 * together from bytes, or patch the frame of a real JPEG. The test writes each one to disk and
 * starts image-dump on it from a shell that first sets its limits. A case passes when the program
 * exits with 1 and its error output is exactly the expected message in the program's language.
 */
#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"
#include "imaging/files/TiffEditor.h"

#include "support/main/Testing.h"

#include <QtEndian>

namespace {

// The parameter type decides how many bytes the conversion writes, so the buffer length must match
// it here and in the two helpers below.
QByteArray Le16(uint16_t value)
{
    QByteArray bytes(2, 0);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Le32(uint32_t value)
{
    QByteArray bytes(4, 0);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Be32(uint32_t value)
{
    QByteArray bytes(4, 0);
    qToBigEndian(value, bytes.data());
    return bytes;
}

/// A TIFF with a few bytes of data, whose strip or tile offset points at them.
QByteArray TiffClaiming(std::vector<CTiffEntry> entries)
{
    // Callers give these offsets as 0 only to have the entry present; the real value is filled in
    // here.
    for (CTiffEntry& entry : entries)
        if (entry.Tag == 273 || entry.Tag == 324)
            entry.Values = {TiffDataOffset};
    // The data is 72 bytes long, so the 16 bytes that some cases declare for a strip or tile do
    // lie within the file. It is the dimensions that are out of proportion.
    return MakeTiff(QByteArray::fromHex("800000000000ff00") + QByteArray(64, '\0'), entries);
}

QByteArray PngClaiming(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType, uint8_t interlace)
{
    // The length field counts the data alone, without the type or the checksum. The checksum is
    // written as zero, so the files suit only cases that expect a refusal.
    const auto chunk = [](const char* type, const QByteArray& data) {
        return Be32(uint32_t(data.size())) + type + data + Be32(0);
    };
    // The header chunk must come to 13 bytes: 4 + 4 for the sides, one each for depth and colour
    // type, two zeros for compression and filter method, and one for interlace.
    QByteArray header = Be32(width) + Be32(height);
    header += char(depth);
    header += char(colorType);
    header += QByteArray(2, '\0');
    header += char(interlace);
    return QByteArray::fromHex("89504E470D0A1A0A") + chunk("IHDR", header) +
           chunk("IDAT", QByteArray::fromHex("78DA636000000002000101")) + chunk("IEND", {});
}

QByteArray CitClaiming(uint32_t width, uint32_t height)
{
    QByteArray header(1024, '\0');
    // Each replacement is as long as what it replaces, so the header stays 1024 bytes long and the
    // data after it keeps its place.
    header.replace(0, 6, Le16(2312) + Le16(510) + Le16(24));
    header.replace(184, 8, Le32(width) + Le32(height));
    header[194] = 4;
    return header + QByteArray::fromHex("26a0") + QByteArray(32, '\0');
}

/// A small baseline JPEG whose frame claims another size.
QByteArray JpegClaiming(uint16_t width, uint16_t height)
{
    const QString source = Sources().Folder.filePath("hostile.ppm");
    Convert({"-size", "16x16", "xc:gray", source});
    QByteArray file = OutputOf("cjpeg", {source});
    // In a baseline frame the marker takes two bytes, the length two and the precision one, so the
    // height is at offset 5 and the width after it at 7. This relies on cjpeg writing a baseline
    // file by default; the scan still holds only 16 × 16 pixels.
    const qsizetype frame = file.indexOf("\xFF\xC0");
    qToBigEndian(height, file.data() + frame + 5);
    qToBigEndian(width, file.data() + frame + 7);
    return file;
}

} // namespace

TEST(HostileFiles, TinyFilesClaimingHugeSizesAreRefusedQuickly)
{
    constexpr bool sanitized = MORVEK_SANITIZED;
    constexpr uint32_t huge = 0x7FFFFFFF;
    // A side longer than a bitmap may have is refused before anything is allocated.
    const auto tooLarge = [](uint32_t width, uint32_t height, int bits) {
        // Only the first part is looked up in the language file; the numbers are added afterwards.
        // For 2147483647, 3 and 1 the text ends in "(2147483647x3x1): Cannot allocate memory".
        return InProgramLanguage("Could not create bitmap in memory") +
               QString(" (%1x%2x%3): Cannot allocate memory").arg(width).arg(height).arg(bits);
    };
    // The last member is a message id or a finished text. The one-bit cases of 2 and 3 rows would
    // need only about 537 and 805 MB, less than the memory limit below, so they show that the side
    // itself is refused and not the amount of memory.
    const std::tuple<const char*, QByteArray, QString> cases[] = {
        {"tiff strip",
         TiffClaiming({{256, {huge}},
                       {257, {huge}},
                       {258, {8}},
                       {259, {5}},
                       {262, {1}},
                       {273, {0}},
                       {277, {1}},
                       {278, {huge}},
                       {279, {16}}}),
         tooLarge(huge, huge, 8)},
        {"tiff without byte counts",
         TiffClaiming({{256, {100000}},
                       {257, {100000}},
                       {258, {8}},
                       {259, {1}},
                       {262, {1}},
                       {273, {0}},
                       {277, {1}},
                       {278, {100000}}}),
         "tifeIncorrectStripLength"},
        {"tiff tiles",
         TiffClaiming({{256, {200000}},
                       {257, {200000}},
                       {258, {8}},
                       {259, {8}},
                       {262, {1}},
                       {277, {1}},
                       {322, {16}},
                       {323, {16}},
                       {324, {0}},
                       {325, {16}}}),
         "Page 0-kuvTIFF: Incompatible or invalid tag values TileWidth,TileLength,TileByteCounts"},
        {"tiff g4",
         TiffClaiming({{256, {huge}},
                       {257, {3}},
                       {258, {1}},
                       {259, {4}},
                       {262, {0}},
                       {273, {0}},
                       {277, {1}},
                       {278, {3}},
                       {279, {16}}}),
         tooLarge(huge, 3, 1)},
        {"png rgb", PngClaiming(huge, huge, 8, 2, 0), tooLarge(huge, huge, 24)},
        {"png below the longest side", PngClaiming(60000, 60000, 8, 2, 0), "tifeIncorrectStripLength"},
        {"png interlaced palette", PngClaiming(huge, 1000000, 1, 3, 1), tooLarge(huge, 1000000, 1)},
        {"png over 2^31", PngClaiming(0x80000000, 1, 8, 0, 0), "tifePNGChunkInvalidData"},
        {"png empty", PngClaiming(0, 5, 8, 0, 0), "tifeDimensEquToZero"},
        {"jpeg", JpegClaiming(65500, 65500), "tifeIncorrectStripLength"},
        {"cit", CitClaiming(huge, huge), tooLarge(huge, huge, 1)},
        {"cit wide", CitClaiming(huge, 2), tooLarge(huge, 2, 1)},
        {"cit below the longest side", CitClaiming(60000, 60000), "tifeIncorrectStripLength"},
    };
    for (const auto& [name, bytes, refusal] : cases) {
        // The case names contain spaces and other awkward characters, so a hash of the name serves
        // instead. The file gets no extension and so gives no hint of its format.
        const QString file = Sources().Folder.filePath(QString("hostile-%1").arg(qHash(QString(name))));
        WriteFileBytes(file, bytes);
        // Two gigabytes of address space and twenty seconds are far beyond what these few bytes deserve. A sanitizer
        // reserves its shadow memory as address space, so there only the time is limited.
        const QString limits = sanitized ? "ulimit -t 20" : "ulimit -v 2000000 -t 20";
        // The limits hold for image-dump because exec puts it in place of the shell, and the exit
        // code is then its own. The paths are passed as arguments of the script, so they need no
        // quoting inside it.
        const CProgramResult result = RunProgram(
            "bash", {"-c", limits + "; exec \"$0\" \"$1\" \"$2\"", BuiltPath("image-dump"), file, file + ".pam"});
        EXPECT_EQ(result.ExitCode, 1) << name;
        // The whole error output is compared, so any extra line fails the case. A text already
        // translated passes through the lookup unchanged.
        EXPECT_EQ(QString::fromUtf8(result.Errors).trimmed(), InProgramLanguage(refusal)) << name;
    }
}
