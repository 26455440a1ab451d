/*
 * Splits a stream into lines of 8-bit or 16-bit units. The public functions all end in one loop,
 * which takes units from a small read-ahead buffer, collects them up to a line end and then seeks
 * the stream back over what it did not use. The stream therefore stands right behind the line end
 * after each call, and no state is kept between calls.
 */
#include "Common/streams/LineReaders.h"

#include "Common/numbers/Int64Routines.h"
#include "platform/runtime/Stream.h"

namespace {

/// Hands out the units of a stream, which it reads in chunks.
class CUnitReader {
public:
    CUnitReader(TStream& stream, int unitSize, bool bigEndian)
        : FStream(stream), FUnitSize(unitSize), FBigEndian(bigEndian)
    {
    }

    /// The next unit's bytes: none at the end of the stream, and one when it ends in the middle of a unit.
    QByteArrayView Peek()
    {
        // Also true before the first read, as both start at 0. The chunk length is even, so a full
        // chunk never splits a 16-bit unit. A view handed out earlier is overwritten by a refill.
        if (FNext == FCount) {
            FCount = int(FStream.Read(FChunk, sizeof FChunk));
            FNext = 0;
        }
        return {FChunk + FNext, std::min(FUnitSize, FCount - FNext)};
    }

    /// The next unit's value; -1 at the end of the stream.
    int PeekValue()
    {
        const QByteArrayView unit = Peek();
        if (unit.isEmpty())
            return -1;
        // Without the unsigned conversion a byte of 0xFF could come out as -1, the sign for the
        // end of the stream.
        const int first = std::uint8_t(unit[0]);
        const int second = unit.size() > 1 ? std::uint8_t(unit[1]) : 0;
        // A one-byte unit keeps its value only in the little-endian form, since the other would
        // shift it up by 8 bits; the 8-bit reader passes false for that reason.
        return FBigEndian ? first << 8 | second : second << 8 | first;
    }

    void Skip() { FNext += int(Peek().size()); }
    void GiveBackRest() { FStream.Seek(FNext - FCount, soCurrent); }

private:
    TStream& FStream;
    int FUnitSize;
    bool FBigEndian;
    char FChunk[128];
    int FCount = 0;
    int FNext = 0;
};

int ReadLine(TByteString& line, TStream& stream, int unitSize, bool bigEndian)
{
    const int64_t start = stream.GetPosition();
    CUnitReader reader(stream, unitSize, bigEndian);
    line.Clear();
    int unit;
    // The test for > 0 stops at a NUL unit as well as at the end of the stream.
    for (; (unit = reader.PeekValue()) > 0 && unit != '\n' && unit != '\r'; reader.Skip()) {
        const QByteArrayView bytes = reader.Peek();
        line.Append(bytes.data(), int(bytes.size()));
    }
    // Takes the line end itself; at the end of the stream there is nothing left to take and this
    // moves nothing.
    reader.Skip();
    if (unit == '\r' && (reader.PeekValue() == '\n' || reader.PeekValue() == 0))
        reader.Skip();
    reader.GiveBackRest();
    // For "ab", CR, LF, "cd" the buffer takes 6 bytes, 2 are given back and the result is 4. An
    // empty line still gives at least 1, which tells it from the end of the stream.
    return CheckedInt64ToInt32(stream.GetPosition() - start);
}

} // namespace

TByteString AnsiLineReadFromStream(TStream& stream)
{
    TByteString line;
    AnsiLineReadFromStream(line, stream);
    return line;
}

int AnsiLineReadFromStream(TByteString& line, TStream& stream)
{
    return ReadLine(line, stream, 1, false);
}

TByteString WideLineReadFromStream(TStream& stream, bool bigEndian)
{
    TByteString line;
    WideLineReadFromStream(line, stream, bigEndian);
    return line;
}

int WideLineReadFromStream(TByteString& line, TStream& stream, bool bigEndian)
{
    return ReadLine(line, stream, 2, bigEndian);
}

int CountLinesInTextStream(TStream& stream)
{
    const int64_t position = stream.GetPosition();
    stream.SetPosition(0);
    int count = 0;
    // Text behind the last line end counts as a line: "a", LF, "b" gives 2, while "a", LF gives 1.
    for (TByteString line; AnsiLineReadFromStream(line, stream) > 0;)
        ++count;
    stream.SetPosition(position);
    return count;
}
