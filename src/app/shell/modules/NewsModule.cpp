#include "app/shell/modules/NewsModule.h"

#include "app/data/DBNews.h"
#include "app/data/Login.h"
#include "app/reference/news/MorvekFramNews.h"
#include "app/shell/MorvekMainFrm.h"

namespace {

class CNewsModule : public CShellModule {
public:
    explicit CNewsModule(TMorvekMainForm& mainForm) : CShellModule(mainForm)
    {
        MainForm.AddTab(
            MainTab::News,
            [this] {
                FrameNews = new TFrameNews;
                // The feed takes no focus: it scrolls for the keys that the focused control leaves to the window.
                MainForm.installEventFilter(FrameNews);
                return FrameNews;
            },
            [this] { ShowNews(); });
    }

    void AfterLogin() override { UpdateBadge(); }
    void AfterReconnect() override { UpdateBadge(); }

    void AfterLogout() override
    {
        FLoaded = false;
        FrameNews->Clear();
        MainForm.SetTabBadge(MainTab::News, 0);
    }

private:
    void ShowNews()
    {
        FrameNews->Refresh(!FLoaded);
        FLoaded = true;
        UpdateBadge();
    }

    void UpdateBadge() { MainForm.SetTabBadge(MainTab::News, DBCountUnreadNews(CurrentUser.u_id)); }

    /// Made with the tab's page, at the first login.
    TFrameNews* FrameNews = nullptr;
    bool FLoaded = false;
};

} // namespace

std::unique_ptr<CShellModule> CreateNewsModule(TMorvekMainForm& mainForm)
{
    return std::make_unique<CNewsModule>(mainForm);
}
