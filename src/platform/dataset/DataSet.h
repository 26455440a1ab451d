#pragma once

#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/runtime/Set.h"

#include <QHash>
#include <QObject>
#include <memory>
#include <optional>

class CRowIndex;
class CRowStore;
class CWritableRowStore;
class TDataLink;
class TDataSource;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TFilterOption { foCaseInsensitive };
using TFilterOptions = TSet<TFilterOption>;

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;

/// Names a row for as long as the dataset stays open, whatever the filter and the order.
struct TBookmark {
    int Id = -1;

    bool IsEmpty() const { return Id < 0; }
    auto operator<=>(const TBookmark&) const = default;
};

using TDataSetNotifyEvent = std::function<void(TDataSet* dataSet)>;

/// Rows with typed fields and a cursor. All rows lie in one random-access store; filter and order are an index over it.
class TDataSet : public QObject {
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    /// Both do nothing when the dataset is in that state already. Filter and order outlast closing.
    void Open();
    void Close();
    bool GetActive() const { return FState != dsInactive; }
    TDataSetState GetState() const { return FState; }

    /// Fields exist only while the dataset is open. Names are matched without regard to case.
    int GetFieldCount() const { return int(FFields.size()); }
    const std::vector<TField*>& GetFields() const { return FFields; }
    TField* GetField(int index) const;
    TField* FindField(const QString& name) const;
    /// Raises when there is no such field.
    TField* FieldByName(const QString& name) const;

    /// Every move posts an open edit first and fires BeforeScroll and AfterScroll.
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    /// Returns how far the cursor really moved. A move past either end stays on the outermost row and sets Bof or Eof.
    int MoveBy(int distance);
    bool GetBof() const { return FBof; }
    bool GetEof() const { return FEof; }
    /// No row is shown, not even one being inserted. True when closed.
    bool IsEmpty() const { return GetRowCount() == 0; }
    /// The posted rows that pass the filter; 0 when closed.
    int GetRecordCount() const;
    /// The posted rows whatever the filter.
    int GetRawRecordCount() const;
    /// The number, from 1, of the row that the fields read; 0 when there is none.
    int GetRecNo() const { return ReadRow() + 1; }
    void SetRecNo(int recNo) { SetCurrentRow(recNo - 1); }

    /// The rows as a grid shows them, counted from 0: those that pass the filter and the one being inserted.
    int GetRowCount() const;
    /// The cursor's row, whatever CRowScope is open; -1 when there are no rows.
    int GetCurrentRow() const { return FCurrentRow; }
    /// A row outside the range means the nearest one.
    void SetCurrentRow(int row);

    /// Of the row that the fields read; empty when there is none or it is being inserted.
    TBookmark GetBookmark() const;
    /// The row, from 0, at which the bookmark's record is shown; -1 when it is deleted or filtered out.
    int RowOfBookmark(TBookmark bookmark) const;
    bool BookmarkValid(TBookmark bookmark) const { return RowOfBookmark(bookmark) >= 0; }
    /// Stays where it is and answers false when the bookmark is not valid.
    bool GotoBookmark(TBookmark bookmark);

    /// Both move to the first shown row that matches, or stay and answer false.
    bool Locate(const QString& keyField, const Variant& value, TLocateOptions options = {});
    bool LocateByExpression(const QString& filterExpression);

    /// Open, not read-only and not the result of a query.
    bool GetCanModify() const;
    void SetReadOnly(bool value) { FReadOnly = value; }
    /// Edit() on an empty dataset inserts.
    void Edit();
    void Insert();
    void Append();
    /// The cursor follows the row to its place in the order; a row that fails the filter goes out of sight.
    void Post();
    void Cancel();
    /// The next row becomes current, or the previous one when the last was deleted.
    void Delete();
    bool IsEditing() const { return FState == dsEdit || FState == dsInsert; }
    bool GetModified() const { return FModified; }
    /// Asks the links to write what their editors hold into the fields.
    void UpdateRecord();
    /// Ends an edit: posts it when something was changed, otherwise cancels it.
    void CheckBrowseMode();

    /// Tests of a field against numbers, 'texts' or other fields with = <> < <= > >=, [not] like (% and _), [not] in
    /// (...), is [not] null, not, and, or and parentheses. A change of the filter in effect moves to the first row; a
    /// bad expression raises and changes nothing.
    const QString& GetFilter() const { return FFilter; }
    void SetFilter(const QString& expression);
    bool GetFiltered() const { return FFiltered; }
    void SetFiltered(bool value);
    void SetFilterOptions(TFilterOptions options);

    /// The local order, such as "dc_date;dc_num:D"; empty for the order of the store. Texts follow the Ukrainian
    /// alphabet without regard to case, nulls come first, equal rows keep their order. The current record stays
    /// current and no scroll event fires.
    const QString& GetIndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const QString& names);

    /// While disabled (the calls nest) links hear nothing but opening and closing; events still fire.
    void DisableControls() { ++FDisableCount; }
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    TDataSetNotifyEvent BeforeOpen;
    TDataSetNotifyEvent AfterOpen;
    TDataSetNotifyEvent AfterClose;
    TDataSetNotifyEvent BeforeScroll;
    /// Also fires after opening, inserting, deleting and filtering.
    TDataSetNotifyEvent AfterScroll;

protected:
    /// Fills in the definitions of the fields and returns the rows.
    virtual std::unique_ptr<CRowStore> OpenStore(TFieldDefs& definitions) = 0;
    /// The display format that a new field starts with.
    virtual QString DefaultDisplayFormat(TFieldType /*type*/) const { return {}; }

    /// Access by the number, from 1, that a row has without filter and order.
    int RawRecNo() const;
    Variant ReadRaw(const TField& field, int rawRecNo) const;
    void WriteRaw(const TField& field, int rawRecNo, const Variant& value);

private:
    friend class CRowScope;
    friend class TDataSource;
    friend class TField;

    void ForEachLink(const std::function<void(TDataLink&)>& notice);
    void NotifyLinks(const std::function<void(TDataLink&)>& notice);
    void NotifyActiveChanged();
    void NotifyDataSetChanged();
    void NotifyLayoutChanged();
    void NotifyEditingChanged();
    void Fire(const TDataSetNotifyEvent& event);

    void CreateFields(const TFieldDefs& definitions);
    void Release();
    void CheckActive() const;
    void CheckCanModify() const;
    void SetState(TDataSetState state);

    void BeginMove();
    void EndMove(int row, bool bof, bool eof);
    void PlaceCursor(int row);
    bool MoveToFound(int row);
    void ChangeFilter(const QString& expression, bool filtered, TFilterOptions options);
    void BeginInsert(bool atEnd);
    int StoreEditBuffer();
    void FollowRecord(int id);
    void CheckRequiredFields() const;

    int ReadRow() const;
    int IdOfRow(int row) const;
    int IdOfRawRecNo(int rawRecNo) const;
    bool ReadsEditBuffer() const;
    bool FieldIsNull(int field) const;
    Variant ReadField(int field) const;
    QByteArray ReadFieldBytes(int field) const;
    std::optional<std::string_view> ReadFieldStoredText(int field) const;
    void WriteField(TField& field, Variant value);

    TDataSetState FState = dsInactive;
    std::unique_ptr<CRowStore> FStore;
    CWritableRowStore* FWritableStore = nullptr; ///< FStore, when it can be written
    std::unique_ptr<CRowIndex> FIndex;
    std::vector<std::unique_ptr<TField>> FOwnedFields;
    std::vector<TField*> FFields;
    mutable QHash<QString, TField*> FFieldsByName;
    std::vector<TDataSource*> FSources;

    int FCurrentRow = -1;
    mutable std::optional<int> FScopedRow;
    bool FBof = true;
    bool FEof = true;

    std::vector<Variant> FEditBuffer;
    bool FModified = false;
    bool FReadOnly = false;
    int FDisableCount = 0;
    bool FLayoutNoticeDue = false;

    QString FFilter;
    bool FFiltered = false;
    TFilterOptions FFilterOptions;
    QString FIndexFieldNames;
};

/// Makes the fields (and GetRecNo, GetBookmark) read another row for as long as it lives. The cursor stays, no event
/// fires and no link hears of it: this is how rows are painted and exported. Scopes nest; a row outside
/// 0..GetRowCount()-1 reads as nulls.
class CRowScope {
public:
    CRowScope(const TDataSet& dataSet, int row) : FDataSet(dataSet), FOuterRow(dataSet.FScopedRow) { MoveTo(row); }
    ~CRowScope() { FDataSet.FScopedRow = FOuterRow; }
    CRowScope(const CRowScope&) = delete;
    CRowScope& operator=(const CRowScope&) = delete;

    void MoveTo(int row) { FDataSet.FScopedRow = row; }

private:
    const TDataSet& FDataSet;
    std::optional<int> FOuterRow;
};

/// Keeps a dataset's controls disabled for as long as it lives.
class CControlsDisabler {
public:
    explicit CControlsDisabler(TDataSet& dataSet) : FDataSet(dataSet) { dataSet.DisableControls(); }
    ~CControlsDisabler() { FDataSet.EnableControls(); }
    CControlsDisabler(const CControlsDisabler&) = delete;
    CControlsDisabler& operator=(const CControlsDisabler&) = delete;

private:
    TDataSet& FDataSet;
};
