/*
 * Checks that actions stay in step with their update handlers and that hints are split into a
 * short and a long part. An action list holds the handlers; a bound button or a shortcut runs
 * OnExecute, while OnUpdate runs at idle time and again before execution. CTestForm supplies the
 * controls, and CShownErrors collects what a failing handler reports.
 */
#include "platform/ui/Action.h"
#include "platform/runtime/Exception.h"
#include "platform/ui/Hints.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Timer.h"
#include "support/input/TestForm.h"

#include <QTextDocument>

TEST(Actions, ButtonAndShortcutFollowTheUpdateHandler)
{
    CTestForm form;
    const TImageList images{{100, "system-run"}};
    bool allowed = false;
    int runs = 0;
    // OnUpdate captures the variable being initialised here by reference, so it must not run
    // before Add has returned.
    TAction* action = (new TActionList(&form, &images))
                          ->Add({.Name = "ActRun",
                                 .Caption = "Run",
                                 .Hint = "short|long",
                                 .ImageIndex = 100,
                                 .ShortCut = Qt::Key_F9,
                                 .OnExecute = [&] { ++runs; },
                                 .OnUpdate = [&] { action->setEnabled(allowed); }});
    auto* button = form.Add<QPushButton>();
    BindAction(button, action);
    EXPECT_EQ(button->toolTip(), "short");
    EXPECT_EQ(button->statusTip(), "long");
    EXPECT_FALSE(button->icon().pixmap(16).isNull());

    for (const bool allow : {false, true}) {
        allowed = allow;
        Click(button);
        Press(form.Before, Qt::Key_F9);
        EXPECT_EQ(button->isEnabled(), allow);
        // The click and F9 each count once when allowed, giving 2, and neither counts while
        // disabled.
        EXPECT_EQ(runs, allow ? 2 : 0);
    }
    allowed = false;
    EXPECT_FALSE(action->Execute()) << "the state of the last idle time is stale";
}

TEST(Actions, AreUpdatedWhenTheEventLoopGoesIdleAndAFailingHandlerIsReportedOnce)
{
    CTestForm form;
    CShownErrors errors;
    QEventLoop loop;
    int updates = 0;
    (new TActionList(&form))->Add({.OnUpdate = [&] {
        if (++updates >= 3)
            loop.quit();
        throw Exception("broken");
    }});
    // The ticks wake the loop so that it falls idle again; without them three updates might not
    // come before the 30-second stop.
    TTimer wakeUp(&form, "WakeUp", 1);
    wakeUp.SetEnabled(true);
    form.show();
    QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GE(updates, 3);
    EXPECT_EQ(errors.Take(), QStringList{"broken"});
}

TEST(Actions, OfAHiddenFrameLeaveTheirShortcutToTheVisibleOne)
{
    CTestForm form;
    QString ran;
    for (const QString name : {"hidden", "visible"}) {
        auto* frame = form.Add<QLineEdit>();
        frame->setVisible(name == "visible");
        (new TActionList(frame))->Add({.ShortCut = Qt::Key_F9, .OnExecute = [&ran, name] { ran += name; }});
    }
    Press(form.Before, Qt::Key_F9);
    EXPECT_EQ(ran, "visible");
}

TEST(Hints, ShowMarkupAsItStands)
{
    QWidget control;
    // The first bar splits the hint, so the second stays in the long part.
    SetHint(&control, "<b>ТОВ</b> & Co|a|b");
    QTextDocument shown;
    shown.setHtml(control.toolTip());
    EXPECT_EQ(shown.toPlainText(), "<b>ТОВ</b> & Co");
    EXPECT_EQ(control.statusTip(), "a|b");
    EXPECT_EQ(GetLongHint("only"), "only");
}
