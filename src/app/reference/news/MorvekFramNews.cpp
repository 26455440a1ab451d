/*
 * Shows the operator's news page by page in a fixed set of reused panels. `Refresh` loads the
 * whole list into `NewsItems`, and `ShowPage` binds a slice of it to the panels through their
 * `Tag`, the index in that list. Opening a panel passes this index to a modal viewer, which
 * updates the read flag in `NewsItems` and calls back to repaint the panel and the counter. Wheel
 * and key events from the watched controls are turned into scrolling by one event filter.
 */
#include "app/reference/news/MorvekFramNews.h"

#include "Common/localization/Localization.h"
#include "Controls/buttons/ButtonPict.h"
#include "app/data/DBNews.h"
#include "app/data/Login.h"
#include "app/reference/news/MorvekNewsInfoFrm.h"
#include "app/reference/news/NewsPanel.h"
#include "app/reference/news/NewsTextView.h"
#include "platform/runtime/Format.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <set>

namespace {

// Also the number of panels created, so `index % PageSize` is always a valid panel position.
constexpr int PageSize = 10;
constexpr int ScrollIncrement = 8;

} // namespace

TFrameNews::TFrameNews(QWidget* parent)
    : QWidget(parent), ScrollBox(Make<QScrollArea>(this, "ScrollBox")), NewsLabel(MakeLabel(this, "NewsLabel")),
      BtnPrev(new TButtonPict(this, "BtnPrev", "&<< Попередні 10 ")),
      BtnNext(new TButtonPict(this, "BtnNext", "Наступні 10 &>> "))
{
    setObjectName("FrameNews");
    CreateItemPanels();
    BtnPrev->OnClick = [this] { ShowPage(CurrentPage - 1); };
    BtnNext->OnClick = [this] { ShowPage(CurrentPage + 1); };
    for (QWidget* control : std::initializer_list<QWidget*>{this, ScrollBox, ScrollBox->viewport(), BtnPrev, BtnNext})
        control->installEventFilter(this);

    QBoxLayout* bottom = Row({NewsLabel, Spring(), BtnPrev, BtnNext});
    bottom->setContentsMargins(12, 8, 8, 8);
    setLayout(Flush(Column({Grow(ScrollBox), bottom}), 0));
    Clear();
}

void TFrameNews::CreateItemPanels()
{
    QBoxLayout* column = Column({});
    QWidget* feed = Container(ScrollBox, "FeedPanel", Flush(column, 0));
    for (int number = 1; number <= PageSize; ++number) {
        auto* panel = new TNewsPanel(feed, number);
        // `Tag` is read when the panel is opened, not here, because the same panel stands for
        // another item after each page change.
        panel->OnOpen = [this, panel] { OpenItem(panel->Tag); };
        // Filters installed later run first, so this one sees the events before the panel's own.
        // It lets mouse clicks through, and the panel can still open on a double click.
        panel->TextView->viewport()->installEventFilter(this);
        column->addWidget(panel);
        FPanels.push_back(panel);
    }
    column->addStretch(1);
    ScrollBox->setWidget(feed);
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setBackgroundRole(QPalette::Base);
    ScrollBox->verticalScrollBar()->setSingleStep(ScrollIncrement);

    // The items come before the page buttons that lead past them; the box itself would be a stop without a mark.
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    MoveToEndOfTabOrder({BtnPrev, BtnNext});
}

// The read flags in `NewsItems` and those in the database differ on purpose. An item loaded as
// unread is marked read in the database at once but keeps its 0 here, and an unforced reload
// carries that 0 over. A forced reload drops it and takes the database's flags as they are.
void TFrameNews::Refresh(bool force)
{
    if (!force && DBCountUnreadNews(CurrentUser.u_id) <= 0)
        return;
    // The previous load has marked these as read, though the operator has not opened them.
    std::set<int> stillUnread;
    for (const auto& [id, read] : NewsItems) {
        if (!force && !read)
            stillUnread.insert(id);
    }
    NewsItems = DBLoadNewsList(CurrentUser.u_id);
    for (auto& [id, read] : NewsItems)
        read = read && !stillUnread.contains(id);

    UpdateNewsLabel();
    ShowPage(0);
    // Runs after the list is loaded and shown, and changes the database only, so the items just
    // marked still look unread on the screen.
    for (const auto& [id, read] : NewsItems) {
        if (!read)
            DBMarkNewsRead(id, CurrentUser.u_id);
    }
}

void TFrameNews::Clear()
{
    NewsItems.clear();
    NewsLabel->setText(Localize("Новини: "));
    ShowPage(0);
}

void TFrameNews::ShowPage(int page)
{
    const int count = int(NewsItems.size());
    // Pages count from 0: 10 items give 9 / 10 = 0 and a single page, 11 give 10 / 10 = 1 and a
    // second one. An empty list also has page 0.
    const int lastPage = std::max(0, count - 1) / PageSize;
    CurrentPage = std::clamp(page, 0, lastPage);
    BtnPrev->setEnabled(CurrentPage > 0);
    BtnNext->setEnabled(CurrentPage < lastPage);
    for (TNewsPanel* panel : FPanels) {
        panel->hide();
        // With -1 a hidden panel matches no index in `ShowItemReadState`, and `OpenItem` ignores
        // it.
        panel->Tag = -1;
    }
    // With 23 items, page 2 covers the indexes 20 to 22 and fills the first three panels; the
    // others stay hidden.
    for (int index = CurrentPage * PageSize; index < std::min(count, (CurrentPage + 1) * PageSize); ++index) {
        TNewsPanel* panel = FPanels[index % PageSize];
        panel->ShowItem(NewsItems[index].first);
        panel->ShowReadState(NewsItems[index].second);
        panel->Tag = index;
        panel->show();
    }
    ScrollBox->verticalScrollBar()->setValue(0);
}

// Changes the look only. The label is counted from `NewsItems`, so the caller must have set the
// flag there first.
void TFrameNews::ShowItemReadState(int index, bool read, bool updateLabel)
{
    for (TNewsPanel* panel : FPanels) {
        if (panel->Tag == index)
            panel->ShowReadState(read);
    }
    if (updateLabel)
        UpdateNewsLabel();
}

void TFrameNews::UpdateNewsLabel()
{
    const int count = int(NewsItems.size());
    const int unread = int(std::count_if(NewsItems.begin(), NewsItems.end(), [](auto& item) { return !item.second; }));
    NewsLabel->setText(unread > 0 ? Format(Localize("Новини: %d (непереглянутих: %d)"), count, unread)
                                  : Format(Localize("Новини: %d"), count));
}

void TFrameNews::OpenItem(int index)
{
    if (index < 0)
        return;
    TNewsInfoForm viewer(this);
    viewer.SetPlacementSaving(true);
    viewer.ShowNews(this, index);
}

// Home and End move by the whole range and rely on the scroll bar to clamp the value at its ends.
// A page step is four fifths of the visible height, for example 320 of 400 pixels, which keeps
// part of the old view in sight.
bool TFrameNews::ScrollByKey(int key)
{
    QScrollBar* bar = ScrollBox->verticalScrollBar();
    const int line = TNewsPanel::FullHeight / 2;
    const int screen = ScrollBox->height() * 4 / 5;
    const std::pair<int, int> distances[] = {{Qt::Key_Up, -line},
                                             {Qt::Key_Down, line},
                                             {Qt::Key_PageUp, -screen},
                                             {Qt::Key_PageDown, screen},
                                             {Qt::Key_Home, -bar->maximum()},
                                             {Qt::Key_End, bar->maximum()}};
    for (const auto& [scrollKey, distance] : distances) {
        if (scrollKey == key) {
            bar->setValue(bar->value() + distance);
            return true;
        }
    }
    return false;
}

// A key that scrolls is consumed here, and any other goes on to its control.
bool TFrameNews::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return isVisible() && ScrollByKey(static_cast<QKeyEvent*>(event)->key());
    if (event->type() != QEvent::Wheel || !isVisible())
        return false;
    QScrollBar* bar = ScrollBox->verticalScrollBar();
    // One notch of a usual wheel reports 120, which moves the feed by 8 * 120 / 10 = 96 pixels.
    // Turning away from the user gives a positive delta and scrolls up.
    bar->setValue(bar->value() - ScrollIncrement * static_cast<QWheelEvent*>(event)->angleDelta().y() / 10);
    event->accept();
    return true;
}
