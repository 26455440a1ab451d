/*
 * Exercises the stream helpers on bytes held in memory: the block stream, the typed records, the
 * line readers and the text scanner. Block streams are compared with a plain byte array that went
 * through the same steps. Records are compared byte by byte with their expected form and then read
 * back, both from streams and from raw memory. For input that is cut short or does not fit, the
 * tests check the result and also what was consumed, as the next read begins there.
 */
#include "Common/streams/BlockMemStream.h"
#include "Common/streams/LineReaders.h"
#include "Common/streams/TextScanner.h"
#include "Common/streams/TypedStreams.h"
#include "Common/text/Codepages.h"
#include "platform/runtime/Exception.h"
#include "support/main/Testing.h"

TEST(BlockMemStream, KeepsItsBytesWhileTheBlocksGrow)
{
    TBlockMemStream stream;
    QByteArray written;
    std::set<int> blockSizes;
    for (int piece = 0; written.size() < 600'000; ++piece) {
        // Pieces of 97, 194, 291 and more bytes do not line up with the blocks, so many writes run
        // across a border.
        const QByteArray bytes = QByteArray::number(piece).repeated(97);
        stream.WriteBytes(bytes);
        written += bytes;
        blockSizes.insert(stream.GetBlockSize());
    }
    // A block grows 4, 8 and 8 times as the data gets longer. Each change has to carry over the
    // bytes already written, which the read below verifies from an odd position.
    EXPECT_EQ(blockSizes, (std::set{512, 2048, 16384, 131072}));
    stream.SetPosition(77);
    EXPECT_TRUE(stream.ReadToEnd() == written.sliced(77));

    stream.SetSize(100);
    char byte;
    // The position was left at the old end, now far behind the new one, so nothing can be read.
    EXPECT_EQ(stream.Read(&byte, 1), 0);
    // Shrinking gives blocks back but keeps their size: one large block remains for 100 bytes.
    EXPECT_EQ(stream.GetCapacity(), 131072);
    // Here a positive offset from the end goes past it. The write that follows extends the stream
    // over the gap: 110 + 5 = 115.
    EXPECT_EQ(stream.Seek(10, soEnd), 110);
    stream.WriteBytes("12345");
    EXPECT_EQ(stream.GetSize(), 115);
    EXPECT_TRUE(stream.CheckConsistency());
    // A seek before the beginning stops at 0 instead of failing.
    EXPECT_EQ(stream.Seek(-5, soBeginning), 0);

    EXPECT_THROW(stream.SetSize(-1), EStreamError);
    // The size must fit in 32 bits, so this one is refused and not cut down to 0.
    EXPECT_THROW(stream.SetSize(1LL << 32), EConvertError);
    EXPECT_EQ(MessageRaisedBy([&] { stream.ChangeBlockSize(9); }), "TBlockMemStream: Can't decrease block size");
}

/// A stream of several megabytes is held in large blocks of memory of their own; whichever way it got there, it reads
/// back what was written, as a plain array of bytes that went through the same steps does.
TEST(BlockMemStream, OfSeveralMegabytesKeepsItsBytesInLargeBlocks)
{
    constexpr int MB = 1 << 20;
    // The seed is the number of the step, so the same offset gives another byte in the next step
    // and old content cannot easily pass for new.
    const auto pattern = [](int size, int seed) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + seed) ^ (i >> 13));
        return bytes;
    };
    struct CStep {
        int Position;
        int Length; ///< bytes written there; a negative length sets the size to the position
    };
    // The cases reach the large blocks by different ways: the size set at once, small blocks
    // outgrown by writes, a write of 200 bytes centred on the border at 8 MB, and a stream shrunk
    // to 100 bytes and filled again.
    const std::pair<const char*, std::vector<CStep>> cases[] = {
        {"sized once, then filled", {{20 * MB + 5, -1}, {0, 20 * MB + 5}}},
        {"grown by writes past the small blocks", {{0, 3 * MB}, {3 * MB, 4 * MB}, {7 * MB, 5 * MB + 3}}},
        {"written across a border", {{9 * MB, -1}, {8 * MB - 100, 200}, {100, 300}}},
        {"shrunk and grown again", {{0, 17 * MB}, {9 * MB, -1}, {9 * MB, 2 * MB}, {100, -1}, {100, 9 * MB}}},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        TBlockMemStream stream;
        QByteArray model;
        for (size_t step = 0; step < steps.size(); ++step) {
            const auto [position, length] = steps[step];
            if (length < 0) {
                stream.SetSize(position);
                // The model fills what it gains with zeros, which is the rule the stream is held
                // to.
                model.resize(position, '\0');
                continue;
            }
            const QByteArray bytes = pattern(length, int(step));
            stream.SetPosition(position);
            TMemoryStream source(bytes);
            stream.CopyFrom(source, length);
            // A write inside the data must not shorten it, so the model only ever grows here.
            model.resize(std::max<qsizetype>(model.size(), position + length), '\0');
            model.replace(position, length, bytes);
        }
        EXPECT_EQ(stream.GetBlockSize(), 8 * MB);
        EXPECT_EQ(stream.GetSize(), model.size());
        EXPECT_TRUE(stream.CheckConsistency());
        // No byte was ever there before it was written, so those never written read as zeros.
        for (const int start : {0, 8 * MB - 3, 9 * MB + 1, int(model.size()) - 10}) {
            // The starts are the beginning, just before a block border, inside the second block
            // and the last bytes. In the third case the stream ends at 9 MB, so 9 MB + 1 lies past
            // the end and nothing is expected.
            stream.SetPosition(start);
            QByteArray read(std::min<qsizetype>(3 * MB, model.size() - start), Qt::Uninitialized);
            EXPECT_EQ(stream.Read(read.data(), read.size()), read.size());
            // Compared as a plain truth value, so that a failure does not print megabytes.
            EXPECT_TRUE(read == model.mid(start, read.size())) << start;
        }
    }
}

TEST(TypedStreams, HaveOneRecordInStreamsAndMemory)
{
    // The first character is a byte order mark. Inside a record it is ordinary text, so it must be
    // counted and must come back.
    const QString text = QChar(0xFEFF) + QString("яz");
    // A record is a 4-byte count, lowest byte first, and then the characters: 3 of two bytes each,
    // 10 bytes in all.
    const QByteArray record = QByteArray::fromHex("03000000 fffe 4f04 7a00");
    TMemoryStream stream;
    ASSERT_TRUE(SaveToStreamUnicodeString(stream, text) && SaveToStreamAnsiString(stream, "\xFF") &&
                SaveToStreamByteString(stream, {}));
    EXPECT_EQ(stream.Bytes(), record + QByteArray::fromHex("01000000 ff 00000000"));

    QString wide, narrow;
    TByteString empty("old");
    // The records take 10, 5 and 4 bytes, so 1 of 20 is left at the end.
    int budget = 20;
    stream.SetPosition(0);
    ASSERT_TRUE(LoadFromStreamUnicodeString(stream, wide, &budget) &&
                LoadFromStreamAnsiString(stream, narrow, &budget) && LoadFromStreamByteString(stream, empty, &budget));
    // The byte FF reads as я through the Cyrillic code page, and an empty record clears the old
    // value instead of leaving it.
    EXPECT_EQ(std::tuple(wide, narrow, empty.Length(), budget), std::tuple(text, QString("я"), 0, 1));

    QByteArray memory(10, 0);
    char* out = memory.data();
    // The assignment sets the budget and passes the variable itself. With 9 bytes for a record of
    // 10, nothing is written and the pointer stays, so the next call starts at the same place.
    EXPECT_FALSE(PutToMemoryUnicodeString(out, text, budget = 9));
    EXPECT_TRUE(PutToMemoryUnicodeString(out, text, budget = 10));
    EXPECT_EQ(memory, record);
    const char* in = memory.constData();
    EXPECT_TRUE(GetFromMemoryUnicodeString(in, narrow, budget = 10));
    // Reading uses up the budget and stops exactly where writing stopped.
    EXPECT_EQ(std::tuple(narrow, budget, in), std::tuple(text, 0, static_cast<const char*>(out)));
}

TEST(TypedStreams, ByteAndAnsiRecordsInMemoryAreTheStreamRecords)
{
    const TByteString bytes("ab");
    const QByteArray ansi = "\xFF";
    TMemoryStream stream;
    ASSERT_TRUE(SaveToStreamByteString(stream, bytes) && SaveToStreamAnsiString(stream, ansi));
    const QByteArray records = stream.Bytes();
    // 4 + 2 bytes for the first record and 4 + 1 for the second.
    EXPECT_EQ(SizeInStreamByteString(bytes) + SizeInStreamAnsiString(ansi), records.size());
    EXPECT_EQ(SizeInStreamUnicodeString("яz"), 8);
    TMemoryStream wide;
    QString backWide;
    ASSERT_TRUE(SaveToStreamWideString(wide, "яz"));
    wide.SetPosition(0);
    ASSERT_TRUE(LoadFromStreamWideString(wide, backWide));
    EXPECT_EQ(std::pair(backWide, SizeInStreamWideString("яz")), std::pair(QString("яz"), int(wide.GetSize())));

    QByteArray memory(records.size(), 0);
    char* out = memory.data();
    int room = SizeInStreamByteString(bytes) - 1;
    EXPECT_FALSE(PutToMemoryByteString(out, bytes, &room));
    // A refused write changes neither the room nor the pointer, so the caller can try again with
    // more.
    EXPECT_EQ(std::tuple(room, out), std::tuple(5, memory.data()));
    room = int(memory.size());
    ASSERT_TRUE(PutToMemoryByteString(out, bytes, &room) && PutToMemoryAnsiString(out, ansi, room));
    EXPECT_EQ(std::tuple(memory, room), std::tuple(records, 0));

    TByteString backBytes;
    QByteArray backAnsi;
    QString backText;
    const char* in = memory.constData();
    int left = int(memory.size());
    ASSERT_TRUE(GetFromMemoryByteString(in, backBytes, &left));
    // Kept so that the same record can be read again further down, as text instead of bytes.
    const char* ansiRecord = in;
    ASSERT_TRUE(GetFromMemoryAnsiString(in, backAnsi, left));
    EXPECT_EQ(std::tuple(backBytes.ToByteArray(), backAnsi, left), std::tuple("ab", ansi, 0));
    in = ansiRecord;
    left = SizeInStreamAnsiString(ansi) - 1;
    EXPECT_FALSE(GetFromMemoryAnsiString(in, backText, left));
    in = ansiRecord;
    // Adding 1 is enough only because the failed call left the number at 4. The record needs 5.
    left += 1;
    ASSERT_TRUE(GetFromMemoryAnsiString(in, backText, left));
    EXPECT_EQ(backText, "я");
}

TEST(TypedStreams, RefuseDamagedLengths)
{
    // In turn: too short for a count, -1, the largest count, and 0x40000000, which doubled to
    // bytes overflows 32 bits and would look negative. All of them must be refused before memory
    // is asked for or the value is touched.
    for (const char* hex : {"0100", "ffffffff 6100", "ffffff7f 6100", "00000040 6100"}) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        TMemoryStream stream(bytes);
        QString value = "old";
        EXPECT_FALSE(LoadFromStreamUnicodeString(stream, value)) << hex;
        const char* memory = bytes.constData();
        int budget = int(bytes.size());
        EXPECT_FALSE(GetFromMemoryUnicodeString(memory, value, budget)) << hex;
        EXPECT_EQ(budget, bytes.size());
        EXPECT_EQ(value, "old");
    }

    TMemoryStream twoBytes(QByteArray::fromHex("02000000 6162"));
    QByteArray value;
    int budget = 5;
    // The count takes 4 of the 5 bytes allowed, and the 1 left is less than the 2 that the content
    // needs. The count stays consumed, the content unread.
    EXPECT_FALSE(LoadFromStreamAnsiString(twoBytes, value, &budget));
    EXPECT_EQ(budget, 1);
    EXPECT_EQ(twoBytes.GetPosition(), 4);
}

TEST(TypedStreams, GiveARecordCutShortItsLength)
{
    // Promises 3 characters but holds only 2.
    const QByteArray wide = QByteArray::fromHex("03000000 61006200");
    TMemoryStream stream(wide);
    QString text = "old";
    int budget = 100;
    EXPECT_FALSE(LoadFromStreamUnicodeString(stream, text, &budget));
    // From a stream, a cut record still gets its promised length with the bytes that were there at
    // its front. What the rest holds is not checked, and the return value is the only sign of the
    // failure.
    EXPECT_EQ(text.size(), 3);
    EXPECT_EQ(text.left(2), "ab");
    // Charged for the 8 bytes really read and not for the 10 promised.
    EXPECT_EQ(budget, 100 - wide.size());
    EXPECT_EQ(stream.GetPosition(), wide.size());

    TMemoryStream bytes(QByteArray::fromHex("05000000 6162"));
    // The second string is a copy of the first. Loading into it, even when that fails, must leave
    // the first one untouched.
    TByteString shared("xyz"), value = shared;
    EXPECT_FALSE(LoadFromStreamByteString(bytes, value));
    EXPECT_EQ(value.Length(), 5);
    EXPECT_EQ(QByteArrayView(value).first(2), "ab");
    EXPECT_EQ(shared, TByteString("xyz"));

    // In memory the whole record must be there before anything is taken.
    const char* memory = wide.constData();
    budget = int(wide.size());
    EXPECT_FALSE(GetFromMemoryUnicodeString(memory, text = "old", budget));
    EXPECT_EQ(text, "old");
    EXPECT_EQ(budget, wide.size());
}

TEST(LineReaders, EndLinesAlikeWhereverAChunkEnds)
{
    // The growing first line shifts the line ends by one position each time, so each of them falls
    // on a chunk border at some length, also between the two characters of a pair.
    for (int length = 0; length < 260; ++length) {
        const QString first(length, u'a');
        const QString text = first + QString::fromUtf16(u"\r\nb\r\rc\0\nd\r\0Њ", 12);
        // CR LF and CR with a zero each end one line, while two CRs, or a zero and then LF, end
        // two and leave an empty line between them. The last letter is U+040A: its low byte equals
        // a line feed, so wide text must be compared by whole characters.
        const QStringList expected = {first, "b", "", "c", "", "d", "Њ"};

        TMemoryStream narrow(str_ToWin1251(text).ToByteArray());
        // Counting must put the position back, as the lines are read from the same stream right
        // after it.
        EXPECT_EQ(CountLinesInTextStream(narrow), expected.size());
        QStringList lines;
        // The result is above 0 for an empty line too and becomes 0 only at the end, so the loop
        // does not stop at empty lines.
        for (TByteString line; AnsiLineReadFromStream(line, narrow) > 0;)
            lines << str_FromWin1251(line);
        ASSERT_EQ(lines, expected);

        for (const bool bigEndian : {false, true}) {
            TMemoryStream wide(str_ToUnicode(text, !bigEndian).ToByteArray());
            lines.clear();
            for (TByteString line; WideLineReadFromStream(line, wide, bigEndian) > 0;)
                lines << str_FromUnicode(line, !bigEndian);
            ASSERT_EQ(lines, expected);
        }
    }

    TMemoryStream narrow("a\r\nb");
    EXPECT_EQ(AnsiLineReadFromStream(narrow).ToByteArray(), "a");
    // The last line needs no line end. After it, this form returns an empty line, which looks the
    // same as a real empty one.
    EXPECT_EQ(AnsiLineReadFromStream(narrow).ToByteArray(), "b");
    EXPECT_TRUE(AnsiLineReadFromStream(narrow).IsEmpty());
    TMemoryStream wide(QByteArray::fromHex("0061000a0062"));
    EXPECT_EQ(WideLineReadFromStream(wide, true).ToByteArray(), QByteArray::fromHex("0061"));
    EXPECT_EQ(WideLineReadFromStream(wide, true).ToByteArray(), QByteArray::fromHex("0062"));
}

TEST(TextScanner, TakesWhatFitsAndLeavesTheRest)
{
    TMemoryStream stream("  endif AB12cd;-42 99999999999 3,25 -.5e5 +5");
    // "en" matches before "x" does not. The letters are given back, so the next line still finds
    // the whole "end".
    EXPECT_EQ(TryReadWordFromStream(stream, "enx", " "), "");
    EXPECT_EQ(ReadRequiredWordFromStream(stream, "end"), "end");
    // The next character is "i", so the answer is 0 and the "i" stays to be skipped by the set "if
    // " below.
    EXPECT_EQ(ReadCharFromStream(stream, 'f'), 0);
    EXPECT_EQ(ReadCharsWhileInSetFromStream(stream, nullptr, CapitalLetterClass | DigitClass, "if "), "AB12");
    // Stops in front of the semicolon and leaves it for the next read.
    EXPECT_EQ(ReadCharsUntilInSetFromStream(stream, ";", 0), "cd");
    EXPECT_EQ(ReadRequiredCharFromStream(stream, ",;"), ';');
    EXPECT_EQ(ReadIntegerFromStream(stream), -42);
    // Too large for an integer: the result is the largest one, and all the digits are consumed.
    EXPECT_EQ(ReadIntegerFromStream(stream, " "), INT_MAX);
    EXPECT_EQ(ReadFloatFromStream(stream, ",.", " "), 3.25);
    // The whole part may be missing, but an exponent is not understood: reading stops before "e5".
    EXPECT_EQ(ReadFloatFromStream(stream, ",.", " "), -0.5);
    // A failed read consumes nothing. The "e" is still there for the next call to skip, and that
    // one fails at the plus sign, which is not accepted before a number.
    EXPECT_EQ(MessageRaisedBy([&] { ReadFloatFromStream(stream, "."); }), "ReadFloatFromStream");
    EXPECT_EQ(MessageRaisedBy([&] { ReadIntegerFromStream(stream, "e5 "); }), "ReadIntegerFromStream");
    EXPECT_EQ(stream.ReadToEnd(), "+5");

    TMemoryStream output;
    WriteFloatToStream(output, 2.5, 3);
    EXPECT_EQ(output.Bytes(), "2.500");
}
