/*
 * Exercises file streams, ini files and text decoding against a real temporary folder, using
 * Python as an independent reader and writer of encodings. The fixture gives each of its tests its
 * own folder, while the UTF-8 conversion test at the end works in memory only.
 */
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/IniFile.h"
#include "support/main/Testing.h"

#include <QDir>
#include <QTemporaryDir>
#include <thread>

class Files : public testing::Test {
protected:
    QTemporaryDir Folder;
    // Must stay below Folder, since members are initialised in order of declaration and this one
    // uses it.
    QString Path = Folder.filePath("файл.ini");
};

TEST_F(Files, ReplacingLeavesTheOldFileUntilCommitted)
{
    WriteFileBytes(Path, "old");
    QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The temporary stream is destroyed at the end of the statement without a commit, so its bytes
    // must never reach the target.
    TReplacingFileStream(Path).WriteBytes("abandoned");
    EXPECT_EQ(LoadFile(Path), "old");

    SaveFile(Path, "new");
    EXPECT_EQ(LoadFile(Path), "new");
    EXPECT_TRUE(QFile::permissions(Path) & QFile::ExeOwner);
    // Hidden files are counted too, so a leftover working file would be noticed under a dotted
    // name as well.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(Files, FailuresRaise)
{
    EXPECT_THROW(LoadFile(Path), EFOpenError);
    EXPECT_THROW(LoadFile(Folder.path()), EFOpenError);
    // On Linux /dev/full opens normally and fails every write for lack of space.
    EXPECT_THROW(TFileStream("/dev/full", fmOpenWrite).WriteBytes("x"), EWriteError);
    EXPECT_THROW(TIniFile(Path + "/no/folder").WriteString("a", "b", "c"), EIniFileException);

    WriteFileBytes(Path, "held");
    const TFileStream reader(Path, fmOpenRead, fmShareDenyWrite);
    // Creating must be refused before the file is truncated: the read below still finds "held",
    // and shows that a second reader may share the file.
    EXPECT_THROW(TFileStream(Path, fmCreate, fmShareExclusive), EFCreateError);
    EXPECT_EQ(TFileStream(Path, fmOpenRead, fmShareDenyWrite).ReadToEnd(), "held");
}

TEST_F(Files, IniKeepsOrderAndIgnoresCase)
{
    // A file holding just the UTF-16 mark fixes the encoding in which later writes are saved.
    WriteFileBytes(Path, "\xFF\xFE");
    TIniFile file(Path);
    file.WriteString("Я\\Б", "z", "\" a \"");
    file.WriteString("А", "порожній", "");
    file.WriteString("я\\б", "a", "x=y");

    EXPECT_EQ(file.ReadString("Я\\б", "Z"), " a ");
    EXPECT_EQ(file.ReadString("а", "ПОРОЖНІЙ", "default"), "");
    // The third write joins the first section despite its case, and the first spelling stays.
    // Quotes are kept in the file and removed on reading, which preserves the outer spaces.
    EXPECT_EQ(OutputOfPython("import sys; print(open(sys.argv[1], encoding='utf-16').read(), end='')", {Path}),
              "[Я\\Б]\nz=\" a \"\na=x=y\n\n[А]\nпорожній=\n\n");
}

TEST_F(Files, IniWritersDoNotLoseEachOthersKeys)
{
    const auto writeKeys = [this](const QString& section) {
        TIniFile file(Path);
        for (int key = 0; key < 15; ++key)
            file.WriteString(section, QString::number(key), "1");
    };
    std::thread other(writeKeys, "first");
    writeKeys("second");
    other.join();
    TIniFile file(Path);
    // Both threads write through their own object, so every write has to merge with what the other
    // has stored meanwhile: 15 + 15 keys.
    EXPECT_EQ(file.ReadSection("first").size() + file.ReadSection("second").size(), 30);
}

TEST_F(Files, TextsAreReadByMarkThenAsUtf8ThenAsAnsi)
{
    for (const char* encoding : {"utf-8", "utf-8-sig", "utf-16", "cp1251"})
        EXPECT_EQ(DecodeTextFile(OutputOfPython("import sys; sys.stdout.buffer.write('Ґанок № ї'.encode(sys.argv[1]))",
                                                {encoding})),
                  "Ґанок № ї")
            << encoding;
    EXPECT_EQ(FromAnsi(ToAnsi(u"Їжак ß ≠ Müller Łódź ệ мʼята")), "Їжак ? ? Muller Lodz e м'ята");
}

TEST(AnsiOfUtf8, GivesTheBytesOfTheTextsUtf16FormAndRefusesWhatIsNoUtf8)
{
    // The direct conversion must equal the detour through UTF-16. U+FFFD and the byte order mark
    // are valid here and must not pass for decoding errors. The text with a nul needs its length,
    // or it would end at the nul.
    const std::string valid[] = {"",       "plain ASCII; \"quoted\"\r\n",      "Їжак ß ≠ Müller Łódź ệ мʼята «№»",
                                 "€‚„…†‡", "中 😀 𝄞 \xEF\xBF\xBD \xEF\xBB\xBF", std::string("nul \0 inside", 12)};
    for (const std::string& text : valid) {
        QByteArray ours = "x", theirs = "x";
        EXPECT_TRUE(AppendAnsiOfUtf8(ours, text)) << text;
        AppendAnsi(theirs, QString::fromStdString(text));
        EXPECT_EQ(ours, theirs) << text;
    }
    // In order: a stray continuation byte, a cut sequence, two overlong forms, a surrogate, a
    // value above U+10FFFF, a five-byte form and another cut sequence. On refusal nothing is
    // appended, not even the valid "a" before the fault.
    const char* const invalid[] = {
        "\x80",    "a\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80",
        "\xE2\x82"};
    for (const char* text : invalid) {
        QByteArray bytes = "kept";
        EXPECT_FALSE(AppendAnsiOfUtf8(bytes, text)) << text;
        EXPECT_EQ(bytes, "kept");
    }
}
