/*
 * Runs the whole update path against a local publishing place: finding a version, downloading it,
 * handing over to the updater and starting the new program. The fixture points the program's
 * paths.ini at that place and puts a small script where the program file belongs. Tests publish a
 * set of files, register the dialogs they expect, trigger a check or a start, and finally compare
 * the program folder with what was published. Other tests cover a damaged data pack, a silent
 * server and a skipped version.
 */
#include "Common/ApplicationVersion.h"
#include "Common/options/Options.h"
#include "app/shell/Program.h"
#include "platform/charts/ChartFigure.h"
#include "platform/pdfview/PdfViewer.h"
#include "platform/printer/PrinterSession.h"
#include "platform/qrcode/QRCodeSymbol.h"
#include "support/main/Testing.h"
#include "support/shell/RunningProgram.h"
#include "support/update/UpdatePlace.h"
#include "update/loader/UpdateLoader.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// A server that takes connections and never answers: its address, and the socket to look at.
std::pair<QString, int> ListenWithoutAnswering()
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one; getsockname below reads it back for the
    // address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    // The system completes connections for a listening socket without accept, so a client gets
    // through and then waits for an answer. The caller has to close the returned socket.
    EXPECT_EQ(listen(listener, 16), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    return {QString("http://127.0.0.1:%1").arg(ntohs(address.sin_port)), listener};
}

} // namespace

/// The program runs inside the test, from a folder of its own; the updater is the real one. The published "program" is
/// a script that leaves a mark when it is started.
class Updating : public testing::Test {
protected:
    Updating()
    {
        // A place without an address goes along, and is passed over.
        Program.Data.SetPathsIniValue("Web", "UpdPlace0", "");
        Program.Data.SetPathsIniValue("Web", "UpdPlace1", Place.Address());
        WriteFileBytes(Folder + "Morvek", "#!/bin/sh\n");
        // The updater starts the program file as a process, so the script needs the right to
        // execute.
        OutputOf("chmod", {"+x", Folder + "Morvek"});
    }

    // Reads the data pack from the program folder, so a test must call this before it deletes or
    // damages the pack.
    TFileTree NewVersion() const
    {
        return {{"Morvek", "#!/bin/sh\ntouch " + Mark.toUtf8() + "\n"},
                {"Morvek.dtpz", ReadFileBytes(Folder + "Morvek.dtpz")},
                {"help/guide.txt", "new"},
                // The program's modules are replaced like its other files.
                {ChartModuleFile, "new chart module"},
                {PdfViewerModuleFile, "new PDF viewer module"},
                {PrinterModuleFile, "new printer module"},
                {QRCodeModuleFile, "new QR code module"},
                {"Updater.exe", ReadFileBytes(BuiltPath("Updater.exe"))},
                {"paths.ini", "the publisher's own"}};
    }

    // Compares only the beginning of the label, since a version number or a hint may follow. Being
    // static, it can be used in handlers that do not hold the fixture.
    static void WaitForText(QWidget& form, const QString& label, const QString& text)
    {
        EXPECT_TRUE(WaitUntil([&] { return Find<QLabel>(&form, label)->text().startsWith(text); }))
            << Find<QLabel>(&form, label)->text();
    }

    void ExpectDownloadAndRestart(const QString& version)
    {
        // The handler runs after this method has returned, so it keeps its own copy of the
        // version.
        Program.Dialogs.Expect("UpdateLoaderFrm", [version](QDialog& window) {
            WaitForText(window, "Label", "Завантажено оновлену програму " + version);
            ClickButton(window, "BtnRestart");
        });
    }

    void ExpectInstalledAndStarted(TFileTree files)
    {
        // The mark is left by the new program, which starts after the files are in place, so the
        // folder can be compared from then on. A failed wait leaves only this method.
        ASSERT_TRUE(WaitUntil([&] { return QFile::exists(Mark); }));
        // Two published files differ from the installed state: the updater is not left in the
        // program folder, and paths.ini keeps the local content. The check after them makes sure
        // that the two versions of paths.ini can be told apart.
        files.remove("Updater.exe");
        files["paths.ini"] = ReadFileBytes(Folder + "paths.ini");
        EXPECT_TRUE(files["paths.ini"] != "the publisher's own");
        EXPECT_EQ(ReadFileTree(Folder), files);
    }

    QWidget& Notice() const { return *Find(&Program.MainForm(), "UpdateMessageForm"); }

    // The order matters: Folder is read from Program, and Mark from Place. Program is also
    // destroyed before the place it downloads from.
    CUpdatePlace Place;
    CRunningProgram Program{TTestData::Base, ""};
    QString Folder = Program.Data.GetProgramFolder(), Mark = Place.Folder.filePath("started");
};

TEST_F(Updating, GoesFromTheNoticeToTheNewProgram)
{
    const TFileTree files = NewVersion();
    Place.Publish("2.0.1", files);
    Program.Start("admin");
    // Calls the timer's handler directly instead of waiting for the check interval to pass.
    GetUpdateLoader()->CheckTimerTimer();
    WaitForText(Notice(), "Label1", "Знайдено версію 2.0.1");
    Program.MainForm().resize(900, 600);
    EXPECT_TRUE(WaitUntil([&] { return Notice().geometry().right() == Program.MainForm().rect().right(); }));

    ExpectDownloadAndRestart("2.0.1");
    Click(Find(&Notice(), "Button1"));
    EXPECT_FALSE(QDir(Folder).exists("help")) << "nothing is installed while the program runs";
    // The updater can replace the files only after the program has ended, so the installed state
    // is checked after this.
    Program.End();
    ExpectInstalledAndStarted(files);
}

TEST_F(Updating, RepairsADeletedDataPack)
{
    const TFileTree files = NewVersion();
    // Published under the version that is already running: a repair has to accept it although it
    // is no newer.
    Place.Publish(g_ApplicationVersion.GetVersionString(), files);
    QFile::remove(Folder + "Morvek.dtpz");

    // Refusing the repair ends the start without a single request to the server.
    Program.Dialogs.ExpectMessage("Program installation damaged", IDNO);
    EXPECT_FALSE(CProgram().Start());
    EXPECT_EQ(Place.Requests(), QStringList());

    Program.Dialogs.ExpectMessage("Program installation damaged", IDYES);
    ExpectDownloadAndRestart(g_ApplicationVersion.GetVersionString());
    // Start reports false after a successful download too, because the new program is started by
    // the updater and this one must not go on.
    EXPECT_FALSE(CProgram().Start());
    ExpectInstalledAndStarted(files);
}

TEST_F(Updating, TakesACutOffDataPackForDamaged)
{
    // An interrupted copy: the first entry's head is there, its data is not.
    const QString pack = Folder + "Morvek.dtpz";
    WriteFileBytes(pack, ReadFileBytes(pack).left(100));

    // The pack still exists here, so a test for the file's presence alone would let the start go
    // on.
    Program.Dialogs.ExpectMessage("Program installation damaged", IDNO);
    EXPECT_FALSE(CProgram().Start());
}

TEST_F(Updating, RepairsFromTheInstallationsOwnAddressWhenNoPlaceIsKnown)
{
    const TFileTree files = NewVersion();
    Place.Publish(g_ApplicationVersion.GetVersionString(), files);
    QFile::remove(Folder + "Morvek.dtpz");
    // Takes back the address that the fixture set, which leaves no place to download from.
    Program.Data.SetPathsIniValue("Web", "UpdPlace1", "");
    // Builds a handler that keeps its own copy of the proposed address, checks it and cancels the
    // box.
    const auto cancelAddress = [](const QString& proposed) {
        return [proposed](QDialog& box) {
            EXPECT_EQ(Find<QLineEdit>(&box, "ValueEdit")->text(), proposed);
            ClickButton(box, "BtnCancel");
        };
    };

    Program.Dialogs.ExpectMessage("Program installation damaged", IDYES);
    Program.Dialogs.Expect("InputBoxForm", cancelAddress(""));
    EXPECT_FALSE(CProgram().Start());
    EXPECT_EQ(Place.Requests(), QStringList());

    Program.Data.SetPathsIniValue("Web", "RepairAddress", Place.Address());
    Program.Dialogs.ExpectMessage("Program installation damaged", IDYES);
    // Cancelling gives up the repair only when nothing was proposed. With an address from
    // paths.ini the download goes ahead from there.
    Program.Dialogs.Expect("InputBoxForm", cancelAddress(Place.Address()));
    ExpectDownloadAndRestart(g_ApplicationVersion.GetVersionString());
    EXPECT_FALSE(CProgram().Start());
    ExpectInstalledAndStarted(files);
}

TEST_F(Updating, ADeadServerDoesNotDelayTheLogin)
{
    const auto [address, listener] = ListenWithoutAnswering();
    const auto closeListener = qScopeGuard([listener] { close(listener); });
    Program.Data.SetPathsIniValue("Web", "UpdPlace1", address);

    // The check at start is still waiting for an answer when the login applies the operator's settings, which
    // cancels it; the server's silence would last the whole 5 s time-out.
    QElapsedTimer login;
    login.start();
    Program.Start("admin");
    // Half of the time-out: waiting for the server even once would take 5000 ms and fail here.
    EXPECT_LT(login.elapsed(), 2500);
    pollfd asked{listener, POLLIN, 0};
    // A listening socket is readable when a connection waits to be accepted. Without this check
    // the test would also pass if the program had never contacted the server.
    EXPECT_EQ(poll(&asked, 1, 0), 1) << "the check at start reached the server";
    EXPECT_EQ(GetUpdateLoader()->GetStatus(), usNone);
    EXPECT_FALSE(GetUpdateLoader()->HasError());
}

TEST_F(Updating, ASkippedVersionIsStillOfferedOnRequest)
{
    TFileTree files = NewVersion();
    files.remove("Updater.exe");
    Place.Publish("1.5.0", files, true);
    Place.Publish("2.0.1", files);
    Program.Start("admin");
    GetUpdateLoader()->CheckTimerTimer();
    WaitForText(Notice(), "Label1", "Знайдено версію 2.0.1");
    Find<QAction>(&Notice(), "MItAlwaysSkip")->trigger();

    // The second start shows that the skipped version is remembered: the same check now ends as up
    // to date, although 2.0.1 is still published.
    Program.Start("admin");
    GetUpdateLoader()->CheckTimerTimer();
    ASSERT_TRUE(WaitUntil([] { return GetUpdateLoader()->GetStatus() == usUpToDate; }));

    const QString log = Place.Folder.filePath("log.txt");
    Program.Dialogs.Expect("UpdateLoaderFrm", [&](QDialog& window) {
        WaitForText(window, "Label", "Знайдено оновлення 2.0.1");
        EXPECT_EQ(Find<QAbstractButton>(&window, "BtnLoad")->text(), "Завантажити");
        // With the file moved away the server answers 404 for version 1.5.0, which brings up the
        // error text and the log button. Moving it back later lets the retry succeed.
        QFile::rename(Place.PathOf("1_005_000/Morvek.z"), Place.PathOf("away"));
        Program.Dialogs.ExpectChoice("1.5.0 (");
        ClickButton(window, "BtnOldVersions");
        WaitForText(window, "Label", "Помилка завантаження файлу \nМожливо");
        Program.Dialogs.ExpectFile(log);
        ClickButton(window, "ButtonSaveLog");
        EXPECT_EQ(Program.Dialogs.ProposedFilters, QStringList{"Текстові файли (*.txt)"});

        QFile::rename(Place.PathOf("away"), Place.PathOf("1_005_000/Morvek.z"));
        // Holding the server keeps the download unfinished, so the label for a running download
        // can be seen before the final one.
        Place.Hold(true);
        ClickButton(window, "BtnRetry");
        WaitForText(window, "Label", "Завантужється версія 1.5.0");
        Place.Hold(false);
        WaitForText(window, "Label", "Завантажено версію 1.5.0");

        // The list names no updater, and none lies beside this program.
        Program.Dialogs.ExpectMessage("Не вдалося запустити програму оновлення");
        ClickButton(window, "BtnRestart");
        ClickButton(window, "BtnCancel");
    });
    Program.Run("ActCheckUpdates");
    EXPECT_TRUE(ReadFileBytes(log).contains("ENetworkError: HTTP 404"));
    // Cancelling after the failed restart also removes the downloaded files.
    EXPECT_FALSE(QDir(GetUpdateLoader()->GetFolders().Download).exists());
}
