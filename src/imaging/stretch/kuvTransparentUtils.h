#pragma once

#include "platform/graphics/DeviceContext.h"

/// Draws a rectangle of a bitmap, with another palette or without the pixels of one index if the transfer says so.
/// Large stretches onto a bitmap are cut into tiles; other devices get the picture whole, as tiles would show seams.
void kuvStretchTransparentDIB(CDeviceContext& context, const CTransfer& transfer, bool forceStretch = false);

/// Stretches in tiles of at most `bandSize` destination pixels each way, and leaves out those beyond the clip. A band
/// size that is not positive means one piece.
void kuvTiledStretchBlt(CDeviceContext& context, const CTransfer& transfer, int bandSize);
