/*
 * Exercises navigation, editing, bookmarks, searching, field conversion and change notices on the
 * five rows that the fixture adds. The expected strings are row ids in shown order, read through
 * row scopes that leave the current row alone. Two tests attach a recording link through a data
 * source and compare the exact sequence of notices it hears. The steps within a test build on one
 * another, so moving one changes the row or state that the next expects.
 */
#include "Parties.h"

#include "platform/dataset/DataSource.h"

namespace {

using DataSet = CParties;

// Turns notices into words in the order they arrive, so one string comparison checks both their
// kind and their sequence. Take empties the record, so the next check sees only what came after
// it.
class CRecordingLink : public TDataLink {
public:
    QString Take() { return std::exchange(FNotices, {}).join(u' '); }

    // Plays the part of text typed into a control but not yet written to the dataset.
    QString TypedName;

protected:
    void ActiveChanged() override { FNotices << (GetActive() ? "opened" : "closed"); }
    void DataSetChanged() override { FNotices << "changed"; }
    void DataSetScrolled(int distance) override { FNotices << QString::number(distance); }
    void LayoutChanged() override { FNotices << "layout"; }
    void RecordChanged(TField* field) override { FNotices << field->GetFieldName(); }
    void UpdateData() override
    {
        // The name is emptied before SetText runs, so the typed text is written once, even if
        // UpdateData is called again.
        if (!TypedName.isEmpty())
            GetDataSet()->FieldByName("name")->SetText(std::exchange(TypedName, {}));
    }

private:
    QStringList FNotices;
};

TEST_F(DataSet, AWalkEndsOnTheOutermostRow)
{
    QString walked;
    for (Data.First(); !Data.GetEof(); Data.Next())
        walked += QString::number(Id());
    EXPECT_EQ(walked, "12345");
    // Running past the last row sets Eof but leaves the last record current.
    EXPECT_EQ(Data.GetRecNo(), 5);
    // Landing exactly on the first row does not set Bof; it takes a further Prior that finds
    // nowhere to go.
    EXPECT_EQ(Data.MoveBy(-4), -4);
    EXPECT_FALSE(Data.GetBof() || Data.GetEof());
    Data.Prior();
    EXPECT_TRUE(Data.GetBof());
    // MoveBy returns the rows really moved, 4 from the first of five, and must not overflow on a
    // huge distance.
    EXPECT_EQ(Data.MoveBy(INT_MAX), 4);

    Data.Close();
    EXPECT_THROW(Data.Next(), EDatabaseError);
    Data.Open();
    Data.Last();
    // Closing drops the rows of the memory dataset, so after reopening both ends are reported and
    // fields read as null.
    EXPECT_TRUE(Data.IsEmpty() && Data.GetBof() && Data.GetEof() && Data.FieldByName("ID")->IsNull());
    EXPECT_THROW(Data.Delete(), EDatabaseError);
}

TEST_F(DataSet, ARowScopeReadsOtherRowsUnnoticedEvenDuringAnInsert)
{
    // The blank row goes in before id 2, at row 1, and its 9 already shows in the ids before Post.
    Data.Next();
    Data.Insert();
    Data.FieldByName("id")->SetAsInteger(9);
    Scrolls = 0;
    EXPECT_EQ(Ids(), "192345");
    {
        // Ids opens scopes of its own inside this one, and each must put back the row it found, so
        // Id is 3 afterwards. The bookmark follows the scope, while GetCurrentRow still tells the
        // real row.
        CRowScope scope(Data, 3);
        EXPECT_EQ(Ids(), "192345");
        EXPECT_EQ(Id(), 3);
        EXPECT_EQ(Data.RowOfBookmark(Data.GetBookmark()), 3);
        EXPECT_EQ(Data.GetCurrentRow(), 1);
        // Six rows are shown, so row 6 is past the end and reads as null instead of failing.
        scope.MoveTo(6);
        EXPECT_TRUE(Data.FieldByName("id")->IsNull());
    }
    EXPECT_EQ(Id(), 9);
    EXPECT_EQ(Scrolls, 0);
    Data.Post();
    EXPECT_EQ(Ids(), "192345");
    EXPECT_EQ(Data.GetRawRecNo(), 2);
}

TEST_F(DataSet, MovingPostsAChangeAndDropsAnUntouchedInsert)
{
    // A field can be set only after Edit, Insert or Append has begun a change.
    EXPECT_THROW(Data.FieldByName("id")->SetAsInteger(7), EDatabaseError);
    Data.Edit();
    Data.FieldByName("id")->SetAsInteger(7);
    Data.Cancel();
    Data.Insert();
    // Row 3 is counted with the blank row still on top, which makes it id 3. Dropping that row
    // shifts the others up, so the target has to be held by record and not by number.
    Data.SetCurrentRow(3);
    EXPECT_EQ(Id(), 3) << "the row that was clicked, though the blank one above it went away";
    Data.Edit();
    Data.FieldByName("id")->SetAsInteger(8);
    // Append posts the pending 8, and First then drops the appended row because nothing was
    // entered in it.
    Data.Append();
    Data.First();
    EXPECT_EQ(Ids(), "12845");
}

TEST_F(DataSet, BookmarksFollowTheirRecordsAndRawNumbersCloseUp)
{
    const TBookmark first = Data.GetBookmark();
    Data.SetRecNo(4);
    const TBookmark fourth = Data.GetBookmark();
    OrderBy("id Desc");
    Data.Last();
    // In descending order the last row is id 1, so its bookmark dies with it. The raw numbers
    // behind it close up, which moves id 4 from 4 to 3.
    Data.Delete();
    EXPECT_EQ(Id(), 2);
    EXPECT_FALSE(Data.GotoBookmark(first));
    EXPECT_TRUE(Data.GotoBookmark(fourth));
    EXPECT_EQ(Id(), 4);
    EXPECT_EQ(Data.GetRawRecNo(), 3);

    FilterBy("id <> 4");
    // A bookmark to a filtered row is not valid, though the record still counts among the raw
    // ones.
    EXPECT_FALSE(Data.BookmarkValid(fourth));
    EXPECT_EQ(Data.GetRawRecordCount(), 4);
    EXPECT_EQ(Data.GetRawDataByFieldName("name", 3).ToString(), "Євген");
    // Writing by raw number reaches the hidden row; as 7 it passes the filter and takes its place
    // at the front of the descending order.
    Data.SetRawDataByFieldName("id", 3, 7);
    EXPECT_EQ(Ids(), "7532");
    EXPECT_EQ(Id(), 5);
    EXPECT_THROW(Data.GetRawDataByFieldName("id", 5), EDatabaseError);
}

TEST_F(DataSet, LocateMovesOnlyWhenAShownRowMatches)
{
    EXPECT_TRUE(Data.Locate("name", "єв", {loCaseInsensitive, loPartialKey}) && Id() == 4);
    EXPECT_TRUE(Data.Locate("price", Null()) && Id() == 3);
    EXPECT_TRUE(Data.Locate("day", EncodeDate(2019, 12, 31)) && Id() == 2);
    // The search starts from the first row, not from the current one: from id 2 onwards it would
    // have met id 4, which has the same price.
    EXPECT_TRUE(Data.LocateByExpression("price=10.5") && Id() == 1);
    EXPECT_EQ(Scrolls, 4);
    FilterBy("id > 1");
    // Id 1 is filtered out, євген differs in case without the option, and 9 does not exist. The
    // row stays where the filter put it.
    EXPECT_FALSE(Data.Locate("id", 1) || Data.Locate("name", "євген") || Data.LocateByExpression("id=9"));
    EXPECT_EQ(Id(), 2);
}

TEST_F(DataSet, FieldsConvertWhatTheyAreGivenOrRefuseIt)
{
    // Blank text clears the value and a date loses its time. The length of 10 given for name does
    // not cut a longer text.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"price", "1,5", "1,5"},
        {"price", " ", ""},
        {"day", "29.02.2024 10:00", "29.02.2024"},
        {"name", "довше за десять літер", "довше за десять літер"}};
    Data.Edit();
    for (const auto& [name, typed, shown] : cases) {
        Data.FieldByName(name)->SetText(typed);
        EXPECT_EQ(Data.FieldByName(name)->GetDisplayText(), shown);
    }
    EXPECT_THROW(Data.FieldByName("id")->SetText("один"), EDatabaseError);
    EXPECT_THROW(Data.FieldByName("day")->SetText("30.02.2024"), EDatabaseError);
    EXPECT_EQ(Id(), 1);

    TField* id = Data.FieldByName("id");
    id->SetDisplayFormat("000");
    // The display format shapes only the shown text: 001 for display joined with 1 for editing.
    EXPECT_EQ(id->GetDisplayText() + id->GetText(), "0011");
    id->OnGetText = [](TField* field, QString& text, bool) { text = "№" + field->GetAsString(); };
    EXPECT_EQ(id->GetDisplayText(), "№1");
}

TEST_F(DataSet, LinksHearOfChangesOnceControlsAreEnabled)
{
    TDataSource source;
    CRecordingLink link;
    source.SetDataSet(&Data);
    link.SetDataSource(&source);
    Data.MoveBy(2);
    link.Edit();
    link.TypedName = "Набране";
    Data.Prior();
    // Leaving the row first collects the typed name, then posts it, and only then reports the move
    // by -1.
    EXPECT_EQ(link.Take(), "opened 2 name changed -1");
    EXPECT_EQ(Data.GetRawDataByFieldName("name", 3).ToString(), "Набране");
    {
        const CControlsDisabler outer(Data);
        {
            const CControlsDisabler inner(Data);
            Data.Close();
            Data.Open();
            Data.FieldByName("id")->SetAlignment(Qt::AlignLeft);
            Add(1, "а");
        }
        // The inner disabler has gone but the outer one still holds, so the data and layout
        // notices wait on. They then come once each, however many changes there were.
        EXPECT_EQ(link.Take(), "closed opened") << "fields come and go, so these cannot wait";
    }
    EXPECT_EQ(link.Take(), "changed layout");
}

TEST_F(DataSet, ALinkOutlivesItsDatasetAndItsSource)
{
    // Declared outside both blocks, so the dataset goes first, then the source, and the link last.
    CRecordingLink link;
    {
        TDataSource source;
        link.SetDataSource(&source);
        {
            TMemoryDataSet other;
            other.Open();
            source.SetDataSet(&other);
        }
        EXPECT_EQ(source.GetDataSet(), nullptr);
        source.SetDataSet(&Data);
    }
    Data.Next();
    // The first closed comes from joining a source without a dataset. The later ones come from the
    // death of the dataset and of the source, and Next afterwards reaches nobody.
    EXPECT_EQ(link.Take(), "closed opened closed opened closed");
}

} // namespace
