/*
 * Checks how a grid's columns are kept as text and how they relate to the fields of the data. A
 * layout text is parsed by CColumnsIniSaver and applied to the columns; a saver built from the
 * columns writes the text again, so comparing the texts checks both directions. The same text also
 * travels through the grid's IniStrings and an options store into a second grid. The later tests
 * leave the text aside and check when columns follow the fields, how values are formatted and
 * which types a column accepts.
 */
#include "Common/options/OptionsStores.h"
#include "Controls/grid/ColumnsIniSaver.h"
#include "support/grid/TestGrid.h"

namespace {

void AddColumns(TDBGridColumns& columns, const QStringList& names)
{
    for (const QString& name : names)
        columns.Add()->SetFieldName(name);
}

} // namespace

TEST(ColumnLayout, KeepsWhatPrecedesTheDamage)
{
    // Entries before the damage are kept while the result is false. Text around the outer braces
    // is ignored, and a missing width reads as 0. A repeated name, compared without case, replaces
    // the earlier entry in its place. Of a width, the low 16 bits remain: 65546 - 65536 = 10. A
    // negative width or a tab between the parts is damage. Inside quotes a brace is plain text,
    // and the unknown escape \q gives q.
    const struct {
        QString Text;
        bool WellFormed;
        QString Read;
    } cases[] = {
        {"{ }", true, "{ }"},
        {"no brace", false, "{ }"},
        {"x{{A,10,TRUE},{ B , , False }} tail", true, "{ { A, 10, true }, { B, 0, false } }"},
        {"{ { A, 10, true }, }", false, "{ { A, 10, true } }"},
        {"{ { A, 10, true }, { B, -5, true }, { C, 1, true } }", false, "{ { A, 10, true } }"},
        {"{ { A, 1, true }, { B, 2, true }, { a, 3, false } }", true, "{ { a, 3, false }, { B, 2, true } }"},
        {"{ { A, 65546, true } }", true, "{ { A, 10, true } }"},
        {"{ { A, 1,\ttrue } }", false, "{ }"},
        {R"({ { A, 1, true, "x\n\"}\\\q" } })", true, R"({ { A, 1, true, "x\n\"}\\q" } })"},
    };
    for (const auto& [text, wellFormed, read] : cases) {
        CColumnsIniSaver layout(true, true);
        EXPECT_EQ(layout.append_from_dbgrid_ini_string(text), wellFormed) << text;
        EXPECT_EQ(layout.get_dbgrid_ini_string(), read) << text;
    }

    // Every shorter beginning must be refused, from the empty text to the one without its last
    // brace, including cuts inside the quotes and in the middle of an escape.
    const QString whole = R"({ { A, 1, false, "x\"y" } })";
    for (int length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(CColumnsIniSaver(true, true).append_from_dbgrid_ini_string(whole.left(length))) << length;
}

TEST(ColumnLayout, PutsNamedColumnsFirstAndHonoursItsFlags)
{
    // The columns stand as A, C, B, D. Those named in the text come first in its order, b, D, A,
    // and C follows. X has no column and is passed over. The width 0 of b leaves the 64 that the
    // column had.
    const QString text = R"({ { b, 0, true, "Бе" }, { X, 5, true }, { D, 30, false }, { A, 20, true } })";
    TDBGridColumns columns;
    AddColumns(columns, {"A", "C", "B", "D"});
    // With these flags false, neither the caption nor the hidden state is taken from the text: D
    // stays visible.
    CColumnsIniSaver(text, false, false).apply_to_dbgrid(&columns, false);
    EXPECT_EQ(CColumnsIniSaver(&columns, true, true).get_dbgrid_ini_string(),
              "{ { B, 64, true }, { D, 30, true }, { A, 20, true }, { C, 64, true } }");

    CColumnsIniSaver layout(text, true, true);
    // Applying with true also changes the layout itself: the entry X, for which there is no
    // column, is gone from it afterwards.
    layout.apply_to_dbgrid(&columns, true);
    EXPECT_EQ(layout.find("X"), layout.end());
    // The carriage return is dropped on writing, and the line feed becomes an escape.
    columns.GetColumn(2)->GetTitle()->SetCaption("a\r\n");
    EXPECT_EQ(CColumnsIniSaver(&columns, true, true).get_dbgrid_ini_string(),
              R"({ { B, 64, true, "Бе" }, { D, 30, false }, { A, 20, true, "a\n" }, { C, 64, true } })");
}

TEST(ColumnLayout, SurvivesIniStringsExactly)
{
    CTestGrid table({{"A", ftInteger}, {"B", ftInteger}, {"C", ftInteger}}, {});
    TDBGridExt* grid = table.Grid;
    // Captions are written and read only under these two options; both are needed for the quoted
    // caption to come back.
    grid->SetOptionsExt({dgxIniSaveCaptions, dgxIniReadCaptions});
    const QString state = R"(Columns={ { C, 31, true, "Ціна,\n\"грн\"" }, { A, 77, false }, { B, 120, true } })";
    // Set by name, as a stored property is. The text must come back character for character,
    // including the escaped line break and quotes.
    grid->setProperty("IniStrings", state);
    EXPECT_EQ(grid->property("IniStrings").toString(), state);
    EXPECT_EQ(grid->columnWidth(0), 31);
    EXPECT_TRUE(grid->isColumnHidden(1));
    // A text without a Columns entry leaves the present layout as it is.
    grid->SetIniStrings("Other=1");
    EXPECT_EQ(grid->GetIniStrings(), state);

    // As the forms keep it: through an options store and the text that goes into the operator's options.
    TOptionsMemory written, read;
    written.WriteComponentState("Form", grid);
    read.LoadFromText(written.SaveToText());
    CTestGrid other({{"A", ftInteger}, {"B", ftInteger}, {"C", ftInteger}}, {});
    other.Grid->SetOptionsExt({dgxIniSaveCaptions, dgxIniReadCaptions});
    read.ReadComponentState("Form", other.Grid);
    EXPECT_EQ(other.Grid->GetIniStrings(), state);
    EXPECT_EQ(other.Grid->GetColumn(0)->GetTitle()->GetCaption(), "Ціна,\n\"грн\"");
    // Clearing empties the name and the caption but keeps the width 31 and the visibility, as the
    // written entry shows.
    CColumnIniStr entry(other.Grid->GetColumn(0), true, true);
    entry.clear();
    EXPECT_EQ(entry.get_ini_string(true, true), R"({ , 31, true, "" })");

    // X has no column but is kept for the next writing. Visibility is written as true for hidden
    // ones too, which X shows, and captions are left out because their options are no longer set.
    // A moves to the front; C and B keep their order.
    grid->SetOptionsExt({dgxIniLeaveUnusedColumns, dgxIniNoSaveVisibility});
    grid->SetIniStrings("Columns={ { A, 1, true }, { X, 2, false } }");
    EXPECT_EQ(grid->GetIniStrings(), "Columns={ { A, 1, true }, { C, 31, true }, { B, 120, true }, { X, 2, true } }");
}

TEST(GridColumns, FollowTheFieldsUntilOneIsDefined)
{
    CTestGrid table({{"A", ftInteger}, {"B", ftWideString, 10}}, {{1, "x"}});
    TDBGridColumns& columns = *table.Grid->GetColumns();
    EXPECT_EQ(VisibleFields(columns), "A,B");
    // Neither a width set on an automatic column nor a changed display format of its field makes
    // the grid build its columns anew, so the 33 must survive.
    columns.GetColumn(0)->SetWidth(33);
    table.Data.GetField(0)->SetDisplayFormat(",0");
    EXPECT_EQ(columns.GetColumn(0)->GetWidth(), 33);

    table.Data.Close();
    // Without open data a single column remains, bound to no field.
    ASSERT_EQ(columns.GetCount(), 1);
    EXPECT_EQ(columns.GetColumn(0)->GetField(), nullptr);

    // One defined column ends the following of the fields: after opening, only it is shown. It
    // finds its field without regard to case, and clearing the columns brings back one for each
    // field.
    table.Grid->AddColumn("b", "Бе");
    table.Data.Open();
    EXPECT_EQ(VisibleFields(columns), "b");
    EXPECT_EQ(table.Grid->ColumnByFieldName("B")->GetField(), table.Data.GetField(1));
    columns.Clear();
    EXPECT_EQ(VisibleFields(columns), "A,B");
}

TEST(GridColumns, FormatValuesUnlessTheFieldHasAHandler)
{
    CTestGrid table({{"sum", ftFloat}, {"day", ftDate}, {"name", ftWideString, 9}, {"none", ftFloat}},
                    {{12.5, EncodeDate(2017, 3, 31), "7", Null()}});
    // Adds a new column on each call, so that a format is tried on a column that had none before.
    const auto shown = [&](const QString& field, const QString& format) {
        return table.Grid->AddColumn(field, field, 0, format)->GetDisplayText();
    };
    EXPECT_EQ(shown("sum", ",0.00"), "12,50");
    EXPECT_EQ(shown("day", "yyyy"), "2017");
    // A numeric format does not touch a text field, even if the text is a number, and a null gives
    // an empty text rather than a zero.
    EXPECT_EQ(shown("name", ",0.00"), "7");
    EXPECT_EQ(shown("none", ",0.00"), "");
    // The field's own handler wins over the format of the column.
    table.Data.GetField(0)->OnGetText = [](TField*, QString& text, bool) { text = "своє"; };
    EXPECT_EQ(shown("sum", ",0.00"), "своє");
}

TEST(GridColumns, CheckTheTypeOfAnUnboundColumn)
{
    CTestGrid table({{"A", ftInteger}}, {});
    TColumnEx* bound = table.Grid->AddColumn("A", "A");
    EXPECT_EQ(MessageRaisedBy([&] { bound->SetFieldDataType(ftString); }),
              "Can't assign field type then attached to DataSet field");

    // The table has no field B, so this column is unbound and may be given a type. The refused
    // size 0 leaves the 20 in place, and a text type accepts no precision.
    TColumnEx* free = table.Grid->AddColumn("B", "B");
    free->SetFieldDataType(ftString);
    EXPECT_EQ(MessageRaisedBy([&] { free->SetFieldDataSize(0); }), "Invalid field size");
    EXPECT_EQ(free->GetFieldDataSize(), 20);
    EXPECT_EQ(MessageRaisedBy([&] { free->SetFieldDataPrecision(3); }), "Invalid field precision");
    // Changing the type replaces the size and precision: 20 becomes 0, and the precision 15.
    // FieldNo is 2, though the definition is the first in its list; the column is the second of
    // the grid.
    free->SetFieldDataType(ftFloat);
    TFieldDefs definitions;
    const TFieldDef* made = free->CreateFieldDef(&definitions);
    EXPECT_EQ(std::tuple(made->DataType, made->Size, made->Precision, made->FieldNo), std::tuple(ftFloat, 0, 15, 2));
}
