/*
 * Measures how much of each source pixel a destination pixel covers along one axis, and stores
 * that as small integer weights. A table holds one entry per destination position, with entry 0
 * standing for `DestFrom`, and source indices are clamped into the axis's source range. Below a
 * scale of 1 a position takes its nearest pixel alone.
 */
#include "imaging/stretch/kuvStretchWeights.h"

#include "platform/graphics/XForm.h"
#include "platform/runtime/Exception.h"

namespace {

int PixelAt(double position, int first, int last)
{
    return std::clamp(FloorToCoordinate(position), first, last);
}

int Sixteenths(double share)
{
    return std::clamp(FloorToCoordinate(share * 16 + 0.5), 0, 255);
}

PointInfo TwoTaps(const CStretchAxis& axis, int index)
{
    const auto pixelAt = [&](double position) { return PixelAt(position, axis.SourceFrom, axis.SourceTo - 1); };
    if (axis.Scale < 1) {
        const int nearest = pixelAt(axis.Offset + axis.Scale * (index + 0.5));
        return {nearest, nearest, 16, 0};
    }
    const double start = axis.Offset + axis.Scale * index, end = axis.Offset + axis.Scale * (index + 1);
    const int first = pixelAt(start), last = pixelAt(end);
    // At scale 2.5 and offset 0, in a long enough source, index 1 spans 2.5 to 5: pixel 2 weighs
    // 8, pixels 3 and 4 weigh 16 each and pixel 5 weighs 0, which makes 40 = 2.5 · 16.
    const PointInfo point{first, last, Sixteenths(1 - std::min(1.0, start - first)),
                          Sixteenths(std::min(1.0, end - last))};
    // A total of 0 would leave a footprint nothing to divide by.
    return point.Total() > 0 ? point : PointInfo{first, last, 1, 1};
}

PointInfo3 ThreeTaps(const CStretchAxis& axis, int index)
{
    const double middle = axis.Offset + axis.Scale * (index + 0.5);
    // The centre stays one pixel away from both ends, so that both neighbours exist.
    PointInfo3 point{PixelAt(middle, axis.SourceFrom + 1, axis.SourceTo - 2), {}};
    const double reach = axis.Offset + axis.Scale * (index + 1) - point.Center;
    const double lead = point.Center - (axis.Offset + axis.Scale * index) + 1;
    const auto coverage = [&](int tap) { return std::clamp(std::min(reach - tap, lead + tap), 0.0, 1.0); };
    const double total = coverage(-1) + coverage(0) + coverage(1);
    if (axis.Scale < 1 || !(total > 0)) {
        point.Weights[PixelAt(middle, point.Center - 1, point.Center + 1) - point.Center + 1] = 32;
        return point;
    }
    // Both shares may round up, so the second is capped to keep the middle weight from going
    // negative.
    const int before = coverage(-1) / total * 32 + 0.5,
              after = std::min<int>(coverage(1) / total * 32 + 0.5, 32 - before);
    point.Weights = {before, 32 - before - after, after};
    return point;
}

template <class Point>
std::vector<Point> Tabulate(const CStretchAxis& axis, Point (*pointAt)(const CStretchAxis&, int))
{
    std::vector<Point> points;
    for (int index = axis.DestFrom; index < axis.DestTo; ++index)
        points.push_back(pointAt(axis, index));
    return points;
}

} // namespace

std::vector<PointInfo> FillPointInfoArr(const CStretchAxis& axis)
{
    return Tabulate(axis, TwoTaps);
}

std::vector<PointInfo3> FillPointInfo3Arr(const CStretchAxis& axis)
{
    // With fewer pixels the bounds for the centre would cross, which `std::clamp` does not allow.
    if (axis.SourceTo - axis.SourceFrom < 3)
        throw Exception("FillPointInfo3Arr");
    return Tabulate(axis, ThreeTaps);
}
