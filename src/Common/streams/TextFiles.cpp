/*
 * Finds the code page of a text and reads whole texts through it. Detection looks for a byte-order
 * mark first and otherwise adds up letter counts chunk by chunk until one code page clearly leads
 * or the data ends. Detection moves the stream, whereas reading a text goes back to the old
 * position afterwards.
 */
#include "Common/streams/TextFiles.h"

#include "Common/numbers/Int64Routines.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Paths.h"

namespace {

constexpr int ChunkSize = 1024;

/// Whether enough has been read, and one code page leads so far that the rest cannot matter.
bool IsSettled(int chunks, qint64 dosCount, qint64 winCount)
{
    constexpr int FewestChunks = 5, TooFewLetters = 250, Lead = 20;
    // The lead must be more than twentyfold: 300 against 10 settles it, as 200 < 300, but 300
    // against 20 does not, as 400 is not less than 300.
    return chunks >= FewestChunks && dosCount + winCount > TooFewLetters &&
           (winCount * Lead < dosCount || dosCount * Lead < winCount);
}

} // namespace

TTextCodepage DetectCodepageOfTextFile(const QString& fileName)
{
    if (!FileExists(fileName))
        return tcpUnknown;
    TFileStream file(fileName, fmOpenRead);
    return DetectCodepageOfTextStream(&file);
}

TTextCodepage DetectCodepageOfTextStream(TStream* stream)
{
    if (!stream)
        return tcpUnknown;
    if (const TTextCodepage marked = SkipCodepageMarkInStream(*stream, tcpUnknown, false); marked != tcpUnknown)
        return marked;

    qint64 dosTotal = 0, winTotal = 0;
    // Starting `count` at the full chunk size lets the first pass run; after that, a chunk that
    // comes back short ends the loop.
    for (int chunks = 0, count = ChunkSize; count == ChunkSize && !IsSettled(chunks, dosTotal, winTotal); ++chunks) {
        char chunk[ChunkSize];
        count = int(stream->Read(chunk, ChunkSize));
        int dosCount, winCount;
        str_CountWinDosSpecificLetter(dosCount, winCount, chunk, count);
        dosTotal += dosCount;
        winTotal += winCount;
    }
    return CodepageByLetterCounts(dosTotal, winTotal);
}

TTextCodepage SkipCodepageMarkInStream(TStream& stream, TTextCodepage def, bool onlyThatOne)
{
    const int64_t start = stream.GetPosition();
    char buffer[sizeof str_utf8_file_begin_mark];
    // The view covers only the bytes that were really read, so a stream shorter than a mark cannot
    // match it.
    const QByteArrayView head(buffer, stream.Read(buffer, sizeof buffer));
    for (const TTextCodepage codepage : {tcpUtf16LE, tcpUtf16BE, tcpUtf8}) {
        const QByteArrayView mark = TextCodepageMark(codepage);
        if ((!onlyThatOne || codepage == def) && head.startsWith(mark)) {
            // More bytes than the mark has may have been read, so the position is set from
            // `start`.
            stream.SetPosition(start + mark.size());
            return codepage;
        }
    }
    stream.SetPosition(start);
    // With `onlyThatOne` the result is `def` whether or not its mark was there; only the stream
    // position tells the two cases apart.
    return def;
}

QString ReadTextFromStream(TStream& stream, TTextCodepage codepage)
{
    const int64_t position = stream.GetPosition();
    stream.SetPosition(0);
    // The size counts from position 0, so a mark at the start is among the bytes handed to the
    // conversion.
    TByteString bytes(CheckedInt64ToInt32(stream.GetSize()));
    stream.ReadBuffer(bytes.data(), bytes.Length());
    stream.SetPosition(position);
    return str_FromCodepage(bytes, codepage, true);
}

QString ReadTextFromFile(const QString& fileName, TTextCodepage codepage)
{
    TFileStream file(fileName, fmOpenRead);
    return ReadTextFromStream(file, codepage);
}
