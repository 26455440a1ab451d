#pragma once

#include <cstddef>
#include <cstdint>

/// The row filters of PNG; the first is also TIFF's horizontal predictor. All work in place on `length` bytes.
/// `distance` is the bytes of a pixel, and `prior` the unfiltered row above, or null for the first row.

void ApplySubFilter(uint8_t* row, int distance, ptrdiff_t length);
void ReverseSubFilter(uint8_t* row, int distance, ptrdiff_t length);
void ReverseUpFilter(uint8_t* row, const uint8_t* prior, ptrdiff_t length);
void ReverseAverageFilter(uint8_t* row, const uint8_t* prior, int distance, ptrdiff_t length);
void ApplyPaethFilter(uint8_t* row, const uint8_t* prior, int distance, ptrdiff_t length);
void ReversePaethFilter(uint8_t* row, const uint8_t* prior, int distance, ptrdiff_t length);
