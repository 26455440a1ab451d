// How a dataset's cursor moves: scrolling, bookmarks, searches, filter and order.

#include "platform/dataset/DataSet.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/RowIndex.h"
#include "platform/dataset/RowStore.h"
#include "platform/runtime/Text.h"

namespace {

// An empty `matches` takes the first shown row. Positions count posted rows only, so callers must
// have ended any insert before they use the answer as a row number.
int FindRow(const CRowIndex& index, const CRowFilter& matches)
{
    const std::vector<int>& ids = index.Shown();
    const auto found = matches ? std::find_if(ids.begin(), ids.end(), std::cref(matches)) : ids.begin();
    return found == ids.end() ? -1 : int(found - ids.begin());
}

// The options apply only when both sides are texts. With loPartialKey the key "ab" is compared
// with the first two characters of "abcd" and matches; without it the full texts must be equal.
bool MatchesKey(const Variant& value, const Variant& key, TLocateOptions options)
{
    if (!value.IsString() || !key.IsString())
        return value == key;
    const QStringView text(value.Text());
    const QStringView compared = options.Contains(loPartialKey) ? text.left(key.Text().size()) : text;
    return options.Contains(loCaseInsensitive) ? SameText(compared, key.Text()) : compared == key.Text();
}

} // namespace

// Clears Bof and Eof on a dataset with rows, so callers that want a flag set it afterwards. With 5
// rows, a wanted row 7 becomes 4.
void TDataSet::PlaceCursor(int row)
{
    FCurrentRow = IsEmpty() ? -1 : std::clamp(row, 0, GetRowCount() - 1);
    FBof = FEof = IsEmpty();
}

void TDataSet::BeginMove()
{
    // Comes before the event: if posting raises, no BeforeScroll has been fired for a move that
    // never happens.
    CheckBrowseMode();
    Fire(BeforeScroll);
}

void TDataSet::EndMove(int row, bool bof, bool eof)
{
    const int from = FCurrentRow;
    PlaceCursor(row);
    FBof |= bof;
    FEof |= eof;
    NotifyLinks([distance = FCurrentRow - from](TDataLink& link) { link.DataSetScrolled(distance); });
    Fire(AfterScroll);
}

void TDataSet::First()
{
    BeginMove();
    EndMove(0, true, false);
}

void TDataSet::Last()
{
    BeginMove();
    EndMove(GetRowCount() - 1, false, true);
}

int TDataSet::MoveBy(int distance)
{
    // Must precede the test of FBof and FEof, since posting places the cursor anew and resets
    // both.
    CheckBrowseMode();
    if (distance == 0 || (distance > 0 ? FEof : FBof))
        return 0;
    Fire(BeforeScroll);
    const int from = FCurrentRow;
    // 64 bits, because a huge distance added to the current row could overflow an int.
    const int64_t wanted = int64_t{from} + distance;
    const int row = int(std::max<int64_t>(0, std::min<int64_t>(wanted, GetRowCount() - 1)));
    // With 10 rows, the cursor on 8 and a distance of 5, `wanted` is 13 and `row` 9: Eof is set
    // and the result is 1. Landing exactly on row 9 leaves Eof unset until the next attempt to go
    // further.
    EndMove(row, wanted<row, wanted> row);
    return row - from;
}

void TDataSet::SetCurrentRow(int row)
{
    // Ending an edit can renumber the rows, so the record is remembered rather than its number.
    const int id = IsEditing() && row >= 0 && row < GetRowCount() ? IdOfRow(row) : CRowIndex::NoId;
    BeginMove();
    const int shownAt = RowOfBookmark({id});
    // The plain number serves when no record was remembered or the record is no longer shown.
    EndMove(shownAt >= 0 ? shownAt : row, false, false);
}

TBookmark TDataSet::GetBookmark() const
{
    return {IdOfRow(ReadRow())};
}

int TDataSet::RowOfBookmark(TBookmark bookmark) const
{
    const int row = FIndex && !bookmark.IsEmpty() ? FIndex->RowOf(bookmark.Id) : -1;
    // The row being inserted occupies FCurrentRow but is not in the index, so records from there
    // on are shown one lower. While inserting at row 2, index position 2 is row 3 and position 1
    // stays 1.
    return FState == dsInsert && row >= FCurrentRow ? row + 1 : row;
}

bool TDataSet::GotoBookmark(TBookmark bookmark)
{
    if (!BookmarkValid(bookmark))
        return false;
    CheckBrowseMode();
    // Looked up again, because ending the edit may have moved the record or hidden it.
    return MoveToFound(RowOfBookmark(bookmark));
}

bool TDataSet::MoveToFound(int row)
{
    if (row >= 0)
        SetCurrentRow(row);
    return row >= 0;
}

bool TDataSet::Locate(const QString& keyField, const Variant& value, TLocateOptions options)
{
    CheckBrowseMode();
    const TField& field = *FieldByName(keyField);
    // A text field gets a text key, so the number 12 can match "12" and the options can apply.
    const Variant key = value.IsNullOrEmpty()                      ? Null()
                        : field.GetValueKind() == TValueKind::Text ? value.ToString()
                                                                   : value;
    return MoveToFound(
        FindRow(*FIndex, [&](int id) { return MatchesKey(FStore->Read(id, field.GetIndex()), key, options); }));
}

bool TDataSet::LocateByExpression(const QString& filterExpression)
{
    CheckBrowseMode();
    const bool ignoreCase = FFilterOptions.Contains(foCaseInsensitive);
    return MoveToFound(FindRow(*FIndex, CompileFilter(filterExpression, ignoreCase, *this, *FStore)));
}

void TDataSet::SetFilter(const QString& expression)
{
    if (expression != FFilter)
        ChangeFilter(expression, FFiltered, FFilterOptions);
}

void TDataSet::SetFiltered(bool value)
{
    if (value != FFiltered)
        ChangeFilter(FFilter, value, FFilterOptions);
}

void TDataSet::SetFilterOptions(TFilterOptions options)
{
    if (options != FFilterOptions)
        ChangeFilter(FFilter, FFiltered, options);
}

void TDataSet::ChangeFilter(const QString& expression, bool filtered, TFilterOptions options)
{
    // Changing the expression while filtering is off before and after is merely remembered; no row
    // moves and no event fires.
    const bool affectsRows = GetActive() && (filtered || FFiltered);
    if (affectsRows) {
        BeginMove();
        // Compiled before the members below are assigned, so an expression that raises leaves the
        // old filter in force. Switching the filter off compiles an empty expression.
        FIndex->SetFilter(
            CompileFilter(filtered ? expression : QString(), options.Contains(foCaseInsensitive), *this, *FStore));
    }
    FFilter = expression;
    FFiltered = filtered;
    FFilterOptions = options;
    if (!affectsRows)
        return;
    PlaceCursor(0);
    FBof = true;
    NotifyDataSetChanged();
    Fire(AfterScroll);
}

void TDataSet::SetIndexFieldNames(const QString& names)
{
    if (names == FIndexFieldNames)
        return;
    if (!GetActive()) {
        FIndexFieldNames = names;
        return;
    }
    CheckBrowseMode();
    // Read after CheckBrowseMode, since posting can itself move the cursor to another record.
    const int id = IdOfRow(FCurrentRow);
    FIndex->SetOrder(CRowOrder(names, *this));
    FIndexFieldNames = names;
    FollowRecord(id);
    NotifyDataSetChanged();
}

// When the record is not shown, the cursor keeps its row number, clamped to the rows that are
// left.
void TDataSet::FollowRecord(int id)
{
    const int row = FIndex->RowOf(id);
    PlaceCursor(row >= 0 ? row : FCurrentRow);
}
