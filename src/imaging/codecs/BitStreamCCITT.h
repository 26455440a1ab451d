#pragma once

#include "imaging/codecs/BitStreamCustom.h"
#include "imaging/codecs/Ccitt_tables.h"

/// A bilevel row as the ascending columns at which its colour changes; it begins white, which is 0.
class CRowChanges {
public:
    explicit CRowChanges(int width) : FWidth(width), FColumns(64) {}

    void Clear() { FCount = 0; }
    /// Raises "tifeUnpackedRowToLong" for more changes than a row of this width can have.
    void Add(int column)
    {
        if (FCount + Closers >= FColumns.size())
            Grow();
        FColumns[FCount++] = column;
    }
    /// Lets the row's width follow the last change a few times, which ends any search.
    void Close() { std::fill_n(FColumns.begin() + FCount, Closers, FWidth); }
    const int* GetColumns() const { return FColumns.data(); }
    /// The colour after the last change.
    int GetLastColor() const { return FCount & 1; }

    /// Takes and closes a row whose last run goes on beyond its `count` pixels.
    void FindIn(const uint8_t* row, int count);
    /// Sets the black ones among the first `count` pixels; the changes must be closed.
    void PaintInto(uint8_t* row, int count) const;

private:
    static constexpr size_t Closers = 3;

    void Grow();

    int FWidth;
    size_t FCount = 0;
    std::vector<int> FColumns; ///< grows with the data, not with the width that a file claims
};

/// What the two facsimile codings share: the run-length codes.
class TBitStreamCCITT : public TBitStreamCustom {
public:
    explicit TBitStreamCCITT(const TkuvImageInfo& info) : TBitStreamCustom(info), FChanges(FSamplesPerRow) {}

    bool IsBitSizeSatisfy(bool forWrite) const override;

protected:
    /// Reads a run of a colour that begins at a column, and gives the column after it.
    int ReadRun(int color, int column);
    /// For bits that are no code.
    [[noreturn]] void RaiseBadCode(int longestCode) const;
    /// False, taking nothing, when the input does not go on with these bits.
    bool TakeBits(uint32_t bits, int count);

    void PutCode(CCcittCode code) { PutBits(code.Bits, code.Length); }
    void PutRun(int color, int length);

    CRowChanges FChanges; ///< of the row at hand
};
