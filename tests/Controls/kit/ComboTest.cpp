/*
 * Drives an extended combo box through code, keys, mouse, wheel and clipboard, and compares its
 * index, text and selection with compact strings. The fixture's five rows mix ordinary, separator
 * and disabled ones, and the tests refer to them by position and id. Rows carry an id and a kind
 * besides their text, and the list tests check that these stay together when rows move, are copied
 * or go through a stream. Changes counts OnChange, which is expected for what the user does and
 * not for what code sets.
 */
#include "Controls/combo/ComboBoxExt.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Stream.h"
#include "platform/runtime/StringList.h"
#include "support/input/TestForm.h"

#include <QClipboard>
#include <QListView>
#include <QTabWidget>

namespace {

class ComboBoxExt : public testing::Test {
protected:
    ComboBoxExt()
    {
        Combo->OnChange = [this] { ++Changes; };
        // The rows are chosen to compete: "Київська" and "Київ" share a beginning, and the
        // disabled "Ки" is itself that beginning. The id -1 on row 3 is an ordinary id, not a sign
        // that nothing is selected.
        Combo->Items.AddObject("Київська", 10);
        Combo->Items.Add(cikSeparator, "", 0);
        Combo->Items.Add(cikDisabled, "Ки", 20);
        Combo->Items.AddObject("Київ", -1);
        Combo->Items.AddObject("Львів", 40);
    }

    /// The index, then the text with its selection in brackets.
    QString State() const
    {
        // The closing bracket goes in first, because the opening one would shift its position.
        // With the selection at 2 and 2 long, "Київ" becomes "Ки[їв]".
        QString text = Combo->GetText();
        if (Combo->GetSelLength() > 0)
            text.insert(Combo->GetSelStart() + Combo->GetSelLength(), ']').insert(Combo->GetSelStart(), '[');
        return QString::number(Combo->GetItemIndex()) + ':' + text;
    }

    // Gives text/id/kind for each row, with kind 0 for ordinary, 1 for a separator and 2 for
    // disabled; a separator with id 0 and no text reads "/0/1".
    QString Items() const
    {
        QStringList items;
        for (int i = 0; i < Combo->Items.GetCount(); ++i)
            items
                << QString("%1/%2/%3").arg(Combo->Items[i]).arg(Combo->Items.GetIds(i)).arg(Combo->Items.GetRowKind(i));
        return items.join(' ');
    }

    int Changes = 0;
    CTestForm Form;
    TComboBoxExt* Combo = Form.Add<TComboBoxExt>();
};

const TComboBoxExtOptions Searching{ceoAutoSearch, ceoExtendedDraw, ceoAutoSearchShortestString};

} // namespace

TEST_F(ComboBoxExt, CodeSelectsByIdAndFiresNothing)
{
    // Each pass ends with the unknown id 99, which clears the selection, so the next style starts
    // with none. No selection answers NullIntValue because -1 is a real id here.
    for (const TComboBoxStyleExt style : {cseDropDown, cseDropDownList, cseSimple}) {
        Combo->SetStyleExt(style);
        EXPECT_EQ(Combo->GetItemId(), NullIntValue);
        Combo->SetItemId(-1);
        EXPECT_EQ(State(), "3:Київ");
        Combo->SetItemId(40);
        EXPECT_EQ(Combo->GetItemId(), 40);
        Combo->SetItemId(99);
        EXPECT_EQ(State(), "-1:");
    }
    Combo->SetOptions({ceoExtendedDraw});
    // A disabled row is refused even to code unless ceoAllowSelectDisabledItem is set; the refusal
    // leaves nothing selected.
    Combo->SetItemId(20);
    EXPECT_EQ(State(), "-1:");
    Combo->SetOptions({ceoExtendedDraw, ceoAllowSelectDisabledItem});
    Combo->SetItemId(20);
    EXPECT_EQ(State(), "2:Ки");
    EXPECT_EQ(Changes, 0);
    EXPECT_THROW(Combo->Items.GetIds(5), EListError);
}

TEST_F(ComboBoxExt, ChangingTheListKeepsIdsKindsSelectionAndText)
{
    Combo->SetItemId(10);
    // The selection follows its row: "Київська" goes from 0 to 2 by the exchange, then to 1 when
    // the separator leaves place 1 for the end. Put changes the text and keeps id 10.
    Combo->Items.Exchange(0, 2);
    Combo->Items.Move(1, 4);
    Combo->Items.Put(1, "Одеса");
    EXPECT_EQ(Items(), "Ки/20/2 Одеса/10/0 Київ/-1/0 Львів/40/0 /0/1");
    EXPECT_EQ(State(), "1:Одеса");

    // From here new rows go to their sorted place instead of the end. The order is the alphabet's,
    // not that of character codes, by which "Ірпінь" would come before "Запоріжжя".
    Combo->SetSorted(true);
    Combo->Items.Add(cikDisabled, "Ірпінь", 50);
    Combo->Items.AddObject("Запоріжжя", 60);
    EXPECT_EQ(Items(), "/0/1 Запоріжжя/60/0 Ірпінь/50/2 Ки/20/2 Київ/-1/0 Львів/40/0 Одеса/10/0");
    EXPECT_EQ(State(), "6:Одеса");

    // Deleting the selected row, and later clearing the list, drops the index but leaves the text
    // in the edit.
    Combo->Items.Delete(6);
    EXPECT_EQ(State(), "-1:Одеса");
    Combo->Items.Clear();
    Combo->Items.Add("перший");
    EXPECT_EQ(State(), "-1:Одеса");
    EXPECT_EQ(Changes, 0);
}

TEST_F(ComboBoxExt, KindsAndIdsTravelAsBytes)
{
    Combo->Clear();
    Combo->Items.AddStrings(QStringList{"/-", "/#a", "/b"});
    // "/-" becomes a separator without text and "/#a" a disabled "a"; "/b" has no known prefix and
    // stays as it is.
    Combo->Items.ApplyKindPrefixes();
    // The stream holds a four-byte count, low byte first, then one kind byte and a four-byte id
    // per row. Rows 0 and 1 keep the kinds their prefixes gave and take just the ids, while "/b"
    // takes both, kind 2 and id -1. The fourth record has no row and is dropped, so three are
    // written back.
    TMemoryStream stored(QByteArray::fromHex("04000000 0001000000 0102000000 02ffffffff 0009000000"));
    Combo->Items.ReadBinaryData(stored);
    EXPECT_EQ(Items(), "/1/1 a/2/2 /b/-1/2");
    TMemoryStream written;
    Combo->Items.WriteBinaryData(written);
    EXPECT_EQ(written.Bytes(), QByteArray::fromHex("03000000 0101000000 0202000000 02ffffffff"));
}

TEST_F(ComboBoxExt, AnotherListBringsItsIdsAndKinds)
{
    TComboBoxExt* copy = Form.Add<TComboBoxExt>();
    EXPECT_FALSE(copy->Items.HasBinaryData());
    EXPECT_EQ(copy->Items.GetComboBoxExt(), copy);
    copy->Items.AddStrings(TStringList(QStringList{"a"}));
    EXPECT_FALSE(copy->Items.HasBinaryData());
    copy->Items.Clear();
    copy->Items.AddStrings(Combo->Items);
    EXPECT_TRUE(copy->Items.HasBinaryData());
    EXPECT_TRUE(copy->Items.EqualBinaryData(Combo->Items));
    EXPECT_EQ(copy->Items.GetTexts(), Combo->Items.GetTexts());

    // Each difference is tried alone: the kind is put back before the id changes from 40 to 41,
    // and deleting that last row then leaves a list that is merely shorter.
    copy->Items.PutRowKind(2, cikNormal);
    EXPECT_FALSE(copy->Items.EqualBinaryData(Combo->Items));
    copy->Items.PutRowKind(2, cikDisabled);
    copy->Items.SetIds(4, 41);
    EXPECT_FALSE(copy->Items.EqualBinaryData(Combo->Items));
    copy->Items.Delete(4);
    EXPECT_FALSE(copy->Items.EqualBinaryData(Combo->Items));

    // A plain string list brings its numbers as ids. "x" has none and gets 0, and the 7 of "y" is
    // enough to count as binary data.
    TStringList numbered;
    numbered.Add("x");
    numbered.Add("y", 7);
    copy->Items.Clear();
    copy->Items.AddStrings(numbered);
    EXPECT_EQ(std::pair(copy->Items.GetIds(0), copy->Items.GetIds(1)), std::pair(0, 7));
    EXPECT_TRUE(copy->Items.HasBinaryData());
}

TEST_F(ComboBoxExt, TypingSearchesAndCompletes)
{
    const TComboBoxExtOptions onlyList = Searching + ceoTypeOnlyFromList;
    const std::tuple<TComboBoxExtOptions, QString, QString> cases[] = {
        {Searching, "ки", "3:Ки[їв]"},
        {Searching - ceoAutoSearchShortestString, "ки", "0:Ки[ївська]"},
        {Searching - ceoExtendedDraw, "ки", "2:Ки"},
        {Searching, "київс", "0:Київс[ька]"},
        {Searching, "ки\b", "3:К[иїв]"},
        {Searching, "к\b", "-1:"},
        {Searching, "кит", "-1:Кит"},
        {onlyList, "лxь", "4:Ль[вів]"},
        {onlyList + ceoChooseOnlyFromList, "л\b", "4:[Львів]"},
        {{}, "Київ\n\t", "-1:Київ"},
        {{ceoEditReadOnly}, "к", "-1:"},
    };
    // Clearing the index makes the cases independent. For "ки" the shortest match is "Київ";
    // without that option the first match, row 0, wins, and without extended drawing the disabled
    // "Ки" counts as ordinary and fits exactly. Backspace shortens the typed part and searches
    // again, so "ки" goes back to "К[иїв]".
    for (const auto& [options, typed, expected] : cases) {
        Combo->SetOptions(options);
        Combo->SetItemIndex(-1);
        Type(Combo, typed);
        EXPECT_EQ(State(), expected) << typed;
    }
    // Return must not append the typed text as a new row, as an editable QComboBox does by
    // default. The single OK click comes from the one case that ends with Return and Tab.
    EXPECT_EQ(Combo->Items.GetCount(), 5);
    EXPECT_EQ(Form.OkClicks, 1);
}

TEST_F(ComboBoxExt, OnChangeFiresWhenTheUserGetsAnotherItemOrText)
{
    Combo->SetOptions(Searching);
    // One change for three letters: the first already selects "Львів", and the others just shorten
    // the completed part.
    Type(Combo, "льв");
    EXPECT_EQ(Changes, 1);
    Press(Combo, Qt::Key_Delete);
    EXPECT_EQ(State(), "-1:Льв");
    EXPECT_EQ(Changes, 2);
    Choose(Combo, "Київ");
    EXPECT_EQ(State(), "3:[Київ]");
    EXPECT_EQ(Changes, 3);
    // Pasted text loses its line end and is searched like typed text, and the whole paste counts
    // as one change.
    Paste(Combo, "київсь\r\n");
    EXPECT_EQ(State(), "0:Київсь[ка]");
    EXPECT_EQ(Changes, 4);
}

TEST_F(ComboBoxExt, ArrowsSkipSeparatorsAndDisabledRows)
{
    Combo->SetOptions({ceoExtendedDraw});
    for (const TComboBoxStyleExt style : {cseDropDownList, cseDropDown, cseSimple}) {
        Combo->SetStyleExt(style);
        Combo->SetItemIndex(0);
        Press(Combo, Qt::Key_Down);
        EXPECT_EQ(Combo->GetItemIndex(), 3);
        Press(Combo, Qt::Key_Up);
        EXPECT_EQ(Combo->GetItemIndex(), 0);
    }
    // Looks among direct children because the simple style shows its list inside the control,
    // unlike the view of a pop-up. Row 3 is clicked first, so that the click on disabled row 2 has
    // a selection to leave alone. It is the seventh change, after two arrow steps in each of three
    // styles.
    auto* list = Combo->findChild<QListView*>({}, Qt::FindDirectChildrenOnly);
    for (const int row : {3, 2})
        Click(list, list->visualRect(list->model()->index(row, 0)).center());
    EXPECT_EQ(Combo->GetText(), "Київ");
    EXPECT_EQ(Changes, 7);
}

TEST_F(ComboBoxExt, FiltersNumbersAndLetsAnOverlongTextBeShortened)
{
    Combo->SetEditInputType(eitInteger);
    Combo->SetMaxLength(4);
    // The letter is filtered out and the line end dropped, so the text reaches "-123", the full
    // four characters, and the 4 finds no room.
    Type(Combo, "-a1");
    Paste(Combo, "23\r\n");
    Type(Combo, "4");
    EXPECT_EQ(Combo->GetAsInteger(), -123);
    // The length limit does not bind code. Backspace must still work on the seven digits, although
    // the six that remain are also over the limit.
    Combo->SetAsInteger(1234567);
    Type(Combo, "\b");
    EXPECT_EQ(Combo->GetAsDouble(), 123456);
}

TEST_F(ComboBoxExt, TakesAFloatingValueAFixedItemHeightAndTellsItsFocus)
{
    Combo->SetAsDouble(-2.25);
    EXPECT_EQ(std::pair(Combo->GetText(), Combo->GetAsDouble()), std::pair(QString("-2,25"), -2.25));

    const int fontHeight = Combo->GetItemHeight();
    // With automatic size on, a set height is ignored; once it is off, 40 is taken and the
    // following 0 changes nothing.
    Combo->SetItemHeight(40);
    EXPECT_EQ(Combo->GetItemHeight(), fontHeight);
    Combo->SetAutoSize(false);
    Combo->SetItemHeight(40);
    Combo->SetItemHeight(0);
    EXPECT_EQ(std::pair(Combo->GetItemHeight(), Combo->sizeHint().height()), std::pair(40, 46));

    EXPECT_FALSE(Combo->Focused());
    Focus(Combo);
    EXPECT_TRUE(Combo->Focused());
    Focus(Form.After);
    EXPECT_FALSE(Combo->Focused());
}

TEST_F(ComboBoxExt, CannotBeLeftWithAForeignTextWhenOnlyItemsAreAllowed)
{
    int exits = 0;
    Combo->OnExit = [&] { ++exits; };
    Combo->SetOptions({ceoChooseOnlyFromList});
    // Typing a foreign text is allowed; leaving with it is not. The first click on OK selects the
    // first row, id 10, and keeps the focus, so neither OnExit nor OK runs. The second click finds
    // a listed item and lets both happen.
    Type(Combo, "Одеса");
    Click(Form.Ok);
    EXPECT_TRUE(Combo->hasFocus());
    EXPECT_EQ(Combo->GetItemId(), 10);
    EXPECT_EQ(exits + Form.OkClicks, 0);
    Click(Form.Ok);
    EXPECT_EQ(exits + Form.OkClicks, 2);
}

TEST_F(ComboBoxExt, ReadOnlyRefusesEverythingAndKeepsTheSelection)
{
    Combo->SetStyleExt(cseDropDownList);
    Combo->SetItemId(-1);
    Combo->setProperty("ReadOnly", true);
    Type(Combo, "л\b");
    Paste(Combo, "x");
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_F4, Qt::Key_Delete})
        Press(Combo, key);
    TurnWheel(Combo, -1);
    // Clicks where the drop-down button would be. In read-only mode the edit reaches over that
    // place, which the geometry check below confirms.
    Click(Combo, {Combo->width() - 6, 8});
    EXPECT_FALSE(Combo->GetDroppedDown());
    EXPECT_GT(Combo->lineEdit()->geometry().right(), Combo->width() - 6);
    Combo->SetReadOnly(false);
    EXPECT_EQ(State(), "3:Київ");

    Combo->SetStyleExt(cseDropDown);
    // This option locks just the edit: copying and choosing from the list still work, while paste,
    // cut and both delete keys do nothing.
    Combo->SetOptions({ceoEditReadOnly});
    Paste(Combo, "x");
    Combo->lineEdit()->selectAll();
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Delete, Qt::Key_Backspace})
        Press(Combo, key, key == Qt::Key_X ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(Combo->GetText(), "Київ");
    Press(Combo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Київ");
    EXPECT_EQ(Changes, 0);
    Choose(Combo, "Львів");
    EXPECT_EQ(Combo->GetItemId(), 40);
}

TEST_F(ComboBoxExt, SavesItsState)
{
    const std::tuple<TComboBoxStyleExt, QString, QString> cases[] = {
        {cseDropDownList, "", ""},
        {cseDropDownList, "ItemIndex=3\nText=x", "ItemIndex=3"},
        {cseDropDownList, "ItemIndex=x", "ItemIndex=3"},
        {cseDropDown, "ItemIndex=4\nText=Львів", "ItemIndex=4\nText=Львів"},
        {cseDropDown, "ItemIndex=0\nText=Суми", "ItemIndex=-1\nText=Суми"},
        {cseDropDown, "ItemIndex=77\nText=", "ItemIndex=-1\nText="},
    };
    // The cases build on one another: the unreadable index "x" leaves the 3 from the case before.
    // With an edit the text wins, so index 0 with "Суми" is read back as -1 and "Суми".
    for (const auto& [style, written, read] : cases) {
        Combo->SetStyleExt(style);
        Combo->SetIniStrings(written);
        EXPECT_EQ(Combo->GetIniStrings(), read) << written;
    }
}

TEST_F(ComboBoxExt, TheListIsAsWideAsItsWidestItemAndTypingClosesIt)
{
    const QString longest(40, u'ш');
    Combo->setFixedWidth(100);
    Combo->Items.Add(longest);
    Press(Combo, Qt::Key_F4);
    ASSERT_TRUE(Combo->GetDroppedDown());
    EXPECT_EQ(Combo->view()->width(), Combo->fontMetrics().horizontalAdvance(longest) + 8);
    Type(Combo, "Су");
    EXPECT_FALSE(Combo->GetDroppedDown());
    EXPECT_EQ(State(), "-1:Су");
}

TEST_F(ComboBoxExt, AFixedDroppedWidthSetsTheOpenListsWidth)
{
    Combo->setFixedWidth(100);
    Combo->SetOptions({});
    // A wider list is that wide inside the pop-up's frame; a narrower one still fills the control's width.
    const std::tuple<int, int, int> cases[] = {{250, 250, 250}, {0, 100, 100}, {60, 60, 100}};
    // A width of 0 answers with the control's own width, 100, while 60 is kept as set although the
    // pop-up is shown wider.
    for (const auto& [dropped, answered, shown] : cases) {
        Combo->SetDroppedWidth(dropped);
        EXPECT_EQ(Combo->GetDroppedWidth(), answered) << dropped;
        Press(Combo, Qt::Key_F4);
        ASSERT_TRUE(Combo->GetDroppedDown());
        const QWidget* list = Combo->view();
        EXPECT_EQ(shown > 100 ? list->width() : list->window()->width(), shown) << dropped;
        // Closes the list, so that F4 opens it again with the next width.
        Press(Combo, Qt::Key_Escape);
    }
    // The automatic width wins over a stored one.
    Combo->SetOptions({ceoAutoDroppedWidth});
    Combo->SetDroppedWidth(250);
    EXPECT_EQ(Combo->GetDroppedWidth(), Combo->CalculateMaxItemsWidth(false));
}

TEST_F(ComboBoxExt, ARowsKindDecidesWhetherItCanBeChosen)
{
    Combo->SetOptions({ceoExtendedDraw});
    Combo->SetStyleExt(cseDropDownList);
    Combo->SetRowKind(3, cikDisabled);
    Combo->SetRowKind(2, cikNormal);
    EXPECT_EQ(Items(), "Київська/10/0 /0/1 Ки/20/0 Київ/-1/2 Львів/40/0");
    // Selects by code, then takes one step Down. From 0 it passes the separator to 2, and from 2
    // it passes the disabled row 3 to 4.
    const auto stepsFrom = [this](int from) {
        Combo->SetItemIndex(from);
        Press(Combo, Qt::Key_Down);
        return Combo->GetItemIndex();
    };
    EXPECT_EQ(stepsFrom(0), 2);
    EXPECT_EQ(stepsFrom(2), 4);
    EXPECT_FALSE(Combo->GetRowEnabled(3));
    // The disabled row is not found, and "Київська", which merely begins with the text, does not
    // count either.
    EXPECT_EQ(Combo->FindStringPosition("Київ", true), -1);
    Combo->SetStyleExt(cseSimple);
    auto* list = Combo->findChild<QListView*>({}, Qt::FindDirectChildrenOnly);
    Combo->SetItemIndex(0);
    Click(list, list->visualRect(list->model()->index(3, 0)).center());
    EXPECT_EQ(Combo->GetText(), "Київська");
    // Without the extended drawing every row is an ordinary one.
    Combo->SetOptions({});
    EXPECT_EQ(Combo->GetRowKind(3), cikNormal);
    EXPECT_EQ(stepsFrom(2), 3);
}

TEST(ComboBoxExtOnAPage, LeavesCtrlTabToThePageControl)
{
    for (const TComboBoxStyleExt style : {cseDropDownList, cseDropDown}) {
        // Created anew for each style, so that each starts on the first page; it owns the combo
        // and the second page.
        QTabWidget pages;
        auto* combo = new TComboBoxExt(&pages, "Combo", style);
        combo->Items.Add("Київ");
        pages.addTab(combo, "Перша");
        pages.addTab(new QWidget(&pages), "Друга");
        Activate(&pages);
        Press(combo, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages.currentIndex(), 1) << style;
    }
}
