#include "Classes/AppHandlerShowHint.h"
#include "Common/Expectation.h"
#include "support/input/Input.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>

namespace {

const QString LongText = "a text that does not fit into the control";

class ShowHint : public testing::Test {
protected:
    ShowHint()
    {
        Pages.addTab(Sheet, "Sheet");
        Sheet->setToolTip("about the sheet");
        Activate(&Pages);
    }

    template <class Control>
    Control* Add()
    {
        auto* control = new Control(Sheet);
        control->resize(100, 100);
        control->show();
        return control;
    }

    /// What is shown when the mouse rests there.
    static QString HintAt(QWidget* surface, QPoint point = {5, 8})
    {
        QToolTip::hideText();
        EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
        QHelpEvent request(QEvent::ToolTip, point, surface->mapToGlobal(point));
        QApplication::sendEvent(surface, &request);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    CAppHandlerShowHint Handler;
    QTabWidget Pages;
    QWidget* Sheet = new QWidget;
};

} // namespace

TEST_F(ShowHint, ASheetsHintShowsOnItsTabOnly)
{
    auto* button = Add<QPushButton>();
    EXPECT_EQ(HintAt(Pages.tabBar()), "about the sheet");
    EXPECT_EQ(HintAt(Sheet), "");
    EXPECT_EQ(HintAt(button), "");
    button->setToolTip("own");
    EXPECT_EQ(HintAt(button), "own");
    button->setToolTip("-");
    EXPECT_EQ(HintAt(button), "");
    EXPECT_THROW(CAppHandlerShowHint(), EExpectationFail);
}

TEST_F(ShowHint, OnlyClippedTextsAreShownWhole)
{
    auto* list = Add<QListWidget>();
    list->addItems({LongText, "fits"});
    auto* memo = Add<QPlainTextEdit>();
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(LongText + "\nfits");
    auto* edit = Add<QLineEdit>();
    edit->setText(LongText);
    Idle();

    EXPECT_EQ(HintAt(list->viewport()), LongText);
    EXPECT_EQ(HintAt(list->viewport(), {5, list->visualItemRect(list->item(1)).center().y()}), "");
    EXPECT_EQ(HintAt(memo->viewport()), LongText);
    EXPECT_EQ(HintAt(memo->viewport(), {5, 8 + memo->fontMetrics().height()}), "");
    EXPECT_EQ(HintAt(edit), LongText);
    edit->setEchoMode(QLineEdit::Password);
    EXPECT_EQ(HintAt(edit), "");
}
