/*
 * Checks the control helpers, the storing of component state, message boxes, the shift state and
 * the system version test, for the most part on real Qt widgets. The form tests build their own
 * TSampleForm, put it through a helper and then compare names, focus, texts or geometry. State
 * travels through a TOptionsMemory: one form is written to it and another is read from it, with
 * stored text planted or changed in between. The message box test has to answer its box from a
 * timer, because the call it checks does not return until the box is closed.
 */
#include "Common/MsgBoxExt.h"
#include "Common/SystemVersion.h"
#include "Common/controls/ControlUtils.h"
#include "Common/controls/ShiftState.h"
#include "Common/controls/TextExtent.h"
#include "Common/options/OptionsStores.h"
#include "SampleForm.h"
#include "platform/system/Machine.h"
#include "platform/ui/Action.h"
#include "support/input/Input.h"

#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

TEST(ControlUtils, WalkSkipsInnerWidgetsAndObeysTheCallback)
{
    TSampleForm form;
    // This dialog belongs to the form but is a window of its own, so its name must appear in none
    // of the lists below.
    Make<QDialog>(&form, "OtherWindow");
    const auto walk = [&](const QString& special, int answer) {
        QStringList names;
        // The callback's answer steers the walk. The returned count must match the number of
        // callback calls, including the call that ended the walk.
        const int count = ForEachChildControl(&form, [&](QWidget* control) {
            names << control->objectName();
            return names.last() == special ? answer : WalkIntoChildren;
        });
        EXPECT_EQ(count, names.size());
        return names.join(' ');
    };
    EXPECT_EQ(walk("", 0), "Pages Front Button Combo List Back Inner First Second Scroll Panel Edit Grid");
    // Passing over the children of Front drops Button, Combo and List, yet the walk goes on with
    // its sibling Back. A stop at Button still counts Button itself, which makes three names.
    EXPECT_EQ(walk("Front", WalkPastChildren), "Pages Front Back Inner First Second Scroll Panel Edit Grid");
    EXPECT_EQ(walk("Button", WalkStop), "Pages Front Button");
}

TEST(ControlUtils, AReadOnlyFormCanStillBeBrowsed)
{
    TSampleForm form;
    for (const bool readOnly : {true, false}) {
        // The walk goes by what SetControlReadOnly returns, so the helper itself decides whether
        // the children of a control are visited too. The second round, with false, must undo the
        // first.
        ForEachChildControl(&form, [&](QWidget* control) { return SetControlReadOnly(control, readOnly); });
        EXPECT_EQ(form.Edit->isReadOnly(), readOnly);
        EXPECT_EQ(form.Grid->ReadOnly, readOnly);
        EXPECT_EQ(form.Button->isEnabled(), !readOnly);
        EXPECT_EQ(form.Combo->isEnabled(), !readOnly);
        // Disabling these would also stop selecting and scrolling, so a read-only form leaves them
        // enabled and locks only what changes data.
        EXPECT_TRUE(form.Edit->isEnabled() && form.List->isEnabled() && form.Scroll->verticalScrollBar()->isEnabled());
    }
}

TEST(ControlUtils, FocusWaitsForTheTabSheetsAndTheForm)
{
    TSampleForm form;
    FocusControlSafe(form.Combo);
    // Edit lies on the sheet Back, which is not in front yet. The request has to be dropped and
    // the focus left with Combo.
    FocusControlSafe(form.Edit);
    EXPECT_EQ(form.focusWidget(), form.Combo);

    // Once the sheets around Edit are in front, the same request succeeds. The focus can be real
    // only after the window is active, hence Activate before hasFocus is asked.
    EXPECT_EQ(ActivateParentTabSheets(form.Edit), &form);
    FocusControlSafe(form.Edit);
    Activate(&form);
    EXPECT_TRUE(form.Edit->isVisible() && form.Edit->hasFocus());
}

TEST(ControlUtils, TextsAreMeasuredAsLaidOut)
{
    const auto extent = [](const QString& text, bool multiLine, bool editControl = false) {
        // The rectangle sets only the width of 60 at which multi-line text wraps; the height
        // starts at zero and has to come from the call.
        QRect rect(0, 0, 60, 0);
        CalcTextExtent(QFont(), rect, Qt::AlignLeft, Qt::LeftToRight, multiLine, true, true, editControl, text);
        return rect.size();
    };
    const int line = extent("a", false).height();
    // A text with nothing to draw, be it empty or a lone "&", still takes the height of one line,
    // so a control sized by it does not collapse.
    EXPECT_EQ(extent("", false).height(), line);
    EXPECT_EQ(extent("&", true).height(), line);
    // The ampersand marks a shortcut letter and takes no room of its own, so "a&b" is as wide as
    // "ab".
    EXPECT_EQ(extent("a&b", false), extent("ab", false));
    EXPECT_EQ(extent("many words\nin a row", false).height(), line);
    EXPECT_GT(extent("many words in a row", true).height(), line);
    // Wrapping at blanks cannot help a single long word; measured as an edit control, it is broken
    // inside the word to stay within 60.
    EXPECT_LE(extent("oneoverlongword", true, true).width(), 60);
}

TEST(ComponentState, ComesBackInAnotherForm)
{
    TOptionsMemory options;
    // The operation is a pointer to a member function, so writing and reading go through the same
    // components in the same order.
    const auto forEach = [&](TSampleForm& form, auto operation) {
        for (QObject* component : QObjectList{form.Edit, form.Combo, form.List, form.Pages, form.Grid})
            (options.*operation)("Form", component);
    };
    TSampleForm saved, restored;
    // The forms differ in one check mark, row 1 of the saved one. A mark that later shows up in
    // the restored form must have come from the options.
    for (const TSampleForm* form : {&saved, &restored}) {
        for (int row = 0; row < 3; ++row)
            form->List->item(row)->setCheckState(form == &saved && row == 1 ? Qt::Checked : Qt::Unchecked);
    }
    // Nothing is stored yet, and reading must then leave the present text alone instead of
    // blanking it.
    restored.Edit->setText("kept");
    forEach(restored, &TCustomOptions::ReadComponentState);
    EXPECT_EQ(restored.Edit->text(), "kept");

    saved.Edit->setText(" text");
    saved.Combo->setCurrentIndex(2);
    saved.Pages->setCurrentIndex(1);
    saved.Grid->IniStrings = "Columns= a\nEmpty=";
    // Leftovers of an earlier, longer list: writing has to remove Checked8 and Stale, not just
    // overwrite the keys it uses.
    options.LoadFromText("[Form\\Grid]\nStale=1\n[Form\\List]\nItemsCount=9\nChecked8=true\n");
    forEach(saved, &TCustomOptions::WriteComponentState);
    forEach(restored, &TCustomOptions::ReadComponentState);
    EXPECT_EQ(restored.Edit->text(), " text");
    EXPECT_EQ(restored.Combo->currentIndex(), 2);
    EXPECT_EQ(restored.Pages->currentIndex(), 1);
    EXPECT_EQ(restored.List->item(1)->checkState(), Qt::Checked);
    // The blank after "Columns=" and the empty value survive, while line ends come back as CR LF,
    // with one added after the last line.
    EXPECT_EQ(restored.Grid->IniStrings, "Columns= a\r\nEmpty=\r\n");
    EXPECT_FALSE(options.ValueExists("Form", "List", "Checked8"));

    // The combo has three items, so index 3 is just past the end and the selection must stay at 2.
    options.WriteInteger("Form", "Combo", "ItemIndex", 3);
    options.ReadComponentState("Form", restored.Combo);
    EXPECT_EQ(restored.Combo->currentIndex(), 2);
}

TEST(ComponentState, PlacementLeavesAFixedSizeAlone)
{
    TOptionsMemory options;
    TSampleForm saved, sizeable, fixed;
    saved.setGeometry(30, 40, 500, 300);
    options.WritePlacement("Forms", &saved);
    options.ReadPlacement("Forms", &sizeable);
    EXPECT_EQ(sizeable.geometry(), saved.geometry());

    // The flag is added to the placement already stored, and both forms read it: the sizeable one
    // is maximized, the fixed one takes over the position 30, 40 but keeps its 200 by 100.
    options.WriteBool("Forms", "Form", "Maximized", true);
    fixed.setFixedSize(200, 100);
    options.ReadPlacement("Forms", &fixed);
    options.ReadPlacement("Forms", &sizeable);
    EXPECT_EQ(fixed.geometry(), QRect(30, 40, 200, 100));
    EXPECT_TRUE(sizeable.isMaximized() && !fixed.isMaximized());
}

TEST(ComponentState, ShortcutsAreSetClearedOrKept)
{
    QWidget form;
    TActionList actions(&form);
    actions.setObjectName("Actions");
    // All four start with F9, so the stored text alone makes the difference: a key sequence
    // replaces it, an empty value clears it, and "-" or no entry keeps it.
    for (const char* name : {"Set", "Cleared", "Kept", "Missing"})
        actions.Add({.Name = name, .ShortCut = Qt::Key_F9});
    TOptionsMemory options;
    options.LoadFromText("[Keys\\Actions]\nSet=Ctrl+S\nCleared=\nKept=-\n");
    options.ReadShortcuts("Keys", &actions);
    options.WriteShortcuts("Keys", &actions);
    EXPECT_EQ(options.SaveToText().simplified(), "[Keys\\Actions] Set=Ctrl+S Cleared= Kept=F9 Missing=F9");
}

TEST(MessageBox, AnswersWithTheDefaultOnEnterAndTheSafeChoiceOnEscape)
{
    // Each row holds the style, the key pressed, the title with the button texts, and the expected
    // answer. MB_DEFBUTTON2 on Yes and No makes Enter answer IDNO; Escape gives IDCANCEL where
    // there is a Cancel, IDNO for Yes and No, and IDOK when OK is the sole button.
    const std::tuple<int, Qt::Key, QString, int> cases[] = {
        {MB_OK, Qt::Key_Escape, "Message: OK", IDOK},
        {MB_YESNO | MB_ICONQUESTION, Qt::Key_Return, "Question: Yes No", IDYES},
        {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, Qt::Key_Return, "Warning: Yes No", IDNO},
        {MB_YESNO, Qt::Key_Escape, "Message: Yes No", IDNO},
        {MB_RETRYCANCEL | MB_ICONERROR, Qt::Key_Escape, "Error: Retry Cancel", IDCANCEL},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, Qt::Key_Return, "Message: Cancel Try Again Continue", IDCONTINUE},
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const auto& [style, key, look, result] : cases) {
        QString seen;
        // The timer is set before the box exists and fires in the event loop that the box runs,
        // where it is the active modal widget.
        QTimer::singleShot(0, [&, key = key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            seen = box->windowTitle() + ':';
            for (const QAbstractButton* button : box->buttons())
                seen += ' ' + button->text();
            // The message contains tags, which plain text format shows as typed instead of turning
            // them into bold type.
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            Activate(box);
            Press(box, key);
        });
        EXPECT_EQ(MsgBoxExt("<b>text</b>", style), result) << look;
        EXPECT_EQ(seen, look);
    }
    // Override cursors form a stack. The box must have removed its arrow again, and the wait
    // cursor pushed above is popped so that later tests do not inherit it.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
}

TEST(ShiftState, FollowsTheKeysAndGivesOnlyShiftAndControlAsMouseFlags)
{
    TSampleForm form;
    form.show();
    // Meta is held as well, but ReadShiftState must leave it out and report Shift and Alt alone.
    const auto held = Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    QTest::keyPress(&form, Qt::Key_A, held);
    EXPECT_EQ(ReadShiftState(), Qt::ShiftModifier | Qt::AltModifier);
    QTest::keyRelease(&form, Qt::Key_A, held);
    Press(&form, Qt::Key_A);
    EXPECT_EQ(ReadShiftState(), Qt::NoModifier);

    // Alt and Meta have no mouse flag: all four modifiers together give just MK_SHIFT |
    // MK_CONTROL, and Alt alone gives 0.
    const std::pair<Qt::KeyboardModifiers, quint16> cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, MK_SHIFT},
        {Qt::ControlModifier, MK_CONTROL},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, MK_SHIFT | MK_CONTROL},
        {Qt::AltModifier, 0},
    };
    for (const auto& [state, keys] : cases)
        EXPECT_EQ(ShiftStateToKeys(state), keys) << state;
}

TEST(SystemVersion, ComparesTheRunningVersionWithTheFirstNumberOnly)
{
    const unsigned running = SystemVersion();
    // The value is unsigned, so this check also keeps running - 1 below from wrapping round.
    ASSERT_GE(running, 10u);
    // The second number must have no say: 999 does not spoil an equal first number, and 0 does not
    // rescue one that is too high.
    EXPECT_TRUE(IsWindowsVersionEqOrLater(running, 999));
    EXPECT_TRUE(IsWindowsVersionEqOrLater(running - 1, 999));
    EXPECT_FALSE(IsWindowsVersionEqOrLater(running + 1, 0));
}
