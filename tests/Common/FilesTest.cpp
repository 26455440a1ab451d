/*
 * Checks dialog filters, the joining and cleaning of file names, the search for a start folder,
 * and file permissions. The first two compare texts; the others work on real files inside a
 * QTemporaryDir, which is removed when the test ends. The permission tests change state of the
 * whole process, the umask and the effective user, and a CScopeExit puts it back even if an
 * assertion leaves the test early.
 */
#include "Common/files/DialogFilters.h"
#include "Common/files/DiskReady.h"
#include "Common/files/FileNames.h"
#include "Common/files/FilePermissions.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/system/Folders.h"
#include "support/main/Testing.h"

#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the permission bits without the file type. As lstat does not follow links, a link left at
// the path is seen as a link; if the call fails, the zeroed structure gives 0.
unsigned ModeOf(const QString& path)
{
    struct stat status {};
    lstat(qPrintable(path), &status);
    return status.st_mode & 0777;
}

} // namespace

TEST(DialogFilters, FindEntriesByExtension)
{
    // Entries count from 0. "Odd" has no mask after it, but still counts as a third entry, with
    // empty masks and no default extension.
    const QString filter = "Texts|*.txt;*.log|All|*.*|Odd";
    EXPECT_EQ(GetFilterPairCount(filter), 3);
    EXPECT_EQ(GetFilterMasks(filter, 2), "");
    // The dot in the folder "a.b" is no extension, and .LOG matches *.log whatever its case. The
    // catch-all entry does not count as a match, so a.pdf gives -1.
    EXPECT_EQ(GetFilterIndexByFileExt(filter, "a.b/report.LOG"), 0);
    EXPECT_EQ(GetFilterIndexByFileExt(filter, "a.pdf"), -1);
    EXPECT_EQ(GetAnyFileFilterIndex(filter), 1);
    EXPECT_EQ(GetDefaultExtOfFilter(filter, 0), "txt");
    EXPECT_EQ(GetDefaultExtOfFilter(filter, 2), "");
}

TEST(FileNames, AreNormalisedAndJoined)
{
    // Backslashes become slashes and "." steps vanish, but ".." is kept, as is a blank at the end.
    // With true, a "*" is appended unless nothing is left of the name.
    const std::pair<QString, QString> cases[] = {
        {NormalizeFileName(" ./dir\\\\sub/./../f.txt "), "dir/sub/../f.txt "},
        {NormalizeFileName("\\\\server\\share\\", true), "//server/share/*"},
        {NormalizeFileName(".//", true), ""},
        {NormalizeFileName("a/..", true), "a/..*"},
        {CombinePath("/opt/a/", "\\b"), "/opt/a/b"},
        {CombinePath("/", "b"), "/b"},
        {JoinUrlPath("srv/upd/", "/file"), "srv/upd/file"},
        {JoinUrlPath("srv/upd", ""), "srv/upd/"},
        {ExcludeTrailingSeparators("a/./\\"), "a"},
        {ExcludeTrailingSeparators("a/../"), "a/.."},
        {GetShellFolderPath(CSIDL_APPDATA, "a\\b"), qEnvironmentVariable("XDG_DATA_HOME") + "/a/b"},
        {GetShellFolderPath(1000, "a"), ""},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(FileNames, TheStartFolderIsTheNearestThatExists)
{
    const QTemporaryDir folder;
    // Neither "gone" nor "deeper" exists, so the search climbs to the temporary folder itself. A
    // relative name leads to the given fallback, or to the program folder without one.
    EXPECT_EQ(CheckDiskReadyWithRetry(folder.filePath("gone\\deeper//")), folder.path() + '/');
    EXPECT_EQ(CheckDiskReadyWithRetry("relative", "/fallback"), "/fallback");
    EXPECT_EQ(CheckDiskReadyWithRetry(""), ProgramFolder());
}

TEST(FilePermissions, OpenOnlyWhatIsCreatedToEveryone)
{
    const QTemporaryDir folder;
    // A fixed mask makes the expected modes certain. The capture sets 022 and keeps the previous
    // mask in one step.
    const CScopeExit restoreMask([mask = umask(022)] { umask(mask); });
    ASSERT_TRUE(CreateDirForEveryone(folder.filePath("a/b/")) && CreateDirForEveryone(folder.filePath("a")));
    EXPECT_EQ(ModeOf(folder.filePath("a/b")), 0777u);
    // Only the last folder of the path is opened to everyone. The parent made on the way keeps
    // 0755, even after the second call that names it directly.
    EXPECT_EQ(ModeOf(folder.filePath("a")), 0755u);

    const QString secret = folder.filePath("secret"), planted = folder.filePath("a/b/file");
    WriteFileBytes(secret, "mine");
    // A link waits where the new file is to go. Creation has to replace the link, not write
    // through it, or the content and mode of the linked file would change.
    QFile::link(secret, planted);
    ASSERT_TRUE(CreateFileForEveryone(planted, "new", 3));
    EXPECT_EQ(std::pair(ReadFileBytes(planted), ModeOf(planted)), std::pair(QByteArray("new"), 0666u));
    EXPECT_EQ(std::pair(ReadFileBytes(secret), ModeOf(secret)), std::pair(QByteArray("mine"), 0644u));
    EXPECT_FALSE(CreateFileForEveryone(folder.filePath("a"), nullptr, 0));

    EXPECT_EQ(ModeOf(PrivateTempFolder()), 0700u);
}

TEST(FilePermissions, TellWhatAnOrdinaryUserMayWrite)
{
    const QTemporaryDir folder("/tmp/morvek-rights-XXXXXX");
    const QString open = folder.filePath("open"), locked = folder.filePath("locked");
    ASSERT_TRUE(CreateDirForEveryone(open) && CreateFileForEveryone(open + "/file", nullptr, 0));
    WriteFileBytes(locked, "");
    chmod(qPrintable(locked), 0444);
    // This comes last, as nothing can be created in the folder afterwards. It also rules out
    // deleting "locked", since deletion needs write access to the folder, not to the file.
    chmod(qPrintable(folder.path()), 0555);

    constexpr uid_t Nobody = 65534;
    const uid_t self = geteuid();
    // Declared after the folder, this runs before the folder's destructor, which needs the write
    // access back to remove the content.
    const CScopeExit restore([&] { EXPECT_EQ(seteuid(self) + chmod(qPrintable(folder.path()), 0700), 0); });
    // Permission bits do not hold root back, so a run as root steps down to another user, while an
    // ordinary user stays as it is.
    ASSERT_EQ(seteuid(self == 0 ? Nobody : self), 0);

    // Folders that do not exist yet count as writable if the nearest existing one allows creating
    // them.
    EXPECT_TRUE(CheckFileWriteAccess(open + "/file") && CheckFileWriteAccess(open + "/new/deeper/file"));
    EXPECT_TRUE(CheckFileAccess(open + "/file", FILE_DELETE | FILE_WRITE_ATTRIBUTES));
    // Refused in turn: a folder in place of a file, a read-only file, a new file under the
    // read-only folder, and a path that goes through a file.
    for (const QString& path : {open, locked, folder.filePath("new/file"), open + "/file/below"})
        EXPECT_FALSE(CheckFileWriteAccess(path)) << path;
    EXPECT_FALSE(CheckFileAccess(locked, FILE_DELETE));
}
