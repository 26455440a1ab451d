/*
 * Stores a strip table as one byte block, all offsets first and then all byte counts. The number
 * of strips is derived from the block's length and the two column widths, so the widths must be
 * set before the length, and changing them takes a new table. Single entries go through
 * range-checked positions, while Scramble works on the raw 32-bit words.
 */
#include "imaging/core/kuvStripsInfo.h"

#include "Common/numbers/Int64Routines.h"
#include "imaging/core/kuvErrors.h"

#include <climits>

namespace {

void CheckInRange(int64_t value, int64_t end)
{
    if (value < 0 || value >= end)
        throw EkuvInvalidGraphic("tifeIncorrectStripLength");
}

/// Every step is reversible, so different passwords never give the same key.
uint32_t NextKey(uint32_t key)
{
    key = key * 1664525 + 1013904223;
    return key ^ key >> 15;
}

} // namespace

TkuvImageStripsInfo::TkuvImageStripsInfo(int64_t count, bool offsets64, bool byteCounts64)
{
    Init(count, offsets64, byteCounts64);
}

void TkuvImageStripsInfo::Init(int64_t count, bool offsets64, bool byteCounts64)
{
    Clear();
    FOffsets64 = offsets64;
    FByteCounts64 = byteCounts64;
    SetCount(count);
}

void TkuvImageStripsInfo::SetCount(int64_t count)
{
    const int rowSize = OffsetSize() + ByteCountSize();
    // Two 64-bit columns make a row of 16 bytes, so the count must be below 134217727 and the
    // product fits in an int.
    CheckInRange(count, INT_MAX / rowSize);
    SetLength(count * rowSize);
}

size_t TkuvImageStripsInfo::OffsetPosition(int index) const
{
    CheckInRange(index, GetCount());
    return index * OffsetSize();
}

size_t TkuvImageStripsInfo::ByteCountPosition(int index) const
{
    const int count = GetCount();
    CheckInRange(index, count);
    // With 3 strips, 64-bit offsets and 32-bit byte counts, byte count 1 lies at 3 * 8 + 1 * 4 =
    // 28.
    return count * OffsetSize() + index * ByteCountSize();
}

uint64_t TkuvImageStripsInfo::GetEntry(size_t position, bool wide) const
{
    return wide ? ValueAt<uint64_t>(position) : ValueAt<uint32_t>(position);
}

void TkuvImageStripsInfo::SetEntry(size_t position, bool wide, uint64_t value)
{
    if (wide)
        SetValueAt(position, value);
    else
        SetValueAt(position, CheckedInt64ToUint32(value));
}

bool TkuvImageStripsInfo::FitsInto(int index, int64_t streamSize) const
{
    const uint64_t offset = GetOffsets(index), size = streamSize;
    // Subtracting cannot wrap once the offset is known to be within the size; adding offset and
    // byte count could.
    return offset <= size && GetByteCounts(index) <= size - offset;
}

void TkuvImageStripsInfo::SetWidths(bool offsets64, bool byteCounts64)
{
    if (offsets64 == FOffsets64 && byteCounts64 == FByteCounts64)
        return;
    // A value too wide for its new column raises while this table is still unchanged.
    TkuvImageStripsInfo table(GetCount(), offsets64, byteCounts64);
    for (int i = 0; i < table.GetCount(); ++i) {
        table.SetOffsets(i, GetOffsets(i));
        table.SetByteCounts(i, GetByteCounts(i));
    }
    *this = table;
}

void TkuvImageStripsInfo::Compact()
{
    // A bit above the lowest 32 in any value survives the OR, so one comparison per column is
    // enough.
    uint64_t offsetBits = 0, byteCountBits = 0;
    for (int i = 0; i < GetCount(); ++i) {
        offsetBits |= GetOffsets(i);
        byteCountBits |= GetByteCounts(i);
    }
    SetWidths(offsetBits > UINT32_MAX, byteCountBits > UINT32_MAX);
}

void TkuvImageStripsInfo::Shift(int64_t delta)
{
    for (int i = 0; delta != 0 && i < GetCount(); ++i) {
        uint64_t shifted;
        // A 64-bit column would accept the wrapped sum, so it is refused here; for a 32-bit column
        // SetOffsets raises instead.
        if (__builtin_add_overflow(GetOffsets(i), delta, &shifted) && FOffsets64)
            throw EkuvInvalidGraphic("tifeIncorrectStripLength");
        SetOffsets(i, shifted);
    }
}

void TkuvImageStripsInfo::Scramble(int32_t password, bool encode)
{
    uint32_t key = password;
    for (int word = 0; word < Length() / 4; ++word) {
        // The key depends on the password and the word's place, not on the data, so decoding meets
        // the same keys. A 64-bit entry takes two of them, which is why the widths must match.
        key = NextKey(key);
        const int turn = 1 + word % 31;
        const auto value = ValueAt<uint32_t>(4 * word);
        // Decoding turns back first and then applies the key, the reverse of encoding.
        SetValueAt<uint32_t>(4 * word, encode ? std::rotl(value ^ key, turn) : std::rotr(value, turn) ^ key);
    }
}
