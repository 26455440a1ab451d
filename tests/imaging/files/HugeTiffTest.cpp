#include "imaging/Registration.h"
#include "imaging/codecs/BitStreamRegistry.h"
#include "imaging/codecs/BitStreamZIP.h"
#include "imaging/files/Sources.h"
#include "imaging/formats/tiff/kuvTIFF.h"
#include "platform/runtime/ScopeExit.h"

#include "support/imaging/Pictures.h"
#include "support/main/Testing.h"

#include <QtEndian>
#include <set>
#include <zlib.h>

namespace {

constexpr uint32_t side = 20000, tileSide = 512, tilesAcross = (side + tileSide - 1) / tileSide;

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
        uLongf size = compressBound(tile.size());
        QByteArray packed(qsizetype(size), '\0');
        compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(tile.data()),
                 tile.size());
        offsets.push_back(uint32_t(8 + data.size()));
        sizes.push_back(uint32_t(size));
        data += packed.left(qsizetype(size));
    }
    QByteArray file = QByteArray("II*\0", 4) + QByteArray(4, '\0') + data;
    const auto arrayAt = [&](const std::vector<uint32_t>& values) {
        const uint32_t at = uint32_t(file.size());
        for (const uint32_t value : values) {
            QByteArray bytes(4, '\0');
            qToLittleEndian(value, bytes.data());
            file += bytes;
        }
        return at;
    };
    const uint32_t offsetsAt = arrayAt(offsets), sizesAt = arrayAt(sizes);
    const std::tuple<uint16_t, uint16_t, uint32_t, uint32_t> entries[] = {
        {256, 4, 1, side},       {257, 4, 1, side},     {258, 3, 1, 8},
        {259, 3, 1, 8},          {262, 3, 1, 1},        {277, 3, 1, 1},
        {322, 4, 1, tileSide},   {323, 4, 1, tileSide}, {324, 4, tiles, offsetsAt},
        {325, 4, tiles, sizesAt}};
    qToLittleEndian(uint32_t(file.size()), file.data() + 4);
    QByteArray directory(2 + 12 * std::size(entries) + 4, '\0');
    qToLittleEndian(uint16_t(std::size(entries)), directory.data());
    for (size_t i = 0; i < std::size(entries); ++i) {
        const auto& [tag, type, count, value] = entries[i];
        char* entry = directory.data() + 2 + 12 * i;
        qToLittleEndian(tag, entry);
        qToLittleEndian(type, entry + 2);
        qToLittleEndian(count, entry + 4);
        if (type == 3 && count == 1)
            qToLittleEndian(uint16_t(value), entry + 8);
        else
            qToLittleEndian(value, entry + 8);
    }
    return file + directory;
}

/// Notes which portions are decoded.
class CWatchedZip : public TBitStreamZIP {
public:
    using TBitStreamZIP::TBitStreamZIP;
    void StartReadPortion(int64_t position) override
    {
        Decoded.insert(PortionIndex);
        TBitStreamZIP::StartReadPortion(position);
    }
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
    const CScopeExit restore([] { RegisterTiffBitStream(tcZIP, "ZIP", CreateBitStream<TBitStreamZIP>); });
    TkuvTIFF graphic;
    graphic.SetBindToFile(true);
    graphic.LoadFromFile(fileName);
    ASSERT_EQ(graphic.GetWidth(), int(side));

    // 100 × 100 pixels across the corner where four tiles meet.
    constexpr int left = 10 * tileSide - 50, top = 20 * tileSide - 50;
    const TBitmapHandle window = CDib::Create(100, 100, 24);
    TCanvas(window).Draw(-left, -top, graphic);
    const std::set<int> met = {19 * tilesAcross + 9, 19 * tilesAcross + 10, 20 * tilesAcross + 9,
                               20 * tilesAcross + 10};
    EXPECT_EQ(CWatchedZip::Decoded, met);
    const auto greyAt = [&](int x, int y) {
        const uint8_t grey = GreyOfTile((top + y) / tileSide * tilesAcross + (left + x) / tileSide);
        return uint32_t(grey) * 0x010101;
    };
    for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}, {49, 49}, {50, 50}})
        EXPECT_EQ(window->GetPixel(x, y) & 0xFFFFFF, greyAt(x, y)) << x << ", " << y;
}
