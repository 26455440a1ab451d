/*
 * Runs the life cycle of a dataset and answers reads for its current row. Open obtains a row
 * store, creates the fields and builds a row index over the store; Close and a failed Open both go
 * through Release. A read turns the row into an id through the index and asks the store, unless
 * the row is being edited, when the edit buffer answers. Changes are announced to the data links
 * through the attached sources.
 */
#include "platform/dataset/DataSet.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/RowIndex.h"
#include "platform/dataset/RowStore.h"
#include "platform/runtime/ScopeExit.h"

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

TDataSet::~TDataSet()
{
    // Relies on SetDataSet(nullptr) taking the source out of FSources; the loop ends only because
    // of that.
    while (!FSources.empty())
        FSources.back()->SetDataSet(nullptr);
}

void TDataSet::Open()
{
    if (GetActive())
        return;
    Fire(BeforeOpen);

    // If any step up to Dismiss throws, Release returns the dataset to its closed state.
    CScopeExit undo([this] { Release(); });
    TFieldDefs definitions;
    FStore = OpenStore(definitions);
    // A second, non-owning view of the store; null when the store cannot be written.
    FWritableStore = dynamic_cast<CWritableRowStore*>(FStore.get());
    // Comes before the order and the filter, which are built from this dataset and need its
    // fields.
    CreateFields(definitions);
    FIndex = std::make_unique<CRowIndex>(*FStore);
    if (!FIndexFieldNames.isEmpty())
        FIndex->SetOrder(CRowOrder(FIndexFieldNames, *this));
    if (FFiltered)
        FIndex->SetFilter(CompileFilter(FFilter, FFilterOptions.Contains(foCaseInsensitive), *this, *FStore));
    undo.Dismiss();

    FState = dsBrowse;
    PlaceCursor(0);
    FBof = true;
    NotifyActiveChanged();
    Fire(AfterOpen);
    // An AfterOpen handler may have closed the dataset again.
    if (GetActive())
        Fire(AfterScroll);
}

void TDataSet::Close()
{
    if (!GetActive())
        return;
    // The fields outlive the notice, so that a control can still let go of them.
    const auto fields = std::move(FOwnedFields);
    Release();
    // The links are told when the dataset already counts as closed.
    NotifyActiveChanged();
    Fire(AfterClose);
}

void TDataSet::Release()
{
    FState = dsInactive;
    // The index was built over the store, so it goes first.
    FIndex.reset();
    FWritableStore = nullptr;
    FStore.reset();
    FFieldsByName.clear();
    FFields.clear();
    FOwnedFields.clear();
    FEditBuffer.clear();
    FModified = false;
    PlaceCursor(0);
}

void TDataSet::CheckActive() const
{
    if (!GetActive())
        DatabaseError(TranslateMessage("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CreateFields(const TFieldDefs& definitions)
{
    for (const TFieldDef& definition : definitions) {
        auto field = std::make_unique<TField>(*this, definition, GetFieldCount());
        field->FDisplayFormat = DefaultDisplayFormat(definition.DataType);
        // Names are keyed in lower case. If two differ only by case, the later field is the one
        // found by name.
        FFieldsByName.insert(definition.Name.toLower(), field.get());
        FFields.push_back(field.get());
        // Ownership moves last, since the plain pointers above are taken from the same variable.
        FOwnedFields.push_back(std::move(field));
    }
}

TField* TDataSet::GetField(int index) const
{
    CheckListIndex(index, GetFieldCount());
    return FFields[index];
}

// Tries the spelling as given, then lower case, and remembers a spelling that worked, so this
// const method can change the map. Unknown names are not remembered and give null.
TField* TDataSet::FindField(const QString& name) const
{
    if (TField* field = FFieldsByName.value(name))
        return field;
    TField* field = FFieldsByName.value(name.toLower());
    if (field)
        FFieldsByName.insert(name, field);
    return field;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    if (!field)
        DatabaseError(TranslateMessage("Field '%1' not found").arg(name));
    return field;
}

int TDataSet::GetRecordCount() const
{
    return FIndex ? int(FIndex->Shown().size()) : 0;
}

int TDataSet::GetRawRecordCount() const
{
    return FIndex ? int(FIndex->Raw().size()) : 0;
}

int TDataSet::GetRowCount() const
{
    return GetRecordCount() + (FState == dsInsert ? 1 : 0);
}

// A scoped row takes precedence over the cursor; one outside the rows gives -1, which reads as no
// row.
int TDataSet::ReadRow() const
{
    if (!FScopedRow)
        return FCurrentRow;
    return *FScopedRow >= 0 && *FScopedRow < GetRowCount() ? *FScopedRow : -1;
}

int TDataSet::IdOfRow(int row) const
{
    // The row being inserted is shown at the cursor but is not in the index yet.
    const bool inserting = FState == dsInsert;
    if (row < 0 || (inserting && row == FCurrentRow))
        return CRowIndex::NoId;
    // Rows after the one being inserted are shifted by one: while inserting at row 2, row 3 is
    // entry 2 of the index and row 1 is still entry 1.
    return FIndex->Shown()[inserting && row > FCurrentRow ? row - 1 : row];
}

// While the cursor row is edited, a scoped read of another row still goes to the store.
bool TDataSet::ReadsEditBuffer() const
{
    return IsEditing() && ReadRow() == FCurrentRow;
}

bool TDataSet::FieldIsNull(int field) const
{
    if (ReadsEditBuffer())
        return FEditBuffer[field].IsNull();
    const int id = IdOfRow(ReadRow());
    return id == CRowIndex::NoId || FStore->IsNull(id, field);
}

Variant TDataSet::ReadField(int field) const
{
    if (ReadsEditBuffer())
        return FEditBuffer[field];
    const int id = IdOfRow(ReadRow());
    return id == CRowIndex::NoId ? Null() : FStore->Read(id, field);
}

std::optional<std::string_view> TDataSet::ReadFieldStoredText(int field) const
{
    // The buffer holds values, not stored text, so there is nothing to hand out.
    if (ReadsEditBuffer())
        return std::nullopt;
    const int id = IdOfRow(ReadRow());
    return id == CRowIndex::NoId ? std::nullopt : FStore->ReadStoredText(id, field);
}

QByteArray TDataSet::ReadFieldBytes(int field) const
{
    if (ReadsEditBuffer())
        return VarToStr(FEditBuffer[field]).toUtf8();
    const int id = IdOfRow(ReadRow());
    return id == CRowIndex::NoId ? QByteArray() : FStore->ReadBytes(id, field);
}

void TDataSet::EnableControls()
{
    // Only the call that brings the count to zero sends notices; surplus calls do nothing.
    if (FDisableCount > 0 && --FDisableCount == 0 && GetActive()) {
        NotifyDataSetChanged();
        if (FLayoutNoticeDue)
            NotifyLayoutChanged();
    }
}

void TDataSet::ForEachLink(const std::function<void(TDataLink&)>& notice)
{
    // Goes by index and reads the size anew each time, as a notice may attach or detach sources.
    for (size_t i = 0; i < FSources.size(); ++i)
        FSources[i]->ForEachLink(notice);
}

void TDataSet::NotifyLinks(const std::function<void(TDataLink&)>& notice)
{
    if (!ControlsDisabled())
        ForEachLink(notice);
}

void TDataSet::NotifyActiveChanged()
{
    // Sent even while controls are disabled, unlike the notices that go through NotifyLinks.
    ForEachLink([](TDataLink& link) { link.ActiveChanged(); });
}

void TDataSet::NotifyDataSetChanged()
{
    NotifyLinks([](TDataLink& link) { link.DataSetChanged(); });
}

void TDataSet::NotifyLayoutChanged()
{
    // While controls are disabled the notice is only remembered, and EnableControls sends it
    // later; otherwise it goes out now and nothing stays due.
    FLayoutNoticeDue = ControlsDisabled();
    NotifyLinks([](TDataLink& link) { link.LayoutChanged(); });
}

void TDataSet::Fire(const TDataSetNotifyEvent& event)
{
    // A copy runs, since a handler may detach itself.
    if (event)
        TDataSetNotifyEvent{event}(this);
}
