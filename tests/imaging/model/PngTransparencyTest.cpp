/*
 * Saves a page with a transparent palette index as PNG, looks at the raw tRNS chunk and reads the
 * file back. The index must survive as an index, without an alpha channel appearing.
 */
#include "imaging/formats/kuvPNG.h"
#include "imaging/model/RawGraphic.h"

#include <QtEndian>

namespace {

/// The data of the first chunk of that type; empty when there is none.
QByteArray ChunkData(const QByteArray& file, const char* type)
{
    // Chunks start after the 8-byte signature. Each adds 12 bytes to its data: length, type and
    // checksum, four bytes each.
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const qsizetype length = qFromBigEndian<uint32_t>(file.constData() + at);
        if (file.mid(at + 4, 4) == type)
            return file.mid(at + 8, length);
        at += length + 12;
    }
    return {};
}

} // namespace

TEST(PngTransparency, AnIndexWithoutAlphaBecomesOneClearEntry)
{
    TRawGraphic raw(NoiseDib(9, 5, 4));
    raw.AddPage();
    TkuvPNG png;
    png.Assign(&raw);
    png.SetPageIndex(0);
    ASSERT_EQ(png.GetPagesCount(), 2);
    png.SetTransparentColorIndex(5);
    TMemoryStream stream;
    png.SaveToStream(stream);

    // Each of the 16 palette entries gets an alpha byte, and only entry 5 is clear.
    QByteArray expected(16, char(0xFF));
    expected[5] = 0;
    EXPECT_EQ(ChunkData(stream.Bytes(), "tRNS"), expected);

    TkuvPNG reread;
    stream.SetPosition(0);
    reread.LoadFromStream(stream);
    // Two pages were assigned, but the file holds just one.
    EXPECT_EQ(std::tuple(reread.GetPagesCount(), reread.GetTransparentColorIndex(), reread.GetHasAlphaChannel()),
              std::tuple(1, 5, false));
    EXPECT_EQ(SamplesOf(reread), SamplesOf(*NoiseDib(9, 5, 4)));

    // Without a transparent index there is no tRNS at all.
    png.SetTransparentColorIndex(-1);
    TMemoryStream opaque;
    png.SaveToStream(opaque);
    EXPECT_EQ(ChunkData(opaque.Bytes(), "tRNS"), QByteArray());
}
