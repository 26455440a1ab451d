#pragma once

#include "app/shell/MainCommand.h"

#include <QStackedWidget>
#include <map>

class QLabel;
class TPageControlExt;
class TTabSheet;

/// The middle of the main window: the tabs that the operator may see or, without one, an invitation to log in.
/// A tab's page is made when the tabs are first needed, so that the program starts without building a page that
/// nobody sees before a login.
class TMainTabs : public QStackedWidget {
public:
    using TMakePage = std::function<QWidget*()>;

    struct CTab {
        TTabSheet* Sheet;
        /// Null until the pages are made.
        QWidget* Page;
        TMakePage MakePage;
        std::function<void()> OnActivate;
    };

    TMainTabs(QWidget* parent, std::function<void()> onConnectClick);

    /// Once the pages have been made, the page of a tab added later is made at once.
    void AddTab(MainTab tab, TMakePage makePage, std::function<void()> onActivate);
    /// Makes the pages that are not made yet.
    void MakePages();
    const std::map<MainTab, CTab>& GetTabs() const { return FTabs; }
    /// Leaves the tabs that these rights allow.
    void ApplyRights(int rights);
    bool IsAvailable(MainTab tab) const;
    /// Shows the tabs, the first one in front.
    void ShowTabs();
    void ShowInvitation(const QString& reason);

    std::optional<MainTab> GetCurrentTab() const;
    void Activate(MainTab tab);
    void SetBadge(MainTab tab, int count);

    /// Another tab has come to the front, by the operator's hand or from code.
    std::function<void()> OnTabChange;

private:
    QWidget* MakeInvitation(std::function<void()> onConnectClick);
    static void MakePage(CTab& tab);

    TPageControlExt* const FPages;
    QLabel* FReasonLabel = nullptr;
    QWidget* const FInvitation;
    std::map<MainTab, CTab> FTabs;
    bool FPagesMade = false;
};
