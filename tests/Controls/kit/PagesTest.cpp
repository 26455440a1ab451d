/*
 * Checks the page control and the scaling of forms. The fixture has three pages, the middle one
 * without a visible tab, and counts OnChange, which is meant to report the user's page changes and
 * not those made by code. The scaling test needs no fixture and works on a plain widget.
 */
#include "Controls/common/FormScaling.h"
#include "Controls/date/DateExt.h"
#include "Controls/pages/PageControlExt.h"
#include "platform/ui/ImageList.h"
#include "support/input/TestForm.h"

#include <QScreen>

namespace {

class PageControlExt : public testing::Test {
protected:
    PageControlExt()
    {
        Hidden->SetTabVisible(false);
        // Set after the pages were added by the member initialisers, so building the control is
        // not counted.
        Pages->OnChange = [this] { ++Changes; };
        Form.resize(400, 400);
    }

    int Changes = 0;
    CTestForm Form;
    TPageControlExt* Pages = Form.Add<TPageControlExt>();
    TTabSheet* First = Pages->AddPage("First", "Договір");
    TTabSheet* Hidden = Pages->AddPage("Hidden", "Угоди");
    TTabSheet* Last = Pages->AddPage("Last", "Документи");
};

} // namespace

TEST_F(PageControlExt, OnlyTheUserFiresOnChange)
{
    Pages->SetActivePage(Last);
    EXPECT_EQ(Changes, 0);
    ClickTab(First);
    ClickTab(First);
    EXPECT_EQ(Changes, 1);
    Press(Pages, Qt::Key_Right);
    EXPECT_EQ(Pages->GetActivePage(), Last);
    Press(Pages, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Pages->GetActivePage(), First);
    Press(Pages, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Pages->GetActivePage(), Last);
    delete Last;
    EXPECT_EQ(Pages->GetActivePage(), First);
    // The four are the first click, Right, which skips the hidden page, and Ctrl+Tab twice, the
    // first of which wraps around. The second click on the same tab and the deletion of the active
    // page count for nothing.
    EXPECT_EQ(Changes, 4);
}

TEST_F(PageControlExt, AFieldThatRefusesToBeLeftKeepsItsPageInFront)
{
    CShownErrors errors;
    auto* date = new TDateExt(First);
    Retype(date, "45");
    ClickTab(Last);
    Press(date, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Pages->GetActivePage(), First);
    // The click and Ctrl+Tab each try to leave the invalid date, and each attempt reports its own
    // error.
    EXPECT_EQ(errors.Take().size(), 2);
}

TEST_F(PageControlExt, OwnerDrawingPutsThePagesImageBeforeItsCaption)
{
    QPixmap red(16, 16);
    red.fill(Qt::red);
    TImageList images;
    images.SetIcon(7, red);
    Pages->SetImages(&images);
    Last->SetImageIndex(7);
    Pages->GetTabs()->SetOwnerDraw(true);
    Activate(&Form);
    for (const auto position : {QTabWidget::North, QTabWidget::West, QTabWidget::East}) {
        Pages->setTabPosition(position);
        Idle();
        const QRect tab = Pages->GetTabs()->tabRect(Last->GetPageIndex());
        // The point lies 12 pixels from where the tab's text direction begins, inside a 16-pixel
        // image placed there: the left end on top, the bottom on the west side, where text runs
        // upwards, and the top on the east side.
        const QPoint start = position == QTabWidget::North  ? QPoint(tab.left() + 12, tab.center().y())
                             : position == QTabWidget::West ? QPoint(tab.center().x(), tab.bottom() - 12)
                                                            : QPoint(tab.center().x(), tab.top() + 12);
        EXPECT_EQ(Pages->GetTabs()->grab().toImage().pixelColor(start), Qt::red) << position;
    }
}

TEST(FormScaling, KeepsAFormAndItsLimitsWithinTheDesktop)
{
    QWidget form;
    // A form may be 12 pixels wider than the whole desktop. The width and the minimum width are
    // both cut to that, while the heights and the unlimited maximum stay.
    const int limit = form.screen()->virtualSize().width() + 12;
    form.setMinimumSize(limit + 100, 50);
    form.resize(limit + 200, 300);
    TScaleRatio ratio;
    ScaleFormToScreenDPI(&form, ratio);
    EXPECT_EQ(ratio, (TScaleRatio{96, 96}));
    EXPECT_EQ(form.size(), QSize(limit, 300));
    EXPECT_EQ(form.minimumSize(), QSize(limit, 50));
    EXPECT_EQ(form.maximumWidth(), QWIDGETSIZE_MAX);
    // A null form is accepted and gives the neutral ratio 1:1.
    ScaleFormToScreenDPI(nullptr, ratio);
    EXPECT_EQ(ratio, (TScaleRatio{1, 1}));
}
