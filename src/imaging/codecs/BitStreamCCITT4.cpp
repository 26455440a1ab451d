/*
 * Reads and writes rows as differences from the row above. Both directions walk a0 along the row,
 * ask a CReferenceCursor for the nearby changes of the reference row, and handle one mode at a
 * time. At the end of a row, FChanges and FReference are swapped, so rows must be processed in
 * order and none left out. InpPosChanged resets the reference when a portion starts, and an
 * end-of-block code closes it.
 */
#include "imaging/codecs/BitStreamCCITT4.h"

#include "imaging/core/kuvSettings.h"

namespace {

/// Follows the reference row for the element that T.6 calls b1: the first change to the right of a0 that leaves a0's
/// colour. Changes of one direction lie at every second index.
class CReferenceCursor {
public:
    // Keeps a pointer into the reference's columns, so that row must be closed and stay unchanged
    // while the cursor is in use.
    explicit CReferenceCursor(const CRowChanges& reference) : FChanges(reference.GetColumns()) {}

    /// a0 must lie inside the row, and never move back.
    int FindB1(int a0)
    {
        // The closing entries hold the row's width, which is greater than a0, and so end the
        // search. Steps of two can land on the second of them, and GetB2 then reads the third.
        while (FChanges[FIndex] <= a0)
            FIndex += 2;
        return FChanges[FIndex];
    }
    int GetB2() const { return FChanges[FIndex + 1]; }
    // Steps back rather than forward, as the change just before b1 may still lie to the right of
    // a0; FindB1 moves on if it does not.
    void SwitchColor() { FIndex += FIndex > 0 ? -1 : 1; }

private:
    const int* FChanges;
    ptrdiff_t FIndex = 0;
};

} // namespace

void TBitStreamCCITT4::InpPosChanged()
{
    // Closed without any change, the reference is an all-white row.
    FReference.Clear();
    FReference.Close();
}

inline CCcittModeMatch TBitStreamCCITT4::ReadMode()
{
    if (FBitCount < CcittLongestModeCode)
        FillBits();
    const CCcittModeMatch match = CcittModeMatches[PeekBits(CcittLongestModeCode)];
    if (match.Mode == cmNone || match.Length > FBitCount)
        RaiseBadCode(CcittLongestModeCode + 1);
    DropBits(match.Length);
    return match;
}

void TBitStreamCCITT4::ReadLine(uint8_t* row, int count, int skip)
{
    const int width = FSamplesPerRow;
    if (count + skip != width)
        error("tifeInternal");
    FChanges.Clear();
    CReferenceCursor reference(FReference);
    // Starting at -1 lets a reference change in column 0 count as lying to the right of a0.
    for (int a0 = -1; a0 < width;) {
        const int b1 = reference.FindB1(a0);
        const CCcittModeMatch match = ReadMode();
        if (match.Mode == cmVertical) {
            const int a1 = b1 + match.Shift;
            // A change may not lie left of a0 or outside the row; a vertical shift from b1 could
            // lead to either.
            if (a1 < std::max(a0, 0) || a1 > width)
                error("tifeMisplCCITT4VertCode");
            FChanges.Add(a0 = a1);
            reference.SwitchColor();
        } else if (match.Mode == cmHorizontal) {
            // Two runs bring the colour back to what it was, so the cursor does not switch. The
            // first Add flips GetLastColor for the second run.
            FChanges.Add(a0 = ReadRun(FChanges.GetLastColor(), std::max(a0, 0)));
            FChanges.Add(a0 = ReadRun(FChanges.GetLastColor(), a0));
        } else if (match.Mode == cmPass) {
            // Moves on without recording a change, so the current run continues below b2.
            a0 = reference.GetB2();
        } else {
            error("tifeCCITT4ExtCode");
        }
    }
    FChanges.Close();
    FChanges.PaintInto(row, count);
    std::swap(FChanges, FReference);
}

bool TBitStreamCCITT4::TakeEndOfBlock()
{
    return TakeBits(CcittEol.Bits << CcittEol.Length | CcittEol.Bits, 2 * CcittEol.Length);
}

void TBitStreamCCITT4::FinishReadPortion(bool whole, int64_t end)
{
    // After a partial read the end-of-block code has not been reached, so there is nothing to look
    // for.
    if (!whole)
        return;
    // The padding is worked out after the code has been taken, which the order of && ensures, and
    // must consist of zeros up to the byte boundary.
    if (!(TakeEndOfBlock() && TakeBits(0, FBitCount % 8)) && !kuvTIFFSkipNotCriticalErrors)
        error("tifeNoEOBFound");
    // Some writers round the strip up to an even length, or end it twice.
    if (GetInputPosition() < end && !TakeEndOfBlock())
        TakeBits(0, 8);
}

void TBitStreamCCITT4::WriteLine(const uint8_t* row, int count, int)
{
    FChanges.FindIn(row, count);
    const int* changes = FChanges.GetColumns();
    CReferenceCursor reference(FReference);
    for (int a0 = -1, index = 0; a0 < FSamplesPerRow;) {
        const int a1 = changes[index], shift = a1 - reference.FindB1(a0);
        // The reference run ends before the next change, so it is passed over and a1 stays
        // pending.
        if (reference.GetB2() < a1) {
            PutCode(CcittPass);
            a0 = reference.GetB2();
        } else if (std::abs(shift) <= CcittVerticalReach) {
            PutCode(CcittVertical[shift + CcittVerticalReach]);
            a0 = changes[index++];
            reference.SwitchColor();
        } else {
            PutCode(CcittHorizontal);
            // The first run counts from column 0 even while a0 is -1. The parity of index is the
            // colour, since rows begin white.
            PutRun(index & 1, a1 - std::max(a0, 0));
            a0 = changes[index + 1];
            PutRun(~index & 1, a0 - a1);
            index += 2;
        }
    }
    std::swap(FChanges, FReference);
}

void TBitStreamCCITT4::FinishWritePortion(bool b_all_writed)
{
    // Two end-of-line codes form the end of the block; they must precede the base call, which
    // flushes the pending bits.
    PutCode(CcittEol);
    PutCode(CcittEol);
    TBitStreamCCITT::FinishWritePortion(b_all_writed);
}
