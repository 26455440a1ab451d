/*
 * Draws scaled or mirrored bitmaps without rotation by summing the source pixels under each
 * destination pixel. StretchNonRotated clips the area, has CStretching compute the tables of
 * columns and rows, and tries the quick drawer before it picks a general one by source depth. Each
 * general drawer supplies a way to add one source pixel and a way to compose the finished sum;
 * CStretching::Draw joins the two through Gather. Sums and totals must stay in the same scale,
 * since composing divides one by the other.
 */
#include "imaging/stretch/kuvStretchFootprint.h"
#include "imaging/stretch/kuvStretchQuick.h"
#include "imaging/stretch/kuvStretchWeights.h"

namespace {

using CDestPixel = CDibStretch::CDestPixel;
using TSums = TStretchSums;

/// Up to `Exact` source pixels under a destination pixel weigh what they cover; beyond that the edges are left out, and
/// beyond `Coarse` the sums are scaled down.
struct CFootprintLimits {
    // Both are compared with the number of source pixels under the destination pixel, with the
    // edges counted in.
    int64_t Exact, Coarse;
};
constexpr CFootprintLimits NarrowLimits{255, 65535}, WideLimits{65535, 16777215};

/// How a drawer reads its source: `Add(sums, row, x, weight)`.
template <class AddPixel>
struct CDrawer {
    AddPixel Add;
    CFootprintLimits Limits;
    // Has an effect only if CStretching has built the three-tap tables as well.
    bool TakesThreeTaps;
    int InkLevels = 0; ///< the largest sample value, when the samples are amounts of ink
};

class CStretching {
public:
    // Keeps a reference to `stretch`, which therefore has to outlive this object. `area` must
    // already be clipped to the destination, because the tables have one entry for each of its
    // columns and rows.
    CStretching(const CDibStretch& stretch, const TRect& source, const TRect& area) : FStretch(stretch), FArea(area)
    {
        const TXForm& m = stretch.Transform;
        // Only scales and offsets are taken over; any rotation or shear in the transform is
        // ignored.
        const TXForm inverse = InvertXForm({m.eM11, 0, 0, m.eM22, m.eDx, m.eDy});
        const CStretchAxis across{inverse.eM11, inverse.eDx, source.Left, source.Right, area.Left, area.Right};
        const CStretchAxis down{inverse.eM22, inverse.eDy, source.Top, source.Bottom, area.Top, area.Bottom};
        FColumns = FillPointInfoArr(across);
        FRows = FillPointInfoArr(down);
        // Only the paletted drawers read three taps, and not for the palette's alpha.
        const bool read = stretch.Source->GetBitCount() <= 8 && stretch.EffectiveMode() != sdtmAlphaChannel;
        // Three taps need three source pixels in each direction, and are used only while the
        // scales stay below 2.2.
        if (read && std::min(source.Width(), source.Height()) >= 3 && std::max(across.Scale, down.Scale) < 2.2) {
            FColumns3 = FillPointInfo3Arr(across);
            FRows3 = FillPointInfo3Arr(down);
        }
    }

    // The tables for three taps stay empty when the constructor decides against them, so emptiness
    // serves as the flag.
    bool HasThreeTaps() const { return !FColumns3.empty(); }
    const std::vector<PointInfo>& Columns() const { return FColumns; }
    const std::vector<PointInfo>& Rows() const { return FRows; }

    /// Calls `compose(pixel, footprint)` for every destination pixel.
    template <class AddPixel, class Compose>
    void Draw(const char* name, const CDrawer<AddPixel>& drawer, Compose compose) const
    {
        const bool threeTaps = drawer.TakesThreeTaps && HasThreeTaps();
        FStretch.ForEachDestPixel(FArea, name, [&](int x, int y, CDestPixel dest) {
            // The tables count from the area's corner.
            x -= FArea.Left;
            y -= FArea.Top;
            compose(dest, threeTaps ? Gather(drawer, FColumns3[x], FRows3[y]) : Gather(drawer, FColumns[x], FRows[y]));
        });
    }

private:
    template <class AddPixel>
    CFootprint Gather(const CDrawer<AddPixel>& drawer, const PointInfo3& column, const PointInfo3& row) const
    {
        // The products of the nine weights are taken to add up to 1024. For ink the total is also
        // multiplied by the largest sample, so that full ink equals the total.
        CFootprint footprint{{}, 1024 * std::max(drawer.InkLevels, 1)};
        // Neighbours with a weight of zero are skipped before their row or column is looked up.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (const int weight = column.Weights[i] * row.Weights[j])
                    drawer.Add(footprint.Sums, FStretch.Source->MemoryRow(row.Center + j - 1), column.Center + i - 1,
                               weight);
        return footprint;
    }

    // Adds whole inner pixels and partly covered edge pixels separately, then brings both to one
    // scale. With 9 inner pixels each way the size is 11 * 11 = 121, so NarrowLimits still counts
    // the edges exactly. With 20 it is 484: colours then use just the 400 inner pixels, while ink
    // keeps its edges but is scaled down by 256.
    template <class AddPixel>
    CFootprint Gather(const CDrawer<AddPixel>& drawer, const PointInfo& column, const PointInfo& row) const
    {
        const int64_t innerCount = int64_t(column.Inner()) * row.Inner(), levels = std::max(drawer.InkLevels, 1);
        const int64_t size = (column.Inner() + int64_t(2)) * (row.Inner() + 2);
        // With too few inner pixels the edges are all there is to go by.
        const bool exact = size <= drawer.Limits.Exact || innerCount == 0;
        // At least 256 inner pixels are required, so that the total does not become zero when it
        // is shifted by 8.
        const bool coarse = size > drawer.Limits.Coarse && innerCount >= 256;
        const bool withEdges = exact || (drawer.InkLevels > 0 && !coarse);

        TSums inner{}, edges{};
        for (int y = row.First; y <= row.Last; ++y) {
            const uint8_t* pixels = FStretch.Source->MemoryRow(y);
            const bool innerRow = y != row.First && y != row.Last;
            for (int x = column.First + 1; innerRow && x < column.Last; ++x)
                drawer.Add(inner, pixels, x, 1);
            // Between the first and last row only the two outer columns are edges, so the step
            // jumps from one to the other. The minimum of 1 keeps the loop from running forever
            // when both are the same column.
            const int rowWeight = withEdges ? row.WeightAt(y) : 0,
                      step = innerRow ? std::max(column.Last - column.First, 1) : 1;
            for (int x = column.First; rowWeight > 0 && x <= column.Last; x += step)
                drawer.Add(edges, pixels, x, column.WeightAt(x) * rowWeight);
        }

        // Sums and total are shifted alike, so their ratio stays nearly the same while the numbers
        // become smaller.
        const int shift = !exact && (withEdges || coarse) ? 8 : 0;
        CFootprint footprint{{}, (withEdges ? int64_t(column.Total()) * row.Total() : innerCount) * levels >> shift};
        // An inner pixel was added with weight 1 but counts 256 on the scale of the edge weights.
        for (int k = 0; k < 4; ++k)
            footprint.Sums[k] = (withEdges ? 256 * inner[k] + edges[k] : inner[k]) >> shift;
        return footprint;
    }

    const CDibStretch& FStretch;
    TRect FArea;
    std::vector<PointInfo> FColumns, FRows;
    std::vector<PointInfo3> FColumns3, FRows3;
};

// Does not multiply the colour by its alpha. Its callers pass colours that are either opaque or
// entirely zero, for which the sums come out premultiplied anyway.
void AddColor(TSums& sums, TRGBQuad color, int64_t weight)
{
    for (int k = 0; k < 4; ++k)
        sums[k] += weight * ChannelOf(color, k);
}

// With weight 256, alpha 128 and level 200, the share is 32768 and the level adds 32768 * 200 /
// 255 = 25700. The alpha sum keeps its factor of 255, which ComposeAlpha takes into account.
void AddPremultiplied(TSums& sums, TRGBQuad color, int64_t weight)
{
    const uint64_t share = weight * color.Reserved;
    for (int k = 0; k < 3; ++k)
        sums[k] += share * ChannelOf(color, k) / 255;
    sums[3] += share;
}

/// Nearly a division by the total of three taps.
template <int BitCount>
int64_t DivideByShifts(int64_t value)
{
    // For 8 bits the total is 1024 * 255 = 261120, and 255 times that gives 254 + 1 = 255. For 4
    // bits the same case gives 239 + 14 + 1 = 254, so replacing the shifts with a true division
    // would change the output. For 1 bit the shift is exact.
    return BitCount == 1   ? value >> 10
           : BitCount == 4 ? (value >> 14) + (value >> 18) + (value >> 21)
                           : (value >> 18) + (value >> 25);
}

// Treats the samples as amounts of a single colour, so one sum per pixel is enough instead of
// four.
template <int BitCount>
void DrawInk(const CDibStretch& stretch, const CStretching& stretching, const char* name)
{
    constexpr int levels = (1 << BitCount) - 1;
    // The more levels a sample has, the fewer pixels are summed at full precision.
    constexpr CFootprintLimits limits = BitCount == 1   ? CFootprintLimits{32767, 8388607}
                                        : BitCount == 4 ? CFootprintLimits{4095, 1048575}
                                                        : NarrowLimits;
    const bool inkIsLast = stretch.TransparentIndex == 0, threeTaps = stretching.HasThreeTaps();
    const TRGBQuad color = stretch.FullPalette()[inkIsLast ? levels : 0];
    const auto add = [](TSums& sums, const uint8_t* row, int x, int64_t weight) {
        sums[0] += weight * ReadDibSample(row, x, BitCount);
    };

    stretching.Draw(
        name, CDrawer<decltype(add)>{add, limits, true, levels}, [&](CDestPixel dest, const CFootprint& footprint) {
            // If the ink is the first colour, a high sample means little ink, so the sum is
            // subtracted from the total. `ink` and `paper` always add up to the total.
            const int64_t total = footprint.Total, ink = inkIsLast ? footprint.Sums[0] : total - footprint.Sums[0],
                          paper = total - ink;
            if (stretch.DestMode == sddtmReplace) {
                // The colour is written undiluted and the cover goes into the alpha: with a
                // quarter of the total as ink the alpha is 63.
                dest.Set([&](int k, int64_t) { return ChannelOf(color, k); }, ink * 255 / total);
            } else if (stretch.DestMode == sddtmOpaque || !dest.HasAlpha) {
                const auto mix = [&](int k, int64_t old) {
                    const int64_t sum = ChannelOf(color, k) * ink + paper * old;
                    // The shifts fit only the fixed total of three taps; any other footprint has a
                    // total of its own.
                    return threeTaps ? DivideByShifts<BitCount>(sum) : sum / total;
                };
                dest.Set(mix, 255);
            } else {
                const int64_t behind = paper / 255 * dest.Alpha(), both = behind + ink;
                dest.Set(
                    [&](int k, int64_t old) {
                        return both == 0 ? old : (behind * old + ChannelOf(color, k) * ink) / both;
                    },
                    (ink * 255 + paper * dest.Alpha()) / total);
            }
        });
}

// Shared by all drawers whose sums hold blue, green, red and alpha; they differ in how a pixel is
// added and in their limits.
template <class AddPixel>
void DrawColors(const CDibStretch& stretch, const CStretching& stretching, const char* name, AddPixel add,
                CFootprintLimits limits, bool threeTaps)
{
    stretching.Draw(name, CDrawer<AddPixel>{add, limits, threeTaps}, [&](CDestPixel dest, const CFootprint& footprint) {
        ComposeAlpha(dest, footprint, stretch.DestMode, [&](int64_t n) { return n / footprint.Total; });
    });
}

template <int BitCount>
void DrawFromPointInfo(const CDibStretch& stretch, const CStretching& stretching)
{
    const char* const name = "DrawFromPointInfo<src_bpp>";
    const EStretchDIBToDIBTransparencyMode mode = stretch.EffectiveMode();
    if (mode == sdtmSingleAlphaChannel)
        return DrawInk<BitCount>(stretch, stretching, name);

    std::array<TRGBQuad, 256> colors = stretch.FullPalette();
    // No three taps here: the constructor of CStretching does not build their tables for this
    // mode.
    if (mode == sdtmAlphaChannel) {
        const auto add = [&](TSums& sums, const uint8_t* row, int x, int weight) {
            AddPremultiplied(sums, colors[ReadDibSample(row, x, BitCount)], weight);
        };
        return DrawColors(stretch, stretching, name, add, WideLimits, false);
    }
    // The transparent entry becomes zero in all four channels, so it adds neither colour nor
    // alpha, but its weight still counts in the total. The other entries are made opaque whatever
    // their fourth byte held.
    for (int i = 0; i < std::ssize(colors); ++i)
        colors[i] = TRGBQuad::FromValue(
            mode != sdtmNone && i == stretch.TransparentIndex ? 0 : colors[i].Value() | OpaqueAlpha);
    const auto add = [&](TSums& sums, const uint8_t* row, int x, int weight) {
        AddColor(sums, colors[ReadDibSample(row, x, BitCount)], weight);
    };
    DrawColors(stretch, stretching, name, add, NarrowLimits, true);
}

template <int BitCount, bool HasAlpha>
void DrawFromPointInfoRGB(const CDibStretch& stretch, const CStretching& stretching)
{
    const QString name = "DrawFromPointInfoRGB<has_alpha>";
    // Both modes refer to palette entries, which these pixels do not have. With a negative index
    // EffectiveMode has already turned them into sdtmNone.
    if (stretch.EffectiveMode() == sdtmTransparentColorIndex)
        throw Exception(name + ": transparency_mode==sdtmTransparentColorIndex");
    if (stretch.EffectiveMode() == sdtmSingleAlphaChannel)
        throw Exception(name + ": transparency_mode==sdtmSingleAlphaChannel");
    const auto add = [](TSums& sums, const uint8_t* row, int x, int weight) {
        const uint32_t pixel = ReadDibSample(row, x, BitCount);
        if constexpr (HasAlpha)
            AddPremultiplied(sums, TRGBQuad::FromValue(pixel), weight);
        else
            AddColor(sums, TRGBQuad::FromValue(pixel | OpaqueAlpha), weight);
    };
    // The converted name is a temporary that lives until this call returns, which covers the whole
    // drawing.
    DrawColors(stretch, stretching, qPrintable(name), add, WideLimits, false);
}

TRect DestBounds(const TXForm& m, const TRect& source)
{
    const auto edge = [](int position, float scale, float offset) {
        // Adding a half before rounding down moves an edge to the nearest pixel boundary: 2.4
        // becomes 2 and 2.5 becomes 3.
        return FloorToCoordinate(double(position * scale) + offset + 0.5);
    };
    // A negative scale swaps the edges, so they are put back in order before the rectangle is
    // clipped.
    return TRect{edge(source.Left, m.eM11, m.eDx), edge(source.Top, m.eM22, m.eDy), edge(source.Right, m.eM11, m.eDx),
                 edge(source.Bottom, m.eM22, m.eDy)}
        .Normalized();
}

void StretchNonRotated(const CDibStretch& stretch, bool quickly)
{
    if (stretch.Dest->GetBitCount() < 24)
        throw Exception("kuvStretchDIBToDIBNonRotated: dest_bitmap.bmBitsPixel!=24 && dest_bitmap.bmBitsPixel!=32");
    const TRect source = stretch.SourceRect.Intersected(stretch.Source->GetBounds());
    const TRect area =
        DestBounds(stretch.Transform, source).Intersected(stretch.DestRect).Intersected(stretch.Dest->GetBounds());
    if (area.IsEmpty())
        return;
    const CStretching stretching(stretch, source, area);
    // The quick drawer uses the same columns and rows. When it returns false, the general drawers
    // take over.
    if (quickly && DrawColorsQuickly(stretch, area, stretching.Columns(), stretching.Rows()))
        return;
    switch (stretch.Source->GetBitCount()) {
    case 1:
        return DrawFromPointInfo<1>(stretch, stretching);
    case 4:
        return DrawFromPointInfo<4>(stretch, stretching);
    case 8:
        return DrawFromPointInfo<8>(stretch, stretching);
    case 24:
        return DrawFromPointInfoRGB<24, false>(stretch, stretching);
    default:
        // Without a transparency mode the fourth byte is ignored. With one, the alpha drawer is
        // chosen, which throws for the modes that need a palette.
        return stretch.EffectiveMode() == sdtmNone ? DrawFromPointInfoRGB<32, false>(stretch, stretching)
                                                   : DrawFromPointInfoRGB<32, true>(stretch, stretching);
    }
}

} // namespace

void kuvStretchDIBToDIBNonRotated(const CDibStretch& stretch)
{
    StretchNonRotated(stretch, true);
}

void kuvStretchDIBToDIBNonRotatedPlainly(const CDibStretch& stretch)
{
    StretchNonRotated(stretch, false);
}
