/*
 * Reads the file list and answers whether listed files are present and can be replaced.
 * ReadFileList checks the marker line and has ParseLine turn each further line into a CListedFile;
 * one bad line fails the whole list. Names are checked and cleaned there, once, and PathIn relies
 * on that when it joins them to a folder.
 */
#include "update/lists/FileList.h"

#include "Common/digests/Md5.h"
#include "Common/files/FilePermissions.h"
#include "Common/numbers/NumberText.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool IsSafeName(const QString& name)
{
    // Refuses "/x" as well as "C:/x", whose second character is a colon.
    const bool absolute = name.startsWith(u'/') || name.mid(1, 1) == ":";
    // The two lists share the download folder with the fetched files.
    const QString plain = QDir::cleanPath(name);
    // Compared in cleaned form, so that "./filelist.txt" is caught too.
    const bool taken = plain == FileListName || plain == VersionListName || plain == ".";
    // The raw name is searched for "..", since cleaning would turn "a/../b" into "b" and hide it.
    return !absolute && !taken && !name.contains(QChar(0)) && !name.split(u'/').contains("..");
}

CListedFile ParseLine(const QString& line)
{
    const QStringList fields = line.split(u';');
    const auto number = [&](int index) {
        // A missing, unreadable or negative number counts as 0.
        return std::max<int64_t>(TryStrToInt64(Trim(fields.value(index))).value_or(0), 0);
    };
    const QString name = NormalizePath(fields[0]);
    if (name.isEmpty())
        throw Exception("File name is empty: " + line);
    if (fields.size() < 2 || !IsSafeName(name))
        throw Exception("Unusable line in the file list: " + line);
    // Only the name and the server path must be there. Any later field may be missing and then
    // takes an empty or zero value; without the "tchn" mark the file belongs to the program.
    return {.Name = QDir::cleanPath(name),
            .ServerPath = NormalizePath(fields[1]),
            .Size = number(2),
            .DownloadSize = number(3),
            .Time = TDateTime(str_ToDoubleDef(fields.value(4), 0)),
            .Md5 = Trim(fields.value(5)),
            .Version = fields.value(6),
            .Technical = SameText(Trim(fields.value(7)), u"tchn")};
}

} // namespace

bool CListedFile::LiesIn(const QString& folder) const
{
    const QFileInfo file(PathIn(folder));
    // The size is compared first, so the digest of a file with another size is not computed. A
    // line without a digest matches no file, which makes such a file count as absent everywhere.
    return file.isFile() && file.size() == Size && !Md5.isEmpty() && MD5FileHex(file.filePath()) == Md5;
}

TFileList ReadFileList(const QString& path)
{
    const QStringList lines = SplitLines(DecodeTextFile(LoadFile(path)));
    if (lines.size() < 2 || !lines[0].startsWith("kuvUpdateFileList"))
        throw Exception("Not a file list: " + path);
    TFileList files;
    // Skips the marker line, which is tested by its beginning only and may carry more text.
    std::transform(lines.begin() + 1, lines.end(), std::back_inserter(files), ParseLine);
    return files;
}

bool CanReplaceFiles(const TFileList& files, const QString& programFolder)
{
    return std::all_of(files.begin(), files.end(), [&](const CListedFile& file) {
        const QString path = file.PathIn(programFolder);
        // An existing file is moved aside and so must be deletable; a missing one only has to be
        // creatable. Technical files do not go into this folder and cannot make the answer false.
        return file.Technical || (FileExists(path) ? CheckFileAccess(path, FILE_DELETE | FILE_WRITE_ATTRIBUTES)
                                                   : CheckFileWriteAccess(path));
    });
}
