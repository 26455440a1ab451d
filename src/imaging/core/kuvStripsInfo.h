#pragma once

#include "imaging/core/kuvSharedBuffer.h"

/// Where the strips or tiles of a page lie: a column of offsets and one of byte counts, each 32 or 64 bits wide. An
/// index outside the table, or a count that no table can hold, raises "tifeIncorrectStripLength".
class TkuvImageStripsInfo : public TkuvSharedBufferRW {
public:
    TkuvImageStripsInfo() = default;
    explicit TkuvImageStripsInfo(int64_t count, bool offsets64 = true, bool byteCounts64 = true);

    void Init(int64_t count, bool offsets64, bool byteCounts64);
    int GetCount() const { return Length() / (OffsetSize() + ByteCountSize()); }
    /// For a table that is filled afterwards.
    void SetCount(int64_t count);
    bool IsOffsets64() const { return FOffsets64; }
    bool IsByteCounts64() const { return FByteCounts64; }

    uint64_t GetOffsets(int index) const { return GetEntry(OffsetPosition(index), FOffsets64); }
    uint64_t GetByteCounts(int index) const { return GetEntry(ByteCountPosition(index), FByteCounts64); }
    /// Raise `EConvertError` for a value that a 32-bit column cannot hold.
    void SetOffsets(int index, uint64_t value) { SetEntry(OffsetPosition(index), FOffsets64, value); }
    void SetByteCounts(int index, uint64_t value) { SetEntry(ByteCountPosition(index), FByteCounts64, value); }
    /// Whether the strip lies within a stream of that size.
    bool FitsInto(int index, int64_t streamSize) const;

    /// The same values in columns of other widths.
    void SetWidths(bool offsets64, bool byteCounts64);
    /// Narrows each column whose values fit in 32 bits.
    void Compact();
    /// Adds to every offset.
    void Shift(int64_t delta);
    /// `Decode` undoes `Encode` given the same password and the same column widths.
    void Encode(int32_t password) { Scramble(password, true); }
    void Decode(int32_t password) { Scramble(password, false); }

private:
    int OffsetSize() const { return FOffsets64 ? 8 : 4; }
    int ByteCountSize() const { return FByteCounts64 ? 8 : 4; }
    size_t OffsetPosition(int index) const;
    size_t ByteCountPosition(int index) const;
    uint64_t GetEntry(size_t position, bool wide) const;
    void SetEntry(size_t position, bool wide, uint64_t value);
    void Scramble(int32_t password, bool encode);

    bool FOffsets64 = true, FByteCounts64 = true;
};
