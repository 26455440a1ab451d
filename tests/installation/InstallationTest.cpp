#include "Common/PathsIni.h"
#include "Common/pack/DatabaseAccounts.h"
#include "support/main/Testing.h"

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
