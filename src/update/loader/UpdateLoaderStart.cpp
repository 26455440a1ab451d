// The ways in which a run begins: by itself, by the user, or for a version that the user chooses.

#include "CommonForms/StringsChooseFrm.h"
#include "platform/runtime/Exception.h"
#include "update/forms/UpdateLoaderFrm.h"
#include "update/lists/VersionList.h"
#include "update/loader/UpdateLoader.h"

namespace {

const CUpdateRun AutomaticCheck{.CheckOnly = true, .Automatic = true};

} // namespace

void TUpdateLoader::SetAutoCheck(const CAutoCheckSettings& settings, const QString& versionToSkip,
                                 TDateTime timeLastCheck)
{
    FVersionToSkip = versionToSkip;
    FTimeLastCheck = timeLastCheck;
    if (std::exchange(FAutoCheck, settings) == settings)
        return;

    const double daysLeft = timeLastCheck + settings.Period - Now();
    const bool due = settings.Autocheck && (settings.OnStart || (settings.Period > 0 && daysLeft <= 0));
    try {
        if (due && HasPlaces())
            BeginRun(AutomaticCheck);
    } catch (const Exception&) {
        // A silent check must not get in the way of starting or logging in.
    }
    if (settings.Autocheck && settings.Period > 0)
        FCheckTimer.Start(due ? settings.Period : daysLeft);
    else
        FCheckTimer.Stop();
}

void TUpdateLoader::CheckTimerTimer()
{
    if (FAutoCheck.Autocheck && FAutoCheck.Period > 0)
        FCheckTimer.Start(FAutoCheck.Period);
    if (HasPlaces())
        BeginRun(AutomaticCheck);
}

void TUpdateLoader::Start(bool checkOnly, bool keepLog, TUpdateLoaderFrm* window)
{
    RunInWindow({.CheckOnly = checkOnly, .KeepLog = keepLog}, window);
}

void TUpdateLoader::ChooseOlderVersion(bool keepLog, TUpdateLoaderFrm* window)
{
    const std::vector<CListedVersion> versions = ReadVersionList(FFolders.Download + u'/' + VersionListName);
    TStringList all, stable;
    for (const CListedVersion& version : versions) {
        const int position = all.Add(version.DisplayLine(), all.GetCount());
        if (version.Stable)
            stable.Add(version.DisplayLine(), position);
    }

    TStringsChooseForm chooser(window);
    bool onlyStable = FAutoCheck.OnlyStable;
    const int chosen = chooser.ChooseWithOption(all, "Тількі стабільні версії", stable, onlyStable);
    if (chosen >= 0)
        RunInWindow({.KeepLog = keepLog, .VersionFolder = versions[chosen].Folder}, window);
}

void TUpdateLoader::RunInWindow(const CUpdateRun& run, TUpdateLoaderFrm* window)
{
    FWindowRun = true;
    BeginRun(run);
    if (window)
        window->UpdateView();
    else
        TUpdateLoaderFrm(*this).ShowModal();
}
