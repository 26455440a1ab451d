/*
 * Tells what this process may do with a file, and creates folders and files with exact mode bits.
 * The questions are answered for the effective user, partly by the system and partly from owner
 * and mode. The creating functions start with narrow rights and set the wanted ones through an
 * open descriptor, which the umask does not affect.
 */
#include "platform/system/Rights.h"

#include "platform/runtime/ScopeExit.h"

#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool HasAccess(const QString& path, int mode)
{
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

bool ActsAsOwner(const struct stat& status)
{
    return geteuid() == 0 || geteuid() == status.st_uid;
}

// Deleting changes the folder, so the rights on the file itself do not count. In a folder with the
// sticky bit, such as `/tmp`, one must also own the file or the folder, or be root.
bool CanDelete(const QString& path, const struct stat& status)
{
    const QString folder = QFileInfo(path).absolutePath();
    struct stat folderStatus {};
    if (stat(QFile::encodeName(folder).constData(), &folderStatus) != 0 || !HasAccess(folder, W_OK | X_OK))
        return false;
    return !(folderStatus.st_mode & S_ISVTX) || ActsAsOwner(status) || ActsAsOwner(folderStatus);
}

bool WriteAll(int file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        // `write` may take only part of the bytes; the rest goes in the next round, and an
        // interrupted call is repeated.
        if (written > 0)
            bytes = bytes.sliced(written);
        else if (written == 0 || errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

bool HasFileRight(const QString& path, FileRight right)
{
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    switch (right) {
    case FileRight::Read:
        return HasAccess(path, R_OK);
    case FileRight::Write:
        return HasAccess(path, S_ISDIR(status.st_mode) ? W_OK | X_OK : W_OK);
    case FileRight::Execute:
        return HasAccess(path, X_OK);
    case FileRight::Delete:
        return CanDelete(path, status);
    case FileRight::ChangeAttributes:
        return ActsAsOwner(status) || HasAccess(path, W_OK);
    }
    return false;
}

bool MakeFolderWithMode(const QString& path, unsigned mode)
{
    const QByteArray name = QFile::encodeName(path);
    // Fails for a folder that already exists, whose mode is thus left alone.
    if (mkdir(name.constData(), 0700) != 0)
        return false;
    const int folder = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    const CScopeExit closeFolder([&] { close(folder); });
    return fchmod(folder, mode) == 0;
}

bool ReplaceFileWithMode(const QString& path, QByteArrayView content, unsigned mode)
{
    const QByteArray name = QFile::encodeName(path);
    // The draft lies beside the target because `rename` replaces a file in one step only within a
    // file system.
    QByteArray draft = name + ".XXXXXX";
    const int file = mkostemp(draft.data(), O_CLOEXEC);
    if (file < 0)
        return false;
    // The content must reach the disk before the rename, or a power cut could leave the new name
    // on an incomplete file.
    const bool written = fchmod(file, mode) == 0 && WriteAll(file, content) && fsync(file) == 0;
    // `close` stands first so that the descriptor is closed even when writing failed.
    if (close(file) == 0 && written && rename(draft.constData(), name.constData()) == 0)
        return true;
    unlink(draft.constData());
    return false;
}
