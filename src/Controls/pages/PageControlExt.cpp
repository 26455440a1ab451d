/*
 * Gives each page of a tab widget an object that reads and changes its own tab, and lets Ctrl+Tab
 * switch pages. A sheet keeps no index; it asks the page control for its place on each call, so it
 * stays right when tabs move. Caption and visibility live in the tab bar, while the image index
 * lives in the sheet.
 */
#include "Controls/pages/PageControlExt.h"

#include "platform/ui/Guard.h"

#include <QKeyEvent>

TTabSheet::TTabSheet(TPageControlExt* pages, const QString& name, const QString& caption)
    : CControlEvents(this), FPages(pages)
{
    setObjectName(name);
    pages->addTab(this, caption);
}

QString TTabSheet::GetCaption() const
{
    return FPages->tabText(GetPageIndex());
}

void TTabSheet::SetCaption(const QString& caption)
{
    FPages->setTabText(GetPageIndex(), caption);
}

bool TTabSheet::GetTabVisible() const
{
    return FPages->isTabVisible(GetPageIndex());
}

void TTabSheet::SetTabVisible(bool visible)
{
    // Told what it knows already, Qt forgets that the tabs still have to be laid out.
    if (visible != GetTabVisible())
        FPages->setTabVisible(GetPageIndex(), visible);
}

void TTabSheet::SetImageIndex(int index)
{
    FImageIndex = index;
    FPages->GetTabs()->UpdateTabImages();
}

int TTabSheet::GetPageIndex() const
{
    return FPages->indexOf(this);
}

void TTabSheet::SetPageIndex(int index)
{
    // Moving the tab is enough, as QTabWidget moves the page along with it.
    FPages->GetTabs()->moveTab(GetPageIndex(), index);
}

TPageControlExt::TPageControlExt(QWidget* parent, const QString& name)
    : QTabWidget(parent), CControlEvents(this), FTabs(new TTabControlExt(this, "qt_tabwidget_tabbar"))
{
    setObjectName(name);
    FTabs->setDrawBase(false);
    // Qt requires the bar to be set before the first tab is added.
    setTabBar(FTabs);
    FTabs->OnChange = [this] { Notify(OnChange); };
}

void TPageControlExt::SetImages(const TImageList* images)
{
    FTabs->SetImages(images);
}

void TPageControlExt::keyPressEvent(QKeyEvent* event)
{
    const bool isTab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const bool backwards = event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
    const int next = FTabs->NeighbourTab(backwards ? -1 : 1, true);
    // An ignored key goes on to the parent widget.
    if (!isTab || !event->modifiers().testFlag(Qt::ControlModifier) || next == currentIndex())
        return event->ignore();
    // The focused field gets its chance to refuse while its page is still in front.
    FTabs->setFocus(Qt::OtherFocusReason);
    // If a field kept the focus, the page stays in front and OnChange is not called.
    if (window()->focusWidget() != FTabs)
        return;
    setCurrentIndex(next);
    RunGuarded([this] { Notify(OnChange); });
}
