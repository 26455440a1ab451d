/*
 * Checks drop-down calendars, palettes and lists with the pointer and keyboard of a real desktop,
 * where windows open, move and take the focus with a delay. Hence nearly every step waits for its
 * outcome before the next one starts. The fixture shows one control on a form and counts its
 * OnExit calls: a pop-up that takes the keyboard must not count as leaving the control.
 */
#include "Controls/color/ColorPalette.h"
#include "Controls/color/ColorPicker.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/date/DateExt.h"
#include "Controls/edits/EditExt.h"
#include "support/input/Desktop.h"
#include "support/input/TestForm.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QClipboard>
#include <QScreen>
#include <QTest>

namespace {

class PopUpsOnScreen : public testing::Test {
protected:
    template <class Control>
    Control* Show()
    {
        auto* control = Form.Add<Control>();
        control->OnExit = [this] { ++Exits; };
        Activate(&Form);
        return control;
    }

    /// The middle of a day in the month shown; weeks and weekdays count from 0.
    static QPoint DayAt(const QAbstractItemView* days, int week, int weekday)
    {
        // Row 0 of the calendar's model holds the names of the weekdays, hence week + 1.
        return days->visualRect(days->model()->index(week + 1, weekday)).center();
    }

    // Declared before Form and so destroyed after it: the controls' OnExit handlers write to this
    // counter.
    int Exits = 0;
    CTestForm Form;
};

} // namespace

TEST_F(PopUpsOnScreen, TheDateButtonOpensAndClosesTheCalendarAndADayIsChosenByClickOrDrag)
{
    auto* edit = Show<TDateExt>();
    edit->SetDate(EncodeDate(2017, 3, 21));
    const QWidget* button = Find(edit, "DateButton");
    // The button opens the calendar, closes it, and opens it again for the click on a day.
    for (const bool open : {true, false, true}) {
        ClickOnScreen(button);
        ASSERT_TRUE(WaitUntil([&] { return edit->GetDroppedDown() == open; }));
    }
    const auto* days = edit->findChild<QCalendarWidget*>()->findChild<QAbstractItemView*>();
    // The first row shown begins on Monday, 27 February, so the Monday of week 1 is 6 March.
    ClickOnScreen(days->viewport(), DayAt(days, 1, 0));
    ASSERT_TRUE(WaitUntil([&] { return !edit->GetDroppedDown(); }));
    EXPECT_EQ(edit->selectedText(), "06.03.2017");

    MovePointer(button, {5, 5});
    PressButton();
    ASSERT_TRUE(WaitUntil([&] { return edit->GetDroppedDown(); }));
    // The button stays down across both moves. The release over the Friday of week 2 chooses 17
    // March, and Up then adds a day, which also shows that the edit has the keyboard again.
    MovePointer(days->viewport(), DayAt(days, 2, 0));
    MovePointer(days->viewport(), DayAt(days, 2, 4));
    ReleaseButton();
    ASSERT_TRUE(WaitUntil([&] { return !edit->GetDroppedDown(); }));
    PressOnScreen({"Up"});
    EXPECT_TRUE(WaitUntil([&] { return edit->GetText() == "18.03.2017"; })) << edit->GetText();
    EXPECT_EQ(Exits, 0);
}

TEST_F(PopUpsOnScreen, TheCalendarStaysOnTheScreen)
{
    auto* edit = Show<TDateExt>();
    const QRect screen = Form.screen()->availableGeometry();
    Form.move(screen.bottomRight() - QPoint(Form.width() + 5, Form.height() + 30));
    // The window manager moves the form in its own time; opening the calendar earlier would
    // measure it at the old place.
    ASSERT_TRUE(WaitUntil([&] { return edit->mapToGlobal(QPoint()).y() > screen.bottom() - 150; }));
    Press(edit, Qt::Key_PageDown);
    const QRect calendar = Find(edit, "Calendar")->window()->geometry();
    EXPECT_TRUE(screen.contains(calendar));
    // There is no room below the edit, so the calendar must not reach past the edit's lower
    // border.
    EXPECT_LT(calendar.bottom(), edit->mapToGlobal(QPoint()).y() + edit->height());
}

TEST_F(PopUpsOnScreen, AColourIsChosenByDraggingFromThePicker)
{
    auto* picker = Show<TColorPicker>();
    for (const bool open : {true, false}) {
        ClickOnScreen(picker);
        ASSERT_TRUE(WaitUntil([&] { return picker->GetDroppedDown() == open; }));
    }
    // One press opens the palette, and the release over a cell chooses its colour and closes it,
    // without a second click.
    MovePointer(picker, {3, 3});
    PressButton();
    ASSERT_TRUE(WaitUntil([&] { return picker->GetDroppedDown(); }));
    MovePointer(Find(picker, "ColorPalette"), CPaletteLayout().RectOf(43).center());
    ReleaseButton();
    EXPECT_TRUE(WaitUntil([&] { return picker->GetColor() == clBlue && !picker->GetDroppedDown(); }));
    EXPECT_EQ(Exits, 0);
}

TEST_F(PopUpsOnScreen, AnOpenListTakesEnterAndEscAndIsNoExit)
{
    auto* combo = Show<TComboBoxExt>();
    combo->Items.AddStrings(QStringList{"a", "b"});
    combo->SetOptions({ceoChooseOnlyFromList});
    Focus(combo);
    // Escape closes the list and not the form, and Return takes the last item without pressing OK.
    PressOnScreen({"alt+Down", "Down", "Escape", "alt+Down", "End", "Return"});
    EXPECT_TRUE(WaitUntil([&] { return combo->GetText() == "b" && !combo->GetDroppedDown(); }));
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Exits + Form.OkClicks, 0);
}

TEST_F(PopUpsOnScreen, AMiddleClickPastesThroughTheFilter)
{
    auto* edit = Show<TEditExt>();
    edit->SetInputType(eitInteger);
    // A middle click pastes the primary selection, which is separate from the clipboard. The
    // filter refuses "x", and the line break after 12 is dropped.
    for (const QString selection : {"x", "12\n"}) {
        QApplication::clipboard()->setText(selection, QClipboard::Selection);
        Click(edit, {5, 5}, Qt::MiddleButton);
    }
    EXPECT_EQ(edit->GetText(), "12");
}

TEST_F(PopUpsOnScreen, AnInvalidDateHoldsTheFocusAgainstTheMouseButNotAgainstAnotherWindow)
{
    CShownErrors errors;
    auto* edit = Show<TDateExt>();
    edit->SetDate(EncodeDate(2017, 3, 21));
    Focus(edit);
    // The digits overwrite day and month and pass over the dot, which turns 21.03 into 31.04, a
    // day that April does not have.
    PressOnScreen({"Home", "3", "1", "0", "4"});
    ASSERT_TRUE(WaitUntil([&] { return edit->GetText() == "31.04.2017"; })) << edit->GetText();

    // Both clicks report the error and leave the focus in the edit. The OK button must not count
    // the click, since its action would work with an invalid date.
    ClickOnScreen(Form.Ok);
    ASSERT_TRUE(WaitUntil([&] { return !errors.Take().isEmpty(); }));
    ClickOnScreen(Form.After);
    ASSERT_TRUE(WaitUntil([&] { return !errors.Take().isEmpty(); }));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(Form.OkClicks + Exits, 0);

    // Another window taking the keyboard is no exit: the date stays as it is, unchecked and unreported.
    QLineEdit other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    ClickOnScreen(&other);
    ASSERT_TRUE(WaitUntil([&] { return other.hasFocus(); }));
    // A click on the form's own corner brings its window back, and the focus returns to the edit.
    ClickOnScreen(&Form, Form.rect().bottomRight() - QPoint(3, 3));
    ASSERT_TRUE(WaitUntil([&] { return edit->hasFocus(); }));
    EXPECT_EQ(errors.Take(), QStringList());

    // An emptied date is valid, so Tab may leave now, and this is the first exit counted.
    PressOnScreen({"ctrl+BackSpace", "Tab"});
    EXPECT_TRUE(WaitUntil([&] { return Form.After->hasFocus(); }));
    EXPECT_EQ(Exits, 1);
}
