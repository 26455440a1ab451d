/*
 * Keeps the stored queries' tab in step with the login: the frame is set up and its settings are
 * read after login, saved before logout and cleared afterwards. FLoaded links these steps, so that
 * only what was loaded for this operator is saved.
 */
#include "app/shell/modules/StatisticsModule.h"

#include "app/queries/MorvekFramCustomQueries.h"
#include "app/shell/Appearance.h"
#include "app/shell/MorvekMainFrm.h"
#include "app/shell/modules/SaveResultsModule.h"
#include "platform/ui/Widgets.h"

CStatisticsModule::CStatisticsModule(TMorvekMainForm& mainForm) : CShellModule(mainForm)
{
    mainForm.AddTab(MainTab::Statistics, [this] {
        FrameStatistics = Make<TFrameCustomQueries>(&MainForm, "FrameStatistics");
        FrameStatistics->SourceName = ProgramTitle();
        return FrameStatistics;
    });
}

void CStatisticsModule::AfterLogin()
{
    if (!MainForm.IsTabAvailable(MainTab::Statistics))
        return;
    MainForm.FindModule<CSaveResultsModule>()->SetTitleWriter(
        MainTab::Statistics, [this](TSaveGridBasic* exporter) { FrameStatistics->WriteExportTitle(exporter); });
    FrameStatistics->Initialize();
    FrameStatistics->LoadSettings(MainForm.objectName());
    FLoaded = true;
}

void CStatisticsModule::BeforeLogout()
{
    // An operator without access to this tab had nothing loaded, so there is nothing to save.
    if (!FLoaded)
        return;
    FrameStatistics->SaveSettings(MainForm.objectName());
    FrameStatistics->SaveQueryState();
}

void CStatisticsModule::AfterLogout()
{
    FLoaded = false;
    FrameStatistics->Clear();
}
