#include "Common/PathsIni.h"
#include "Common/pack/DatabaseAccounts.h"
#include "platform/charts/ChartFigure.h"
#include "platform/pdfview/PdfViewer.h"
#include "platform/printer/PrinterSession.h"
#include "platform/qrcode/QRCodeSymbol.h"
#include "support/main/Testing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

/// The last line that a command prints when it runs in place of the program.
QString RunInInstallation(const QString& folder, const QString& command)
{
    const QByteArray output = OutputOf("env", {"BUILT_FOLDER=" + BuiltPath(""), SourcePath("scripts/with-installation"),
                                               folder, "bash", "-c", command});
    return QString::fromUtf8(output).trimmed().section(u'\n', -1);
}

} // namespace

TEST(PrivateInstallation, KeepsItsDataStopsItsServerAndHidesItsPassword)
{
    const QTemporaryDir parent;
    const QString folder = parent.path() + "/моя папка";
    const QString sql = "mariadb --no-defaults -S \"$MORVEK_SOCKET\" -u \"$(id -un)\" mor_vek -Ne ";
    RunInInstallation(folder, sql + "'delete from banks where bnk_id>3'");
    EXPECT_EQ(RunInInstallation(folder, sql + "'select count(*) from banks'"), "3");
    EXPECT_FALSE(QFile::exists(folder + "/db/mysql.sock"));

    const CPathsIni paths(folder + "/program/");
    const auto account =
        ReadDatabaseAccount(folder + "/program/Morvek.dtpz", paths.ConnectionParameters(0).Account, paths.AccountKey());
    ASSERT_TRUE(account);
    EXPECT_EQ(RunProgram("grep", {"-rlF", account->Password, folder}).Output, "");
}

TEST(PrivateInstallation, AndTheInstallRuleCarryTheGuideThatTheHelpEntryNames)
{
    const QTemporaryDir parent;
    const QString program = parent.path() + "/installation/program/";
    RunInInstallation(parent.path() + "/installation", "true");
    const std::vector<CHelpEntry> entries = CPathsIni(program).HelpEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Title, "Опис програми");
    ASSERT_TRUE(entries[0].Path.startsWith(program)) << "installed with the program: " << entries[0].Path;
    const QString guide = entries[0].Path.mid(program.size());
    EXPECT_TRUE(guide.endsWith(".html")) << guide;
    EXPECT_TRUE(ReadFileBytes(entries[0].Path).contains("<html lang=\"uk\">"));

    const QString prefix = parent.path() + "/prefix";
    OutputOf("cmake", {"--install", BuiltPath(".."), "--prefix", prefix});
    EXPECT_TRUE(QFileInfo(prefix + '/' + guide).isFile()) << guide;
    EXPECT_TRUE(QFileInfo(prefix + "/Morvek").isFile());
}

TEST(PrivateInstallation,
     AndTheInstallRuleCarryTheModulesThatAloneLoadChartsPdfPrintingAndQRCodesWhichAnUpdateCarriesToo)
{
    const QTemporaryDir parent;
    const QString program = parent.path() + "/installation/program/", prefix = parent.path() + "/prefix/";
    RunInInstallation(parent.path() + "/installation", "true");
    OutputOf("cmake", {"--install", BuiltPath(".."), "--prefix", prefix});
    QStringList installed = QDir(program).entryList(QDir::Files);
    installed.removeOne("paths.ini");
    EXPECT_EQ(installed, QDir(prefix).entryList(QDir::Files));

    const auto libraries = [](const QString& file) { return QString::fromUtf8(OutputOf("ldd", {file})); };
    const QString linked = libraries(prefix + "Morvek");
    for (const char* library : {"libQt6Charts", "libQt6Pdf", "libQt6Network", "libQt6OpenGL", "libQt6PrintSupport",
                                "libqrcodegen", "libjpeg"})
        EXPECT_FALSE(linked.contains(library)) << library;
    const std::pair<const char*, const char*> modules[] = {{ChartModuleFile, "libQt6Charts.so"},
                                                           {PdfViewerModuleFile, "libQt6PdfWidgets.so"},
                                                           {PrinterModuleFile, "libQt6PrintSupport.so"},
                                                           {QRCodeModuleFile, "libqrcodegencpp.so"}};
    const QTemporaryDir place;
    OutputOf("/usr/bin/python3", {SourcePath("tools/publish-update"), prefix, place.path(), "1.2.3"});
    const QString fileList = QString::fromUtf8(ReadFileBytes(place.filePath("Morvek/1_002_003/filelist.txt")));
    for (const auto& [module, library] : modules) {
        EXPECT_TRUE(libraries(prefix + module).contains(library)) << module;
        EXPECT_FALSE(libraries(prefix + module).contains("not found")) << module;
        const QByteArray content = ReadFileBytes(prefix + module);
        const QString md5 = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
        EXPECT_TRUE(fileList.contains(QString("\r\n%1;%1.z;%2;").arg(module).arg(content.size()))) << fileList;
        EXPECT_TRUE(fileList.contains(QString(";%1;;\r\n").arg(md5))) << module;
    }
}

TEST(PrivateInstallation, SaysSoWhenItsServerDoesNotLetThisAccountIn)
{
    // As when the folder was set up under another account: the server does not know this one.
    const QTemporaryDir parent;
    const QString folder = parent.path() + "/installation";
    RunInInstallation(folder, "mariadb --no-defaults -S \"$MORVEK_SOCKET\" -u \"$(id -un)\" -e "
                              "'drop user current_user(); shutdown'");
    const CProgramResult result = RunProgram("timeout", {"60", "env", "BUILT_FOLDER=" + BuiltPath(""),
                                                         SourcePath("scripts/with-installation"), folder, "true"});
    EXPECT_EQ(result.ExitCode, 1) << "124 is a hang";
    EXPECT_TRUE(result.Errors.contains("does not let")) << result.Errors.constData();
    EXPECT_FALSE(QFile::exists(folder + "/db/data/server.pid")) << "the server it started is left running";
}

TEST(ProjectPackages, AreEachAskedForOnce)
{
    // Stand-ins that know no package and note what they are told to install.
    const QTemporaryDir stubs;
    const auto stub = [&](const QString& name, const QByteArray& body) {
        WriteFileBytes(stubs.filePath(name), "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(stubs.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    stub("dpkg-query", "exit 1");
    stub("sudo", "exec \"$@\"");
    stub("apt-get", "[ \"$1\" = install ] && echo \"$@\" >>\"$ASKED\"; exit 0");
    const QString asked = stubs.filePath("asked");
    const CProgramResult result = RunProgram("env", {"PATH=" + stubs.path() + ":" + qgetenv("PATH"), "ASKED=" + asked,
                                                     SourcePath("scripts/install-packages"), "run", "test", "fuzz"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.constData();

    const QStringList packages = QString::fromUtf8(ReadFileBytes(asked)).simplified().split(u' ');
    ASSERT_GT(packages.size(), 20) << packages.join(' ');
    QStringList twice;
    for (const QString& package : packages)
        if (packages.count(package) > 1 && !twice.contains(package))
            twice += package;
    EXPECT_EQ(twice.join(' '), "");
}
