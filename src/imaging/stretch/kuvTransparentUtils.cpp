/*
 * Cuts a large stretch into tiles and sends each to the device context as a transfer of its own.
 * Columns and rows are cut independently and then paired; neighbouring bands share one rounded
 * edge, so tiles neither overlap nor leave gaps. The band size comes from the stretch mode, the
 * zoom and the world transform, and is -1 when the picture must go in one piece. Under a rotation
 * with a large zoom, the zoom moves into the world transform for the length of the call.
 */
#include "imaging/stretch/kuvTransparentUtils.h"

#include "imaging/core/kuvErrors.h"
#include "platform/graphics/XForm.h"
#include "platform/runtime/ScopeExit.h"

#include <cmath>

namespace {

struct CInterval {
    int From, To;

    int64_t Length() const { return std::abs(int64_t(To) - From); }
};

struct CBand {
    CInterval Dest, Source;
};

int64_t DivideUp(int64_t whole, int64_t piece)
{
    return (whole + piece - 1) / piece;
}

/// Cuts one axis at whole pixels of whichever side has the larger ones, and keeps the bands that meet the clip.
std::vector<CBand> CutIntoBands(CInterval dest, CInterval source, CInterval clip, int bandSize)
{
    const int direction = dest.To < dest.From ? -1 : 1;
    const double scale = double(source.Length()) / dest.Length();
    const int64_t count = DivideUp(dest.Length(), bandSize);
    const int64_t destStep = DivideUp(dest.Length(), count), sourceStep = DivideUp(source.Length(), count);
    // Gives the destination and source position of edge i. Stretching 1000 pixels to 5000 with
    // bands of 2000 gives 3 bands and a source step of 334: the edges lie at 0, 334, 668 and 1000
    // in the source, and at 0, 1670, 3340 and 5000 in the destination.
    const auto edge = [&](int64_t i) {
        const int64_t along = scale >= 1 ? i * destStep : std::floor(i * sourceStep / scale + 0.5);
        const int64_t within = scale >= 1 ? std::floor(i * destStep * scale + 0.5) : i * sourceStep;
        return std::pair<int, int>(dest.From + direction * std::min(along, dest.Length()),
                                   source.From + std::min(within, source.Length()));
    };

    const double step = scale >= 1 ? destStep : sourceStep / scale;
    // Distances of the clip's ends along the drawing direction, one pixel wider on each side to
    // allow for rounded edges. A mirrored destination swaps them, hence the minimum and maximum
    // below.
    const double one = direction * (clip.From - 1.0 - dest.From), other = direction * (clip.To + 1.0 - dest.From);
    const int64_t end = std::min<double>(count, std::ceil(std::max(one, other) / step));
    std::vector<CBand> bands;
    for (int64_t i = std::max(0.0, std::min(one, other) / step); i < end; ++i) {
        const auto first = edge(i), last = edge(i + 1);
        // Steps are rounded up, so the source may run out before the last band; such a band is
        // empty.
        if (first.second < last.second)
            bands.push_back({{first.first, last.first}, {first.second, last.second}});
    }
    return bands;
}

/// The larger a transform draws, the smaller the bands.
int BandSizeUnderTransform(double squaredScale)
{
    // The first threshold exceeded decides, so they must stay in descending order: 500 gives 64,
    // and exactly 100 gives 256.
    static constexpr std::pair<double, int> sizes[] = {{128000, 4}, {32000, 8}, {8000, 16},
                                                       {2000, 32},  {400, 64},  {100, 128}};
    for (const auto& [above, size] : sizes)
        if (squaredScale > above)
            return size;
    return 256;
}

} // namespace

void kuvTiledStretchBlt(CDeviceContext& context, const CTransfer& transfer, int bandSize)
{
    const TRect &dest = transfer.Dest, &source = transfer.SourceRect;
    if (source.Width() < 0 || source.Height() < 0)
        throw EkuvGDIError(0, "kuvTiledStretchBlt");
    const TRect size = dest.Normalized();
    // This also keeps zero lengths and a zero band size away from the divisions in `CutIntoBands`.
    if (bandSize <= 0 || size.IsEmpty() || source.IsEmpty() || std::max(size.Width(), size.Height()) <= bandSize)
        return context.Transfer(transfer);

    const TRect clip = context.GetClipBox();
    const auto columns =
        CutIntoBands({dest.Left, dest.Right}, {source.Left, source.Right}, {clip.Left, clip.Right}, bandSize);
    const auto rows =
        CutIntoBands({dest.Top, dest.Bottom}, {source.Top, source.Bottom}, {clip.Top, clip.Bottom}, bandSize);
    // The copy carries over everything but the two rectangles, which are replaced for each tile.
    CTransfer tile = transfer;
    for (const CBand& row : rows)
        for (const CBand& column : columns) {
            tile.Dest = {column.Dest.From, row.Dest.From, column.Dest.To, row.Dest.To};
            tile.SourceRect = {column.Source.From, row.Source.From, column.Source.To, row.Source.To};
            // The source rectangle may reach beyond the bitmap, and tiles wholly outside it have
            // nothing to draw.
            if (!tile.SourceRect.Intersected(transfer.Source->GetBounds()).IsEmpty())
                context.Transfer(tile);
        }
}

void kuvStretchTransparentDIB(CDeviceContext& context, const CTransfer& transfer, bool forceStretch)
{
    const TRect &dest = transfer.Dest, &source = transfer.SourceRect;
    if (!context.GetDib() || source.IsEmpty())
        return kuvTiledStretchBlt(context, transfer, -1);
    const bool stretches = forceStretch || dest.Width() != source.Width() || dest.Height() != source.Height();
    const int plainBandSize = context.StretchMode == HALFTONE ? 4000 : 2000;
    const QTransform world = context.GetWorldTransform();
    if (world.isIdentity())
        return kuvTiledStretchBlt(context, transfer, stretches ? plainBandSize : -1);

    const double width = std::abs(dest.Width()), height = std::abs(dest.Height());
    const double zoom = std::max(width / source.Width(), height / source.Height());
    // Half the sum of squares is the squared scale for a uniform zoom at whatever angle: a zoom of
    // 3 gives (9 + 9) / 2 = 9.
    const double squaredScale = (world.m11() * world.m11() + world.m12() * world.m12() + world.m21() * world.m21() +
                                 world.m22() * world.m22()) /
                                2;
    const double scale = std::sqrt(squaredScale);
    const bool large = std::max(width, height) * scale > 1500;
    // The double negation rounds up. A band spans at least four enlarged source pixels and about
    // eight device pixels: zoom 10 at scale 0.5 gives max(40, 16) = 40.
    const int leastBandSize = -FloorToCoordinate(-std::max(4 * zoom, 8 / scale));
    const int bandSize =
        large || stretches ? std::max(large ? BandSizeUnderTransform(squaredScale) : plainBandSize, leastBandSize) : -1;
    if (!IsRotating(world) || zoom <= 64)
        return kuvTiledStretchBlt(context, transfer, bandSize);

    // A large zoom under rotation is left to the transform.
    CTransfer unscaled = transfer;
    unscaled.Dest = {0, 0, source.Width(), source.Height()};
    // Set up before the transform changes, so that the caller's transform comes back even if
    // drawing throws.
    const CScopeExit restore([&] { context.SetWorldTransform(world); });
    // Qt applies the left factor first: the unscaled rectangle goes to `Dest`, and then through
    // the caller's transform.
    context.SetWorldTransform(TransformBetween(unscaled.Dest, dest) * world);
    kuvTiledStretchBlt(context, unscaled, bandSize);
}
