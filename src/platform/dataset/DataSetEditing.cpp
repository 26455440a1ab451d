// How a dataset's rows are changed.

#include "platform/dataset/DataSet.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/RowIndex.h"
#include "platform/dataset/RowStore.h"

namespace {

[[noreturn]] void RaiseNotEditing()
{
    DatabaseError(TranslateMessage("Dataset not in edit or insert mode"));
}

} // namespace

bool TDataSet::GetCanModify() const
{
    return FWritableStore && !FReadOnly;
}

void TDataSet::CheckCanModify() const
{
    CheckActive();
    if (!GetCanModify())
        DatabaseError(TranslateMessage("Cannot modify a read-only dataset"));
}

// Resetting FModified here makes it tell of changes within the current edit alone, on which
// CheckBrowseMode relies.
void TDataSet::SetState(TDataSetState state)
{
    FState = state;
    FModified = false;
}

void TDataSet::NotifyEditingChanged()
{
    NotifyLinks([](TDataLink& link) { link.EditingChanged(); });
}

void TDataSet::Edit()
{
    if (IsEditing())
        return;
    CheckCanModify();
    if (IsEmpty()) {
        Insert();
        return;
    }
    // The buffer holds one value per field, at the field's index; the store stays untouched until
    // Post, so Cancel has nothing to restore.
    FEditBuffer.clear();
    for (int field = 0; field < GetFieldCount(); ++field)
        FEditBuffer.push_back(FStore->Read(IdOfRow(FCurrentRow), field));
    SetState(dsEdit);
    NotifyEditingChanged();
}

void TDataSet::Insert()
{
    BeginInsert(false);
}

void TDataSet::Append()
{
    BeginInsert(true);
}

void TDataSet::BeginInsert(bool atEnd)
{
    CheckCanModify();
    // Ends an open edit first, as the next line overwrites its buffer.
    BeginMove();
    FEditBuffer.assign(FFields.size(), Null());
    // The state must change before the cursor is placed, so that the new row counts. Appending to
    // 3 records needs row 3, which PlaceCursor would otherwise clamp to 2.
    SetState(dsInsert);
    PlaceCursor(atEnd ? GetRecordCount() : FCurrentRow);
    FEof = FCurrentRow == GetRecordCount();
    NotifyDataSetChanged();
    NotifyEditingChanged();
    Fire(AfterScroll);
}

void TDataSet::WriteField(TField& field, Variant value)
{
    if (!IsEditing())
        RaiseNotEditing();
    FEditBuffer[field.GetIndex()] = std::move(value);
    FModified = true;
    NotifyLinks([&field](TDataLink& link) { link.RecordChanged(&field); });
}

void TDataSet::UpdateRecord()
{
    if (!IsEditing())
        RaiseNotEditing();
    // Also while controls are disabled: what the user typed must not be lost.
    ForEachLink([](TDataLink& link) { link.UpdateData(); });
}

void TDataSet::CheckRequiredFields() const
{
    for (const TField* field : FFields) {
        if (field->GetRequired() && FEditBuffer[field->GetIndex()].IsNull())
            DatabaseError(TranslateMessage("Field '%1' must have a value").arg(field->GetFieldName()));
    }
}

int TDataSet::StoreEditBuffer()
{
    const int id = FState == dsInsert ? FWritableStore->AddRow() : IdOfRow(FCurrentRow);
    // Moves the values out of the buffer, so the caller must leave the edit state right after.
    for (int field = 0; field < GetFieldCount(); ++field)
        FWritableStore->Write(id, field, std::move(FEditBuffer[field]));
    // The new row is added at the record whose place it took. With shown ids 7, 4, 9, inserting at
    // row 1 passes 4, while row 3 lies past the end and passes NoId.
    if (FState == dsInsert)
        FIndex->Add(id, FCurrentRow < GetRecordCount() ? FIndex->Shown()[FCurrentRow] : CRowIndex::NoId);
    else
        FIndex->Update(id);
    return id;
}

void TDataSet::Post()
{
    UpdateRecord();
    // A link may have ended the edit while answering UpdateData.
    if (!IsEditing())
        return;
    // Checked before anything is written, so a missing value raises with the edit still open and
    // the store unchanged.
    CheckRequiredFields();
    const int id = StoreEditBuffer();
    // Back to browsing before the record is followed, because the extra row of an insert must no
    // longer count.
    SetState(dsBrowse);
    FollowRecord(id);
    const bool filteredOut = IdOfRow(FCurrentRow) != id;
    NotifyDataSetChanged();
    NotifyEditingChanged();
    // The cursor now stands on another record, or on none, which listeners must learn as a scroll.
    if (filteredOut)
        Fire(AfterScroll);
}

void TDataSet::Cancel()
{
    if (!IsEditing())
        return;
    const bool inserting = FState == dsInsert;
    SetState(dsBrowse);
    // An abandoned append leaves the cursor one past the end: with 3 records, row 3 becomes 2.
    PlaceCursor(FCurrentRow);
    NotifyDataSetChanged();
    NotifyEditingChanged();
    if (inserting)
        Fire(AfterScroll);
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    // Has to run before FModified is tested, since text still held in an editor may be the only
    // change.
    if (IsEditing())
        UpdateRecord();
    if (FModified)
        Post();
    else
        Cancel();
}

void TDataSet::Delete()
{
    CheckCanModify();
    // Remembered before Cancel resets the state: deleting a row that was never posted means just
    // dropping it.
    const bool inserting = FState == dsInsert;
    Cancel();
    if (inserting)
        return;
    if (IsEmpty())
        DatabaseError(TranslateMessage("Cannot perform this operation on an empty dataset"));
    Fire(BeforeScroll);
    FIndex->Remove(IdOfRow(FCurrentRow));
    // The same number now names the following record. After deleting row 4 of 0..4 it is clamped
    // to 3.
    PlaceCursor(FCurrentRow);
    NotifyDataSetChanged();
    Fire(AfterScroll);
}

int TDataSet::RawRecNo() const
{
    const int id = IdOfRow(ReadRow());
    return id == CRowIndex::NoId ? 0 : FIndex->RawPositionOf(id) + 1;
}

int TDataSet::IdOfRawRecNo(int rawRecNo) const
{
    if (rawRecNo < 1 || rawRecNo > GetRawRecordCount())
        DatabaseError(TranslateMessage("Record %1 not found").arg(rawRecNo));
    return FIndex->Raw()[rawRecNo - 1];
}

Variant TDataSet::ReadRaw(const TField& field, int rawRecNo) const
{
    return FStore->Read(IdOfRawRecNo(rawRecNo), field.GetIndex());
}

void TDataSet::WriteRaw(const TField& field, int rawRecNo, const Variant& value)
{
    CheckCanModify();
    const int id = IdOfRawRecNo(rawRecNo);
    // Converted before the open edit is ended, so a value of the wrong type raises without posting
    // anything.
    Variant converted = field.ToFieldType(value);
    CheckBrowseMode();
    const int currentId = IdOfRow(FCurrentRow);
    FWritableStore->Write(id, field.GetIndex(), std::move(converted));
    // The written field may take part in the filter or the order, so the row is placed anew and
    // the cursor then returns to its own record.
    FIndex->Update(id);
    FollowRecord(currentId);
    NotifyDataSetChanged();
}
