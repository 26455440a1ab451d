#pragma once

#include "imaging/stretch/kuvDibStretch.h"

/// Blue, green, red and alpha; or, first, the amount of ink.
using TStretchSums = std::array<int64_t, 4>;

/// What lies under one destination pixel. `Total` is the sum of the weights, times the largest level for ink.
struct CFootprint {
    TStretchSums Sums{};
    int64_t Total = 0;
};

/// Lays a footprint's colours, premultiplied by their alpha, over a destination pixel. `byTotal(n)` gives n divided
/// by the footprint's total, for the numerators that the composition divides, none of which is negative.
template <class DivideByTotal>
void ComposeAlpha(CDibStretch::CDestPixel dest, const CFootprint& footprint, EStretchDIBToDIBDestTransparencyMode mode,
                  DivideByTotal byTotal)
{
    const TStretchSums& sums = footprint.Sums;
    const int64_t total = footprint.Total, alpha = sums[3], uncovered = std::max<int64_t>(total - alpha / 255, 0);
    if (alpha == 0) {
        if (mode == sddtmReplace)
            dest.Set([](int, int64_t) { return 0; }, 0);
    } else if (alpha >= 255 * total || mode == sddtmOpaque || (mode == sddtmBlend && !dest.HasAlpha)) {
        dest.Set([&](int k, int64_t old) { return byTotal(uncovered * old + sums[k]); }, 255);
    } else {
        const int64_t behind = mode == sddtmBlend ? dest.Alpha() * uncovered : 0;
        dest.Set([&](int k, int64_t old) { return (behind * old + sums[k] * 255) / (behind + alpha); },
                 byTotal(behind + alpha));
    }
}
