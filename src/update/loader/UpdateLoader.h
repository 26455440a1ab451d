#pragma once

#include "update/loader/CheckTimer.h"
#include "update/loader/DownloadThreads.h"

class TUpdateLoaderFrm;

enum TUpdateStatus {
    usNone = 0,
    usOtherVersion = 1,
    usFilesChanged = 2, ///< the same version, but installed files are missing or differ
    usUpToDate = 3,
    usNoVersion = 5, ///< the file list names no version of the program
    usDownloading = 6,
    usFetched = 7,
    usNothingFetched = 8,
};

struct CAutoCheckSettings {
    bool Autocheck = false;
    int Period = 10; ///< days
    bool OnStart = true;
    bool OnlyStable = false;

    bool operator==(const CAutoCheckSettings&) const = default;
};

/// What kind of run is wanted.
struct CUpdateRun {
    bool CheckOnly = false;
    bool KeepLog = false;
    bool Automatic = false;
    QString VersionFolder{}; ///< of a version that the user chose; empty for the newest
};

/// Asks the update places for their newest version, compares its files with the installed ones and has those that
/// differ fetched into a download folder. Installing them is the updater's work. It belongs to the main thread.
class TUpdateLoader {
public:
    TUpdateLoader();
    ~TUpdateLoader();

    /// Each address is joined with the program's name. Changing places or the proxy cancels the run.
    void SetPlaces(const QStringList& addresses, const QString& programName);
    void InsertPlace(int index, const QString& address, bool unique);
    bool HasPlaces() const { return !FPlaces.isEmpty(); }
    void SetLocalDir(const QString& folder);
    void SetExeDir(const QString& folder);
    void SetProxy(const QString& server, int port, const QString& user, const QString& password);
    void SetVersionToSkip(const QString& version);
    /// New settings start a silent check when one is due, and set the timer for the next.
    void SetAutoCheck(const CAutoCheckSettings& settings, const QString& versionToSkip, TDateTime timeLastCheck);
    void CheckTimerTimer();

    /// Both show the run in the given window, or else modally in a new one.
    void Start(bool checkOnly, bool keepLog, TUpdateLoaderFrm* window = nullptr);
    void ChooseOlderVersion(bool keepLog, TUpdateLoaderFrm* window = nullptr);
    /// Cancels the run before and returns at once; the events tell how this one goes.
    void BeginRun(const CUpdateRun& run);
    /// Resumes a run that has stopped, at the first place.
    void Fetch();
    void CancelAndWait(bool wait, bool resetStatus);
    void StopThreads();
    /// Does nothing once the updater has been started.
    void DeleteTempFolder();

    /// True when no installed file differs from the list; `names`, if given, gets those that do.
    bool GetChangedFiles(QStringList* names) const;
    bool CanReplaceFiles() const;
    /// Verifies the fetched files once more and starts the updater, which sets to work when this loader is freed.
    /// False, with error 3, when they no longer match the list; raises when the updater does not start.
    bool Restart();

    TUpdateStatus GetStatus() const { return FStatus; }
    bool FoundChanges() const { return FStatus == usOtherVersion || FStatus == usFilesChanged; }
    bool HasError() const { return FError != ueNone; }
    TUpdateError GetError() const { return FError; }
    const QString& GetErrorText() const { return FErrorText; }
    const CUpdateRun& GetRun() const { return FRun; }
    /// Whether the user has ever started a run.
    bool GetWindowRun() const { return FWindowRun; }
    const QString& GetFoundVersion() const { return FFoundVersion; }
    const QString& GetVersionToSkip() const { return FVersionToSkip; }
    TDateTime GetTimeLastCheck() const { return FTimeLastCheck; }
    int64_t GetCheckInterval() const { return FCheckTimer.GetInterval(); }
    const QStringList& GetPlaces() const { return FPlaces; }
    const CUpdateFolders& GetFolders() const { return FFolders; }
    int64_t GetTotalSize() const { return FTotalSize; }
    int64_t GetDoneBytes() const { return FFinishedBytes + FThreads.GetActiveBytes(); }
    const QStringList& GetLog() const { return FLog; }

    std::function<void()> OnCheckDone;
    /// After a check-only run's check, or when all downloads are done.
    std::function<void()> OnFinish;
    std::function<void()> OnError;
    std::function<void()> OnVersionToSkipChanged;

private:
    void RequireIdleThreads() const;
    void PrepareTempFolder();
    void RunInWindow(const CUpdateRun& run, TUpdateLoaderFrm* window);
    void CancelJobs(bool resetStatus);
    void DropFileList();

    QString GetBaseUrl() const;
    void FetchList();
    void AssignJob(const CUpdateJob& job);
    void DispatchFiles();
    void FileLoaded(CUpdateJobResult result);
    bool ReadList(const QString& name);
    bool ChooseNewestVersion();
    void JobFailed(const CUpdateJobResult& result);
    void StopWithError(TUpdateError error, const QString& text);
    void CheckVersion();
    TUpdateStatus DecideStatus() const;
    void FileDone(const CUpdateJobResult& result);
    void Log(const QString& line) { AddLog({line}); }
    void AddLog(const QStringList& lines);

    QStringList FPlaces;
    CUpdateFolders FFolders;
    CAutoCheckSettings FAutoCheck;
    QString FVersionToSkip;
    TDateTime FTimeLastCheck;
    bool FWindowRun = false;
    QStringList FLog;

    CUpdateRun FRun;
    int FPlaceIndex = 0;
    int FPlaceFailures = 0;
    QString FVersionFolder;
    QString FFoundVersion;
    TFileList FFiles;
    size_t FFilesGivenOut = 0, FFilesDone = 0;
    int64_t FTotalSize = 0, FFinishedBytes = 0;
    bool FFetched = false;
    TUpdateStatus FStatus = usNone;
    TUpdateError FError = ueNone;
    QString FErrorText;

    std::shared_ptr<void> FUpdaterHold; ///< set while restarting
    CCheckTimer FCheckTimer;
    CDownloadThreads FThreads;
};

/// The program's one loader, made on first use.
TUpdateLoader* GetUpdateLoader();
/// The last thing that the program does, since an updater that has been started is waiting for it.
void FreeUpdateLoader();
