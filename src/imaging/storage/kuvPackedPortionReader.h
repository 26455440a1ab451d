#pragma once

#include "imaging/storage/kuvPackedImageData.h"

/// Reads one portion from top to bottom, some rows at a time, for callers that cannot hold all of it.
class TkuvPackedPortionReader {
public:
    /// Raises "tifeBadBitSize" when the page's codec cannot read row by row.
    TkuvPackedPortionReader(const TkuvPackedImageData& data, int portion);
    ~TkuvPackedPortionReader();

    /// Gives each of `count` bitmap rows its first `pixelsPerRow` pixels.
    void ReadRows(uint8_t* rows, int pixelsPerRow, int count, ptrdiff_t rowStep);
    void SkipRows(int count) { ReadRows(nullptr, 0, count, 0); }
    /// Lets the codec check the portion's end, when all rows have been read.
    void Finish();

private:
    TkuvPackedImageData FData; ///< keeps the stream alive
    std::unique_ptr<TBitStreamCustom> FCodec;
    int64_t FEndOffset = -1;
    int FRowsRead = 0;
};
