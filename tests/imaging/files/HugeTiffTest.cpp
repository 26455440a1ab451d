/*
 * Checks that drawing a small part of a huge tiled TIFF bound to its file unpacks just the tiles
 * under that part. It generates the file with one known grey for each tile, registers a ZIP stream
 * that records the tiles it starts to read, and draws a window across a corner of four tiles. Both
 * the recorded set and the colours in the window are then compared with values worked out from the
 * tile numbers.
 */
#include "imaging/Registration.h"
#include "imaging/codecs/BitStreamRegistry.h"
#include "imaging/codecs/BitStreamZIP.h"
#include "imaging/files/Sources.h"
#include "imaging/files/TiffEditor.h"
#include "imaging/formats/tiff/kuvTIFF.h"
#include "platform/runtime/ScopeExit.h"

#include "support/imaging/Pictures.h"
#include "support/main/Testing.h"

#include <QtEndian>
#include <set>
#include <zlib.h>

namespace {

// Rounded up: 20000 / 512 is a little over 39, so there are 40 tiles across and the last one holds
// only 32 columns of the picture.
constexpr uint32_t side = 20000, tileSide = 512, tilesAcross = (side + tileSide - 1) / tileSide;

// As 7 and 251 have no common factor, any 251 consecutive tiles have different greys. The four
// tiles of the test, 769, 770, 809 and 810, get 112, 119, 141 and 148.
uint8_t GreyOfTile(uint32_t index)
{
    return uint8_t(index * 7 % 251);
}

/// A grey tiled TIFF of side × side pixels whose deflated tiles are each of one grey.
QByteArray HugeTiff()
{
    const uint32_t tiles = tilesAcross * tilesAcross;
    QByteArray data;
    std::vector<uint32_t> offsets, sizes;
    for (uint32_t index = 0; index < tiles; ++index) {
        const QByteArray tile(tileSide * tileSide, char(GreyOfTile(index)));
        // The size goes in as the room available and comes back as the packed length, which is
        // what must be stored.
        uLongf size = compressBound(tile.size());
        QByteArray packed(qsizetype(size), '\0');
        compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(tile.data()),
                 tile.size());
        offsets.push_back(uint32_t(data.size()));
        sizes.push_back(uint32_t(size));
        data += packed.left(qsizetype(size));
    }
    // The offsets were noted from the start of the data, while TIFF counts them from the start of
    // the file.
    for (uint32_t& offset : offsets)
        offset += TiffDataOffset;
    return MakeTiff(data, {{256, {side}},
                           {257, {side}},
                           {258, {8}},
                           {259, {8}},
                           {262, {1}},
                           {277, {1}},
                           {322, {tileSide}},
                           {323, {tileSide}},
                           {324, offsets},
                           {325, sizes}});
}

} // namespace

namespace {

/// Notes which portions are decoded.
class CWatchedZip : public TBitStreamZIP {
public:
    using TBitStreamZIP::TBitStreamZIP;
    void StartReadPortion(int64_t position) override
    {
        Decoded.insert(PortionIndex);
        TBitStreamZIP::StartReadPortion(position);
    }
    // Static because the streams are created through the registry and the test never holds one.
    // Being a set, it does not show whether a tile was decoded twice.
    static inline std::set<int> Decoded;
};

} // namespace

TEST(HugeTiff, ASmallClipDecodesOnlyTheTilesItMeets)
{
    kuvRegisterImaging();
    const QString fileName = Sources().Folder.filePath("huge.tif");
    WriteFileBytes(fileName, HugeTiff());
    ASSERT_EQ(RunProgram("tiffinfo", {fileName}).ExitCode, 0);

    RegisterTiffBitStream(tcZIP, "ZIP", CreateBitStream<CWatchedZip>);
    // Runs also when an assertion leaves the test early, and after the graphic, declared later, is
    // gone.
    const CScopeExit restore([] { RegisterTiffBitStream(tcZIP, "ZIP", CreateBitStream<TBitStreamZIP>); });
    TkuvTIFF graphic;
    graphic.SetBindToFile(true);
    graphic.LoadFromFile(fileName);
    ASSERT_EQ(graphic.GetWidth(), int(side));

    // 100 × 100 pixels across the corner where four tiles meet.
    constexpr int left = 10 * tileSide - 50, top = 20 * tileSide - 50;
    // The window covers columns 5070 to 5169 and rows 10190 to 10289. The tiles part at 5120 and
    // 10240, so window pixel 49 is the last of one tile and 50 the first of the next.
    const TBitmapHandle window = CDib::Create(100, 100, 24);
    TCanvas(window).Draw(-left, -top, graphic);
    const std::set<int> met = {19 * tilesAcross + 9, 19 * tilesAcross + 10, 20 * tilesAcross + 9,
                               20 * tilesAcross + 10};
    EXPECT_EQ(CWatchedZip::Decoded, met);
    const auto greyAt = [&](int x, int y) {
        // The division must come before the multiplication, as it rounds down to the tile row.
        // Window pixel (0, 0) falls in row 19, column 9, which is tile 769, so 0x707070 is
        // expected.
        const uint8_t grey = GreyOfTile((top + y) / tileSide * tilesAcross + (left + x) / tileSide);
        return uint32_t(grey) * 0x010101;
    };
    for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}, {49, 49}, {50, 50}})
        EXPECT_EQ(window->GetPixel(x, y) & 0xFFFFFF, greyAt(x, y)) << x << ", " << y;
}
