/*
 * Checks packed streams and the pack files built from them: what is written must be read back,
 * also by Python's zlib and struct, which know nothing of this code. The stream tests pack a text
 * of digits in memory and read it through a new reader, moving back and forth or damaging the
 * bytes first. The Pack tests write a file in a temporary folder and then open it by name for each
 * question, so they see what is really on disk. Failures are compared by their whole message.
 */
#include "Common/ApplicationVersion.h"
#include "Common/pack/DataPack.h"
#include "Common/pack/DatabaseAccounts.h"
#include "Common/pack/PackedDir.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/StringList.h"
#include "support/main/Testing.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Gives the digits of 0, 7919, 15838 and so on, joined and cut to the size: "0791915838...". The
// result depends on nothing else, so a test may call it twice and compare, and size 0 gives an
// empty array.
QByteArray Numbers(int size)
{
    QByteArray text;
    for (int number = 0; text.size() < size; ++number)
        text += QByteArray::number(number * 7919 % 100003);
    return text.left(size);
}

QByteArray Packed(const QByteArray& content)
{
    TMemoryStream source(content), packed;
    // The packing stream is a temporary, so its destructor has run before the bytes are taken on
    // the next line.
    CreatePackedFileStream(&packed, false, fmCreate)->CompressFrom(source);
    return packed.Bytes();
}

// A size of -1 means that the unpacked size is not known beforehand. The memory stream is created
// here for the reader, which gets it together with true, unlike the local one in Packed.
std::unique_ptr<TPackedFileStream> Reader(const QByteArray& packed, int64_t unpackedSize = -1)
{
    return std::make_unique<TPackedFileStream>(new TMemoryStream(packed), true, fmOpenRead, 0, -1, unpackedSize);
}

QByteArray ReadAt(TStream& stream, int64_t position, int count)
{
    QByteArray bytes(count, 0);
    stream.SetPosition(position);
    // Cut to what was really read, so reading near or past the end shows up as a shorter array and
    // not as zeros.
    return bytes.left(stream.Read(bytes.data(), count));
}

class Pack : public testing::Test {
protected:
    QStringList Names()
    {
        // A new TPackedDir on each call lists the file as it is now, which matters to tests that
        // overwrite it.
        TStringList names;
        TPackedDir(File).GetFileNames(names);
        return names.Lines();
    }

    QTemporaryDir Folder;
    // Built from Folder, which therefore has to be declared first.
    QString File = Folder.filePath("Test.dtpz");
};

} // namespace

TEST(PackedStream, ExchangesDataWithPython)
{
    for (const int size : {0, 1, 4096, 8192, 100'000}) {
        const QByteArray content = Numbers(size);
        // Python unpacks our data and packs it again at another level, so one pass checks both
        // directions.
        const QByteArray repacked =
            OutputOfPython("import sys, zlib\n"
                           "sys.stdout.buffer.write(zlib.compress(zlib.decompress(sys.stdin.buffer.read()), 1))",
                           {}, Packed(content));
        for (const int knownSize : {-1, size}) {
            TMemoryStream unpacked;
            Reader(repacked, knownSize)->DecompressTo(unpacked);
            EXPECT_TRUE(unpacked.Bytes() == content) << size;
            // Asked of a fresh reader. With -1 it has to find the size without having been told.
            EXPECT_EQ(Reader(repacked, knownSize)->GetSize(), size);
        }
    }
}

TEST(PackedStream, SeeksBackFarOnlyWhenAllowed)
{
    const QByteArray content = Numbers(50'000);
    const auto stream = Reader(Packed(content));
    EXPECT_EQ(ReadAt(*stream, 30'000, 9000), content.mid(30'000, 9000));
    // The position is 39,000 here, so this goes back 3000 bytes, which the window still holds.
    EXPECT_EQ(ReadAt(*stream, 36'000, 10), content.mid(36'000, 10));
    EXPECT_EQ(MessageRaisedBy([&] { stream->SetPosition(5); }), "PackedStream: Seek back is denied by flag");
    // Going to 0 is allowed where 5 was refused: unpacking can simply start again from the
    // beginning.
    EXPECT_EQ(ReadAt(*stream, 0, 10), content.left(10));
    EXPECT_EQ(ReadAt(*stream, 60'000, 10), "");
    // A position past the end is kept, although nothing could be read there.
    EXPECT_EQ(stream->GetPosition(), 60'000);
    stream->AllowSeekBack = true;
    EXPECT_EQ(ReadAt(*stream, 5, 10), content.mid(5, 10));
    // The offset from the end counts backwards: 4 means four bytes before it, so only 4 of the 10
    // bytes asked for arrive.
    EXPECT_EQ(ReadAt(*stream, stream->Seek(4, soEnd), 10), content.right(4));
    EXPECT_THROW(stream->Write("a", 1), EWriteError);
}

// A read unpacks what it asks for rounded up to 16, so after 10,000 bytes the window holds the older 4096 bytes
// and 1808 new ones: a seek back reaches 5904 bytes and no further.
TEST(PackedStream, TheWindowReachesBackAsFarAsWasUnpacked)
{
    const QByteArray content = Numbers(20'000);
    const QString denied = "PackedStream: Seek back is denied by flag";
    for (const int knownSize : {-1, 20'000}) {
        const auto stream = Reader(Packed(content), knownSize);
        EXPECT_EQ(ReadAt(*stream, 0, 10'000), content.left(10'000));
        // One byte further back than the window reaches: 10,000 - 5904 = 4096. The refused seek
        // must leave the position alone, as the next line checks.
        EXPECT_EQ(MessageRaisedBy([&] { stream->SetPosition(4095); }), denied) << knownSize;
        EXPECT_EQ(stream->GetPosition(), 10'000);
        EXPECT_EQ(ReadAt(*stream, 4096, 5904), content.mid(4096, 5904)) << knownSize;
        EXPECT_EQ(ReadAt(*stream, 12'345, 100), content.mid(12'345, 100)) << knownSize;
        // Position 0 is far outside the window but is reached by starting over.
        EXPECT_EQ(ReadAt(*stream, 0, 5), content.left(5)) << knownSize;
        stream->AllowSeekBack = true;
        // Moves forward again first, so that the next read goes back to the very position that was
        // refused above.
        EXPECT_EQ(ReadAt(*stream, 10'000, 1), content.mid(10'000, 1));
        EXPECT_EQ(ReadAt(*stream, 4095, 2), content.mid(4095, 2)) << knownSize;
    }
}

TEST(PackedStream, ReportsDamageEveryTime)
{
    constexpr int Size = 8192;
    const QByteArray whole = Packed(Numbers(Size));
    // A zlib stream ends with its checksum. One changed bit in the last byte leaves the data
    // intact, and only the check at the end can notice it.
    const QByteArray badChecksum = whole.chopped(1) + char(whole.back() ^ 1);
    const QString badLength = "DecompressStream: bad uncompressed data lenght.";
    // With a known size, data cut short and a wrong size both count as a bad length, whether the
    // size is too large or too small: output must not be cut silently to the size given. Without a
    // known size, a cut stream gives the unknown error.
    const std::tuple<QByteArray, int, QString> cases[] = {{whole.left(100), Size, badLength},
                                                          {whole.left(100), -1, "DecompressStream: unknown error."},
                                                          {whole.chopped(1), Size, badLength},
                                                          {whole, Size + 1, badLength},
                                                          {whole, Size - 1, badLength},
                                                          {whole, 4096, badLength},
                                                          {badChecksum, Size, "DecompressStream: corrupt data."},
                                                          {"not packed", -1, "DecompressStream: corrupt data."}};
    for (const auto& [packed, size, message] : cases) {
        const auto stream = Reader(packed, size);
        TMemoryStream unpacked;
        EXPECT_EQ(MessageRaisedBy([&] { stream->DecompressTo(unpacked); }), message) << packed.size() << ' ' << size;
        // A second attempt on the same stream must fail too, and not pass off what was unpacked
        // before the error as the whole.
        EXPECT_THROW(stream->DecompressTo(unpacked), Exception) << packed.size() << ' ' << size;
    }
}

TEST_F(Pack, TheBuiltOneIsReadByPython)
{
    // The script spells out the layout by itself: a header of 24 bytes, then records of 36 bytes,
    // a name of two bytes per character and the packed content. By the time the content is
    // unpacked, the offset has already moved to the next record, hence the subtraction. An entry
    // with a tag is compared with the language file, the others with the file of their own name.
    const QByteArray listing = OutputOfPython(R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
print(*struct.unpack_from('<4sIIIiI', data))
at = 24
while at < len(data):
    magic, packed, size, tag, date, length = struct.unpack_from('<4sqqidI', data, at)
    name = data[at + 36:at + 36 + 2 * length].decode('utf-16-le')
    at += 36 + 2 * length + packed
    content = zlib.decompress(data[at - packed:at])
    source = open(sys.argv[2] + ('/Ukrainian.lng' if tag else '/' + name), 'rb').read()
    assert magic == b'qd#a' and len(content) == size and date > 40000 and content == source
    print(name, tag)
)",
                                              {BuiltPath("Morvek.dtpz"), SourcePath("data")});
    EXPECT_EQ(listing, "b'pd#a' 3 24 0 " + QByteArray::number(g_ApplicationVersion.GetVersionNumber()) +
                           " 0\nlocalization 1058\nAppSmallLogo.bmp 0\nAppLogoA.png 0\n");
}

TEST_F(Pack, MatchesByNameAndTag)
{
    // One name under two tags, and one without a tag: the cases below depend on this mix.
    WritePack(File, 7, {{"text", 1058, "uk"}, {"text", 1033, "en"}, {"logo", 0, ""}});
    EXPECT_EQ(ReadPackEntry(File, "TEXT", 1033), "en");
    // An entry stored with tag 0 answers a request for another tag, whereas "text", stored only
    // with tags of its own, is not found for 5.
    EXPECT_EQ(ReadPackEntry(File, "logo", 5), "");

    const QByteArray before = ReadFileBytes(File);
    const auto append = [&](const QString& name, int version) {
        return MessageRaisedBy([&] { TPackedDir(File, version).CreateWriteStream(name, 5, Now()); });
    };
    const auto read = [&](int tag) { return MessageRaisedBy([&] { ReadPackEntry(File, "text", tag); }); };
    // Tag 0 does not choose between the two texts, so the request is ambiguous rather than
    // missing.
    EXPECT_EQ(read(0), "Can't find text - File name and tag not unique in PackedDir " + File);
    EXPECT_EQ(read(5), "Can't find text - File by name and tag not found in PackedDir " + File);
    // Uses tag 5, yet the logo stored with tag 0 already stands for that name.
    EXPECT_EQ(append("logo", 7), "Error append logo - File already exists in PackedDir " + File);
    EXPECT_EQ(append("new", 8), "Error append " + File + " - DataVersion differ from stored in file");
    {
        // Held open to the end of the block. Meanwhile others may read the pack, but nothing can
        // be appended.
        const auto reader = TPackedDir(File).CreateReadStream("logo");
        EXPECT_EQ(ReadPackEntry(File, "text", 1058), "uk");
        EXPECT_EQ(append("new", 7), "Can't open packed file new in " + File);
    }
    // None of the refused appends may leave even a part of a record behind.
    EXPECT_EQ(ReadFileBytes(File), before);

    // The write stream lives only to the end of this statement. Its destructor completes the
    // record, which the next line must find whole.
    TPackedDir(File, 7).CreateWriteStream("new", 0, Now())->WriteBytes("finished by its destructor");
    EXPECT_EQ(ReadPackEntry(File, "new"), "finished by its destructor");

    TPackedDir dir("");
    // With no file name there is nothing to delete, and this must not raise. The same holds below
    // for a file that is already gone.
    dir.Delete();
    dir.SetFileName(File);
    const CPackedFileInfo info = dir.GetFileInfo("TEXT", 1033);
    // The name comes back as it was stored, not as it was asked for, and 2 is the length of "en".
    EXPECT_EQ(std::tuple(info.Name, info.Tag, info.UnpackedSize), std::tuple("text", 1033, 2));
    EXPECT_EQ(MessageRaisedBy([&] { dir.GetFileInfo("text", 0); }),
              "Can't find text - File name and tag not unique in PackedDir " + File);
    dir.Delete();
    EXPECT_FALSE(QFile::exists(File));
    dir.Delete();
}

TEST_F(Pack, AStreamCanHaveAFileOfItsOwn)
{
    CreatePackedFileStream(File, fmCreate)->WriteBytes(Numbers(5000));
    const auto reader = CreatePackedFileStream(File, fmOpenRead);
    // Such a file holds the packed stream alone, without the header and records of a pack, so the
    // two sizes are equal.
    EXPECT_EQ(reader->GetPackedSize(), QFileInfo(File).size());
    EXPECT_LT(reader->GetPackedSize(), 5000);
    EXPECT_EQ(reader->ReadToEnd(), Numbers(5000));
    EXPECT_THROW(CreatePackedFileStream(Folder.filePath("none"), fmOpenRead), EFOpenError);
}

TEST_F(Pack, ADamagedRecordEndsTheListAndFailsASearch)
{
    WritePack(File, 1, {{"a", 0, "first"}, {"b", 0, "second"}});
    const QByteArray whole = ReadFileBytes(File);
    // Offsets in the patches count from the start of the second record: the packed size is at 4,
    // after the mark, and the name length at 32.
    const qsizetype second = whole.lastIndexOf("qd#a");
    const auto patched = [&](int offset, const char* hex) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        return QByteArray(whole).replace(second + offset, bytes.size(), bytes);
    };
    // A record whose name can be read is still listed, even if its content is cut off or its size
    // is absurd. The bytes "da ff..." make the size -38, exactly the 36 bytes of the record plus 2
    // of its name, so the next record would be this one again and the walk would never end. The
    // last case claims a name longer than the file.
    const std::pair<QByteArray, QStringList> cases[] = {{whole + "tail", {"a", "b"}},
                                                        {whole.chopped(1), {"a", "b"}},
                                                        {patched(4, "00"), {"a", "b"}},
                                                        {patched(4, "ffffffffffffff7f"), {"a", "b"}},
                                                        {patched(4, "daffffffffffffff"), {"a"}},
                                                        {patched(32, "ffffff7f"), {"a"}}};
    EXPECT_TRUE(TPackedDir(File).IsWhole());
    for (const auto& [bytes, names] : cases) {
        WriteFileBytes(File, bytes);
        EXPECT_EQ(Names(), names);
        EXPECT_FALSE(TPackedDir(File).IsWhole()) << bytes.size();
        // The first record is intact, but a search still fails, since the damage may hide a second
        // match.
        EXPECT_THROW(ReadPackEntry(File, "a"), EReadError);
    }
    // One byte short of the 24 of a header, and a header whose first number after the mark is 4
    // instead of 3.
    for (const QByteArray& bytes : {whole.left(23), QByteArray(whole).replace(4, 1, "\x04")}) {
        WriteFileBytes(File, bytes);
        EXPECT_EQ(MessageRaisedBy([&] { Names(); }), "Error open " + File + " - Bad file header");
    }
}

TEST_F(Pack, TheToolAddsAndReplacesScrambledAccounts)
{
    WritePack(File, 7, {{"logo", 0, "picture"}});
    const auto add = [&](const QString& account, const QByteArray& password) {
        // The password goes in through standard input, ended by a line feed, and not as an
        // argument.
        return RunProgram(BuiltPath("morvek-pack"), {"add-account", File, account, "shared"}, password + '\n').ExitCode;
    };
    // Without a key in paths.ini beside the pack the tool gives up, and the pack must hold no
    // account afterwards.
    EXPECT_EQ(add("main", "no key yet"), 1);
    EXPECT_FALSE(ReadDatabaseAccount(File, "main", "key"));

    WriteFileBytes(Folder.filePath("paths.ini"), "[Connection]\nAccountKey=key\n");
    EXPECT_EQ(add("main", "old") + add("other", "second") + add("main", " пароль"), 0);
    // The leading blank belongs to the password, so the tool may remove only the line end.
    EXPECT_EQ(ReadDatabaseAccount(File, "main", "key").value().Password, " пароль");
    EXPECT_EQ(ReadDatabaseAccount(File, "other", "key").value().Name, "shared");
    EXPECT_FALSE(ReadPackEntry(File, "dbaccounts.ini").contains("second"));

    TPackedDir pack(File);
    // Changing the accounts must carry the other entries and the data version over. No version is
    // passed here, so the 7 below comes from the file.
    EXPECT_EQ(pack.CreateReadStream("logo")->ReadToEnd(), "picture");
    EXPECT_EQ(pack.DataVersion, 7);
}
