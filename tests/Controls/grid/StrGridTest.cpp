/*
 * Tests a string grid's columns, rows and cell editing, mostly by comparing the whole visible
 * content as one short string. The fixture fills three columns from a small dataset before each
 * test. In row arguments, 0 is the title row and data starts at 1, whereas the view's model starts
 * at the first data row.
 */
#include "Controls/grid/StrGridExt.h"
#include "support/grid/TestGrid.h"

#include <QHeaderView>

namespace {

class StrGrid : public testing::Test {
protected:
    StrGrid()
    {
        for (const char* name : {"A", "B", "C"}) {
            TColumnExt* column = Grid.GetColumns()->Add();
            column->SetFieldName(name);
            // The id is the letter's character code, which lets tests look columns up by 'B' or
            // 'C'.
            column->ColumnId = name[0];
        }
        // Fields are matched to columns by name, whatever their case or order: {3, 1, 0} becomes A
        // = 1 and C = 3, B stays blank and "other" is dropped.
        const CTestGrid table({{"c", ftInteger}, {"a", ftInteger}, {"other", ftInteger}}, {{3, 1, 0}, {6, 4, 0}});
        ReadFromDataset(&Grid, &table.Data);
    }

    /// The data rows as the view shows them.
    QString Shown() const
    {
        // An empty cell becomes a dot and each row ends with a slash, so the fixture's data reads
        // "1.3/4.6/".
        QString text;
        const QAbstractItemModel* model = Grid.model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column)
                text += model->index(row, column).data().toString().leftJustified(1, '.');
            text += '/';
        }
        return text;
    }

    TStrGridExt Grid;
};

} // namespace

TEST_F(StrGrid, TextsStayWithAHiddenOrMovedColumn)
{
    EXPECT_EQ(Shown(), "1.3/4.6/");
    Grid.GetColumns()->GetColumn(0)->SetVisible(false);
    EXPECT_EQ(Shown(), ".3/.6/");
    // Column indexes still count the hidden A: the first visible column is 1, and A itself has no
    // visible index, hence -1.
    EXPECT_EQ(std::pair(Grid.ColIndexByVisibleIndex(0), Grid.VisibleIndexByColIndex(0)), std::pair(1, -1));

    // The view holds B and C here, so C moves to the front. The full order becomes C, A, B, which
    // is why A is column 1 below.
    Grid.horizontalHeader()->moveSection(1, 0);
    Grid.setColumnWidth(0, 90);
    Grid.GetColumns()->GetColumn(1)->SetVisible(true);
    EXPECT_EQ(Shown(), "31./64./");
    EXPECT_EQ(Grid.GetIniStrings(), "Columns={ { C, 90, true }, { A, 64, true }, { B, 64, true } }");
    // Listed columns come first and the unlisted A follows. The false does not hide B, and a width
    // of 0 gives C 64 rather than its earlier 90.
    Grid.SetIniStrings("Columns={ { B, 20, false }, { C, 0, true } }");
    EXPECT_EQ(Shown(), ".31/.64/");
    EXPECT_EQ(std::pair(Grid.columnWidth(0), Grid.columnWidth(1)), std::pair(20, 64));
}

TEST_F(StrGrid, TakesTheColumnsOfAnother)
{
    TStrGridExt other;
    TStrGridColumns* columns = other.GetColumns();
    EXPECT_EQ(columns->GetOwner(), &other);
    for (const char* name : {"X", "Y"})
        columns->Add()->SetFieldName(name);
    columns->GetColumn(1)->SetWidth(33);
    Grid.SetColumns(*columns);
    EXPECT_EQ(Grid.GetColumns()->GetCount(), 2);
    EXPECT_EQ(std::pair(Grid.GetColumns()->GetColumn(0)->GetFieldName(), Grid.GetColumns()->GetColumn(1)->GetWidth()),
              std::pair(QString("X"), 33));
    Grid.GetColumns()->SetColumn(0, *columns->GetColumn(1));
    EXPECT_EQ(Grid.GetColumns()->GetColumn(0)->GetFieldName(), "Y");
    // Assigning the columns to themselves must not empty the list before it is copied.
    Grid.SetColumns(*Grid.GetColumns());
    EXPECT_EQ(Grid.GetColumns()->GetCount(), 2);
}

TEST_F(StrGrid, TheLastRowStaysAsABlankOne)
{
    Grid.InsertRow(2);
    Grid.SetCellById('B', 2, "x");
    Grid.SetObjByName("b", 2, 77);
    // The text and the attached object 77 both travel with the row from 2 to 1.
    Grid.RowMoved(2, 1);
    EXPECT_EQ(Shown(), ".x./1.3/4.6/");
    EXPECT_EQ(Grid.GetObjById('B', 1), 77);
    Grid.SetObjById('C', 1, 78);
    EXPECT_EQ(Grid.GetObjByName("C", 1), 78);
    // Rows move up after each deletion, so deleting row 1 three times reaches all three.
    for (int row = 0; row < 3; ++row)
        Grid.DeleteRow(1);
    EXPECT_TRUE(Grid.GetEmpty());
    Grid.InsertRow(1);
    EXPECT_FALSE(Grid.GetEmpty());
    EXPECT_EQ(Shown(), ".../");
    EXPECT_EQ(Grid.GetCellByName("c", 0), "C");

    EXPECT_EQ(MessageRaisedBy([&] { Grid.GetCellById(7, 1); }), "Column by id 7 not found");
    EXPECT_EQ(MessageRaisedBy([&] { Grid.SetCellByName("Z", 1, ""); }), "Column Z not found");
    // Only rows 0 and 1 are left, so row 2 is out of range.
    EXPECT_THROW(Grid.SetCells(0, 2, "x"), EListError);
}

TEST_F(StrGrid, TypingEditsTheCurrentCellUnlessReadOnly)
{
    Grid.SetEditing(true);
    Press(&Grid, Qt::Key_Down);
    Type(&Grid, "9\n");
    EXPECT_EQ(Shown(), "1.3/9.6/");
    Grid.SetOptionsExt({sgxReadOnly});
    Type(&Grid, "5\n");
    EXPECT_EQ(Shown(), "1.3/9.6/");
}

TEST_F(StrGrid, AHandlerThatEndsTheEditingStoresTheTextItGave)
{
    Grid.SetEditing(true);
    Type(&Grid, "7");
    auto* editor = Grid.findChild<QLineEdit*>("InplaceEditor");
    ASSERT_TRUE(editor);
    Grid.OnGetEditText = [&](int, int, QString& text) {
        text = "given";
        // The exchange lets only the first call press Escape, so a call nested inside that key
        // press cannot repeat it. The null it leaves also proves below that the handler ran.
        if (std::exchange(editor, nullptr))
            Press(Grid.findChild<QLineEdit*>("InplaceEditor"), Qt::Key_Escape);
    };
    Grid.SetCells(0, 1, "stored");
    EXPECT_FALSE(editor);
    EXPECT_EQ(Grid.GetCells(0, 1), "given");
}
