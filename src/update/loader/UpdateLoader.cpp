#include "update/loader/UpdateLoader.h"

#include "Common/files/FileNames.h"
#include "Common/localization/Localization.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Text.h"
#include "platform/system/Folders.h"
#include "platform/ui/ControlEvents.h"
#include "update/install/HandOver.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int CancelTimeoutMs = 5500;

TUpdateLoader* g_Loader = nullptr;

} // namespace

TUpdateLoader* GetUpdateLoader()
{
    if (!g_Loader)
        g_Loader = new TUpdateLoader;
    return g_Loader;
}

void FreeUpdateLoader()
{
    delete std::exchange(g_Loader, nullptr);
}

TUpdateLoader::TUpdateLoader() : FCheckTimer([this] { CheckTimerTimer(); })
{
    FThreads.OnResult = [this](CUpdateJobResult result) { FileLoaded(std::move(result)); };
    FThreads.OnLog = [this](const QStringList& lines) { AddLog(lines); };
}

TUpdateLoader::~TUpdateLoader()
{
    StopThreads();
    if (FStatus != usFetched)
        DeleteTempFolder();
}

void TUpdateLoader::SetPlaces(const QStringList& addresses, const QString& programName)
{
    CancelAndWait(true, false);
    FPlaces.clear();
    for (auto address = addresses.rbegin(); address != addresses.rend(); ++address)
        if (!address->isEmpty())
            InsertPlace(0, JoinUrlPath(*address, programName), true);
}

void TUpdateLoader::InsertPlace(int index, const QString& address, bool unique)
{
    if (address.isEmpty())
        return;
    CancelAndWait(true, false);
    RequireIdleThreads();
    for (qsizetype place = FPlaces.size() - 1; unique && place >= 0; --place)
        if (SameText(FPlaces[place], address)) {
            FPlaces.removeAt(place);
            index -= place < index;
        }
    CheckListIndex(index, FPlaces.size() + 1);
    FPlaces.insert(index, address);
}

void TUpdateLoader::SetLocalDir(const QString& folder)
{
    RequireIdleThreads();
    FFolders.Update = ExcludeTrailingSeparators(folder);
}

void TUpdateLoader::SetExeDir(const QString& folder)
{
    RequireIdleThreads();
    FFolders.Program = ExcludeTrailingSeparators(folder);
}

void TUpdateLoader::RequireIdleThreads() const
{
    if (FThreads.WaitThreads(0) > 0)
        throw Exception("can't set path then download thread active");
}

void TUpdateLoader::SetProxy(const QString& server, int port, const QString& user, const QString& password)
{
    StopThreads();
    FThreads.Proxy = {server, port, user, password};
}

void TUpdateLoader::SetVersionToSkip(const QString& version)
{
    if (std::exchange(FVersionToSkip, version) != version)
        Notify(OnVersionToSkipChanged);
}

void TUpdateLoader::BeginRun(const CUpdateRun& run)
{
    if (!HasPlaces())
        throw Exception(Localize("Not found download paths"));
    PrepareTempFolder();
    CancelAndWait(true, true);
    FRun = run;
    FVersionFolder = run.VersionFolder;
    FFoundVersion.clear();
    Fetch();
}

void TUpdateLoader::CancelJobs(bool resetStatus)
{
    DropFileList();
    FPlaceIndex = 0;
    if (resetStatus)
        FStatus = usNone;
}

void TUpdateLoader::CancelAndWait(bool wait, bool resetStatus)
{
    CancelJobs(resetStatus);
    if (wait)
        FThreads.WaitThreads(CancelTimeoutMs);
}

void TUpdateLoader::StopThreads()
{
    CancelJobs(false);
    FThreads.StopThreads();
}

void TUpdateLoader::PrepareTempFolder()
{
    // Inside the user's private folder nobody else can take the name while the download folder is deleted.
    FFolders.Temporary = PrivateTempFolder();
    if (!FFolders.Download.isEmpty())
        return;
    const QTemporaryDir reserved(FFolders.Temporary + "/KuvXXXXXX");
    if (!reserved.isValid())
        throw Exception(Localize("Can't create temporary directory in ") + FFolders.Temporary);
    FFolders.Download = reserved.path();
}

void TUpdateLoader::DeleteTempFolder()
{
    if (!FUpdaterHold && !FFolders.Download.isEmpty())
        QDir(FFolders.Download).removeRecursively();
}

bool TUpdateLoader::GetChangedFiles(QStringList* names) const
{
    bool same = true;
    for (const CListedFile& file : FFiles) {
        if (file.Technical || file.LiesIn(FFolders.Program))
            continue;
        if (!names)
            return false;
        same = false;
        *names += file.Name.section(u'/', -1);
    }
    return same;
}

bool TUpdateLoader::CanReplaceFiles() const
{
    return !FFiles.empty() && ::CanReplaceFiles(FFiles, FFolders.Program);
}

bool TUpdateLoader::Restart()
{
    if (const QString damaged = PrepareHandOver(FFiles, FFolders); !damaged.isEmpty()) {
        FStatus = usNone;
        StopWithError(ueBadData, damaged);
        return false;
    }
    FUpdaterHold = RunUpdater(FFiles, FFolders);
    return true;
}

void TUpdateLoader::AddLog(const QStringList& lines)
{
    if (FRun.KeepLog)
        FLog += lines;
}
