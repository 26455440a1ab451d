// The course of one run: the version list, the file list, the verdict, the files.

#include "Common/ApplicationVersion.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text.h"
#include "platform/system/Folders.h"
#include "platform/ui/ControlEvents.h"
#include "update/lists/VersionList.h"
#include "update/loader/UpdateLoader.h"

namespace {

constexpr int AttemptsPerJob = 3, AttemptsToWrite = 2, FailuresPerPlace = 3;

} // namespace

void TUpdateLoader::Fetch()
{
    FError = ueNone;
    FPlaceFailures = 0;
    if (!HasPlaces())
        return;
    if (FFiles.empty())
        return FetchList();
    if (FFilesGivenOut == FFiles.size())
        throw Exception("Can't continue download - all done");
    DispatchFiles();
}

void TUpdateLoader::DropFileList()
{
    FThreads.CancelJobs();
    FFiles.clear();
    FFilesGivenOut = FFilesDone = 0;
}

QString TUpdateLoader::GetBaseUrl() const
{
    return FPlaces.value(FPlaceIndex) + (FVersionFolder.isEmpty() ? "" : u'/' + FVersionFolder);
}

void TUpdateLoader::FetchList()
{
    FFinishedBytes = 0;
    CListedFile list;
    list.Name = list.ServerPath = FVersionFolder.isEmpty() ? VersionListName : FileListName;
    AssignJob({CUpdateJob::NamedList, list, GetBaseUrl(), FFolders});
}

void TUpdateLoader::AssignJob(const CUpdateJob& job)
{
    TUpdateFileLoadThread* thread = FThreads.GetFreeThread(FRun.KeepLog);
    if (!thread)
        throw Exception("Can't start download - no free slot");
    thread->AssignJob(job);
}

void TUpdateLoader::DispatchFiles()
{
    for (; FFilesGivenOut < FFiles.size() && FThreads.GetFreeThread(FRun.KeepLog); ++FFilesGivenOut)
        AssignJob({static_cast<int>(FFilesGivenOut), FFiles[FFilesGivenOut], GetBaseUrl(), FFolders});
}

void TUpdateLoader::FileLoaded(CUpdateJobResult result)
{
    const bool isList = result.Job.Index == CUpdateJob::NamedList;
    if (result.Error == ueNone && isList && !ReadList(result.Job.File.Name)) {
        result.Error = ueBadData;
        result.ErrorText = result.Job.File.PathIn(FFolders.Download);
        ++result.Job.Failures;
    }

    if (result.Error != ueNone)
        JobFailed(result);
    else if (!isList)
        FileDone(result);
    else if (FFiles.empty())
        FetchList();
    else
        CheckVersion();
}

bool TUpdateLoader::ReadList(const QString& name)
{
    Log("Reading " + name);
    if (name == VersionListName)
        return ChooseNewestVersion();
    try {
        FFiles = ReadFileList(FFolders.Download + u'/' + name);
        return true;
    } catch (const Exception& error) {
        Log(error.Message);
        return false;
    }
}

bool TUpdateLoader::ChooseNewestVersion()
{
    for (const CListedVersion& version : ReadVersionList(FFolders.Download + u'/' + VersionListName))
        if (version.Stable || !FAutoCheck.OnlyStable) {
            FVersionFolder = version.Folder;
            break;
        }
    Log("Readed Versions.txt Dir=" + FVersionFolder);
    return !FVersionFolder.isEmpty();
}

void TUpdateLoader::JobFailed(const CUpdateJobResult& result)
{
    const bool versionKnown = !FVersionFolder.isEmpty();
    if (versionKnown && result.Job.Failures < (result.Error == ueWrite ? AttemptsToWrite : AttemptsPerJob))
        return AssignJob(result.Job);

    // Counted for the whole run: a count that began anew at each place would never end.
    FPlaceFailures += versionKnown ? AttemptsPerJob : 1;
    if (result.Error == ueWrite || FPlaceFailures >= FailuresPerPlace * FPlaces.size())
        return StopWithError(result.Error, result.ErrorText);

    DropFileList();
    FPlaceIndex = (FPlaceIndex + 1) % static_cast<int>(FPlaces.size());
    FVersionFolder.clear();
    FetchList();
}

void TUpdateLoader::StopWithError(TUpdateError error, const QString& text)
{
    CancelJobs(false);
    FError = error;
    FErrorText = text;
    FTimeLastCheck = Now();
    Notify(OnError);
}

void TUpdateLoader::CheckVersion()
{
    FTotalSize = FFinishedBytes = 0;
    FFetched = false;
    FFoundVersion.clear();
    TDateTime programTime;
    for (const CListedFile& file : FFiles) {
        FTotalSize += std::min(file.DownloadSize, INT64_MAX - FTotalSize);
        if (!file.Version.isEmpty() && SameText(file.Name, ExtractFileName(ProgramPath()))) {
            FFoundVersion = file.Version;
            programTime = file.Time;
        }
    }
    Log("Found uploaded exe version " + FFoundVersion + " " + FormatDateTime("dd-mm-yyyy nn:ss", programTime));

    FStatus = DecideStatus();
    FTimeLastCheck = Now();
    Notify(OnCheckDone);
    if (FRun.CheckOnly)
        Notify(OnFinish);
    else if (FoundChanges()) {
        FStatus = usDownloading;
        DispatchFiles();
    }
}

TUpdateStatus TUpdateLoader::DecideStatus() const
{
    if (FFoundVersion.isEmpty())
        return usNoVersion;
    if (FRun.Automatic && FFoundVersion == FVersionToSkip)
        return usUpToDate;
    if (FFoundVersion != g_ApplicationVersion.GetVersionString())
        return usOtherVersion;
    return GetChangedFiles(nullptr) ? usUpToDate : usFilesChanged;
}

void TUpdateLoader::FileDone(const CUpdateJobResult& result)
{
    if (FStatus == usFetched || FStatus == usNothingFetched)
        throw Exception("Error:finish after finish");
    FFetched |= result.Changed;
    FFinishedBytes += std::min(result.Bytes, INT64_MAX / 2 - FFinishedBytes);
    if (++FFilesDone < FFiles.size())
        return DispatchFiles();
    FStatus = FFetched ? usFetched : usNothingFetched;
    Notify(OnFinish);
}
