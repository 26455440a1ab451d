/*
 * Checks the one-line, static and multi-line edits: which input they accept, how they format and
 * read values, and when they report a change. Input arrives as keys, pastes, drops, input method
 * commits and menu clicks, and the same filter has to hold on each of these roads. The helpers
 * send Qt events synchronously, so a result can be read right after the call; where Qt acts later,
 * as with tool tips and scroll bars, the tests wait. Expected amounts use a decimal comma.
 */
#include "Common/controls/ControlUtils.h"
#include "Controls/edits/EditExt.h"
#include "Controls/edits/EditStatic.h"
#include "Controls/edits/MemoExt.h"
#include "platform/runtime/Exception.h"
#include "support/input/TestForm.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QToolTip>

namespace {

class EditExt : public testing::Test {
protected:
    CTestForm Form;
    TEditExt* Edit = Form.Add<TEditExt>();
};

class MemoExt : public testing::Test {
protected:
    CTestForm Form;
    TMemoExt* Memo = Form.Add<TMemoExt>();
};

// Sends the enter event before the drop, as a real drag does. The point lies near the right edge,
// past a short text, so the dropped text lands at its end. The events hold a pointer to the local
// data, which is valid because sendEvent returns after they are handled.
void Drop(QWidget* control, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint end(control->width() - 5, 5);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, {});
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(control, &enter);
    QApplication::sendEvent(control, &drop);
}

// Commits text as an input method does, without any key event, so a filter that watched keys alone
// would miss it.
void Compose(QWidget* control, const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(control, &commit);
}

// Puts the text on the clipboard, opens the context menu and clicks its Paste item, which is found
// by its English caption. The function must return void because ASSERT_TRUE and FAIL leave it with
// a plain return.
void PasteFromMenu(QWidget* control, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QContextMenuEvent open(QContextMenuEvent::Keyboard, {5, 5}, {5, 5});
    QApplication::sendEvent(control, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    for (QAction* item : menu->actions())
        if (item->text() == "&Paste")
            return Click(menu, menu->actionGeometry(item).center());
    FAIL() << "the menu has no Paste";
}

QString HintOf(QWidget* control)
{
    // QToolTip hides with a delay. Without the wait, a tip left from an earlier call could be
    // taken for the answer to this one.
    QToolTip::hideText();
    EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
    QHelpEvent request(QEvent::ToolTip, {5, 5}, control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &request);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

TEST_F(EditExt, TypingIsFilteredByTheInputType)
{
    // A minus counts at the start alone, and a second decimal separator is refused. In the long
    // integer the tenth digit would give 2147483648, one more than an int holds, so it is refused,
    // and the 9 after it for the same reason. Digits-only text keeps its leading zeros.
    const std::tuple<TEditInputType, QString, QString> cases[] = {
        {eitString, "Ґанок 5", "Ґанок 5"}, {eitInteger, "-1a2-.3", "-123"},  {eitInteger, "21474836489", "214748364"},
        {eitDouble, "-1.5,2e3", "-1,523"}, {eitDigitsOnly, "0 0-7б", "007"},
    };
    for (const auto& [type, typed, expected] : cases) {
        Edit->SetInputType(type);
        Retype(Edit, typed);
        EXPECT_EQ(Edit->GetText(), expected) << typed;
    }
}

TEST_F(EditExt, EveryRoadIsFiltered)
{
    Edit->SetInputType(eitDouble);
    Focus(Edit);
    int road = 0;
    // Each road starts from "1": the "x" is refused without harm to the text, then "2.5" is
    // appended with its dot turned into a comma. The list compiles because the four functions
    // share one signature.
    for (const auto enter : {Paste, Drop, Compose, PasteFromMenu}) {
        Edit->SetText("1");
        enter(Edit, "x");
        enter(Edit, "2.5");
        EXPECT_EQ(Edit->GetText(), "12,5") << "road " << road++;
    }
    // With eeNoEmpty, a key that would delete the whole selected text leaves it as it was.
    Edit->SetOptions({eeNoEmpty});
    for (const auto& [key, modifiers] : {std::pair<Qt::Key, Qt::KeyboardModifiers>{Qt::Key_Delete, {}},
                                         {Qt::Key_Backspace, {}},
                                         {Qt::Key_X, Qt::ControlModifier},
                                         {Qt::Key_Backspace, Qt::ControlModifier}}) {
        Edit->selectAll();
        Press(Edit, key, modifiers);
        EXPECT_EQ(Edit->GetText(), "12,5") << key;
    }
}

TEST_F(EditExt, MaxLengthLimitsTheUserButNeitherCodeNorShortening)
{
    Edit->SetMaxLength(3);
    Type(Edit, "abcd");
    Paste(Edit, "e");
    EXPECT_EQ(Edit->GetText(), "abc");

    // Code may exceed the limit of 3, and a text that is too long can still be shortened. The x is
    // refused, Backspace takes h, Delete takes a, and the cut takes b, which leaves "cdefg".
    Edit->SetText("abcdefgh");
    Type(Edit, "x\b");
    Press(Edit, Qt::Key_Home);
    Press(Edit, Qt::Key_Delete);
    Press(Edit, Qt::Key_Right, Qt::ShiftModifier);
    Press(Edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Edit->GetText(), "cdefg");
}

TEST_F(EditExt, PasteIsCleanedCanBeTakenOverAndUndone)
{
    // Line breaks at either end are dropped and each inner one becomes a space, so two in a row
    // give two spaces. A text that is nothing but a break gives one space. The zero-width space
    // vanishes, while tab, no-break space and the pair \n\r give one space each.
    const std::pair<QString, QString> cases[] = {
        {"\r\na\r\n\r\nb\n", "a  b"}, {"\r\n", " "}, {"a\u200B\tb\u00A0c\n\rd", "a b c d"}, {"", ""}};
    for (const auto& [clipboard, expected] : cases)
        EXPECT_EQ(PrepareClipboardText(clipboard), expected);

    // The comparison comes before the change to capitals, so "mine" is reported as handled and
    // nothing is inserted. The second paste is not handled, and the field inserts the text as the
    // handler changed it.
    Edit->OnPaste = [](QString& text, bool& handled) {
        handled = text == "mine";
        text = text.toUpper();
    };
    Paste(Edit, "mine");
    Paste(Edit, "їх\n");
    EXPECT_EQ(Edit->GetText(), "ЇХ");
    // A single undo takes back the whole paste.
    Press(Edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit->GetText(), "");
}

TEST_F(EditExt, FormatsAmounts)
{
    const TEditExtOptions more{eeAutoIncPrecision}, fewer{eeAutoDecPrecision};
    // The columns are value, greatest length (0 for no limit), decimals, options and result; the 7
    // passed below is the default value, which is why 7 itself gives an empty text. Decimals give
    // way to the length: 123.456 in 5 characters becomes "123,5", and -12.75 in 3 becomes "-13".
    // When the whole part does not fit either, as with 12345 in 2, the exponent form appears even
    // though it is longer than the limit.
    const std::tuple<double, int, int, TEditExtOptions, QString> cases[] = {
        {1.5, 0, 2, more, "1,50"},
        {1.125, 0, 2, more, "1,125"},
        {1.5, 0, 2, fewer, "1,5"},
        {0, 0, 2, fewer, "0"},
        {0, 3, 4, more, "0,0"},
        {123.456, 5, 0, more, "123,5"},
        {12345, 2, 0, more, "1E+04"},
        {-12.75, 3, 2, {}, "-13"},
        {1234567.89, 0, 2, more, "1234567,89"},
        {7, 0, 2, {eeReplaceDefWithEmpty}, ""},
        {std::nan(""), 0, 2, more, "???"},
    };
    for (const auto& [value, maxLength, precision, options, expected] : cases)
        EXPECT_EQ(TEditExt::FormatDouble(value, maxLength, precision, options, 7), expected) << value;
}

TEST_F(EditExt, ReadsNumbersAndTidiesThemOnLeaving)
{
    // An empty field without a default reads as the null values, not as zero.
    EXPECT_EQ(Edit->GetAsDouble(), NullDoubleValue);
    EXPECT_EQ(Edit->GetAsInteger(), NullIntValue);
    Edit->SetText("3.25");
    EXPECT_EQ(Edit->GetAsDouble(), 3.25);
    Edit->SetText("три");
    EXPECT_THROW(Edit->GetAsDouble(), EConvertError);

    Edit->SetInputType(eitDouble);
    Edit->SetAsDoublePrecision(2);
    Edit->SetDefaultText("0");
    Edit->SetOptions({eeReplaceEmptyWithDef, eeReplaceDefWithEmpty, eeExitOnEnter, eeFormatIntAsHex});
    // With eeExitOnEnter, Enter tidies the text as leaving does: "5." gets its two decimals and is
    // selected.
    Retype(Edit, "5.\n");
    EXPECT_EQ(Edit->selectedText(), "5,00");
    Edit->SetAsDouble(NullDoubleValue);
    EXPECT_EQ(Edit->GetText(), "");
    // The text is empty, but with eeReplaceEmptyWithDef it reads as the default 0. Leaving by Tab
    // then writes that default into the field.
    EXPECT_EQ(Edit->GetAsDouble(), 0);
    Press(Edit, Qt::Key_Tab);
    EXPECT_EQ(Edit->GetText(), "0");
    // Hexadecimal shows the 32 bits of the int, so -1 becomes eight f's.
    Edit->SetAsInteger(-1);
    EXPECT_EQ(Edit->GetText(), "ffffffff");
}

TEST_F(EditExt, OnChangeFiresOncePerChangeAndItsErrorsReachTheCaller)
{
    int changes = 0;
    Edit->OnChange = [&] { ++changes; };
    // The value runs from the first equals sign to the end of the line, so the text is "a=b".
    // Setting the same text again and reading settings without a Text key change nothing, which
    // leaves two changes: this one and the typed "c".
    Edit->SetIniStrings("Text=a=b");
    Edit->SetText("a=b");
    Edit->SetIniStrings("Other=1");
    Retype(Edit, "c");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Edit->property("IniStrings").toString(), "Text=c");

    Edit->OnChange = [] { throw Exception("bad"); };
    // An exception from the handler passes through SetText to the caller. For a typed key there is
    // no such caller, so the error is shown to the user and collected by CShownErrors.
    EXPECT_EQ(MessageRaisedBy([&] { Edit->SetText("d"); }), "bad");
    CShownErrors errors;
    Type(Edit, "e");
    EXPECT_EQ(errors.Take(), QStringList{"bad"});
}

TEST_F(EditExt, AReadOnlyCardRefusesInputAndAStaticFieldStaysReadOnly)
{
    auto* fixed = Form.Add<TEditStatic>();
    auto* memo = Form.Add<TMemoExt>();
    // The first pass leaves all three fields empty. The second unlocks the edit and the memo,
    // which take "ab", while the static field still refuses.
    for (const bool readOnly : {true, false}) {
        for (QWidget* field : std::initializer_list<QWidget*>{Edit, fixed, memo}) {
            SetControlReadOnly(field, readOnly);
            Type(field, "a");
            Paste(field, "b");
        }
        EXPECT_EQ(Edit->GetText() + '|' + fixed->GetText() + '|' + memo->GetText(), readOnly ? "||" : "ab||ab");
        for (const QWidget* field : std::initializer_list<QWidget*>{Edit, memo})
            EXPECT_EQ(field->palette().color(QPalette::Base), ToQColor(readOnly ? clBtnFace : clWindow));
    }

    // Each colour belongs to one state: yellow shows at once because the edit is writable now, and
    // aqua waits until it becomes read-only.
    Edit->SetColorNormal(clYellow);
    Edit->SetColorReadOnly(clAqua);
    EXPECT_EQ(Edit->palette().color(QPalette::Base), ToQColor(clYellow));
    SetControlReadOnly(Edit, true);
    EXPECT_EQ(std::pair(Edit->GetColor(), Edit->palette().color(QPalette::Base)), std::pair(clAqua, ToQColor(clAqua)));
}

TEST_F(EditExt, HintsATextThatIsCutOffUnlessItIsAPassword)
{
    Activate(&Form);
    Edit->SetText("short");
    EXPECT_EQ(HintOf(Edit), "");
    Edit->SetText(QString(60, u'w'));
    EXPECT_TRUE(HintOf(Edit).contains(Edit->GetText()));
    // The text is still cut off, but a hint would reveal what the echo mode hides.
    Edit->setEchoMode(QLineEdit::Password);
    EXPECT_EQ(HintOf(Edit), "");
}

TEST_F(MemoExt, KeepsAStoredTextExactlyUntilItIsEdited)
{
    int changes = 0;
    Memo->OnChange = [&] { ++changes; };
    Memo->SetText("а\u00A0б\nв\r\n");
    // The stored text comes back with its lone \n. The first edit turns the breaks into \r\n, but
    // the no-break space stays.
    EXPECT_EQ(Memo->GetText(), "а\u00A0б\nв\r\n");
    Press(Memo, Qt::Key_End, Qt::ControlModifier);
    Type(Memo, "г\n");
    EXPECT_EQ(Memo->GetText(), "а\u00A0б\r\nв\r\nг\r\n");
    // One change for SetText and one for each of the two typed characters.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Memo->PosFromCharIndex(9), (TPoint{1, 2}));
    EXPECT_EQ(Memo->CharIndexFromPos({0, 1}), 5);
    EXPECT_EQ(TextCorrectCRLF("\na\nb\r\nc\rd"), "\r\na\r\nb\r\nc\rd");
}

TEST_F(MemoExt, LeavesTabEscAndUnwantedEnterToTheDialog)
{
    // Plain Enter now goes to the form's OK button, and Ctrl+Enter is the way to break a line. Tab
    // moves on to the next control.
    Memo->SetWantReturns(false);
    Type(Memo, "a\n");
    Press(Memo, Qt::Key_Return, Qt::ControlModifier);
    Type(Memo, "b\t");
    EXPECT_EQ(Memo->GetText(), "a\r\nb");
    EXPECT_EQ(Form.OkClicks, 1);
    EXPECT_TRUE(Form.After->hasFocus());
    Press(Memo, Qt::Key_Escape);
    EXPECT_FALSE(Form.isVisible());

    Activate(&Form);
    Memo->SetWantTabs(true);
    Type(Memo, "\t");
    EXPECT_EQ(Memo->GetText(), "a\r\nb\t");
    EXPECT_TRUE(Memo->hasFocus());
}

TEST_F(MemoExt, MaxLengthCountsALineBreakAsTwo)
{
    Memo->SetMaxLength(5);
    // This fills 4 of the 5 places. The break that opens the next paste needs two and does not
    // fit; of "cd" one letter does.
    Type(Memo, "a\nb");
    Paste(Memo, "\ncd");
    Paste(Memo, "cd");
    Type(Memo, "e\n");
    EXPECT_EQ(Memo->GetText(), "a\r\nbc");
    // These characters break a line too and count as two. A paste ends at the first part that does
    // not fit, so "c" is not pulled forward into the last free place.
    for (const char* pasted : {"a\rb\rc", "a\u2028b\u2029c"}) {
        Memo->Clear();
        Paste(Memo, pasted);
        EXPECT_EQ(Memo->GetText(), "a\r\nb");
    }
}

TEST_F(MemoExt, SavesItsLines)
{
    // The memo is kept between the cases, so their order matters: without LinesCnt the lines of
    // the case before remain. A count that is no number reads as zero. Indexes may have gaps,
    // which close up in index order, and a huge count adds no empty lines. "Lines01" and "Lines+2"
    // are not taken as indexes, but letter case is ignored.
    const std::pair<QString, QString> cases[] = {
        {"LinesCnt=3\nLines0=x\nLines1=\nLines2=\n", "LinesCnt=3\nLines0=x\nLines1=\nLines2=\n"},
        {"LinesCnt=2000000000\nLines7=b\nLines2=a", "LinesCnt=2\nLines0=a\nLines1=b\n"},
        {"Lines0=ignored", "LinesCnt=2\nLines0=a\nLines1=b\n"},
        {"LinesCnt=x\nLines0=a", "LinesCnt=0\n"},
        {"LinesCnt=3\nLines01=x\nLines+2=z\nLines1=y\nlines2=w", "LinesCnt=2\nLines0=y\nLines1=w\n"},
    };
    for (const auto& [written, read] : cases) {
        Memo->SetIniStrings(written);
        EXPECT_EQ(Memo->GetIniStrings(), read);
    }
}

// Nimbus Sans has a negative leading, which the text layout ignores, and Lato a large one.
TEST_F(MemoExt, FitsItsLinesWhateverTheLeadingOfItsFont)
{
    Memo->SetOptions({meoAutoVertScroll});
    Memo->SetHeightInLines(8);
    Memo->SetLines({"1", "2", "3", "4", "5", "6", "7", "8"});
    Activate(&Form);
    for (const char* family : {"DejaVu Sans", "Nimbus Sans", "Lato"}) {
        Memo->setFont(QFont(family, 9));
        Memo->moveCursor(QTextCursor::Start);
        // The distance between the cursor's tops on two neighbouring lines is the height the
        // layout really uses, which GetLineHeight has to match.
        const int top = Memo->cursorRect().top();
        Memo->moveCursor(QTextCursor::Down);
        EXPECT_EQ(Memo->GetLineHeight(), Memo->cursorRect().top() - top) << family;
        // Lets events posted by the font change run before the size hint is used.
        QApplication::processEvents();
        Memo->resize(Memo->width(), Memo->sizeHint().height());
        EXPECT_EQ(Memo->verticalScrollBar()->maximum(), 0) << family;
    }
}

TEST_F(MemoExt, ScrollsAndHintsOnlyWhileTheTextDoesNotFit)
{
    Memo->SetOptions({meoAutoVertScroll, meoFullTextInHint});
    Memo->SetLines({"1", "2", "3"});
    Activate(&Form);
    EXPECT_FALSE(Memo->verticalScrollBar()->isVisible());
    // Scroll areas receive help events on their viewport, so the hint is asked for there.
    EXPECT_EQ(HintOf(Memo->viewport()), "");

    const int top = Memo->cursorRect().top();
    Press(Memo, Qt::Key_Down);
    EXPECT_EQ(Memo->GetLineHeight(), Memo->cursorRect().top() - top);

    Memo->AddLine("4");
    EXPECT_TRUE(WaitUntil([&] { return Memo->verticalScrollBar()->isVisible(); }));
    EXPECT_EQ(HintOf(Memo->viewport()), "1\n2\n3\n4");
    Memo->SetFirstVisibleLine(1);
    EXPECT_EQ(Memo->cursorForPosition({1, 5}).blockNumber(), 1);
    EXPECT_EQ(Memo->GetFirstVisibleLine(), 1);
    Memo->SetFirstVisibleLine(-1);
    EXPECT_EQ(Memo->GetFirstVisibleLine(), 1);
}
