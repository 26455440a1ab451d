#pragma once

#include "platform/runtime/DateTime.h"

#include <QStringList>
#include <vector>

inline const QString VersionListName = "versions.txt", FileListName = "filelist.txt", UpdaterName = "Updater.exe";

/// One file of a version: a line of filelist.txt.
struct CListedFile {
    QString Name; ///< relative to the program folder, with "/"; it cannot lead out of the folder it is joined to
    QString ServerPath;
    int64_t Size = 0;
    int64_t DownloadSize = 0;
    TDateTime Time;
    QString Md5;
    QString Version;        ///< only on the line of the program's executable
    bool Technical = false; ///< belongs into the update folder, not the program's

    QString PathIn(const QString& folder) const { return folder + u'/' + Name; }
    /// Whether that folder holds the file with the listed size and digest.
    bool LiesIn(const QString& folder) const;
};

using TFileList = std::vector<CListedFile>;

/// Raises when the file is unreadable, lacks its marker or files, or has a line that is malformed or names a file
/// outside the installation.
TFileList ReadFileList(const QString& path);

/// Whether the user can put the program's files in place without an administrator.
bool CanReplaceFiles(const TFileList& files, const QString& programFolder);
