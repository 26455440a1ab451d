#include "imaging/model/RawGraphic.h"
#include "imaging/tiles/kuvTiledBitmapCopies.h"

#include <QDir>

namespace {

TkuvBitmapInfo Depth(int bits, TColorSpan colors = {})
{
    TkuvBitmapInfo info;
    info.Assign(bits, colors);
    return info;
}

qint64 BytesIn(const QString& folder)
{
    qint64 bytes = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        bytes += file.size();
    return bytes;
}

} // namespace

TEST(TileQueue, KeepsTheOrderOfUse)
{
    TUniqueBoundedIntQueue queue(5);
    for (const int value : {3, 0, 4, 1})
        queue.Push(value);
    queue.MoveValueToEnd(3);
    queue.ExcludeValue(4);
    EXPECT_EQ(MessageRaisedBy([&] { queue.Push(1); }), "Value is already in queue");
    EXPECT_EQ(MessageRaisedBy([&] { queue.ExcludeValue(4); }), "Value is not in queue");
    EXPECT_EQ(MessageRaisedBy([&] { queue.Find(5); }), "Value does not fit in bounds");
    EXPECT_EQ(std::vector({queue.Pop(), queue.Pop(), queue.Pop()}), std::vector({0, 1, 3}));
    EXPECT_EQ(MessageRaisedBy([&] { queue.Pop(); }), "Queue is empty");
    queue.Push(4);
    EXPECT_EQ(queue.Front(), 4);
}

TEST(TiledBitmap, ChoosesItsBudgetAndRefusesBadLayouts)
{
    const auto budget = [](int side, int bits) {
        return TkuvTiledBitmap(CTileLayout::Default("x"), Depth(bits), side, side).GetMaxTilesInMemory();
    };
    EXPECT_EQ(std::vector({budget(2000, 24), budget(20000, 24), budget(200 * 384, 24), budget(20000, 1)}),
              std::vector({0, 455, 600, 1000}));
    EXPECT_EQ(MessageRaisedBy([] { TkuvTiledBitmap({"x", 100, 8}, Depth(8), 9, 9); }), "tifeInternal");
    EXPECT_EQ(MessageRaisedBy([] { TkuvTiledBitmap({"", 8, 8}, Depth(8), 9, 9); }), "tifeNoPagefileDirectory");

    TkuvTiledBitmap later;
    EXPECT_EQ(std::tuple(later.GetWidth(), later.GetHeight(), later.GetMaxTilesInMemory(), later.GetTileWidth()),
              std::tuple(0, 0, 0, 0));
    later.Init(CTileLayout::Default("x"), Depth(24), 20000, 20000);
    EXPECT_EQ(std::pair(later.GetWidth(), later.GetMaxTilesInMemory()), std::pair(20000, budget(20000, 24)));
}

TEST(TiledBitmap, PagesModifiedTilesOutAndBack)
{
    const CScopedValue budget(kuvTiledBitmapNumTilesLimit, 2);
    for (const int bits : {1, 4, 24}) {
        const QTemporaryDir folder;
        const TBitmapHandle source = NoiseDib(43, 21, bits), expected = CDib::Create(70, 40, bits, source->GetColors()),
                            actual = expected->Clone();
        expected->Fill(expected->GetBounds(), 1);
        TkuvTiledBitmap tiles({folder.path(), 16, 8}, Depth(bits, source->GetColors()), 70, 40, 1);
        DrawTiledBitmapOnBitmap(actual, 0, 0, tiles);
        EXPECT_EQ(BytesIn(folder.path()), 0) << "tiles that were only read are not written";

        BlitDib(expected, {-3, 5}, *source);
        DrawBitmapOnTiledBitmap(tiles, -3, 5, *source);
        for (int y = 0; y < 40; ++y)
            tiles.ReadLine(y, actual->Row(y));
        EXPECT_EQ(SamplesOf(*actual), SamplesOf(*expected)) << bits;
        EXPECT_EQ(BytesIn(folder.path()), 3 * 4 * 8 * GetDibRowSize(16, bits));

        tiles.GetTileBitmap(0, 1)->Fill({0, 0, 16, 8}, ~tiles.GetPixel(2, 9));
        tiles.DiscardTile(tiles.GetTileIndex(0, 1));
        EXPECT_EQ(tiles.GetPixel(2, 9), ReadDibSample(expected->Row(9), 2, bits));
        tiles.Clear();
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
    }
}

TEST(TiledBitmap, LosesNothingWhenThePagefileCannotBeMade)
{
    const CScopedValue budget(kuvTiledBitmapNumTilesLimit, 1);
    TkuvTiledBitmap tiles({"/no/such/folder", 8, 8}, Depth(8), 16, 8);
    tiles.GetTileBitmap(0)->Fill({0, 0, 8, 8}, 5);
    EXPECT_EQ(MessageRaisedBy([&] { tiles.GetPixel(9, 0); }), "Can't create pagefile");
    EXPECT_EQ(tiles.GetPixel(0, 0), 5u);
}

TEST(TiledBitmap, HoldsAHugePageWithinASmallBudget)
{
    constexpr int side = 20000, budgetBytes = 8 << 20;
    const CScopedValue budget(kuvTiledBitmapMaxMemoryLimit, budgetBytes);
    TRawGraphic graphic(FilledDib(8, 8, 24, 0x102030), {8, 500});
    graphic.SetImageLocation(tilTiledBitmap);
    graphic.GetActivePage()->ChangeExtent(side, side, {clYellow});
    TkuvTiledBitmap& tiles = *graphic.GetActiveImage()->GetTiledBitmap();
    const TBitmapHandle patch = NoiseDib(500, 500, 24);
    for (int at = 1000; at < side; at += 3700)
        DrawBitmapOnTiledBitmap(tiles, at, at, *patch);

    const TBitmapHandle window = CDib::Create(500, 500, 24);
    TCanvas(window).Draw(-4700, -4700, graphic);
    EXPECT_EQ(SamplesOf(*window), SamplesOf(*patch));
    const TBitmapHandle overview = Drawn(graphic, clBlack, {100, 100});
    EXPECT_EQ(overview->GetPixel(99, 0), clYellow);
    EXPECT_EQ(overview->GetPixel(98, 98), patch->GetPixel(200, 200));
    EXPECT_LT(graphic.GetAllocatedMemorySize(), budgetBytes + 100000);
}
