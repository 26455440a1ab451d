/*
 * Operates a grid over a small table in memory with the mouse and the keyboard, as an operator
 * would, and checks what becomes of the data, the cursor, the order and the marked rows. The
 * fixture is itself the test grid, so the tests reach Grid, Data and the neighbouring control
 * directly, each time with a newly filled table. Expected results are written as short strings of
 * row numbers, field texts or notices. Steps within a test build on each other: the order, cursor
 * and edit state left by one are the start of the next.
 */
#include "Controls/grid/SortGrid.h"
#include "platform/ui/MessageBox.h"
#include "support/forms/Dialogs.h"
#include "support/grid/TestGrid.h"

#include <QClipboard>
#include <QHeaderView>
#include <QTest>

namespace {

// In the order of the fields in the fixture's table; the values serve as column indexes.
enum EColumn { Name, Count, Flag };

// The names begin with letters whose Ukrainian order differs from their character codes, the
// counts repeat so that a second sort key matters, and the flags mix empty, null, "0", "1" and a
// word. The grid is activated at once because keys need a focused window.
class DBGrid : public testing::Test, public CTestGrid {
protected:
    DBGrid()
        : CTestGrid({{"name", ftWideString, 10}, {"count", ftInteger}, {"flag", ftWideString, 5}},
                    {{"Їжак", 2, ""}, {"Ґудзик", 1, "так"}, {"ялина", 2, "0"}, {"Єнот", 1, Null()}, {"гора", 3, "1"}})
    {
        Activate(Grid);
    }

    void AddOptions(TDBGridExtOptions options) { Grid->SetOptionsExt(Grid->GetOptionsExt() + options); }

    // Joins the row numbers without a separator, so "13" means rows 1 and 3. This is clear only
    // while the table has fewer than ten rows.
    QString MarkedRows() const
    {
        QString rows;
        for (const TBookmark mark : Grid->GetSelectedRows())
            rows += QString::number(Data.RowOfBookmark(mark));
        return rows;
    }

    /// Through the window, so that Qt finds the widget and holds the mouse as it does for an operator.
    void Drag(QPoint from, int dx)
    {
        const QPoint start = Grid->mapTo(&Window, from), end = start + QPoint(dx, 0);
        // The delay keeps a press apart from the one before it; two quick drags from the same
        // title would otherwise count as a double click.
        QTest::mousePress(Window.windowHandle(), Qt::LeftButton, {}, start, 1000);
        QTest::mouseMove(Window.windowHandle(), end);
        QTest::mouseRelease(Window.windowHandle(), Qt::LeftButton, {}, end);
        Idle();
    }
};

using DBGridOnScreen = DBGrid;

} // namespace

TEST_F(DBGrid, TitleClicksCollectTheOrder)
{
    // Without dgxOrderOnClickTitle a click on a title orders nothing.
    ClickCell(Grid, Name, -1);
    EXPECT_EQ(Grid->GetOrderString(true), "");
    AddOptions({dgxOrderOnClickTitle});
    int changes = 0;
    Grid->OnChangeOrderField = [&] { ++changes; };
    // A click brings its column to the front with the direction it had, or turns the direction if
    // it is in front already. Alt on name while count leads does nothing.
    const std::tuple<int, Qt::KeyboardModifiers, QString> clicks[] = {
        {Name, {}, "Order By name Asc"},
        {Count, {}, "Order By count Asc,name Asc"},
        {Count, {}, "Order By count Desc,name Asc"},
        {Name, Qt::AltModifier, "Order By count Desc,name Asc"},
        {Name, {}, "Order By name Asc,count Desc"},
        {Name, Qt::AltModifier, "Order By name Asc,count Desc"}};
    for (const auto& [column, modifiers, order] : clicks) {
        ClickCell(Grid, column, -1, modifiers);
        EXPECT_EQ(Grid->GetOrderString(true), order);
    }
    EXPECT_EQ(Grid->GetOrderField(), "");
    // Six clicks, five changes: the first Alt click is not one. The last, on the leading column,
    // empties the order field and is reported, although the order string stays the same.
    EXPECT_EQ(changes, 5);

    Grid->SetOrderField("NAME");
    // Blank entries are dropped, and of the two for name the later stays. name2 is a field of its
    // own and not taken for name.
    Grid->SetOrderDefFields(" , ,name Desc,name,name2 Asc");
    EXPECT_EQ(Grid->GetOrderDefFields(), "name,name2 Asc");
    Grid->SetOrderAscend(false);
    EXPECT_EQ(std::pair(Grid->GetOrderField(), Grid->GetOrderAscend()), std::pair(QString("NAME"), false));
    EXPECT_TRUE(Grid->GetOrderString(true).startsWith("Order By NAME Desc")) << Grid->GetOrderString(true);
}

TEST_F(DBGrid, TitleClicksSortInUkrainianOrder)
{
    Grid->SetOptionsExt({dgxOrderOnClickTitle});
    int sorts = 0;
    // The callback given to the sort counts the sorts made with it.
    Grid->OnChangeOrderField = [&] { SortDBGridExtDataSet(Grid, [&](TDBGridExt*) { ++sorts; }); };
    ClickCell(Grid, Name, -1);
    // By character codes the result would be Єнот, Їжак, гора, ялина, Ґудзик.
    EXPECT_EQ(FieldTexts(Data, "name"), "гора,Ґудзик,Єнот,Їжак,ялина");
    ClickCell(Grid, Name, -1);
    EXPECT_EQ(Grid->GetOrderDefFields(), "name:D;");
    ClickCell(Grid, Count, -1);
    // The former order becomes the second key: within count 1, Єнот comes before Ґудзик because
    // name is still descending.
    EXPECT_EQ(Data.GetIndexFieldNames(), "count;name:D");
    EXPECT_EQ(FieldTexts(Data, "name"), "Єнот,Ґудзик,ялина,Їжак,гора");
    // Alt takes the order away and the rows return to the sequence in which they were added. The
    // counter stays at 3, so the callback is not called for this.
    ClickCell(Grid, Count, -1, Qt::AltModifier);
    EXPECT_EQ(FieldTexts(Data, "name"), "Їжак,Ґудзик,ялина,Єнот,гора");
    EXPECT_EQ(sorts, 3);
}

TEST_F(DBGrid, LocalSortPutsTheOrderFieldInFrontOfTheList)
{
    Grid->SetOptionsExt({});
    // The order field goes to the front, with :D when descending, and its earlier mentions are
    // removed whatever their direction. So "count;name;" with name descending becomes
    // "name:D;count;".
    const std::tuple<bool, QString, QString> cases[] = {
        {true, "", "name;"},
        {false, "count;name;", "name:D;count;"},
        {true, "name:D;count;", "name;count;"},
        {true, "name;count;name;", "name;count;"},
        {false, "name:D;count;name:D;", "name:D;count;"},
    };
    for (const auto& [ascend, before, after] : cases) {
        Grid->SetOrderFieldEx("name", ascend);
        Grid->SetOrderDefFields(before);
        SortDBGridExtDataSet(Grid);
        EXPECT_EQ(Grid->GetOrderDefFields(), after) << before;
    }
}

TEST_F(DBGridOnScreen, DraggingATitleOrdersMovesOrSizes)
{
    AddOptions({dgxOrderOnClickTitle});
    // A movement of 5 pixels still counts as a click and orders the column. From 6 on it is a
    // drag: this one ends over its own title and changes nothing, while a click would have turned
    // the order to Desc.
    Drag(CellCentre(Grid, Name, -1), 5);
    EXPECT_EQ(Grid->GetOrderString(false), "name Asc");
    Drag(CellCentre(Grid, Name, -1), 6);
    Drag(CellCentre(Grid, Name, -1), CellCentre(Grid, Flag, -1).x() - CellCentre(Grid, Name, -1).x());
    EXPECT_EQ(VisibleFields(*Grid->GetColumns()), "count,flag,name");
    // The selection goes with the moved column instead of staying at the first place.
    EXPECT_EQ(Grid->GetSelectedField()->GetFieldName(), "name");

    const TRect title = Grid->CellRect(0, -1);
    // One pixel inside the right edge the mouse takes hold of the width. The order must be the
    // same afterwards, as sizing is not a click.
    Drag({title.Right - 1, title.Top + 4}, 25);
    EXPECT_EQ(Grid->GetColumn(0)->GetWidth(), title.Width() + 25);
    EXPECT_EQ(Grid->GetOrderString(false), "name Asc");
}

TEST_F(DBGrid, ClosingTheDataEndsADragOfAColumn)
{
    CShownErrors errors;
    QWidget* titles = Grid->horizontalHeader()->viewport();
    const QPoint target = titles->mapFrom(Grid, CellCentre(Grid, Flag, -1));
    QTest::mousePress(titles, Qt::LeftButton, {}, titles->mapFrom(Grid, CellCentre(Grid, Name, -1)));
    QTest::mouseMove(titles, target);
    // The columns lose their fields while the mouse button is down, so the release has to end the
    // drag without touching the former column.
    Data.Close();
    QTest::mouseRelease(titles, Qt::LeftButton, {}, target);
    EXPECT_EQ(errors.Take(), QStringList());
}

TEST_F(DBGrid, KeysMoveTheCursorAndReportItOnce)
{
    Grid->SetReadOnly(true);
    Grid->GetColumn(Count)->SetVisible(false);
    QString notices;
    Grid->OnChangeSelection = [&](bool rowChanged) { notices += rowChanged ? 'R' : 'c'; };
    // Each step gives the expected row, column and notices: R when a row change is reported, c for
    // a column alone. Down on the last row reports R without moving, and Home reports R though
    // only the column changes. Right passes over the hidden column and stops at the last, and
    // Insert does nothing in a read-only grid.
    const std::tuple<Qt::Key, Qt::KeyboardModifiers, int, int, QString> steps[] = {
        {Qt::Key_Down, {}, 1, Name, "R"},  {Qt::Key_Right, {}, 1, Flag, "c"},
        {Qt::Key_Right, {}, 1, Flag, ""},  {Qt::Key_PageDown, {}, 4, Flag, "R"},
        {Qt::Key_Down, {}, 4, Flag, "R"},  {Qt::Key_Home, {}, 4, Name, "R"},
        {Qt::Key_Insert, {}, 4, Name, ""}, {Qt::Key_Home, Qt::ControlModifier, 0, Name, "R"}};
    for (const auto& [key, modifiers, row, column, notice] : steps) {
        Press(Grid, key, modifiers);
        // Taking the notices also empties them, so a step sees only its own.
        EXPECT_EQ(std::tuple(Data.GetCurrentRow(), Grid->GetSelectedIndex(), std::exchange(notices, {})),
                  std::tuple(row, column, notice))
            << key;
    }
    // Moving the data and clicking the same cell twice give two notices in all, not three.
    Data.Next();
    ClickCell(Grid, Name, 3);
    ClickCell(Grid, Name, 3);
    EXPECT_EQ(notices, "RR");

    Press(Grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Єнот");
    Press(Grid, Qt::Key_Tab);
    EXPECT_TRUE(HasFocus(OtherControl));
}

TEST(DBGridCopy, AnEmptyTextIsCopiedOnlyFromAFieldOtherThanATextThatIsNotNull)
{
    CTestGrid table({{"name", ftWideString, 10}, {"note", ftWideMemo}}, {{"", ""}, {Null(), Null()}});
    TDBGridExt* grid = table.Grid;
    Activate(grid);
    const auto copied = [&](int column, int row) {
        // The marker tells an empty text that was copied from nothing being copied. An empty text
        // field and a null memo leave it; an empty memo that is not null replaces it.
        QApplication::clipboard()->setText("before");
        table.Data.SetRecNo(row + 1);
        grid->SetSelectedIndex(column);
        Press(grid, Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    };
    EXPECT_EQ(copied(0, 0), "before");
    EXPECT_EQ(copied(1, 1), "before");
    EXPECT_EQ(copied(1, 0), "");
}

TEST_F(DBGrid, InsertsAndDeletesRowsUnlessForbidden)
{
    CDialogs dialogs;
    Data.Last();
    Press(Grid, Qt::Key_Down);
    // The second Down adds nothing, since the new row is still untouched: 5 + 1 = 6. Up then drops
    // that row and returns to the last real one.
    Press(Grid, Qt::Key_Down);
    EXPECT_EQ(Data.GetRowCount(), 6);
    Press(Grid, Qt::Key_Up);
    EXPECT_EQ(std::pair(Data.GetRowCount(), Data.GetCurrentRow()), std::pair(5, 4));
    // Deleting asks first, so the answer must be waiting before the key is pressed.
    dialogs.ExpectMessage({}, IDOK);
    Press(Grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(FieldTexts(Data, "count"), "2,1,2,1");

    AddOptions({dgxForbidInsertRow, dgxForbidDeleteRow});
    Press(Grid, Qt::Key_Down);
    Press(Grid, Qt::Key_Insert);
    Press(Grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Data.GetRowCount(), 4);
}

TEST_F(DBGridOnScreen, EditorStoresCancelsAndKeepsABadText)
{
    CShownErrors errors;
    QStringList events;
    Grid->OnSetEditText = [&](const QString& text) { events += text; };
    Grid->OnChangeData = [&] { events += "changed"; };
    // The tab stores the first text and moves on to count, where the letter is refused, leaving
    // 75. The values are in the fields now, but the record is not posted, hence the state dsEdit.
    Type(Grid, "Нове\t7x5\n");
    EXPECT_EQ(events, QStringList({"Нове", "changed", "75", "changed"}));
    EXPECT_EQ(Data.GetState(), dsEdit);
    // Leaving the row posts it. The 9 typed in the next row is then cancelled, so its count stays
    // 1.
    Press(Grid, Qt::Key_Down);
    Type(Grid, "9");
    Press(Grid, Qt::Key_Escape);
    EXPECT_EQ(FieldTexts(Data, "count"), "75,1,2,1,3");
    EXPECT_EQ(Data.GetState(), dsBrowse);

    AddOptions({dgxAutoPost});
    // "4-" can be typed but is not a number. The click elsewhere must report this once and give
    // the focus back with the text still in the editor, so that it can be corrected.
    Type(Grid, "4-");
    Click(OtherControl);
    EXPECT_EQ(errors.Take().size(), 1);
    EXPECT_TRUE(HasFocus(Grid));
    EXPECT_EQ(Find<QLineEdit>(Grid, "InplaceEditor")->text(), "4-");
    Retype(Grid, "4");
    Click(OtherControl);
    // With dgxAutoPost, leaving the grid posts the record, not only the field.
    EXPECT_EQ(Data.GetState(), dsBrowse);
    EXPECT_EQ(FieldTexts(Data, "count"), "75,4,2,1,3");
    EXPECT_TRUE(HasFocus(OtherControl));
    EXPECT_EQ(errors.Take(), QStringList());
}

TEST_F(DBGrid, TicksToggleBySpaceAndByAPressOnTheBox)
{
    Grid->GetColumn(Flag)->SetDrawMethod(cdmCheckMark);
    // Wide enough for a point 30 pixels from the centre to be inside the cell but beside the box.
    Grid->GetColumn(Flag)->SetWidth(90);
    int changes = 0;
    Grid->OnChangeData = [&] { ++changes; };
    for (int row = 0; row < 5; ++row)
        ClickCell(Grid, Flag, row);
    // Empty, "0" and null become 1, while "так" and "1" count as ticked and become 0. Five presses
    // give ten change reports.
    EXPECT_EQ(FieldTexts(Data, "flag"), "1,0,1,1,0");
    EXPECT_EQ(changes, 10);

    // Cell centres are in the grid's coordinates, the click in those of its viewport. A press
    // beside the box neither ticks nor opens an editor; Space then ticks the last row, and the
    // second Space, in a read-only grid, does nothing.
    const QPoint besideBox = CellCentre(Grid, Flag, 4) - Grid->viewport()->pos() + QPoint(30, 0);
    Click(Grid->viewport(), besideBox);
    EXPECT_FALSE(Grid->GetEditorMode());
    Press(Grid, Qt::Key_Space);
    Grid->SetReadOnly(true);
    Press(Grid, Qt::Key_Space);
    EXPECT_EQ(FieldTexts(Data, "flag"), "1,0,1,1,1");
}

TEST_F(DBGrid, ARightClickKeepsTheSelectionItIsIn)
{
    Grid->SetOptions(Grid->GetOptions() + dgMultiSelect + dgRowSelect);
    // A plain click marks nothing but is where marking starts: Ctrl on row 3 marks 1 as well. A
    // right click on a marked row keeps the marks, one on another row clears them and moves there,
    // so Shift then marks from 2 to 4.
    const std::tuple<int, Qt::KeyboardModifiers, Qt::MouseButton, QString> clicks[] = {
        {1, {}, Qt::LeftButton, ""},
        {3, Qt::ControlModifier, Qt::LeftButton, "13"},
        {1, {}, Qt::RightButton, "13"},
        {2, {}, Qt::RightButton, ""},
        {4, Qt::ShiftModifier, Qt::LeftButton, "234"}};
    for (const auto& [row, modifiers, button, marked] : clicks) {
        ClickCell(Grid, Name, row, modifiers, button);
        EXPECT_EQ(MarkedRows(), marked) << row;
    }
    // Shift with Up draws the range back by one row, and an arrow without Shift clears it.
    Press(Grid, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(MarkedRows(), "23");
    Press(Grid, Qt::Key_Up);
    EXPECT_EQ(MarkedRows(), "");
}

TEST_F(DBGrid, ADoubleClickReportsTheRowThatWasHit)
{
    QList<int> rows;
    Grid->OnDblClick = [&] { rows += Data.GetCurrentRow(); };
    Grid->OnMouseDown = [&](const CGridMouse& mouse) {
        // The variables start with values that a correct answer must overwrite. The offset is 0
        // although row 3 was hit, because the grid has already moved there when the handler runs.
        int column = -1, offset = -1;
        bool title = true;
        EXPECT_TRUE(Grid->MouseCoordEx(column, offset, title, mouse.Position.x(), mouse.Position.y()));
        EXPECT_EQ(std::tuple(column, offset, title), std::tuple(int(Count), 0, false));
        if (mouse.Double)
            rows += Grid->MouseCoord(mouse.Position).Row;
    };
    DoubleClick(Grid->viewport(), CellCentre(Grid, Count, 3) - Grid->viewport()->pos());
    // A double click on a title must add no row. The two threes come from the cell, one from each
    // handler.
    DoubleClick(Grid->horizontalHeader()->viewport(), {20, 5});
    EXPECT_EQ(rows, QList<int>({3, 3}));
}
