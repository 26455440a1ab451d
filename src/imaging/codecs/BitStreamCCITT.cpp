/*
 * Holds what the facsimile codecs share: rows as lists of colour changes, and the codes for run
 * lengths. When reading, ReadRun supplies the columns that go into a CRowChanges, and PaintInto
 * turns them into pixels. When writing, FindIn extracts the changes from the pixels and PutRun
 * codes the distances between them.
 */
#include "imaging/codecs/BitStreamCCITT.h"

#include "imaging/core/kuvErrors.h"

namespace {

/// The pixels from `from` up to `to`, of which there is at least one.
void PaintSpan(uint8_t* row, unsigned from, unsigned to)
{
    uint8_t* first = row + from / 8;
    uint8_t* last = row + (to - 1) / 8;
    // For pixels 3 to 5, `from` is 3 and `to` is 6: head is 0x1F, tail is 0xFC, and together they
    // leave 0x1C.
    const uint8_t head = 0xFF >> from % 8, tail = 0xFF << (7 - (to - 1) % 8);
    if (first == last) {
        *first |= head & tail;
        return;
    }
    *first |= head;
    *last |= tail;
    if (last - first > 1)
        std::memset(first + 1, 0xFF, last - first - 1);
}

} // namespace

void CRowChanges::Grow()
{
    // A row may begin with an empty run and end with two.
    const size_t most = size_t(FWidth) + 3;
    if (FCount >= most)
        throw EkuvInvalidGraphic("tifeUnpackedRowToLong");
    // Doubles up to a cap that still leaves room for the closing entries.
    FColumns.resize(std::min(2 * FColumns.size(), most + Closers));
}

void CRowChanges::FindIn(const uint8_t* row, int count)
{
    Clear();
    uint64_t before = 0;
    for (int64_t start = 0; start < count; start += 64) {
        const int pixels = std::min<int64_t>(count - start, 64);
        uint64_t word = 0;
        // Copies only the bytes that hold pixels, so nothing beyond the row is read.
        std::memcpy(&word, row + start / 8, (pixels + 7) / 8);
        word = qFromBigEndian(word);
        // Each pixel is compared with the one to its left, the last pixel of the previous word
        // included. 00011100 gives edges at columns 3 and 6. The mask drops edges beyond the last
        // pixel.
        uint64_t edges = (word ^ (word >> 1 | before << 63)) & ~uint64_t() << (64 - pixels);
        for (; edges != 0; edges ^= std::bit_floor(edges))
            Add(start + std::countl_zero(edges));
        before = word;
    }
    Close();
}

void CRowChanges::PaintInto(uint8_t* row, int count) const
{
    // Even entries start black and the next entry ends it; for an open last run, that is a closing
    // entry. Empty runs are passed over, as PaintSpan needs a pixel.
    for (const int *change = FColumns.data(), *end = change + FCount; change < end && change[0] < count; change += 2)
        if (const int to = std::min(change[1], count); to > change[0])
            PaintSpan(row, change[0], to);
}

bool TBitStreamCCITT::IsBitSizeSatisfy(bool forWrite) const
{
    return TBitStreamCustom::IsBitSizeSatisfy(forWrite) && FFileBits == 1 && FScreenBits == 1;
}

void TBitStreamCCITT::RaiseBadCode(int longestCode) const
{
    error(FBitCount < longestCode ? "tifeNotEnoughPackedData" : "tifeMisplEolCode");
}

int TBitStreamCCITT::ReadRun(int color, int column)
{
    const CCcittRunTable& table = CcittRunTables[color];
    for (;;) {
        if (FBitCount < table.LongestCode)
            FillBits();
        const CCcittRunTable::CMatch match = table.Matches[PeekBits(table.LongestCode)];
        // A code longer than the bits left was matched partly on bits that are not input.
        if (match.Length == 0 || match.Length > FBitCount)
            RaiseBadCode(std::max<int>(match.Length, CcittEol.Length));
        DropBits(match.Length);
        // Tested before the column advances, so no run can leave the row.
        if (match.Run > FSamplesPerRow - column)
            error("tifeUnpackedRowToLong");
        column += match.Run;
        // Make-up codes add up until a terminating code, which may stand for zero, ends the run.
        if (match.Run < CcittMakeUpUnit)
            return column;
    }
}

bool TBitStreamCCITT::TakeBits(uint32_t bits, int count)
{
    FillBits();
    // A count of zero succeeds and takes nothing, which suits padding that may be absent.
    if (FBitCount < count || (count > 0 && PeekBits(count) != bits))
        return false;
    DropBits(count);
    return true;
}

void TBitStreamCCITT::PutRun(int color, int length)
{
    const CCcittRunTable& table = CcittRunTables[color];
    for (; length >= CcittLongestMakeUp; length -= CcittLongestMakeUp)
        PutCode(table.MakeUp.back());
    if (length >= CcittMakeUpUnit)
        PutCode(table.MakeUp[length / CcittMakeUpUnit]);
    // Written even for a remainder of zero, because the reader goes on until it meets a
    // terminating code.
    PutCode(table.Terminating[length % CcittMakeUpUnit]);
}
