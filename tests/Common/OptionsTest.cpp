/*
 * Drives the option stores through their text form: a test loads or writes values, reads them back
 * as typed values and compares the saved text. The Options tests run once on a store in memory and
 * once on an ini file in a temporary folder, so both must give the same results. The OptionsFile
 * tests work on a real file in the machine's settings folder and compare its bytes, also while
 * writing is made to fail. The last test rewrites paths.ini under one living CPathsIni object and
 * asks that object again after each change.
 */
#include "Common/PathsIni.h"
#include "Common/options/OptionsStores.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/StringList.h"
#include "platform/system/Folders.h"
#include "support/main/Testing.h"

#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

/// The parameter chooses the file store.
class Options : public testing::TestWithParam<bool> {
protected:
    QStringList SectionNames(bool recursive)
    {
        TStringList names;
        Store->ReadSectionNames(names, recursive);
        return names.Lines();
    }

    QStringList Values(const QString& section)
    {
        TStringList lines;
        Store->ReadSectionValues(section, {}, lines);
        return lines.Lines();
    }

    // Must stay above Store, whose initializer takes a path from it. Members are destroyed in
    // reverse order, so the store is gone before its folder is removed.
    QTemporaryDir Folder;
    std::unique_ptr<TCustomOptions> Store{
        GetParam() ? static_cast<TCustomOptions*>(new TOptionsIniFile(Folder.filePath("a.ini"))) : new TOptionsMemory};
};

/// A name of its own, also where the settings folder is the whole machine's.
class OptionsFile : public testing::Test {
protected:
    // The file lies in the settings folder and not in a temporary one, so it has to be deleted
    // here after each test.
    ~OptionsFile() override { DeleteFile(Path); }

    // The process number keeps test programs that run at the same time off each other's file. Path
    // is computed from Name, so the order of the two members matters.
    QString Name = QString("Test%1.ini").arg(QCoreApplication::applicationPid());
    // This call already creates the file: the first OptionsFile test finds a byte order mark in it
    // before a store has been opened.
    QString Path = GetOptionsFileName(Name);
};

/// As on a full disk: while it lives, no file may grow beyond a few bytes.
class CFullDisk {
public:
    // The limit holds for the whole process, so an object of this class should live only around
    // the calls that are meant to fail.
    CFullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &FLimit);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write return an error, which is what the tests need.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        rlimit tight = FLimit;
        tight.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~CFullDisk() { setrlimit(RLIMIT_FSIZE, &FLimit); }

private:
    rlimit FLimit;
};

} // namespace

// Bool() gives false, the store in memory, and true, the ini file.
INSTANTIATE_TEST_SUITE_P(BothStores, Options, testing::Bool());

TEST_P(Options, WriteFixedTextForms)
{
    const TDateTime moment = ComposeDateTime(EncodeDate(2017, 12, 3), EncodeTime(9, 5, 58));
    // The blanks around the section name are dropped: this value lands in the same [A\B] section
    // as those written to "A".
    Store->WriteBool(" A ", "B", "b0", true);
    Store->WriteBool("A", "B", "b1", false, BoolAsYesNo);
    Store->WriteBool("A", "B", "b2", true, BoolAsNumber);
    Store->WriteInteger("A", "B", "i", -17);
    Store->WriteInteger("A", "B", "x", 255, 4);
    // The last argument is the least number of hexadecimal digits, not a limit. 255 with 4 becomes
    // 0x00FF, while -1 with 2 still needs all eight digits of its 32 bits.
    Store->WriteInteger("A", "B", "n", -1, 2);
    Store->WriteFloat("A", "B", "f", 1234.5);
    Store->WriteFloat("A", "B", "e", 1e-6);
    Store->WriteDate("A", "B", "d", moment);
    Store->WriteTime("A", "B", "t", moment);
    Store->WriteDateTime("A", "B", "m", moment);
    EXPECT_EQ(Store->SaveToText().trimmed().replace("\r\n", "|"),
              "[A\\B]|b0=true|b1=no|b2=1|i=-17|x=0x00FF|n=0xFFFFFFFF|f=1234.5|e=1E-6|d=03.12.2017|t=09:05:58|m=03.12."
              "2017 09:05:58");
    // Eight F digits must come back as -1 and not as an overflow that yields the default. The
    // names are given in other letter cases on purpose.
    EXPECT_EQ(Store->ReadInteger("a", "b", "N", 0), -1);
    EXPECT_EQ(Store->ReadFloat("A", "B", "e", 0), 1e-6);
    EXPECT_EQ(Store->ReadDateTime("A", "B", "m", {}).Val, moment.Val);
}

TEST_P(Options, GiveDefaultsForWhatCannotBeRead)
{
    // The line before the first section and the unclosed bracket at the end must not disturb the
    // keys between them.
    Store->LoadFromText("junk\n[S]\nhex=0X1f\nbare=0x\nempty=\nyes=YES\ntwo=2\ncomma=1,5\niso=2017-12-31\n[broken\n");
    EXPECT_EQ(Store->ReadInteger("S", "", "hex", 7), 31);
    EXPECT_TRUE(Store->ReadBool("S", "", "yes", false) && Store->ReadBool("S", "", "two", false));
    // Each of these keys fails for each type: "0x" has no digits, "1,5" has the wrong decimal
    // mark, and the date is not in the day.month.year form that the stores write.
    for (const char* key : {"bare", "empty", "comma", "iso", "missing"}) {
        EXPECT_EQ(Store->ReadInteger("S", "", key, 7), 7) << key;
        EXPECT_EQ(Store->ReadFloat("S", "", key, 7), 7) << key;
        EXPECT_EQ(Store->ReadDateTime("S", "", key, TDateTime(7)).Val, 7) << key;
        // Asked with both defaults, because one alone could not tell a returned default from a
        // value that was read.
        EXPECT_TRUE(Store->ReadBool("S", "", key, true) && !Store->ReadBool("S", "", key, false)) << key;
    }
    // A key without a value counts as present, although the typed reads above gave the default for
    // it.
    EXPECT_EQ(Store->GetValueKind("S", "", "empty"), ValuePresent);
    EXPECT_EQ(Store->GetValueKind("S", "", "missing"), ValueMissing);
    // Quotes in a default are part of it and are not stripped, unlike the quotes around a stored
    // value.
    EXPECT_EQ(Store->ReadString("S", "missing", "\"quoted\""), "\"quoted\"");
}

TEST_P(Options, KeepAwkwardTextsThroughSavingAndLoading)
{
    // Texts that a plain key=value line would lose or change: outer blanks, quotes of both kinds,
    // a lone quote, nothing at all, the separator itself and a very long line.
    const TStringList texts = {" lead", "tail\t", "'single'", "\"double\"", "\"", "", "a=b;c", QString(5000, u'ї')};
    Store->WriteStrings("S", "", texts, "Item");
    // Loading the store's own output makes the comparison cover the text format and not just the
    // values held in memory.
    Store->LoadFromText(Store->SaveToText());
    TStringList read;
    Store->ReadStrings("S", "", read, "Item");
    EXPECT_EQ(read.Lines(), texts.Lines());
}

TEST_P(Options, ListsReplaceOnlyTheirOwnKeys)
{
    // The count decides what is read: indexes 0 to 2. Item 1 is found without the underscore and
    // in lower case, item 2 is missing and reads as an empty text, and Files_7 lies beyond the
    // count.
    Store->LoadFromText("[S]\nFilesCnt=3\nFiles_0=a\nfiles1=b\nFiles_7=c\nFilesx=d\n");
    TStringList lines;
    Store->ReadStrings("S", "", lines, "Files");
    EXPECT_EQ(lines.Lines(), QStringList({"a", "b", ""}));
    Store->WriteStrings("S", "", {"z"}, "Files");
    // Writing one item removes the old numbered keys, also Files_7 beyond the old count, but not
    // Filesx, which has no number. Files_0 was deleted and added anew, so it now follows Filesx.
    EXPECT_EQ(Values("S"), QStringList({"FilesCnt=1", "Filesx=d", "Files_0=z"}));

    // A damaged count must not make the reader build two billion empty items.
    Store->WriteInteger("S", "", "FilesCnt", INT_MAX);
    Store->ReadStrings("S", "", lines, "Files");
    EXPECT_LT(lines.GetCount(), 2000);

    // Names are trimmed and compared without case, and the first of two equal names wins. Lines
    // without a sign or without a name are dropped.
    Store->ReplaceSection("S", "", {"key =first", "KEY=second", "empty=", "no sign", " =nameless"});
    EXPECT_EQ(Values("S"), QStringList({"key=first", "empty="}));
}

TEST_P(Options, SectionsFormATreeBelowTheRoot)
{
    Store->LoadFromText("[A]\nk=1\n[A\\B]\nk=2\n[A\\B\\C]\nk=3\n[a\\D]\nk=4\n[AB]\nk=5\n");
    // Dots and backslashes both separate levels, and blanks and separators at the ends are
    // ignored, so the root is A\B. Its own section is then saved as [] and the one below it as
    // [C].
    Store->SetRootPath(" .A.B\\ ");
    EXPECT_EQ(Store->SaveToText(), "[]\r\nk=2\r\n\r\n[C]\r\nk=3\r\n\r\n");
    EXPECT_EQ(MessageRaisedBy([&] { Store->LoadFromText(""); }), "Not implemented");

    // The path counts from the top and not from the present root, which was A\B. Only ".." below
    // is relative: it leads from A back to the top.
    Store->SetRootPath("A");
    // The empty name is the root's own section. AB merely begins with the same letter and is not
    // below A.
    EXPECT_EQ(SectionNames(false), QStringList({"", "B", "D"}));
    EXPECT_EQ(SectionNames(true), QStringList({"", "B", "B\\C", "D"}));
    EXPECT_TRUE(Store->ValueExists("B", "C", "k") && Store->SectionExists("D"));
    // The old line shows that reading replaces the list instead of adding to it.
    TStringList lines(QStringList{"old"});
    Store->ReadSectionValues("B\\C", lines);
    EXPECT_EQ(lines.Lines(), QStringList{"k=3"});
    // Takes B\C along with B, so only A, a\D and AB are left when seen from the top.
    Store->EraseSectionTree("B");
    Store->SetRootPath("..");
    EXPECT_EQ(SectionNames(true), QStringList({"A", "a\\D", "AB"}));
    Store->Clear();
    EXPECT_EQ(Store->SaveToText(), "");
}

TEST_F(OptionsFile, IsCreatedForEveryoneAndSharedBetweenCopies)
{
    EXPECT_EQ(Path, MachineSettingsFolder() + '/' + Name);
    EXPECT_EQ(ReadFileBytes(Path), "\xFF\xFE");
    // Both stores are open before either writes. The second write must keep a=1, so a store may
    // not save just what it knew when it was opened.
    TOptionsIniFile first(Name), second(Name);
    first.WriteString("S", "a", "1");
    second.WriteString("S", "b", "2");
    EXPECT_EQ(DecodeTextFile(ReadFileBytes(Path)).trimmed(), "[S]\r\na=1\r\nb=2");
    EXPECT_TRUE(QFile::permissions(Path) & QFile::WriteOther);
    // Names that are already absolute, in the Unix, drive or server form, come back unchanged, and
    // so does an empty one.
    for (const char* name : {"", "/etc/x.ini", "C:\\x.ini", "\\\\server\\x.ini"})
        EXPECT_EQ(GetOptionsFileName(name), name);
}

TEST_F(OptionsFile, IsConvertedOrLeftWhole)
{
    const QString text = "[Вхід]\r\nName=Ґандзя\r\n";
    WriteFileBytes(Path, ToAnsi(text));
    {
        // The inner block ends the limit before the next attempt. A conversion that fails halfway
        // must leave the old bytes, and the same call made later must still convert them.
        const CFullDisk full;
        GetOptionsFileName(Name);
    }
    EXPECT_EQ(ReadFileBytes(Path), ToAnsi(text));
    GetOptionsFileName(Name);
    EXPECT_EQ(ReadFileBytes(Path), ToUtf16File(text));

    // A lone surrogate and an odd last byte; bytes that are no UTF-8; zero bytes and a broken line between keys.
    const QByteArray damaged[] = {ToUtf16File(u"[S]\nGood=1\nBad=") + "\x01\xD8\xFF",
                                  "[S]\r\nGood=1\r\nBad=\xC3\x28\xFF\r\n",
                                  QByteArray("[S]\nGood=1\n\0\0[\x01\nBad=1\x00x\n[T", 26)};
    // Good stands before the damage and must be read, while Bad must give the default 7. The file
    // must also stay usable: a value written afterwards is found by a store opened anew. The last
    // sample is given its length, 26, because its zero bytes would otherwise end it early.
    for (const QByteArray& bytes : damaged) {
        WriteFileBytes(Path, bytes);
        TOptionsIniFile options(Name);
        EXPECT_EQ(options.ReadInteger("S", "", "Good", 7), 1) << bytes.toHex().constData();
        EXPECT_EQ(options.ReadInteger("S", "", "Bad", 7), 7) << bytes.toHex().constData();
        EXPECT_EQ(options.ReadString("S", "", "Missing", "default"), "default");
        options.WriteString("S", "", "New", "written");
        EXPECT_EQ(TOptionsIniFile(Name).ReadString("S", "", "New", ""), "written");
    }
}

TEST_F(OptionsFile, ReportsAChangeThatCannotBeWrittenButNotAKeyThatCannotBeDeleted)
{
    TOptionsIniFile options(Name);
    options.WriteString("S", "", "Kept", "1");
    const QByteArray before = ReadFileBytes(Path);
    // Set only now, since opening the store and writing Kept need room on the disk.
    const CFullDisk full;
    EXPECT_EQ(MessageRaisedBy([&] { options.WriteString("S", "", "New", "2"); }), "Unable to write to " + Path);
    // A failed deletion is silent, unlike the failed write above. In both cases the file keeps its
    // former bytes.
    EXPECT_EQ(MessageRaisedBy([&] { options.DeleteKey("S", "", "Kept"); }), "<nothing raised>");
    EXPECT_EQ(ReadFileBytes(Path), before);
}

TEST_F(OptionsFile, DoesNotPublishWhatAPlantedLinkLeadsTo)
{
    const QTemporaryDir home;
    const QByteArray secret = "[Account]\nPassword=secret\n";
    WriteFileBytes(home.filePath("private"), secret);
    // The fixture has already created the file, and a link cannot be made under a name that
    // exists, so the deletion comes first.
    ASSERT_TRUE(DeleteFile(Path) && QFile::link(home.filePath("private"), Path));
    TOptionsIniFile(Name).WriteString("S", "a", "1");
    // The lines of the linked file must not turn up here, and the write must not go through the
    // link into that file.
    EXPECT_EQ(DecodeTextFile(ReadFileBytes(Path)).trimmed(), "[S]\r\na=1");
    EXPECT_EQ(ReadFileBytes(home.filePath("private")), secret);
}

TEST_F(OptionsFile, IsWrittenByAMemoryStoreOnlyWhenAsked)
{
    // The order matters: the run that must leave nothing behind comes first, while the file cannot
    // yet hold the key.
    for (const bool keepFileName : {false, true}) {
        // The store is a temporary and is destroyed at the end of this statement, so the next line
        // sees what it left on disk.
        TOptionsMemory(Name, keepFileName).WriteString("S", "k", "v");
        EXPECT_EQ(TOptionsIniFile(Name).ValueExists("S", "", "k"), keepFileName);
    }
    // Both globals own the same object here. FreeGlobalOptions has to delete it once, clear both
    // pointers and accept a second call with nothing to free.
    g_IniOptions = g_MemOptions = new TOptionsMemory;
    // The length 3 keeps the zero character inside the text. Such a value is not stored, and no
    // empty section remains for it.
    g_MemOptions->WriteString("S", "k", QString::fromUtf16(u"a\0b", 3));
    EXPECT_FALSE(g_MemOptions->SectionExists("S"));
    FreeGlobalOptions();
    FreeGlobalOptions();
    EXPECT_TRUE(!g_IniOptions && !g_MemOptions);
}

TEST(PathsIni, ListsConnectionsServersAndHelp)
{
    const QTemporaryDir folder;
    const CPathsIni paths(folder.path());
    // There is no paths.ini yet, so this is the default. The same missing file gives -1 another
    // message than the one expected further down, once the file exists.
    EXPECT_EQ(paths.ActivityTimeout(), 30);
    EXPECT_EQ(MessageRaisedBy([&] { paths.ConnectionParameters(-1); }),
              "Відсутня необхідна початкова інформація для підключення.");

    const QString text =
        "[Common]\nFDConnectionsCount=2\n[FDConnection1]\nCaption=\"Робоча\"\n"
        "[fdconnection1\\DB]\nServer=db\nPort=3306\nDatabase=mor_vek\n"
        "[Web]\nUpdPlace10=c\nupdplace2=b\nUpdPlaceX=z\nUpdPlace0=a\nOther=d\nUpdPlace5= \n"
        "[Help]\nTitle=none\nTitleB=Сайт\nPathB=https://a/b\nTitleA=Довідка\nPathA=doc\\a.pdf\nContextA=5\n";
    // The same text in three encodings must read alike. As the object is older than the file, it
    // has to notice each new content by itself.
    for (const QByteArray& bytes : {text.toUtf8(), ToAnsi(text), ToUtf16File(text)}) {
        WriteFileBytes(folder.filePath("paths.ini"), bytes);
        const auto definitions = paths.ConnectionDefinitions();
        // The count says 2, but only the first connection has a section, so a single definition
        // results.
        ASSERT_EQ(definitions.size(), 1u);
        EXPECT_EQ(definitions[0].Caption, "Робоча");
        EXPECT_EQ(paths.ConnectionParameters(definitions[0].Index).Database, "mor_vek");
    }
    EXPECT_EQ(MessageRaisedBy([&] { paths.ConnectionParameters(-1); }), "Не вказано до якої бази підключатися");
    // Sorted by number and not as text, so 2 comes before 10. The key ending in X has no number
    // and follows 0, the blank place stays as an empty item, and Other is no place.
    EXPECT_EQ(paths.UpdatePlaces(), QStringList({"a", "z", "b", "", "c"}));
    const auto help = paths.HelpEntries();
    // "Title=none" makes no entry. The other two keep the order of the file, B before A.
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].Path, "https://a/b");
    // A web address stays as it is, but a relative path is joined to the folder and its backslash
    // turned into a slash.
    EXPECT_EQ(std::tuple(help[1].Title, help[1].Path, help[1].Context),
              std::tuple(QString("Довідка"), folder.filePath("doc/a.pdf"), 5));

    WriteFileBytes(folder.filePath("paths.ini"), "[Common]\nFDConnectionsCount=100000\n");
    // The count is cut to the largest 16-bit signed number.
    EXPECT_EQ(paths.ConnectionCount(), 32767);
}
