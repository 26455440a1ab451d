/*
 * Runs a Python web server over a temporary folder and fills that folder with the publishing tool.
 * Test and server share plain files there: "place" holds the published versions, the existence of
 * "hold" delays answers, and "requests" is the server's log.
 */
#include "support/update/UpdatePlace.h"

#include <QDirIterator>

void WriteFileTree(const QString& folder, const TFileTree& files)
{
    for (const auto& [name, content] : files.asKeyValueRange()) {
        // A name may contain folders, which must exist before the file is written.
        QDir().mkpath(QFileInfo(folder + '/' + name).path());
        WriteFileBytes(folder + '/' + name, content);
    }
}

TFileTree ReadFileTree(const QString& folder)
{
    TFileTree files;
    // Only files are listed, so an empty folder leaves no trace in the result.
    for (QDirIterator file(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); file.hasNext();) {
        const QString path = file.next();
        files[QDir(folder).relativeFilePath(path)] = ReadFileBytes(path);
    }
    return files;
}

CUpdatePlace::CUpdatePlace()
{
    // Requests can then read the file even before anything was asked.
    WriteFileBytes(Folder.filePath("requests"), {});
    Start("/usr/bin/python3",
          {"-X", "utf8", SourcePath("tests/support/update/http_server.py"), QString::number(Port), Folder.path()});
}

void CUpdatePlace::Publish(const QString& version, const TFileTree& files, bool stable) const
{
    const QTemporaryDir installation;
    WriteFileTree(installation.path(), files);
    QStringList arguments{SourcePath("tools/publish-update"), installation.path(), Folder.filePath("place"), version};
    if (stable)
        arguments += "--stable";
    OutputOf("/usr/bin/python3", arguments);
}

void CUpdatePlace::Hold(bool on) const
{
    if (on)
        WriteFileBytes(Folder.filePath("hold"), {});
    else
        QFile::remove(Folder.filePath("hold"));
}

QStringList CUpdatePlace::Requests(const QString& text) const
{
    // The default empty text is contained in every line, so it filters nothing out.
    return QString(ReadFileBytes(Folder.filePath("requests"))).split('\n', Qt::SkipEmptyParts).filter(text);
}
