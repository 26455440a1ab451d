#pragma once

#include "update/lists/FileList.h"

#include <functional>

class CHttpClient;

enum TUpdateError {
    ueNone = 0,
    ueWrite = 1,    ///< a local file or folder could not be made or written
    ueDownload = 2, ///< the request failed
    ueBadData = 3,  ///< what came is unusable
};

struct CUpdateFolders {
    QString Program;
    QString Update;   ///< the technical files, the updater among them
    QString Download; ///< both lists and the fetched files
    QString Temporary;

    const QString& DestinationOf(const CListedFile& file) const { return file.Technical ? Update : Download; }
};

/// One thing to fetch. It carries all that it needs, so a thread never looks into the loader.
struct CUpdateJob {
    static constexpr int NamedList = -1;

    int Index = NamedList; ///< of the file in the file list
    CListedFile File;      ///< of a named list only the name and the server path
    QString BaseUrl;
    CUpdateFolders Folders;
    int Failures = 0;
};

struct CUpdateJobResult {
    CUpdateJob Job;
    TUpdateError Error = ueNone;
    QString ErrorText{};
    bool Changed = false; ///< the file differs from the installed one, so a restart is needed
    int64_t Bytes = 0;
};

/// How a job talks to its thread.
struct CUpdateJobHost {
    CHttpClient& Http;
    std::function<void(const QString&)> Log;
    /// Gets the bytes received so far; throws `EAbort` once the job is cancelled.
    std::function<void(int64_t)> HttpWork;
};

/// A file appears under its name only when it is whole and verified. Nothing but `EAbort` is raised.
CUpdateJobResult WorkUpdateJob(const CUpdateJob& job, const CUpdateJobHost& host);
