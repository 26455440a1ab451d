/*
 * Reads and writes files through plain system calls, turning failed opens, reads and writes into
 * exceptions with the file's name and the system's reason. Opening gets a handle first and then
 * claims it: kind, lock, and only then emptying. `TReplacingFileStream` writes to a draft in the
 * target's folder instead; `Commit` renames it over the target, and a stream destroyed without
 * that call drops the draft.
 */
#include "platform/runtime/FileStream.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString FailureText(const char* message, const QString& fileName, int error)
{
    return TranslateMessage(message).arg(fileName, TranslateMessage(qt_error_string(error)));
}

[[noreturn]] void RaiseCreateError(const QString& fileName, int error)
{
    throw EFCreateError(FailureText("Cannot create file \"%1\". %2", fileName, error));
}

int OpenHandle(const QString& fileName, int flags)
{
    return open(QFile::encodeName(fileName).constData(), flags | O_CLOEXEC, 0666);
}

/// The number of the error that makes an open handle unfit, or 0.
int ClaimHandle(int handle, TFileMode mode, TFileShare share)
{
    struct stat status {};
    if (fstat(handle, &status) != 0 || S_ISDIR(status.st_mode))
        return EISDIR;
    // Whoever may write needs the lock alone; a plain reader shares it unless it asks for
    // exclusiveness. Only a lock held by somebody else counts as a failure, so a file system
    // without locks still opens.
    const int lock = share == fmShareExclusive || mode != fmOpenRead ? LOCK_EX : LOCK_SH;
    if (share != fmShareDenyNone && flock(handle, lock | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return EBUSY;
    // Emptied only now, so that a file which somebody else holds is left whole.
    if (mode == fmCreate && S_ISREG(status.st_mode) && ftruncate(handle, 0) != 0)
        return errno;
    return 0;
}

int OpenOrRaise(const QString& fileName, TFileMode mode, TFileShare share)
{
    const int flags = mode == fmOpenRead ? O_RDONLY : mode == fmOpenWrite ? O_WRONLY : O_RDWR;
    // No O_TRUNC here: the old content has to outlive a failed claim, so the emptying is left to
    // `ClaimHandle`.
    const int handle = OpenHandle(fileName, mode == fmCreate ? flags | O_CREAT : flags);
    const int error = handle < 0 ? errno : ClaimHandle(handle, mode, share);
    if (error == 0)
        return handle;
    if (handle >= 0)
        close(handle);
    if (mode == fmCreate)
        RaiseCreateError(fileName, error);
    throw EFOpenError(FailureText("Cannot open file \"%1\". %2", fileName, error));
}

QString DraftNameFor(const QString& fileName)
{
    // In the same folder, because a rename cannot cross file systems.
    return ExtractFilePath(fileName) + QString(".%1.tmp").arg(QRandomGenerator::global()->generate64(), 0, 16);
}

int CreateDraft(const QString& fileName, const QString& draftName)
{
    // Renaming asks only for the folder's rights, so a write-protected file has to be noticed here.
    if (const QFileInfo old(fileName); old.exists() && (!old.isFile() || !old.isWritable()))
        RaiseCreateError(fileName, old.isDir() ? EISDIR : EACCES);
    // O_EXCL refuses a name that exists, so another writer's draft is not opened by chance.
    const int handle = OpenHandle(draftName, O_RDWR | O_CREAT | O_EXCL);
    if (handle < 0)
        RaiseCreateError(fileName, errno);
    // The rename would otherwise give the target the draft's own mode. Only the nine permission
    // bits are carried over.
    if (struct stat old{}; stat(QFile::encodeName(fileName).constData(), &old) == 0)
        fchmod(handle, old.st_mode & 0777);
    return handle;
}

} // namespace

TFileStream::TFileStream(const QString& fileName, TFileMode mode, TFileShare share)
    : FFileName(NormalizePath(fileName)), FHandle(OpenOrRaise(FFileName, mode, share))
{
}

TFileStream::~TFileStream()
{
    close(FHandle);
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    // May return less than `count`; 0 means the end of the file, or that nothing was asked for.
    const int64_t moved = count > 0 ? TEMP_FAILURE_RETRY(read(FHandle, buffer, count)) : 0;
    if (moved < 0)
        throw EReadError(FailureText("Cannot read file \"%1\". %2", FFileName, errno));
    return moved;
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    int64_t done = 0;
    // One call may take only part of the bytes, so the rest is offered again from `done` on.
    while (done < count) {
        const int64_t moved = TEMP_FAILURE_RETRY(write(FHandle, static_cast<const char*>(buffer) + done, count - done));
        if (moved <= 0)
            RaiseWriteError();
        done += moved;
    }
    return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    return lseek(FHandle, offset, origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END);
}

void TFileStream::SetSize(int64_t size)
{
    if (ftruncate(FHandle, size) != 0)
        RaiseWriteError();
    SetPosition(size);
}

void TFileStream::RaiseWriteError() const
{
    throw EWriteError(FailureText("Cannot write file \"%1\". %2", FFileName, errno));
}

TReplacingFileStream::TReplacingFileStream(const QString& fileName)
    : TReplacingFileStream(NormalizePath(fileName), DraftNameFor(fileName))
{
}

// The base is built before the field, so `draftName` is still whole when `CreateDraft` reads it
// and is moved away afterwards.
TReplacingFileStream::TReplacingFileStream(const QString& fileName, QString draftName)
    : TFileStream(fileName, CreateDraft(fileName, draftName)), FDraftName(std::move(draftName))
{
}

TReplacingFileStream::~TReplacingFileStream()
{
    DeleteFile(FDraftName);
}

void TReplacingFileStream::Commit()
{
    // Synchronised first: a full disk may show only now, and a crash must not leave an empty file in place.
    if (fdatasync(GetHandle()) != 0 ||
        rename(QFile::encodeName(FDraftName).constData(), QFile::encodeName(GetFileName()).constData()) != 0)
        RaiseWriteError();
    // The draft has become the target, so the destructor must not keep its old name.
    FDraftName.clear();
}

QByteArray LoadFile(const QString& fileName)
{
    return TFileStream(fileName, fmOpenRead).ReadToEnd();
}

void SaveFile(const QString& fileName, QByteArrayView bytes)
{
    // When writing or committing raises, `file` is destroyed uncommitted and the old content
    // remains.
    TReplacingFileStream file(fileName);
    file.WriteBytes(bytes);
    file.Commit();
}
