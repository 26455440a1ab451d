#pragma once

#include "platform/report/model/PreparedPage.h"

/// The geometry of one printing of a band. Until it is placed, its objects count from the band's own corner.

/// Moves and sizes the objects as their `Align` says, in a band of that width.
void AlignObjects(CPreparedBand& band, double width);
/// Gives the stretching objects the height of their contents, moves those below them down, and grows the band.
void StretchObjects(CPreparedBand& band);

/// Takes from the band, and returns, what fits into `room`; the rest moves up, and is left without objects when
/// nothing more needs a page. With `force`, objects at the very top are taken even though they do not fit, so that
/// splitting again and again always comes to an end.
CPreparedBand SplitBand(CPreparedBand& band, double room, bool force);

/// A copy with objects of its own.
CPreparedBand CopyBand(const CPreparedBand& band);
void MoveBand(CPreparedBand& band, QPointF offset);
