#pragma once

#include "imaging/stretch/kuvDibStretch.h"
#include "imaging/stretch/kuvStretchWeights.h"

/// Draws a 24- or 32-bit source over the two-tap tables of the area as the general colour drawers do, to the byte,
/// reading only the taps that weigh something and dividing by each footprint's total through a multiplication. Gives
/// false, having drawn nothing, for what it does not serve: a paletted source, a transparency mode that the colour
/// drawers refuse, or a footprint so large that its edges would be left out.
bool DrawColorsQuickly(const CDibStretch& stretch, const TRect& area, const std::vector<PointInfo>& columns,
                       const std::vector<PointInfo>& rows);
