/*
 * Readies the download folder for the updater and then starts that program. PrepareHandOver
 * verifies the files first and deletes leftovers only afterwards; RunUpdater passes on the folders
 * and this program's path. The caller has to keep the pointer it gets for as long as the updater
 * is to wait.
 */
#include "update/install/HandOver.h"

#include "Common/localization/Localization.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"
#include "platform/system/Folders.h"
#include "platform/system/Processes.h"

#include <QDirIterator>

QString PrepareHandOver(const TFileList& files, const CUpdateFolders& folders)
{
    QStringList wanted{folders.Download + u'/' + VersionListName, folders.Download + u'/' + FileListName};
    // With no files listed, last() is the path of the file list itself, which is then reported as
    // the mismatch.
    if (files.empty())
        return wanted.last();
    for (const CListedFile& file : files) {
        // A file that the program folder already holds is not wanted, so a leftover download of it
        // is deleted below.
        if (!file.Technical && file.LiesIn(folders.Program))
            continue;
        // Added before the check, so that last() names the very file that fails it.
        wanted += file.PathIn(folders.DestinationOf(file));
        if (!file.LiesIn(folders.DestinationOf(file)))
            return wanted.last();
    }

    QDirIterator present(folders.Download, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (present.hasNext())
        if (const QString path = present.next(); !wanted.contains(path))
            DeleteFile(path);
    return {};
}

std::shared_ptr<void> RunUpdater(const TFileList& files, const CUpdateFolders& folders)
{
    const bool listed = std::any_of(files.begin(), files.end(),
                                    [](const CListedFile& file) { return file.Technical && file.Name == UpdaterName; });
    const QString updater = (listed ? folders.Update : folders.Program) + u'/' + UpdaterName;
    auto hold = StartHeldProgram(updater, {folders.Program, folders.Download, "12", ProgramPath()});
    if (!hold)
        throw Exception(Localize("Не вдалося запустити програму оновлення ") + updater);
    return hold;
}
