/*
 * Checks the enter and exit events that follow the focus between controls and their containers.
 * The fixture's handlers append +name or -name to a shared log, a test moves the focus by click,
 * key or call, and TakeLog returns and empties what has gathered. An exit handler may refuse by
 * raising an exception or by taking the focus back. Pop-ups, other windows and message boxes are
 * tried with the on-screen input helpers.
 */
#include "platform/runtime/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/FocusDispatcher.h"
#include "support/input/Desktop.h"
#include "support/input/TestForm.h"

#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {

// Starts a test with Before entered, so the log already holds "+before"; tests that do not want it
// call TakeLog first.
class FocusEvents : public testing::Test {
protected:
    FocusEvents()
    {
        (new QVBoxLayout(Panel))->addWidget(Inner);
        for (const auto& [control, name] : {std::pair<QWidget*, QString>{Form.Before, "before"},
                                            {Form.After, "after"},
                                            {Panel, "panel"},
                                            {Inner, "inner"}}) {
            EventsOf(control).OnEnter = [this, name] { Log << "+" + name; };
            EventsOf(control).OnExit = [this, name] { Log << "-" + name; };
        }
        Focus(Form.Before);
    }

    QString TakeLog() { return std::exchange(Log, {}).join(' '); }

    // Declared before Form, so it is destroyed after the controls whose handlers write to it;
    // Panel and Inner in turn need Form built.
    QStringList Log;
    CTestForm Form;
    QWidget* Panel = Form.Add<QWidget>();
    QLineEdit* Inner = new QLineEdit(Panel);
};

using FocusEventsOnScreen = FocusEvents;

} // namespace

TEST_F(FocusEvents, ContainersAreEnteredBeforeTheirChildrenAndLeftAfterThem)
{
    EXPECT_EQ(TakeLog(), "+before");
    Click(Inner);
    EXPECT_EQ(TakeLog(), "-before +panel +inner");
    EXPECT_TRUE(IsEntered(Panel));
    Click(Form.After);
    EXPECT_EQ(TakeLog(), "-inner -panel +after");
}

TEST_F(FocusEvents, ARefusedExitKeepsTheFocusAndSwallowsOnlyItsOwnClick)
{
    CShownErrors errors;
    // One refusal raises, the other takes the focus back quietly; with a click and a Tab for each,
    // just two errors are expected.
    const TNotifyEvent refusals[] = {[] { throw Exception("no"); }, [this] { Form.Before->setFocus(); }};
    for (const TNotifyEvent& refuse : refusals) {
        EventsOf(Form.Before).OnExit = refuse;
        TakeLog();
        Click(Form.Ok);
        Press(Form.Before, Qt::Key_Tab);
        EXPECT_TRUE(Form.Before->hasFocus());
        EXPECT_EQ(Form.OkClicks, 0);
        EXPECT_EQ(TakeLog(), "");
    }
    EXPECT_EQ(errors.Take(), QStringList({"no", "no"}));

    EventsOf(Form.Before).OnExit = {};
    Click(Form.Ok);
    EXPECT_EQ(Form.OkClicks, 1);
}

TEST_F(FocusEvents, FollowsAHandlerThatSendsTheFocusElsewhereOrDestroysTheControl)
{
    EventsOf(Form.Before).OnExit = [this] { Inner->setFocus(); };
    TakeLog();
    Form.After->setFocus();
    EXPECT_EQ(TakeLog(), "+panel +inner");

    // Inner holds the focus and goes with its parent; the entered control must not remain a
    // destroyed one.
    delete Panel;
    Focus(Form.After);
    EXPECT_EQ(EnteredControlOf(&Form), Form.After);
}

TEST_F(FocusEvents, AFormThatIsShownAgainDoesNotLeaveItsOldControl)
{
    Form.hide();
    Idle();
    Form.After->setFocus();
    TakeLog();
    Activate(&Form);
    EXPECT_EQ(TakeLog(), "+after");
}

TEST_F(FocusEvents, KeyHandlersComeFirstAndMaySwallowTheKey)
{
    // Returning true swallows the key, so Return does not press OK; ї is dropped, leaving Кив.
    EventsOf(Form.Before).OnKeyDown = [](const QKeyEvent& key) { return key.key() == Qt::Key_Return; };
    EventsOf(Form.Before).OnKeyPress = [](QChar character) { return character == u'ї'; };
    Type(Form.Before, "Київ\n");
    EXPECT_EQ(Form.Before->text(), "Кив");
    EXPECT_EQ(Form.OkClicks, 0);
}

TEST_F(FocusEventsOnScreen, PopUpsAndOtherWindowsAreNoExit)
{
    TakeLog();
    QMenu menu(&Form);
    menu.addAction("item");
    menu.popup(Form.mapToGlobal(QPoint(5, 5)));
    PressOnScreen({"Escape"});
    ASSERT_TRUE(WaitUntil([&] { return !menu.isVisible(); }));

    CTestForm other;
    Focus(other.After);
    EXPECT_TRUE(IsEntered(Form.Before));
    other.hide();
    Activate(&Form);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(FocusEventsOnScreen, AClickRefusedWithAMessageBoxDoesNotPressTheButton)
{
    int shown = 0;
    const TExceptionHandler previous = SetExceptionHandler([&](const std::exception& error) {
        QMessageBox box(QMessageBox::Critical, {}, error.what(), QMessageBox::Ok, &Form);
        // The timer fires inside the box's own event loop and closes the box with Return; exec
        // would otherwise block.
        QTimer::singleShot(0, &box, [&] {
            EXPECT_TRUE(WaitUntil([&] { return box.isActiveWindow(); }));
            PressOnScreen({"Return"});
        });
        box.exec();
        ++shown;
    });
    EventsOf(Form.Before).OnExit = [] { throw Exception("no"); };
    ClickOnScreen(Form.Ok);
    EXPECT_TRUE(WaitUntil([&] { return shown == 1 && Form.Before->hasFocus(); }));
    EXPECT_EQ(Form.OkClicks, 0);
    EXPECT_FALSE(Form.Ok->isDown());

    EventsOf(Form.Before).OnExit = {};
    ClickOnScreen(Form.Ok);
    EXPECT_TRUE(WaitUntil([&] { return Form.OkClicks == 1; }));
    EXPECT_EQ(shown, 1);
    // The handler captures local variables by reference and must be gone before they are.
    SetExceptionHandler(previous);
}
