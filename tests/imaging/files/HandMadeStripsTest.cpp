#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"
#include "imaging/files/TiffEditor.h"

#include "support/main/Testing.h"

namespace {

struct CHandMadeStrip {
    const char* Name;
    QByteArray Hex;
    const char* Refusal;
};

/// One strip of a grey 8-bit page, read by us and by libtiff.
void ExpectReadAsLibtiffReads(uint32_t compression, uint32_t width, const std::vector<CHandMadeStrip>& strips)
{
    for (const auto& [name, hex, refusal] : strips) {
        const QByteArray data = QByteArray::fromHex(hex);
        const QString fileName = Sources().Folder.filePath(QString("hand-made-%1.tif").arg(name));
        WriteFileBytes(fileName, MakeTiff(data, {{256, {width}},
                                                 {257, {1}},
                                                 {258, {8}},
                                                 {259, {compression}},
                                                 {262, {1}},
                                                 {273, {TiffDataOffset}},
                                                 {277, {1}},
                                                 {278, {1}},
                                                 {279, {uint32_t(data.size())}}}));
        EXPECT_EQ(VerdictOnOurs(fileName, refusal, [&] { return JudgeTiff(fileName); }), "") << name;
    }
}

} // namespace

// Packets that writers seldom make.
TEST(HandMadeStrips, PackBitsPacketsReadAsLibtiffReadsThem)
{
    ExpectReadAsLibtiffReads(
        32773, 2,
        {
            {"packbits-no-operation", "80010709", nullptr},
            {"packbits-no-operation-first-of-run", "80fe07", nullptr},
            {"packbits-run-past-the-row", "fc07", nullptr},
            {"packbits-literal-past-the-row", "02070901", nullptr},
            {"packbits-single-bytes", "00070009", nullptr},
            // The reader is strict: what follows a complete strip is refused, even a packet that does nothing.
            {"packbits-no-operation-left-over", "0107098080",
             "Зображення пошкоджено: смуга 0 має займати 5 байт, а прочитано 3."},
        });
}

// Codes of 9 bits, most significant bit first.
TEST(HandMadeStrips, LzwCodesReadAsLibtiffReadsThem)
{
    ExpectReadAsLibtiffReads(
        5, 2, {{"lzw-plain", "8001c13010", nullptr}, {"lzw-no-clear-code", "03c040", "tifeNoLZWInitCode"}});
    // A code that is defined by its own use: the previous string and its first byte.
    ExpectReadAsLibtiffReads(5, 3, {{"lzw-code-in-use", "8001e05010", nullptr}});
}
