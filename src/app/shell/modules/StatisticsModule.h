#pragma once

#include "app/shell/ShellModule.h"

class TFrameCustomQueries;

/// The tab of the stored queries.
class CStatisticsModule : public CShellModule {
public:
    explicit CStatisticsModule(TMorvekMainForm& mainForm);

    void AfterLogin() override;
    void BeforeLogout() override;
    void AfterLogout() override;

    /// Made with the tab's page, at the first login.
    TFrameCustomQueries* FrameStatistics = nullptr;

private:
    /// The frame holds this operator's settings.
    bool FLoaded = false;
};
