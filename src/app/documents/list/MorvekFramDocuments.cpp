/*
 * Shows the contract list with its filter panel, and turns the filter into the query that fills
 * the grid. ReadFilter and ShowFilter are the two directions between the controls and a
 * CDocumentFilter; checking, querying and following a contract all go through them. Setup has to
 * run before the query is built, since it loads the administrator's extra SQL and grid layout and
 * fills the combo boxes. When the list was narrowed to one contract, FFoundContract remembers its
 * id and filter, so that a refresh can tell whether the operator has changed the filter since.
 */
#include "app/documents/list/MorvekFramDocuments.h"

#include "Common/options/Options.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/date/DateExt.h"
#include "Controls/edits/EditExt.h"
#include "Controls/edits/EditStatic.h"
#include "Controls/grid/DBGridExt.h"
#include "app/data/Caches.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBSysDefines.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/documents/DocListColors.h"
#include "app/documents/list/DocumentGrid.h"
#include "app/documents/list/DocumentQuery.h"
#include "app/reference/common/IdEdits.h"
#include "app/reference/firms/FirmFilterPanel.h"
#include "platform/mysql/DBQuery.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Hints.h"

#include <QFormLayout>

namespace {

using TComboItems = std::vector<std::pair<QString, int>>;

TEditExt* MakePriceEdit(QWidget* parent, const QString& name)
{
    auto* edit = new TEditExt(parent, name);
    edit->SetInputType(eitDouble);
    edit->SetAsDoublePrecision(2);
    edit->SetOptions({eeReplaceDefWithEmpty, eeAutoIncPrecision});
    // An empty box reads as null, which the query takes as no limit.
    edit->EmptyAsDouble = DB_NULL_DOUBLE;
    return edit;
}

TDateExt* MakeDateEdit(QWidget* parent, const QString& name)
{
    auto* edit = new TDateExt(parent, name, {deoAllowEmptyDate, deoEmptyReturnsNull, deoShowCheckbox});
    edit->NullDate = DB_NULL_DATE;
    return edit;
}

void Refill(TComboBoxExt* combo, const TComboItems& items)
{
    const int selected = combo->GetItemId();
    combo->Items.Clear();
    for (const auto& [text, id] : items)
        combo->Items.AddObject(text, id);
    // The choice is kept by id, not by position. If its item is gone, the index is -1 and the
    // first item, which stands for all, is taken.
    combo->SetItemIndex(std::max(combo->Items.IndexOfObject(selected), 0));
}

void RefuseIf(bool faulty, const QString& message)
{
    if (faulty)
        throw Exception(message);
}

// A range with an open end is never reversed, and equal dates are allowed: they select a single
// day.
bool IsReversed(const CDateRange& range)
{
    return !IS_DB_NULL(range.Begin) && !IS_DB_NULL(range.End) && range.Begin > range.End;
}

QString IdCondition(int dc_id)
{
    return "dc_id=" + QString::number(dc_id);
}

} // namespace

TFrameDocuments::TFrameDocuments(QWidget* parent)
    : TFrameCustomQry(parent), ExecutorPanel(new TFirmFilterPanel(ParamPnl)),
      WorkKindCombo(new TComboBoxExt(ParamPnl, "WorkKindCombo", cseDropDownList)),
      StateCombo(new TComboBoxExt(ParamPnl, "StateCombo", cseDropDownList)),
      PriceBeginEdit(MakePriceEdit(ParamPnl, "PriceBeginEdit")), PriceEndEdit(MakePriceEdit(ParamPnl, "PriceEndEdit")),
      StartBeginDateExt(MakeDateEdit(ParamPnl, "StartBeginDateExt")),
      StartEndDateExt(MakeDateEdit(ParamPnl, "StartEndDateExt")),
      StopBeginDateExt(MakeDateEdit(ParamPnl, "StopBeginDateExt")),
      StopEndDateExt(MakeDateEdit(ParamPnl, "StopEndDateExt")), TextEdit(new TEditExt(ParamPnl, "TextEdit"))
{
    // The name becomes part of the section under which the settings are stored, so a new name
    // would lose those already saved.
    setObjectName("FrameDocuments");
    TDBGridExtOptions options = DBGrid->GetOptionsExt();
    // The signer's text can arrive as a large object, and this option has the grid draw such text.
    options.Include(dgxDrawMemoText);
    DBGrid->SetOptionsExt(options);
    WorkKindCombo->EmptyItemId = StateCombo->EmptyItemId = DB_NULL_INT;
    ExecutorPanel->OwnSubtreeOnly = true;
    ArrangeControls();
    // Runs before the handlers below are attached, so that the starting values do not count as
    // changes by the operator.
    ResetSettings();

    for (TNotifyEvent* event :
         {&ExecutorPanel->OnChange, &WorkKindCombo->OnChange, &StateCombo->OnChange, &StartBeginDateExt->OnChange,
          &StartEndDateExt->OnChange, &StopBeginDateExt->OnChange, &StopEndDateExt->OnChange, &TextEdit->OnChange})
        *event = [this] { ControlChange(nullptr); };
}

void TFrameDocuments::ArrangeControls()
{
    SetHint(TextEdit, "Рядок з коментарю або додаткових параметрів");
    // Price boxes take the width of the date boxes so that the rows of ranges line up.
    PriceBeginEdit->setFixedWidth(StartBeginDateExt->sizeHint().width());
    PriceEndEdit->setFixedWidth(StartEndDateExt->sizeHint().width());

    QFormLayout* choices = Fields({{"Виконавець", ExecutorPanel},
                                   {"Вид робіт", WorkKindCombo},
                                   {"Стан договору", StateCombo},
                                   {"Текст:", TextEdit}});
    QFormLayout* ranges = Fields({{"Сума,грн  від", Row({PriceBeginEdit, "по", PriceEndEdit})},
                                  {"Початок дії з", Row({StartBeginDateExt, "по", StartEndDateExt})},
                                  {"Закінчення дії з", Row({StopBeginDateExt, "по", StopEndDateExt})}});
    // In a narrow window a row goes below its label rather than squeeze the label or the boxes out of sight.
    for (QFormLayout* fields : {choices, ranges})
        fields->setRowWrapPolicy(QFormLayout::WrapLongRows);
    SetParamControls(Row({Grow(choices, 3), Gap(), ranges, Spring()}));
}

void TFrameDocuments::Setup(TAfterExecuteEvent afterOpen)
{
    g_DocListColors = CDocListColors::Read(*g_MemOptions, g_DocListColors);
    // Removes the columns that an earlier Setup added and empties the list in the same step, so
    // that repeated calls do not pile up columns.
    RemoveColumns(DBGrid, std::exchange(FAddedFields, {}));

    DocQuerySelect = Trim(DBGetSysDefineBlobAsWideString("DOC_QUERY_SELECT", false));
    DocQueryGrid = Trim(DBGetSysDefineBlobAsWideString("DOC_QUERY_GRID", false));
    if (!DocQueryGrid.isEmpty())
        FAddedFields = AddLayoutColumns(DBGrid, DocQueryGrid);
    // The text goes straight after the last built-in column of the select, so it must begin with a
    // comma: "d1.x" becomes ", d1.x ", while ",d1.x" only gains the space at the end. An empty
    // text stays empty, which leaves the query free to use its grouped form.
    if (!DocQuerySelect.isEmpty())
        DocQuerySelect = (DocQuerySelect.startsWith(u',') ? "" : ", ") + DocQuerySelect + ' ';

    FillCombos();
    OnAfterExecute = std::move(afterOpen);
    // Cleared last, because filling the combo boxes above is no change by the operator.
    ParamsChanged = false;
}

void TFrameDocuments::FillCombos()
{
    // The entry for all has a null id, which the filter reads as no restriction. It has to stay
    // first, since Refill falls back to index 0.
    TComboItems workKinds{{"Усі", DB_NULL_INT}};
    for (const CDBWorkKind& kind : WorkKinds)
        workKinds.emplace_back(kind.wk_name, kind.wk_id);
    Refill(WorkKindCombo, workKinds);

    TComboItems states{{"Усі (крім видалених)", DB_NULL_INT}};
    // The combined choice is not a real state of a contract, so it gets its caption here instead
    // of from DocumentStateName.
    for (const int state : {DB_DC_STATE_PROJECT, DB_DC_STATE_ACTIVE, ProjectOrActiveStates, DB_DC_STATE_COMPLETED,
                            DB_DC_STATE_CANCELED, DB_DC_STATE_DELETED})
        states.emplace_back(state == ProjectOrActiveStates ? "Проект+Діючий" : DocumentStateName(state), state);
    Refill(StateCombo, states);
}

void TFrameDocuments::ResetSettings()
{
    ResetDocumentColumns(DBGrid);
    // The reset has already dropped the administrator's columns along with the rest, so their
    // names must go too; otherwise the next Setup would try to remove them.
    FAddedFields.clear();
    // The date that an edit offers once it is ticked.
    for (TDateExt* edit : {StartBeginDateExt, StartEndDateExt, StopBeginDateExt, StopEndDateExt})
        edit->SetDate(Date());
    // Comes after the loop, since its null dates replace the ones just set and leave the date
    // filters off.
    ShowFilter({});
}

// Saving and loading both walk this list, so a control added here is covered by both. The
// executor's panel is absent because it stores its own settings.
QObjectList TFrameDocuments::StoredComponents() const
{
    return {DBGrid,          WorkKindCombo,    StateCombo,     PriceBeginEdit, PriceEndEdit, StartBeginDateExt,
            StartEndDateExt, StopBeginDateExt, StopEndDateExt, TextEdit};
}

void TFrameDocuments::SaveSettings(const QString& prefix)
{
    const QString section = prefix + objectName();
    for (QObject* component : StoredComponents())
        g_MemOptions->WriteComponentState(section, component);
    ExecutorPanel->SaveSettings(section);
}

void TFrameDocuments::LoadSettings(const QString& prefix)
{
    const QString section = prefix + objectName();
    for (QObject* component : StoredComponents())
        g_MemOptions->ReadComponentState(section, component);
    ExecutorPanel->LoadSettings(section);
}

QWidget* TFrameDocuments::GetFirstFocusControl()
{
    return ExecutorPanel->ExecutorEdit;
}

// The result is a plain snapshot, so two of them can be compared to find out whether the operator
// has touched the filter.
CDocumentFilter TFrameDocuments::ReadFilter() const
{
    return {.ExecutorId = ExecutorPanel->GetFirmId(),
            .WithBranches = ExecutorPanel->ExecutorBranchChk->GetChecked(),
            .WorkKindId = WorkKindCombo->GetItemId(),
            .State = StateCombo->GetItemId(),
            .PriceBegin = PriceBeginEdit->GetAsDouble(),
            .PriceEnd = PriceEndEdit->GetAsDouble(),
            .Start = {StartBeginDateExt->GetDate(), StartEndDateExt->GetDate()},
            .Stop = {StopBeginDateExt->GetDate(), StopEndDateExt->GetDate()},
            .Text = TextEdit->text()};
}

// A filter built with its defaults clears every control, which is how ResetSettings uses it.
void TFrameDocuments::ShowFilter(const CDocumentFilter& filter)
{
    ShowOwnedFirm(ExecutorPanel->ExecutorEdit, filter.ExecutorId);
    ExecutorPanel->ExecutorBranchChk->SetChecked(filter.WithBranches);
    WorkKindCombo->SetItemId(filter.WorkKindId);
    StateCombo->SetItemId(filter.State);
    PriceBeginEdit->SetAsDouble(filter.PriceBegin);
    PriceEndEdit->SetAsDouble(filter.PriceEnd);
    StartBeginDateExt->SetDate(filter.Start.Begin);
    StartEndDateExt->SetDate(filter.Start.End);
    StopBeginDateExt->SetDate(filter.Stop.Begin);
    StopEndDateExt->SetDate(filter.Stop.End);
    TextEdit->SetText(filter.Text);
}

// Never returns false: the first fault is thrown as an exception with the message for the
// operator.
bool TFrameDocuments::ParamsValid()
{
    const CDocumentFilter filter = ReadFilter();
    RefuseIf(IS_DB_NULL(filter.ExecutorId), "Не вибрано виконавця");
    ExecutorPanel->CheckChosen("Вибраний виконавець відсутній в базі");
    RefuseIf(!IsInOperatorSubtree(filter.ExecutorId), "Ви не маєте права переглядати договори за вибраним виконавцем");
    // Tested by index, not by id, because the entry for all has a null id and is a valid choice.
    RefuseIf(WorkKindCombo->GetItemIndex() < 0, "Не вибрано вид робіт");
    RefuseIf(StateCombo->GetItemIndex() < 0, "Не вибрано стан договору");
    RefuseIf(filter.PriceBegin < 0, "Вказано від'ємну суму \"від\"");
    RefuseIf(filter.PriceEnd < 0, "Вказано від'ємну суму \"по\"");
    RefuseIf(IsReversed(filter.Start),
             "Період дат для дати початку дії вказано некоректно: початкова дата перевищує кінцеву");
    RefuseIf(IsReversed(filter.Stop),
             "Період дат для дати закінчення дії вказано некоректно: початкова дата перевищує кінцеву");
    return true;
}

void TFrameDocuments::FillQuery(TDBQuery*)
{
    // The query object is destroyed at the end of this statement, so nothing may keep a pointer to
    // it.
    SetQuery(CreateDocumentQuery(ReadFilter(), DocQuerySelect).get());
}

void TFrameDocuments::AfterOpenQuery(TDataSet* dataSet)
{
    // The base class goes first, so that what is set below on the fields is not overridden by it.
    TFrameCustomQry::AfterOpenQuery(dataSet);
    for (TField* field : dataSet->GetFields()) {
        // The fields' own formats are emptied; the grid's columns carry theirs, such as ",0.00"
        // for the price.
        if (field->IsNumeric())
            field->SetDisplayFormat({});
    }
    TField* state = dataSet->FieldByName("dc_state");
    // The state is stored as a number but shown as a name, so it is aligned like text.
    state->SetAlignment(Qt::AlignLeft);
    state->OnGetText = dataSet->FieldByName("dc_number")->OnGetText = FieldGetText;
}

void TFrameDocuments::DBGridPreDrawColumnCell(TRect&, int, TColumn*, TGridDrawState, bool hilite, bool&)
{
    // An empty grid can still be painted, and then there is no row to take colours from.
    if (HasRows())
        ApplyRowColors(*GetDataSet(), hilite, *DBGrid->GetCanvas());
}

bool TFrameDocuments::FilterToDocument(int dc_id)
{
    CDBDocument contract = DBLoadDocument(dc_id);
    if (contract.dc_kind == DB_DC_KIND_ADDITION)
        contract = DBLoadDocument(contract.dc_dc_id_main);
    if (!contract.IsLoaded())
        return false;
    ControlChange(this);
    ShowContract(contract);
    Execute();
    // The filter can match several contracts with the same executor, kind, state and dates, so the
    // right row still has to be found by id.
    LocateByFilter(IdCondition(contract.dc_id));
    return true;
}

// Narrows the filter to the contract's own values. A contract dated 5 March 2024 gives a start
// range from that day to that day, while a null date leaves its range open. Prices and text are
// cleared.
void TFrameDocuments::ShowContract(const CDBDocument& contract)
{
    ShowFilter({.ExecutorId = contract.dc_of_id_curr,
                .WorkKindId = contract.dc_wk_id,
                .State = contract.dc_state,
                .Start = {contract.dc_date, contract.dc_date},
                .Stop = {contract.dc_date_finish_curr, contract.dc_date_finish_curr}});
    // Read back from the controls rather than kept as passed in, because FollowFoundContract
    // compares it with a later reading, and a control may not return a value exactly as it was
    // set.
    FFoundContract = CFoundContract{contract.dc_id, ReadFilter()};
}

// Editing can move the found contract out of its own narrow filter, as when a project becomes
// active. The filter is then set anew from the stored contract; true means that it really changed
// and the query must be rebuilt.
bool TFrameDocuments::FollowFoundContract()
{
    // A filter that the operator has changed since is theirs and stays as it is.
    if (!FFoundContract || ReadFilter() != FFoundContract->Filter)
        return false;
    const CDBDocument contract = DBLoadDocument(FFoundContract->dc_id);
    // A deleted contract leaves the list, which shows the operator that the deletion went through.
    if (!contract.IsLoaded() || contract.dc_state == DB_DC_STATE_DELETED)
        return false;
    // Moved out first, because ShowContract replaces FFoundContract and the old filter would be
    // lost for the comparison.
    const CDocumentFilter before = std::move(FFoundContract->Filter);
    ShowContract(contract);
    return FFoundContract->Filter != before;
}

// True when the contract was found after the refresh; otherwise the cursor stays near its earlier
// place.
bool TFrameDocuments::RefreshAndLocate(int dc_id)
{
    // Has to come before Execute, which needs to know whether the filter has changed.
    const bool followed = FollowFoundContract();
    // Position and sorting are noted now, because running the query again can lose them.
    const bool open = GetDataSet() && GetDataSet()->GetActive();
    const int row = open ? GetDataSet()->GetCurrentRow() : 0;
    const QString orderField = DBGrid->GetOrderField();
    const QString furtherOrder = DBGrid->GetOrderDefFields();
    const bool ascending = DBGrid->GetOrderAscend();

    // Without force the query runs again as it was built, with the filter it was built from.
    Execute({}, !open || followed);
    DBGrid->SetOrderDefFields(furtherOrder);
    // The order is restored before the search and the move below, since sorting changes which row
    // stands at a given position.
    DBGrid->SetOrderFieldEx(orderField, ascending);
    if (LocateByFilter(IdCondition(dc_id)))
        return true;
    if (HasRows())
        GetDataSet()->MoveBy(row - GetDataSet()->GetCurrentRow());
    return false;
}

// Null stands both for a list without rows and for an empty field, so callers cannot tell the two
// apart.
int TFrameDocuments::CurrentValue(const QString& fieldName) const
{
    const TField* field = HasRows() ? GetDataSet()->FieldByName(fieldName) : nullptr;
    return field && !field->IsNull() ? field->GetAsInteger() : DB_NULL_INT;
}
