#pragma once

#include "app/shell/MainCommand.h"

#include <QStackedWidget>
#include <map>

class QLabel;
class TPageControlExt;
class TTabSheet;

/// The middle of the main window: the tabs that the operator may see or, without one, an invitation to log in.
class TMainTabs : public QStackedWidget {
public:
    struct CTab {
        TTabSheet* Sheet;
        QWidget* Page;
        std::function<void()> OnActivate;
    };

    TMainTabs(QWidget* parent, std::function<void()> onConnectClick);

    void AddTab(MainTab tab, QWidget* page, std::function<void()> onActivate);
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

    TPageControlExt* const FPages;
    QLabel* FReasonLabel = nullptr;
    QWidget* const FInvitation;
    std::map<MainTab, CTab> FTabs;
};
