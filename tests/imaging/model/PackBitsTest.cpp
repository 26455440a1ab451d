/*
 * Packs one 8-bit row through the image model and compares the bytes in hexadecimal with
 * hand-worked packets.
 */
#include "imaging/model/RawGraphic.h"

namespace {

/// The packed bytes of a one-row 8-bit page.
QByteArray Packed(const TSamples& row)
{
    TRawGraphic graphic(DibOf(row.size(), 8, row));
    TkuvSharedImage& image = *graphic.GetActiveImage();
    image.SetCompression(tcPackBits);
    image.SwitchToPackedMemory();
    const auto [offset, count] = image.PackedData.GetPortionBytes(0);
    QByteArray bytes(count, 0);
    image.PackedData.GetStream()->SetPosition(offset);
    image.PackedData.GetStream()->ReadBuffer(bytes.data(), count);
    return bytes.toHex();
}

} // namespace

TEST(PackBits, JoinsShortRunsIntoLiteralsAndCutsLongOnes)
{
    // A repeat's header is 257 minus its length: three sevens give fe 07, and 300 zeros split into
    // 128, 128 and 44, hence 81, 81 and d5. A literal's header is its length minus one.
    const std::pair<TSamples, QByteArray> cases[] = {
        {{7, 7, 7, 1, 2}, "fe07010102"},    {{7, 7, 1}, "02070701"}, {{1, 2, 3, 3, 3, 3}, "010102fd03"},
        {TSamples(300, 0), "81008100d500"}, {{5}, "0005"},
    };
    for (const auto& [row, expected] : cases)
        EXPECT_EQ(Packed(row), expected) << expected.toStdString();
}
