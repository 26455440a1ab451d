#include "Common/files/FilePermissions.h"

#include "platform/runtime/Paths.h"
#include "platform/system/Rights.h"

#include <QFileInfo>

namespace {

constexpr unsigned FileModeForEveryone = 0666;
constexpr unsigned FolderModeForEveryone = 0777;

constexpr std::pair<unsigned, FileRight> Rights[] = {
    {FILE_READ_DATA, FileRight::Read},  {FILE_WRITE_DATA | FILE_ADD_SUBDIRECTORY, FileRight::Write},
    {FILE_EXECUTE, FileRight::Execute}, {FILE_WRITE_ATTRIBUTES, FileRight::ChangeAttributes},
    {FILE_DELETE, FileRight::Delete},
};

QString ParentOf(const QString& path)
{
    return QFileInfo(ExcludeTrailingPathDelimiter(NormalizePath(path))).absolutePath();
}

} // namespace

bool CreateFileForEveryone(const QString& fileName, const void* data, qsizetype size)
{
    const QByteArrayView content(static_cast<const char*>(data), data && size > 0 ? size : 0);
    return ReplaceFileWithMode(NormalizePath(fileName), content, FileModeForEveryone);
}

bool CreateDirForEveryone(const QString& folder)
{
    return CreateDirWithSecurity(folder, FolderModeForEveryone);
}

bool CreateDirWithSecurity(const QString& folder, unsigned mode)
{
    if (folder.isEmpty())
        return false;
    if (DirectoryExists(folder))
        return true;
    return ForceDirectories(ParentOf(folder)) &&
           MakeFolderWithMode(ExcludeTrailingPathDelimiter(NormalizePath(folder)), mode);
}

bool CheckFileAccess(const QString& path, unsigned desiredAccess)
{
    const QString file = NormalizePath(path);
    return QFileInfo::exists(file) && std::ranges::all_of(Rights, [&](const auto& right) {
               return !(desiredAccess & right.first) || HasFileRight(file, right.second);
           });
}

bool CheckFileWriteAccess(const QString& path)
{
    if (path.isEmpty() || DirectoryExists(path))
        return false;
    if (FileExists(path))
        return CheckFileAccess(path, FILE_WRITE_DATA);

    QString ancestor = ParentOf(path);
    while (!QFileInfo::exists(ancestor) && ParentOf(ancestor) != ancestor)
        ancestor = ParentOf(ancestor);
    return DirectoryExists(ancestor) && CheckFileAccess(ancestor, FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY);
}
