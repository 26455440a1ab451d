/*
 * Switches the middle of the window between an invitation to connect and the tabs, whose pages are
 * made late by the functions given to AddTab. FTabs is sorted by MainTab, and that order decides
 * both the tab positions and which tab ShowTabs puts in front. Call ApplyRights before ShowTabs,
 * because the first tab is chosen among the visible ones. GetCurrentTab gives nothing while the
 * invitation is in front, which also keeps OnTabChange silent then.
 */
#include "app/shell/window/MainTabs.h"

#include "Common/localization/Localization.h"
#include "Controls/pages/PageControlExt.h"
#include "CustomForms/FormLayout.h"
#include "app/data/Constants.h"
#include "app/shell/Appearance.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ImageList.h"

#include <QPushButton>

namespace {

struct CTabInfo {
    const char* Name;
    const char* Caption;
    const char* Icon;
    // The bits an operator needs, all of them, to see the tab; 0 shows it to everybody.
    int Rights;
};

const CTabInfo& InfoOf(MainTab tab)
{
    // Indexed by the value of MainTab, so the rows must stand in the order of the enum, and a new
    // tab needs its row at the same position.
    static constexpr CTabInfo tabs[] = {
        {"DocumentsTab", "Договори", "document-sign", 0},
        {"StatisticsTab", "Статистика", "view-statistics", DB_U_RIGHT_STATISTICS},
        {"ActionLogTab", "Журнал", "view-history", DB_U_RIGHT_ADMIN},
        {"OperatorsTab", "Оператори", "system-users", DB_U_RIGHT_ADMIN},
        {"NewsTab", "Новини", "news-subscribe", 0},
    };
    return tabs[static_cast<int>(tab)];
}

QLabel* MakeBadge(int count)
{
    // 99 is shown as it is, 100 as "99+". The badge has no parent until SetBadge hands it to the
    // tab bar.
    QLabel* badge = MakeLabel(nullptr, "Badge", count > 99 ? "99+" : QString::number(count));
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet("background: #C62828; color: white; font-weight: bold; border-radius: 7px; padding: 0 5px");
    return badge;
}

QLayout* Centered(QWidget* widget)
{
    return Row({Spring(), widget, Spring()});
}

} // namespace

// MakeInvitation runs in the initializer list and sets FReasonLabel. That member is declared
// before FInvitation, so its null default is applied first and does not wipe the label.
TMainTabs::TMainTabs(QWidget* parent, std::function<void()> onConnectClick)
    : QStackedWidget(parent), FPages(new TPageControlExt(this, "MainPages")),
      FInvitation(MakeInvitation(std::move(onConnectClick)))
{
    addWidget(FInvitation);
    addWidget(FPages);
    FPages->setDocumentMode(true);
    // Qt also reports a change while tabs are being added or chosen behind the invitation; the
    // check drops those reports.
    ConnectGuarded(static_cast<QTabWidget*>(FPages), &QTabWidget::currentChanged, this, [this] {
        if (GetCurrentTab() && OnTabChange)
            OnTabChange();
    });
}

QWidget* TMainTabs::MakeInvitation(std::function<void()> onConnectClick)
{
    QLabel* logo = MakeLabel(this, "LogoImage");
    logo->setPixmap(LargeLogo());
    FReasonLabel = MakeRemark(this, "ReasonLabel");
    QPushButton* button = MakeButton(this, "ConnectBtn", Localize("Підключитися..."), std::move(onConnectClick));
    button->setIcon(ThemeIcon("network-connect"));
    button->setMinimumSize(button->sizeHint() + QSize(32, 10));
    QWidget* page =
        Container(this, "InvitationPanel",
                  Column({Spring(), Centered(logo), Centered(MakeHeading(this, "TitleLabel", ProgramTitle())),
                          Centered(FReasonLabel), Gap(), Centered(button), Spring()}));
    // ShowInvitation focuses the page, and the proxy passes the focus on to the button.
    page->setFocusProxy(button);
    return page;
}

void TMainTabs::AddTab(MainTab tab, TMakePage makePage, std::function<void()> onActivate)
{
    const CTabInfo& info = InfoOf(tab);
    TTabSheet* sheet = FPages->AddPage(info.Name, Localize(info.Caption));
    // The place in the sorted map becomes the tab's position, so tabs may be added in any order.
    // The icon is set by index and therefore after the move.
    const auto position = FTabs.emplace(tab, CTab{sheet, nullptr, std::move(makePage), std::move(onActivate)}).first;
    sheet->SetPageIndex(static_cast<int>(std::distance(FTabs.begin(), position)));
    FPages->setTabIcon(sheet->GetPageIndex(), ThemeIcon(info.Icon));
    if (FPagesMade)
        MakePage(position->second);
}

void TMainTabs::MakePages()
{
    // Set before the loop, so that a tab added while a page is being made gets its own page at
    // once.
    FPagesMade = true;
    for (auto& [id, tab] : FTabs)
        MakePage(tab);
}

void TMainTabs::MakePage(CTab& tab)
{
    // ShowTabs comes here at every call, and pages already made are kept.
    if (tab.Page)
        return;
    tab.Page = tab.MakePage();
    tab.Sheet->setLayout(Flush(Column({tab.Page})));
}

void TMainTabs::ApplyRights(int rights)
{
    for (const auto& [id, tab] : FTabs)
        tab.Sheet->SetTabVisible((rights & InfoOf(id).Rights) == InfoOf(id).Rights);
}

bool TMainTabs::IsAvailable(MainTab tab) const
{
    return FTabs.contains(tab) && FTabs.at(tab).Sheet->GetTabVisible();
}

void TMainTabs::ShowTabs()
{
    MakePages();
    const auto first = std::find_if(FTabs.begin(), FTabs.end(), [this](auto& tab) { return IsAvailable(tab.first); });
    // The tab is activated while the invitation may still be in front, so OnTabChange is not
    // called for it then. With no visible tab nothing is activated.
    if (first != FTabs.end())
        Activate(first->first);
    setCurrentWidget(FPages);
}

void TMainTabs::ShowInvitation(const QString& reason)
{
    FReasonLabel->setText(reason);
    setCurrentWidget(FInvitation);
    FInvitation->setFocus();
}

std::optional<MainTab> TMainTabs::GetCurrentTab() const
{
    for (const auto& [id, tab] : FTabs) {
        if (currentWidget() == FPages && tab.Sheet == FPages->GetActivePage() && IsAvailable(id))
            return id;
    }
    return std::nullopt;
}

// A tab that is missing or hidden is ignored. The invitation, if shown, stays in front.
void TMainTabs::Activate(MainTab tab)
{
    if (IsAvailable(tab))
        FPages->SetActivePage(FTabs.at(tab).Sheet);
}

void TMainTabs::SetBadge(MainTab tab, int count)
{
    const int index = FTabs.at(tab).Sheet->GetPageIndex();
    // The tab bar does not delete a button that is replaced, so the old badge is owned here and
    // deleted on return, after the new one is in place. A count of 0 leaves no badge.
    const std::unique_ptr<QWidget> previous(FPages->tabBar()->tabButton(index, QTabBar::RightSide));
    FPages->tabBar()->setTabButton(index, QTabBar::RightSide, count > 0 ? MakeBadge(count) : nullptr);
}
