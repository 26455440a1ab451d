/*
 * Drives the global update loader through checks, downloads and installations against real web
 * servers on loopback. The fixture writes version A as the installed program, points the loader at
 * its place, and leaves publishing to each test. RunToEnd then gives one number for the outcome,
 * and the place's request log shows what the loader really asked for. Later steps of a test often
 * rely on the downloads or settings that earlier ones left behind.
 */
#include "Common/ApplicationVersion.h"
#include "Common/options/OptionsStores.h"
#include "platform/runtime/Exception.h"
#include "platform/system/Folders.h"
#include "support/input/Input.h"
#include "support/update/UpdatePlace.h"
#include "update/UpdateSettings.h"
#include "update/install/ElevatedInstall.h"
#include "update/install/HandOver.h"
#include "update/install/InstallFiles.h"
#include "update/lists/VersionList.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

// Against version B only Morvek and the help file differ, so an update needs two packed files. The
// help file also brings a folder, a blank, a "#" and non-Latin letters into the addresses, and is
// 500,000 bytes long.
const TFileTree VersionA = {{"Morvek", "program A"}, {"same.txt", "same"}, {"empty", ""}};
const TFileTree VersionB = {{"Morvek", "program B"},
                            {"same.txt", "same"},
                            {"empty", ""},
                            {"довідка/як #1.txt", QByteArray("help ").repeated(100'000)}};

} // namespace

class UpdateLoader : public testing::Test {
protected:
    // The program path has to be overridden before the loader is set up, so that it looks at the
    // temporary installation and not at the test program.
    UpdateLoader()
    {
        WriteFileTree(Program, VersionA);
        OverrideProgramPath(Program + "/Morvek");
        UsePlaces({Place.Address()});
    }
    // Runs before the members are destroyed, so the loader is gone while its server, options and
    // folders still exist.
    ~UpdateLoader() override { FreeUpdateLoader(); }

    void UsePlaces(const QStringList& places)
    {
        WebPlaces = places;
        // With the automatic check off, setting up the loader starts no run that could mix with
        // the test's own.
        Options.WriteBool("Options", "Update", "Autocheck", false);
        ApplyProxyToUpdateLoader(Options);
        SetupUpdateLoader(Options);
    }

    [[nodiscard]] bool WaitForEnd()
    {
        // A run that has not begun yet still counts as unfinished, so usNone does not end the
        // wait; an error does, whatever the status.
        return WaitUntil([this] {
            return Loader.HasError() || (Loader.GetStatus() != usNone && Loader.GetStatus() != usDownloading);
        });
    }

    /// The status, or minus the error.
    int RunToEnd(const CUpdateRun& run = {.KeepLog = true})
    {
        // The sign keeps the two enumerations apart: usFetched stands for success, -ueBadData for
        // a failure.
        Loader.BeginRun(run);
        EXPECT_TRUE(WaitForEnd());
        return Loader.HasError() ? -Loader.GetError() : +Loader.GetStatus();
    }

    // The order of declaration matters: Program is built from Folder, and the constructor needs
    // both along with Place and Options.
    QTemporaryDir Folder;
    QString Program = Folder.filePath("program");
    CUpdatePlace Place;
    TOptionsMemory Options;
    TUpdateLoader& Loader = *GetUpdateLoader();
};

TEST_F(UpdateLoader, TellsWhatThePlaceHolds)
{
    const CUpdateRun check{.CheckOnly = true}, silentCheck{.CheckOnly = true, .Automatic = true};
    Place.Publish(g_ApplicationVersion.GetVersionString(), VersionA, true);
    EXPECT_EQ(RunToEnd(check), usUpToDate);

    // The new content is as long as the old, so a comparison of sizes could not find it.
    WriteFileBytes(Program + "/same.txt", "SAME");
    EXPECT_EQ(RunToEnd(check), usFilesChanged);
    QStringList changed;
    Loader.GetChangedFiles(&changed);
    EXPECT_EQ(changed, QStringList{"same.txt"});

    Place.Publish("0.9.0", VersionB);
    EXPECT_EQ(RunToEnd(silentCheck), usOtherVersion);
    // A skipped version is hidden from automatic checks only; the check that the operator asks for
    // still reports it.
    Loader.SetVersionToSkip("0.9.0");
    EXPECT_EQ(RunToEnd(silentCheck), usUpToDate);
    EXPECT_EQ(RunToEnd(check), usOtherVersion);

    // Version 0.9.0 was not published as stable, so the comparison falls back to the first
    // version, from which same.txt still differs.
    Loader.SetAutoCheck({.OnlyStable = true}, {}, {});
    EXPECT_EQ(RunToEnd(check), usFilesChanged);
    // The program's file name selects the folder at the place, and nothing was published under
    // this one.
    OverrideProgramPath(Program + "/Another");
    EXPECT_EQ(RunToEnd(check), usNoVersion);
    // None of these checks fetched a packed file, and without KeepLog none left a log.
    EXPECT_EQ(Place.Requests(".z"), QStringList());
    EXPECT_EQ(Loader.GetLog(), QStringList());
}

TEST_F(UpdateLoader, TakesThePlacesOfPathsIniAfterTheKnownOnesAndPassesOverEmptyOnes)
{
    WriteFileBytes(Program + "/paths.ini",
                   ("[Web]\nUpdPlace2=" + Place.Address() + "\n updplace1 = \nUpdPlaceX=\nOther=x\n").toUtf8());
    WebPlaces = {"known"};
    LoadUpdateAppSettings();
    // Places from the file follow the known one. Key names match in any letter case, blank values
    // stay as empty entries, Other is ignored, and UpdPlace2 comes last although it stands first
    // in the file.
    EXPECT_EQ(WebPlaces, QStringList({"known", "", "", Place.Address()}));

    WebPlaces.clear();
    LoadUpdateAppSettings();
    SetupUpdateLoader(Options);
    Place.Publish(g_ApplicationVersion.GetVersionString(), VersionA, true);
    EXPECT_EQ(RunToEnd({.CheckOnly = true}), usUpToDate);
    // The two empty entries ahead of the address do not end the run, and a check needs just two
    // requests.
    EXPECT_EQ(Place.Requests().size(), 2);
}

TEST_F(UpdateLoader, FetchesOnlyWhatDiffersAndInstallsIt)
{
    Place.Publish("2.0.1", VersionB);
    ASSERT_EQ(RunToEnd(), usFetched);
    EXPECT_EQ(Loader.GetDoneBytes(), Loader.GetTotalSize());
    // The second run finds the files already downloaded, so the count of packed requests stays at
    // two for both runs together.
    ASSERT_EQ(RunToEnd(), usFetched);
    EXPECT_EQ(Place.Requests(".z").size(), 2);
    // Both folders are open to their owner alone.
    EXPECT_EQ(OutputOf("stat", {"-c%a", Loader.GetFolders().Download, Loader.GetFolders().Update}), "700\n700\n");

    const QString list = Loader.GetFolders().Download + "/filelist.txt";
    const QByteArray lines = ReadFileBytes(list);
    // The first line is left out of the repetition because it is the list's heading, not a file.
    WriteFileBytes(list, lines + lines.mid(lines.indexOf('\n') + 1)); // every file twice
    // An unusual mode, to show that the installed file takes over the mode of the one it replaces.
    OutputOf("chmod", {"750", Program + "/Morvek"});
    InstallFiles(Program, Loader.GetFolders().Download);
    EXPECT_EQ(ReadFileTree(Program), VersionB);
    EXPECT_EQ(OutputOf("stat", {"-c%a", Program + "/Morvek"}), "750\n");
}

TEST_F(UpdateLoader, HandsOverOnlyTheVerifiedFilesOfTheCurrentList)
{
    TFileTree files = VersionB;
    files["Updater.exe"] = "updater 1";
    files["old/only.txt"] = "of 2.0.1";
    Place.Publish("2.0.1", files);
    ASSERT_EQ(RunToEnd(), usFetched);
    const CUpdateFolders& folders = Loader.GetFolders();
    ASSERT_EQ(ReadFileBytes(folders.Update + "/Updater.exe"), "updater 1");
    ASSERT_TRUE(QFile::exists(folders.Download + "/old/only.txt"));

    // An updater that does not verify leaves the one before in its place, and no draft beside it.
    files.remove("old/only.txt");
    files["Updater.exe"] = "updater 2";
    files["Morvek"] = "program C";
    Place.Publish("2.0.2", files);
    // qCompress puts four bytes of length before the zlib stream; without them the data unpacks
    // properly, but into content that does not match the list.
    WriteFileBytes(Place.PathOf("2_000_002/Updater.exe.z"), qCompress("updater X").mid(4));
    EXPECT_EQ(RunToEnd(), -ueBadData);
    EXPECT_EQ(ReadFileTree(folders.Update), TFileTree({{"Updater.exe", "updater 1"}}));

    Place.Publish("2.0.2", files);
    ASSERT_EQ(RunToEnd(), usFetched);
    // An empty result means that everything verified; otherwise it is the path of the file that
    // did not.
    EXPECT_EQ(PrepareHandOver(ReadFileList(folders.Download + "/filelist.txt"), folders), QString());
    // What should remain of the download: the updater lives in its own folder, the two unchanged
    // files were never fetched, and old/only.txt of 2.0.1 has been cleared away.
    TFileTree expected = files;
    expected.remove("Updater.exe");
    expected.remove("same.txt");
    expected.remove("empty");
    expected["versions.txt"] = ReadFileBytes(Place.PathOf("versions.txt"));
    expected["filelist.txt"] = ReadFileBytes(Place.PathOf("2_000_002/filelist.txt"));
    EXPECT_EQ(ReadFileTree(folders.Download), expected);

    // Verification at download time is not enough: the hand-over reads the updater again and
    // notices the change.
    WriteFileBytes(folders.Update + "/Updater.exe", "changed since");
    EXPECT_EQ(PrepareHandOver(ReadFileList(folders.Download + "/filelist.txt"), folders),
              folders.Update + "/Updater.exe");
}

TEST_F(UpdateLoader, AFailureWhileInstallingLeavesTheOldVersionWhole)
{
    TFileTree files = VersionB;
    files["я.txt"] = "last";
    Place.Publish("2.0.1", files);
    ASSERT_EQ(RunToEnd(), usFetched);
    const QString download = Loader.GetFolders().Download;

    // A folder in the last file's place stops the renaming after the others have gone in.
    QDir(Program).mkdir("я.txt");
    EXPECT_EQ(MessageRaisedBy([&] { InstallFiles(Program, download); }), "Помилка запису файлу " + Program + "/я.txt");
    EXPECT_EQ(ReadFileTree(Program), VersionA);
    // The rollback also removes folders that the installation had created.
    EXPECT_FALSE(QDir(Program).exists("довідка"));

    QDir(Program).rmdir("я.txt");
    // Same length but other content, so the installation has to compare more than the size before
    // it touches the program.
    WriteFileBytes(download + "/я.txt", "LAST");
    EXPECT_THROW(InstallFiles(Program, download), Exception);
    EXPECT_EQ(ReadFileTree(Program), VersionA);
    // Restart refuses the altered download as well, and reports it as an error of the loader.
    EXPECT_FALSE(Loader.Restart());
    EXPECT_EQ(Loader.GetError(), ueBadData);
}

TEST_F(UpdateLoader, MovesOnFromACorruptPlaceButNotForEver)
{
    const CUpdatePlace second;
    Place.Publish("2.0.1", VersionB);
    second.Publish("2.0.1", VersionB);
    UsePlaces({Place.Address(), second.Address()});
    // A well-formed stream with the wrong content, so only the comparison with the list can reject
    // it.
    WriteFileBytes(Place.PathOf("2_000_001/Morvek.z"), qCompress("program X").mid(4));
    EXPECT_EQ(RunToEnd(), usFetched);
    // Three attempts at the first place, after which the second one supplies the file.
    EXPECT_EQ(Place.Requests("Morvek.z").size(), 3);
    EXPECT_EQ(Loader.GetDoneBytes(), Loader.GetTotalSize());

    // Otherwise the next run would reuse the good files and ask for nothing.
    Loader.DeleteTempFolder();
    EXPECT_FALSE(QDir(Loader.GetFolders().Download).exists());
    WriteFileBytes(second.PathOf("2_000_001/Morvek.z"), "no packed data");
    EXPECT_EQ(RunToEnd(), -ueBadData);
    // The first run asked the first place three times and the second once; the second run asked
    // each of them three times, which makes ten.
    EXPECT_EQ(Place.Requests("Morvek.z").size() + second.Requests("Morvek.z").size(), 3 + 1 + 3 + 3);
    EXPECT_FALSE(QFile::exists(Loader.GetFolders().Download + "/Morvek"));
}

TEST_F(UpdateLoader, AsksEmptyPlacesInTurnThreeTimes)
{
    const CUpdatePlace second;
    // The last entry is the first place again in other letters and with a slash. It is recognised
    // as the same, or the first place would count six requests instead of three.
    UsePlaces({Place.Address(), "", second.Address(), Place.Address().toUpper() + "/"});
    EXPECT_EQ(RunToEnd(), -ueDownload);
    EXPECT_EQ(Place.Requests().size(), 3);
    EXPECT_EQ(second.Requests().size(), 3);

    Place.Publish("2.0.1", VersionB);
    // Fetch takes up the failed run again without a new BeginRun.
    Loader.Fetch();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Loader.GetStatus(), usFetched);
}

TEST_F(UpdateLoader, RefusesAListThatLeadsOutOfItsFolders)
{
    Place.Publish("2.0.1", VersionB);
    const QString path = Place.PathOf("2_000_001/filelist.txt");
    // The line after the heading belongs to Morvek. Dropping the six letters of the name leaves
    // the fields from the first semicolon on, ready to follow another name.
    const QByteArray list = ReadFileBytes(path), line = list.split('\n')[1];
    ASSERT_TRUE(line.startsWith("Morvek;"));
    const QByteArray fields = line.mid(6);
    // A parent folder, the same with backslashes, a drive letter, an absolute path, an empty name,
    // and a line with no fields at all.
    for (const QByteArray& bad :
         QByteArrayList{"../escaped" + fields, "a\\..\\..\\escaped" + fields, "C:escaped" + fields,
                        Folder.filePath("escaped").toUtf8() + fields, fields, "Morvek.z"}) {
        // The bad line comes after good ones, so the list must be refused as a whole and not cut
        // short where it goes wrong.
        WriteFileBytes(path, list + bad);
        EXPECT_EQ(RunToEnd(), -ueBadData) << bad.constData();
        EXPECT_THROW(InstallFiles(Program, Loader.GetFolders().Download), Exception);
    }
    EXPECT_EQ(Place.Requests(".z"), QStringList());
    // The test's own folder lies below the temporary path, so a file that climbed out of it would
    // turn up here.
    EXPECT_EQ(ReadFileTree(QDir::tempPath()).keys().filter("escaped"), QStringList());
}

TEST_F(UpdateLoader, ALocalFailureStopsWithoutAskingAnotherPlace)
{
    Place.Publish("2.0.1", VersionB);
    // Morvek is a file, so no folder can be created beneath it.
    Loader.SetLocalDir(Program + "/Morvek/Update");
    EXPECT_EQ(RunToEnd(), -ueWrite);
    EXPECT_EQ(Loader.GetErrorText(), Program + "/Morvek/Update/");
}

TEST_F(UpdateLoader, FetchesFourFilesAtOnceAndCancelsWithoutTheServer)
{
    // Twelve parts, Morvek and the help file make fourteen packed files, well over the limit of
    // four at once.
    TFileTree files = VersionB;
    for (int number = 0; number < 12; ++number)
        files[QString("part%1").arg(number)] = "content";
    Place.Publish("2.0.1", files);
    Place.Hold(true);
    Loader.BeginRun({});
    // With the answers held back, the requests that arrive are those open at the same time.
    ASSERT_TRUE(WaitUntil([&] { return Place.Requests(".z").size() == 4; }));
    Place.Hold(false);
    ASSERT_TRUE(WaitForEnd());
    // A log line starts with the number of open requests: four were reached, and five never.
    EXPECT_NE(Place.Requests("4 /"), QStringList());
    EXPECT_EQ(Place.Requests("5 /"), QStringList());

    Loader.DeleteTempFolder();
    Place.Hold(true);
    const qsizetype before = Place.Requests(".z").size();
    Loader.BeginRun({.KeepLog = true});
    ASSERT_TRUE(WaitUntil([&] { return Place.Requests(".z").size() == before + 4; }));
    // What a login does. Had the threads sat out the time-out, their log would show it.
    QElapsedTimer stopping;
    stopping.start();
    // Setting the loader up again stops the run, although the server still holds its four
    // requests.
    UsePlaces({Place.Address()});
    EXPECT_LT(stopping.elapsed(), 1000);
    EXPECT_EQ(Loader.GetLog().filter("Thread is terminated").size(), 4);
    EXPECT_EQ(Loader.GetLog().filter("Failed to download"), QStringList());
    // Only the lists remain; the unfinished files were removed.
    EXPECT_EQ(ReadFileTree(Loader.GetFolders().Download).keys(), QStringList({"filelist.txt", "versions.txt"}));

    // The threads that were stopped are gone: the next run gets new ones, and nobody waits for the old.
    Place.Hold(false);
    EXPECT_EQ(RunToEnd(), usFetched);
}

TEST_F(UpdateLoader, GoesThroughAProxyWithoutShowingItsPassword)
{
    CServerProcess proxy;
    const QString configuration = proxy.Folder.filePath("tinyproxy.conf");
    WriteFileBytes(
        configuration,
        QString("Port %1\nListen 127.0.0.1\nMaxClients 20\nBasicAuth clerk s3cretWord\n").arg(proxy.Port).toUtf8());
    proxy.Start("tinyproxy", {"-d", "-c", configuration});
    Place.Publish("2.0.1", VersionB);

    CProxyOptions{true, {"127.0.0.1", proxy.Port, "clerk", "wrong"}}.Write(Options);
    UsePlaces({Place.Address()});
    EXPECT_EQ(RunToEnd(), -ueDownload);

    CProxyOptions{true, {"127.0.0.1", proxy.Port, "clerk", "s3cretWord"}}.Write(Options);
    UsePlaces({Place.Address()});
    EXPECT_EQ(RunToEnd(), usFetched);
    // Each request that reached the place had come through the proxy.
    EXPECT_EQ(Place.Requests("tinyproxy"), Place.Requests());
    const QString written = Loader.GetLog().join('\n') + Options.SaveToText();
    EXPECT_TRUE(written.contains("Successfully downloaded the file: "));
    // Basic authentication sends name and password as Base64, so that form must not appear either.
    EXPECT_FALSE(written.contains("s3cretWord") || written.contains(QByteArray("clerk:s3cretWord").toBase64()));

    // The key is the installation's: under another one the same store gives another password.
    EXPECT_EQ(CProxyOptions::Read(Options).Proxy.Password, "s3cretWord");
    WriteFileBytes(Program + "/paths.ini", "[Web]\nProxyKey=Ключик\n");
    EXPECT_NE(CProxyOptions::Read(Options).Proxy.Password, "s3cretWord");
}

TEST_F(UpdateLoader, ChecksByItselfWhenDueAndSeesEachNewVersion)
{
    Place.Publish("2.0.1", VersionB);
    const CAutoCheckSettings monthly{.Autocheck = true, .Period = 30, .OnStart = false};
    const std::pair<double, int64_t> notDue[] = {{-29.99999, 60'000}, {400, 3'000'000'000}};
    for (const auto& [daysFromNow, interval] : notDue) {
        Loader.SetAutoCheck({}, {}, {});
        // The due time is the last check plus 30 days. In the first case 0.00001 days and the
        // margin of 0.0003 leave about 27 seconds, raised to 60,000 ms. In the second, 430 days
        // are cut to 3,000,000,000 ms. The margin keeps a slow test from making the check due.
        Loader.SetAutoCheck(monthly, {}, Now() + daysFromNow + 0.0003);
        EXPECT_EQ(Loader.GetCheckInterval(), interval);
    }
    // Monthly checks are already on, so setting them again starts no run, even with no last check
    // given.
    Loader.SetAutoCheck(monthly, {}, {});
    EXPECT_FALSE(Loader.GetRun().Automatic);

    Loader.SetAutoCheck({}, {}, {});
    Loader.SetAutoCheck(monthly, {}, {});
    // 30 days of 86,400,000 ms, more than a signed 32-bit number holds.
    EXPECT_EQ(Loader.GetCheckInterval(), 2'592'000'000);
    ASSERT_TRUE(WaitForEnd());
    Place.Publish("2.0.2", VersionB);
    // Calls the timer's handler directly instead of waiting a month.
    Loader.CheckTimerTimer();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Loader.GetFoundVersion(), "2.0.2");
}

TEST(VersionList, ShowsFoldersAsVersions)
{
    // Groups lose their leading zeros and a fourth goes into brackets, so 3_001_002_003 reads
    // 3.1.2 (3). A date that cannot be parsed is shown as it stands, and so is a folder name that
    // is not made of numbers throughout.
    const std::pair<CListedVersion, QString> cases[] = {
        {{"2026-03-05 14-07-09.030", "3_001_002_003", true}, "3.1.2 (3) (05/03/2026 14:07) Stable"},
        {{"yesterday", "12_005_001"}, "12.5.1 (yesterday) "},
        {{"", "_005_001"}, "_005_001 () "},
        {{"", "2_0x5_beta"}, "2_0x5_beta () "}};
    for (const auto& [version, expected] : cases)
        EXPECT_EQ(version.DisplayLine(), expected);
}

TEST_F(UpdateLoader, TheElevatedInstallationGetsItsFoldersAsTheyAreAndARefusalKeepsTheOldVersion)
{
    Place.Publish("2.0.1", VersionB);
    ASSERT_EQ(RunToEnd(), usFetched);
    // Names that a shell would split, unquote or expand.
    const QString odd = Folder.filePath("Мор век \"1\" 'a' $(touch x)");
    const QString program = odd + "/program", download = odd + "/download";
    WriteFileTree(program, VersionA);
    OutputOf("cp", {"-R", Loader.GetFolders().Download, download});
    const QString updater = BuiltPath("Updater.exe");
    // Writes an executable script that takes the place of the program asking for administrator
    // rights. Its arguments are the command to run: the updater, --install, the program folder and
    // the download folder.
    const auto launcher = [this](const QString& name, const QByteArray& script) {
        const QString path = Folder.filePath(name);
        WriteFileBytes(path, "#!/bin/sh\n" + script);
        OutputOf("chmod", {"+x", path});
        return path;
    };

    const QString missing = Folder.filePath("missing");
    // Exit code 126 is read as a cancelled request and 127 as rights not granted. The last script
    // does start the updater, but with a download folder that does not exist, so the installation
    // itself fails.
    const std::pair<QString, QString> refusals[] = {
        {launcher("cancelling", "echo 'Request dismissed' >&2; exit 126\n"), "Запит прав адміністратора скасовано."},
        {launcher("denying", "exit 127\n"), "Права адміністратора не надано."},
        {missing, "Не вдалося запустити програму " + missing + ", яка запитує права адміністратора"},
        {launcher("failing", "exec \"$1\" --install \"$3\" /nowhere\n"),
         "Встановлення з правами адміністратора не вдалося:\n"},
    };
    for (const auto& [path, reason] : refusals) {
        const QString message = MessageRaisedBy([&] { InstallElevated(program, download, updater, path); });
        EXPECT_TRUE(message.startsWith("Для зміни теки програми потрібні права адміністратора. " + reason)) << message;
        EXPECT_EQ(ReadFileTree(program), VersionA) << path;
    }

    const QString arguments = Folder.filePath("arguments");
    // Notes each argument on a line of its own before running the command, so a name that was
    // split or expanded would show.
    InstallElevated(program, download, updater,
                    launcher("granting", "printf '%s\\n' \"$@\" >'" + arguments.toUtf8() + "'\nexec \"$@\"\n"));
    EXPECT_EQ(ReadFileBytes(arguments), QStringList({updater, "--install", program, download, ""}).join('\n').toUtf8());
    EXPECT_EQ(ReadFileTree(program), VersionB);
}
