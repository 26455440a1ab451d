/*
 * Installs the listed files as one transaction. Stage writes each changed file as a hidden draft
 * beside its place, and SwapIn then moves the old file aside and the draft in. Each step that
 * changes the disk adds its reversal to one CUndoLog, whose destructor runs the reversals when an
 * exception leaves InstallFiles early. KeepChanges marks the point after which nothing is taken
 * back.
 */
#include "update/install/InstallFiles.h"

#include "Common/digests/Md5.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Paths.h"
#include "platform/system/Rights.h"
#include "update/lists/FileList.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

/// Collects what takes each change back, and runs it in reverse unless the changes are kept.
class CUndoLog {
public:
    ~CUndoLog()
    {
        // Later changes rest on earlier ones, so the order matters: the new file goes before its
        // backup returns, and drafts go before the folders made for them, since rmdir removes only
        // an empty folder.
        for (auto undo = FUndo.rbegin(); undo != FUndo.rend(); ++undo)
            (*undo)();
    }
    void Add(std::function<void()> undo) { FUndo.push_back(std::move(undo)); }
    void KeepChanges() { FUndo.clear(); }

private:
    std::vector<std::function<void()>> FUndo;
};

[[noreturn]] void RaiseWriteError(const QString& path)
{
    throw EWriteError("Помилка запису файлу " + path);
}

QString Beside(const QString& path, const char* suffix)
{
    // "/opt/app/a.dll" with ".new" gives "/opt/app/.a.dll.new". Staying in the same folder keeps
    // the later rename within one file system.
    return ExtractFilePath(path) + u'.' + ExtractFileName(path) + suffix;
}

bool Rename(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void MakeFolder(const QString& folder, CUndoLog& undo)
{
    if (DirectoryExists(folder))
        return;
    // Parents are made first, so the undo log removes the innermost folder first. The recursion
    // ends at the first folder that exists.
    MakeFolder(ExtractFileDir(folder), undo);
    if (!MakeFolderWithMode(folder, 0755))
        RaiseWriteError(folder);
    undo.Add([folder] { QDir().rmdir(folder); });
}

unsigned ModeFor(const QString& path, const QByteArray& content)
{
    // A replaced file passes its permission bits on to the new one. A new file gets 0755 if it
    // starts like an ELF binary or a script, otherwise 0644.
    if (struct stat old{}; stat(QFile::encodeName(path).constData(), &old) == 0)
        return old.st_mode & 0777;
    return content.startsWith("\177ELF") || content.startsWith("#!") ? 0755 : 0644;
}

void Stage(const CListedFile& file, const QString& downloadFolder, const QString& path, CUndoLog& undo)
{
    // The very bytes that get installed are verified, since the download folder is the user's to change.
    TMemoryStream content(LoadFile(file.PathIn(downloadFolder)));
    if (content.GetSize() != file.Size || MD5StreamHex(content) != file.Md5)
        throw Exception("Завантажений файл пошкоджено: " + file.Name);

    MakeFolder(ExtractFileDir(path), undo);
    const QString draft = Beside(path, ".new");
    if (!ReplaceFileWithMode(draft, content.Bytes(), ModeFor(path, content.Bytes())))
        RaiseWriteError(path);
    // Once SwapIn has renamed the draft, nothing is left under this name for the undo step to
    // delete.
    undo.Add([draft] { DeleteFile(draft); });
}

void SwapIn(const QString& path, CUndoLog& undo)
{
    const QString backup = Beside(path, ".old");
    if (FileExists(path)) {
        if (!Rename(path, backup))
            RaiseWriteError(path);
        // Added before the second rename, so that a failure there still brings the old file back.
        // A file that is new to the folder has no backup.
        undo.Add([=] { Rename(backup, path); });
    }
    if (!Rename(Beside(path, ".new"), path))
        RaiseWriteError(path);
    undo.Add([path] { DeleteFile(path); });
}

} // namespace

void InstallFiles(const QString& programFolder, const QString& downloadFolder)
{
    CUndoLog undo;
    QStringList staged;
    for (const CListedFile& file : ReadFileList(downloadFolder + u'/' + FileListName)) {
        if (file.Technical || file.LiesIn(programFolder))
            continue;
        const QString path = QFileInfo(file.PathIn(programFolder)).absoluteFilePath();
        Stage(file, downloadFolder, path, undo);
        // Swapping in a file that is listed twice a second time would overwrite its backup.
        if (!staged.contains(path))
            staged += path;
    }
    // Starts only after every file has been verified and written, so a damaged download or a full
    // disk shows up while the old files are still in place.
    for (const QString& path : staged)
        SwapIn(path, undo);

    // Has to come before the backups are deleted, because the undo steps would need them.
    undo.KeepChanges();
    for (const QString& path : staged)
        DeleteFile(Beside(path, ".old"));
}
