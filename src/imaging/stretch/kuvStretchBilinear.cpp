/*
 * Draws a source bitmap through any invertible transform by walking the destination pixels and
 * looking up where each one's centre falls in the source. A transform that only moves or mirrors
 * by whole pixels goes to CopyExactly; the rest go to Interpolate, which blends four neighbours in
 * fixed-point arithmetic. Both read through CSourcePixels, which turns every transparency mode
 * into a plain alpha, so the composing code needs to know only the destination mode.
 */
#include "imaging/stretch/kuvDibStretch.h"

#include <cmath>

namespace {

using CDestPixel = CDibStretch::CDestPixel;

const char* const RoutineName = "kuvStretchDIBToDIBBilinear";
// Weights are fractions of 4096, and alpha sums are weight times alpha, so 1044480 stands for full
// cover by opaque pixels.
constexpr int64_t WholeWeight = 4096, WholeAlpha = 255 * WholeWeight;

/// Reads source pixels with the alpha that the transparency mode gives them.
class CSourcePixels {
public:
    explicit CSourcePixels(const CDibStretch& stretch)
        : FSource(*stretch.Source), FMode(stretch.EffectiveMode()), FColors(stretch.FullPalette())
    {
        // Deeper pixels do not use the table, and in alpha mode the palette's own fourth bytes are
        // kept.
        if (FSource.GetBitCount() > 8 || FMode == sdtmAlphaChannel)
            return;
        const int last = (1 << FSource.GetBitCount()) - 1;
        const bool inkIsLast = stretch.TransparentIndex == 0;
        const TRGBQuad ink = FColors[inkIsLast ? last : 0];
        for (int i = 0; i <= last; ++i) {
            // For 4 bits and sample 5 the alpha is 5 * 255 / 15 = 85 if the ink is the last
            // colour, and 170 if it is the first.
            if (FMode == sdtmSingleAlphaChannel)
                FColors[i] = {ink.Blue, ink.Green, ink.Red, uint8_t((inkIsLast ? i : last - i) * 255 / last)};
            else
                FColors[i].Reserved = FMode == sdtmTransparentColorIndex && i == stretch.TransparentIndex ? 0 : 255;
        }
    }

    TRGBQuad At(int x, int y) const
    {
        const int bitCount = FSource.GetBitCount();
        const uint32_t sample = ReadDibSample(FSource.MemoryRow(y), x, bitCount);
        if (bitCount <= 8)
            return FColors[sample];
        // Without a transparency mode the fourth byte of a 32-bit pixel has no meaning, so it is
        // overridden with full alpha.
        return TRGBQuad::FromValue(bitCount == 24 || FMode == sdtmNone ? sample | OpaqueAlpha : sample);
    }

private:
    const CDib& FSource;
    EStretchDIBToDIBTransparencyMode FMode;
    std::array<TRGBQuad, 256> FColors;
};

// Under such a transform each destination centre falls on a source centre, so a blend would give
// one pixel the whole weight anyway.
bool MovesWholePixels(const TXForm& m)
{
    return std::abs(m.eM11) == 1 && std::abs(m.eM22) == 1 && m.eM12 == 0 && m.eM21 == 0 && m.eDx == std::floor(m.eDx) &&
           m.eDy == std::floor(m.eDy);
}

void ComposePixel(CDestPixel dest, TRGBQuad color, EStretchDIBToDIBDestTransparencyMode mode)
{
    const int64_t alpha = color.Reserved;
    // With alpha 51, a level of 200 over 100 gives (100 * 204 + 200 * 51) / 255 = 120.
    if (alpha == 255 || mode == sddtmOpaque)
        return dest.Set([&](int k, int64_t old) { return (old * (255 - alpha) + ChannelOf(color, k) * alpha) / 255; },
                        255);
    if (mode == sddtmReplace)
        throw Exception(RoutineName);
    // Adding 1, multiplying by 257 and shifting by 16 equals a division by 255 for products up to
    // 255 * 255. Destination alpha 200 under alpha 51 leaves 40800 / 255 = 160, for a total of
    // 211.
    const int64_t behind = (dest.Alpha() * (255 - alpha) + 1) * 257 >> 16, total = alpha + behind;
    dest.Set(
        [&](int k, int64_t old) { return total == 0 ? old : (old * behind + ChannelOf(color, k) * alpha) / total; },
        total);
}

void CopyExactly(const CDibStretch& stretch, const TRect& source, const TRect& area)
{
    const CSourcePixels pixels(stretch);
    const int stepX = stretch.Transform.eM11, stepY = stretch.Transform.eM22;
    // A mirrored source pixel 0 ends at the offset instead of starting there: with step -1 and
    // offset 10 it lands on column 9, and pixel 1 on column 8.
    const int originX = FloorToCoordinate(stretch.Transform.eDx) - (stepX < 0);
    const int originY = FloorToCoordinate(stretch.Transform.eDy) - (stepY < 0);
    stretch.ForEachDestPixel(area, RoutineName, [&](int x, int y, CDestPixel dest) {
        if (const TPoint from{(x - originX) * stepX, (y - originY) * stepY}; source.Contains(from))
            ComposePixel(dest, pixels.At(from.X, from.Y), stretch.DestMode);
    });
}

/// Four source pixels, each weighing as much as it is near and opaque.
struct CBlend {
    int64_t Alpha = 0;
    std::array<int64_t, 3> Colors{};

    void Add(TRGBQuad color, int64_t weight)
    {
        // Colours are weighted by alpha as well, so a transparent neighbour does not tint the
        // result.
        const int64_t share = color.Reserved * weight;
        Alpha += share;
        for (int k = 0; k < 3; ++k)
            Colors[k] += share * ChannelOf(color, k);
    }

    void ComposeOnto(CDestPixel dest, EStretchDIBToDIBDestTransparencyMode mode) const
    {
        const int64_t uncovered = WholeAlpha - Alpha;
        if (uncovered == 0 || mode == sddtmOpaque)
            return dest.Set([&](int k, int64_t old) { return (old * uncovered + Colors[k]) / WholeAlpha; }, 255);
        // Half cover, 522240, over a destination alpha of 128 leaves 262144 behind; the total of
        // 784384 divided by 4096 gives alpha 191. When replacing, nothing stays behind, and the
        // division by the total takes the alpha out of the colours again.
        const int64_t behind = mode == sddtmBlend ? dest.Alpha() * uncovered / 255 : 0, total = Alpha + behind;
        dest.Set([&](int k, int64_t old) { return total == 0 ? old : (old * behind + Colors[k]) / total; },
                 total / WholeWeight);
    }
};

// The point must lie within `source`; then the clamping below has to correct at most one pixel on
// each side.
CBlend BlendAround(const CSourcePixels& pixels, const TRect& source, double x, double y)
{
    // Pixel centres lie at halves: x = 3.2 falls between the centres 2.5 and 3.5, so pixel 2 gets
    // a share of 0.3 and pixel 3 gets 0.7.
    const int left = std::floor(x - 0.5), top = std::floor(y - 0.5);
    const double leftShare = left + 1.5 - x, topShare = top + 1.5 - y;
    const int64_t topLeft = leftShare * topShare * WholeWeight, bottomLeft = leftShare * (1 - topShare) * WholeWeight;
    const int64_t topRight = (1 - leftShare) * topShare * WholeWeight;
    // At the edges the border pixels are repeated.
    const int x0 = std::max(left, source.Left), x1 = std::min(left + 1, source.Right - 1);
    const int y0 = std::max(top, source.Top), y1 = std::min(top + 1, source.Bottom - 1);
    CBlend blend;
    blend.Add(pixels.At(x0, y0), topLeft);
    blend.Add(pixels.At(x0, y1), bottomLeft);
    blend.Add(pixels.At(x1, y0), topRight);
    // The last weight is the remainder, so the four add up to exactly 4096 although the others
    // were truncated. Otherwise opaque pixels would come out slightly transparent.
    blend.Add(pixels.At(x1, y1), WholeWeight - topLeft - bottomLeft - topRight);
    return blend;
}

/// What each destination column or row adds to the source's x and y.
std::vector<std::pair<float, float>> Contributions(int first, int end, float toX, float toY)
{
    std::vector<std::pair<float, float>> table;
    // The 0.5 takes the centre of the destination pixel.
    for (int i = first; i < end; ++i)
        table.emplace_back((i + 0.5) * toX, (i + 0.5) * toY);
    return table;
}

void Interpolate(const CDibStretch& stretch, const TRect& source, const TRect& area)
{
    const CSourcePixels pixels(stretch);
    const TXForm inverse = InvertXForm(stretch.Transform);
    const auto columns = Contributions(area.Left, area.Right, inverse.eM11, inverse.eM12);
    const auto rows = Contributions(area.Top, area.Bottom, inverse.eM21, inverse.eM22);
    stretch.ForEachDestPixel(area, RoutineName, [&](int x, int y, CDestPixel dest) {
        // The tables start at the area's corner, not at 0. Adding a column's part to a row's part
        // saves a full transformation for each pixel.
        const auto &column = columns[x - area.Left], &row = rows[y - area.Top];
        const double sx = double(column.first) + row.first + inverse.eDx,
                     sy = double(column.second) + row.second + inverse.eDy;
        // The area is the bounding box of the transformed source, so under rotation its corners
        // hold pixels that miss the source; they stay unchanged.
        if (sx >= source.Left && sx < source.Right && sy >= source.Top && sy < source.Bottom)
            BlendAround(pixels, source, sx, sy).ComposeOnto(dest, stretch.DestMode);
    });
}

} // namespace

void kuvStretchDIBToDIBBilinear(const CDibStretch& stretch)
{
    if (stretch.Dest->GetBitCount() < 24)
        throw Exception(RoutineName);
    const TRect source = stretch.SourceRect.Intersected(stretch.Source->GetBounds());
    const TRect area = EnclosingRect(TransformedBounds(stretch.Transform, source))
                           .Intersected(stretch.DestRect)
                           .Intersected(stretch.Dest->GetBounds());
    if (source.IsEmpty() || area.IsEmpty())
        return;
    if (MovesWholePixels(stretch.Transform))
        CopyExactly(stretch, source, area);
    else
        Interpolate(stretch, source, area);
}
