#pragma once

#include <algorithm>
#include <array>
#include <vector>

/// One axis of a stretch: destination position p lies at source position `Offset` + `Scale` · p.
struct CStretchAxis {
    double Scale, Offset;
    int SourceFrom, SourceTo;
    int DestFrom, DestTo;
};

/// The source pixels under one destination column or row. Weights are sixteenths; each pixel between the first and the
/// last weighs 16, and a pixel that is both has both weights.
struct PointInfo {
    int First, Last;
    int FirstWeight, LastWeight;

    int Inner() const { return std::max(Last - First - 1, 0); }
    int Total() const { return 16 * Inner() + FirstWeight + LastWeight; }
    int WeightAt(int position) const
    {
        const bool inner = position != First && position != Last;
        return inner ? 16 : (position == First ? FirstWeight : 0) + (position == Last ? LastWeight : 0);
    }
};

/// The same for a mild reduction: three pixels, whose weights add up to 32.
struct PointInfo3 {
    int Center;
    std::array<int, 3> Weights;
};

std::vector<PointInfo> FillPointInfoArr(const CStretchAxis& axis);
/// The source must be at least three pixels long.
std::vector<PointInfo3> FillPointInfo3Arr(const CStretchAxis& axis);
