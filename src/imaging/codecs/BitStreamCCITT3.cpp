#include "imaging/codecs/BitStreamCCITT3.h"

/// With the zeros that make it end on a byte boundary, where the page asks for them.
int TBitStreamCCITT3::EolLength(int bitsIntoByte) const
{
    return CcittEol.Length + (FFillBits ? -(bitsIntoByte + CcittEol.Length) & 7 : 0);
}

void TBitStreamCCITT3::ReadLine(uint8_t* row, int count, int skip)
{
    if (count + skip != FSamplesPerRow)
        error("tifeInternal");
    // Data that ends before a row's end of line lacks that code like any other.
    if (!TakeBits(CcittEol.Bits, EolLength(-FBitCount & 7)))
        error("tifeCCITT3EolNotFound");
    FChanges.Clear();
    for (int column = 0; column < FSamplesPerRow;) {
        column = ReadRun(FChanges.GetLastColor(), column);
        FChanges.Add(column);
    }
    FChanges.Close();
    FChanges.PaintInto(row, count);
}

void TBitStreamCCITT3::WriteLine(const uint8_t* row, int count, int)
{
    PutBits(CcittEol.Bits, EolLength(FBitCount & 7));
    FChanges.FindIn(row, count);
    const int* changes = FChanges.GetColumns();
    for (int i = 0, column = 0; column < FSamplesPerRow; column = changes[i++])
        PutRun(i & 1, changes[i] - column);
}
