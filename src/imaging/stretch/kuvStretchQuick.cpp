#include "imaging/stretch/kuvStretchQuick.h"

#include "imaging/stretch/kuvExactDivisor.h"
#include "imaging/stretch/kuvStretchFootprint.h"

namespace {

/// The most source pixels under a destination pixel that still weigh what they cover, as for the colour drawers.
constexpr int64_t LargestExactFootprint = 65535;

/// The sums of footprints whose weights are all exact, added as the general drawers add them: a pixel strictly
/// inside weighs 1 and the inner sum 256 at the end, a pixel on the edges weighs what it covers, and a colour with
/// alpha is premultiplied pixel by pixel with its weight, rounded down.
template <int PixelSize, bool HasAlpha>
class CColorFootprints {
public:
    explicit CColorFootprints(const CDib& source) : FSource(source) {}

    CFootprint Gather(const PointInfo& column, const PointInfo& row) const
    {
        TStretchSums inner{}, edges{};
        AddEdgeRow(edges, column, row.First, row.WeightAt(row.First));
        if (row.Last != row.First)
            AddEdgeRow(edges, column, row.Last, row.WeightAt(row.Last));
        const int firstWeight = 16 * column.WeightAt(column.First),
                  lastWeight = column.Last != column.First ? 16 * column.WeightAt(column.Last) : 0;
        for (int y = row.First + 1; y < row.Last; ++y) {
            const uint8_t* pixels = FSource.MemoryRow(y);
            for (int x = column.First + 1; x < column.Last; ++x)
                Add(inner, pixels, x, 1);
            if (firstWeight > 0)
                Add(edges, pixels, column.First, firstWeight);
            if (lastWeight > 0)
                Add(edges, pixels, column.Last, lastWeight);
        }

        CFootprint footprint{{}, int64_t(column.Total()) * row.Total()};
        for (int k = 0; k < 4; ++k)
            footprint.Sums[k] = 256 * inner[k] + edges[k];
        return footprint;
    }

private:
    void AddEdgeRow(TStretchSums& sums, const PointInfo& column, int y, int rowWeight) const
    {
        if (rowWeight == 0)
            return;
        const uint8_t* pixels = FSource.MemoryRow(y);
        for (int x = column.First; x <= column.Last; ++x)
            if (const int weight = column.WeightAt(x) * rowWeight)
                Add(sums, pixels, x, weight);
    }

    static void Add(TStretchSums& sums, const uint8_t* pixels, int x, int64_t weight)
    {
        const uint8_t* pixel = pixels + ptrdiff_t(x) * PixelSize;
        if constexpr (HasAlpha) {
            const uint64_t share = uint64_t(weight) * pixel[3];
            for (int k = 0; k < 3; ++k)
                sums[k] += share * pixel[k] / 255;
            sums[3] += share;
        } else {
            for (int k = 0; k < 3; ++k)
                sums[k] += weight * pixel[k];
            sums[3] += weight * 255;
        }
    }

    const CDib& FSource;
};

/// For each point, its only source pixel that weighs anything, or -1 when more than one do.
std::vector<int> SingleTaps(const std::vector<PointInfo>& points)
{
    std::vector<int> taps;
    taps.reserve(points.size());
    for (const PointInfo& point : points) {
        const bool one = point.First == point.Last, firstOnly = point.LastWeight == 0,
                   lastOnly = point.FirstWeight == 0;
        const bool single = point.Inner() == 0 && (one || firstOnly || lastOnly);
        taps.push_back(!single ? -1 : one || firstOnly ? point.First : point.Last);
    }
    return taps;
}

/// A footprint of one pixel whose alpha is 0 or 255 is composed as that pixel. Its weight w is the whole total W: an
/// opaque pixel sums w · c for each colour and w · 255 for alpha, which leaves nothing of the destination uncovered,
/// and the colours become w · c / W = c; a clear one sums nothing. Gives false for the other alphas.
template <int PixelSize, bool HasAlpha>
bool CopySingle(CDibStretch::CDestPixel dest, const uint8_t* pixel, EStretchDIBToDIBDestTransparencyMode mode)
{
    const int alpha = HasAlpha ? pixel[3] : 255;
    if (alpha == 255) {
        dest.Bytes[0] = pixel[0];
        dest.Bytes[1] = pixel[1];
        dest.Bytes[2] = pixel[2];
        dest.SetAlpha(255);
    } else if (alpha == 0 && mode == sddtmReplace) {
        dest.Set([](int, int64_t) { return 0; }, 0);
    }
    return alpha == 0 || alpha == 255;
}

int LargestSpan(const std::vector<PointInfo>& points)
{
    int span = 0;
    for (const PointInfo& point : points)
        span = std::max(span, point.Inner() + 2);
    return span;
}

template <int PixelSize, bool HasAlpha>
void Draw(const CDibStretch& stretch, const TRect& area, const std::vector<PointInfo>& columns,
          const std::vector<PointInfo>& rows)
{
    const CDib& source = *stretch.Source;
    const CColorFootprints<PixelSize, HasAlpha> footprints(source);
    const std::vector<int> singleColumns = SingleTaps(columns), singleRows = SingleTaps(rows);
    // Neighbouring footprints mostly share their total.
    CExactDivisor byTotal;
    stretch.ForEachDestPixel(area, "DrawFromPointInfoRGB<has_alpha>", [&](int x, int y, CDibStretch::CDestPixel dest) {
        x -= area.Left;
        y -= area.Top;
        if (singleColumns[x] >= 0 && singleRows[y] >= 0 &&
            CopySingle<PixelSize, HasAlpha>(
                dest, source.MemoryRow(singleRows[y]) + ptrdiff_t(singleColumns[x]) * PixelSize, stretch.DestMode))
            return;
        const CFootprint footprint = footprints.Gather(columns[x], rows[y]);
        if (uint64_t(footprint.Total) != byTotal.Divisor())
            byTotal = CExactDivisor(footprint.Total);
        ComposeAlpha(dest, footprint, stretch.DestMode, [&](int64_t n) { return int64_t(byTotal.Divide(n)); });
    });
}

} // namespace

bool DrawColorsQuickly(const CDibStretch& stretch, const TRect& area, const std::vector<PointInfo>& columns,
                       const std::vector<PointInfo>& rows)
{
    const int bitCount = stretch.Source->GetBitCount();
    const EStretchDIBToDIBTransparencyMode mode = stretch.EffectiveMode();
    if ((bitCount != 24 && bitCount != 32) || (mode != sdtmNone && mode != sdtmAlphaChannel) ||
        int64_t(LargestSpan(columns)) * LargestSpan(rows) > LargestExactFootprint)
        return false;
    if (bitCount == 24)
        Draw<3, false>(stretch, area, columns, rows);
    else if (mode == sdtmNone)
        Draw<4, false>(stretch, area, columns, rows);
    else
        Draw<4, true>(stretch, area, columns, rows);
    return true;
}
