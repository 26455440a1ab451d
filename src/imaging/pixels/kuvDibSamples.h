#pragma once

#include "platform/graphics/Dib.h"

/// Raw pixel values at the depths of a bitmap; any other depth is "tifeInternal". Rows are counted in memory order.

uint32_t GetSampleFromDibRow(const uint8_t* row, ptrdiff_t index, int bits);
void SetSampleInDibRow(uint8_t* row, ptrdiff_t index, int bits, uint32_t value);
uint32_t GetSampleFromDib(const CDib& dib, int x, int y);
void SetSampleInDib(CDib& dib, int x, int y, uint32_t value);

/// Fills the area of equal pixels that meet at their sides. Returns the rectangle around what changed.
TRect FloodFill(CDib& dib, int x, int y, uint32_t value);
