/*
 * Wraps hand-made PackBits strips in one-row TIFFs and compares what this reader and the judge
 * make of them.
 */
#include "imaging/files/Judges.h"
#include "imaging/files/Sources.h"
#include "imaging/files/TiffEditor.h"

#include "support/main/Testing.h"

// Packets that writers seldom make, read as libtiff reads them.
TEST(PackBitsPackets, DecodeAsLibtiffDoes)
{
    // A control byte below 80 copies that many bytes plus one, one above 80 repeats the next byte
    // 257 minus itself times, and 80 does nothing. So fc 07 gives 257 − 252 = 5 pixels for a row
    // of 2, and 02 07 09 01 offers three.
    const std::tuple<const char*, QByteArray, const char*> strips[] = {
        {"no-operation", "80010709", nullptr},
        {"no-operation-first-of-run", "80fe07", nullptr},
        {"run-past-the-row", "fc07", nullptr},
        {"literal-past-the-row", "02070901", nullptr},
        {"single-bytes", "00070009", nullptr},
        // The reader is strict: what follows a complete strip is refused, even a packet that does nothing.
        {"no-operation-left-over", "0107098080", "Strip 0 length incorrect.Expected 5, readed 3 bytes."},
    };
    for (const auto& [name, hex, refusal] : strips) {
        const QByteArray data = QByteArray::fromHex(hex);
        const QString fileName = Sources().Folder.filePath(QString("packbits-%1.tif").arg(name));
        // A grey picture of 2 × 1 pixels with 8 bits each, so two decoded bytes complete the
        // strip.
        WriteFileBytes(fileName, MakeTiff(data, {{256, {2}},
                                                 {257, {1}},
                                                 {258, {8}},
                                                 {259, {32773}},
                                                 {262, {1}},
                                                 {273, {TiffDataOffset}},
                                                 {277, {1}},
                                                 {278, {1}},
                                                 {279, {uint32_t(data.size())}}}));
        EXPECT_EQ(VerdictOnOurs(fileName, refusal, [&] { return JudgeTiff(fileName); }), "") << name;
    }
}
