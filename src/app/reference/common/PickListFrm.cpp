/*
 * Shows rows held in memory in a grid that narrows while the operator types, and returns the
 * chosen row or the wish to use the typed text. A derived form builds its columns and filter
 * fields, calls SetContent, loads rows with FillRows and then calls ShowList. Typing starts Timer,
 * whose tick runs ApplyFilter; that sets the filter and updates the actions, which decide what
 * SelButton offers. Sorting and filtering change where a row stands, so it is known by its index
 * field, not by its position.
 */
#include "app/reference/common/PickListFrm.h"

#include "Common/controls/ControlUtils.h"
#include "Common/options/Options.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/edits/EditExt.h"
#include "Controls/grid/DBGridExt.h"
#include "app/reference/common/GridRoutines.h"
#include "platform/dataset/DataSource.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Action.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Timer.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

constexpr int TypingDelayMs = 800;
constexpr const char* IndexField = "index";

} // namespace

TPickListForm::TPickListForm(QWidget* owner, const QString& gridName, const QString& selectCaption)
    : TCustomSearchForm(owner), ActionList(new TActionList(this)), Grid(new TDBGridExt(this, gridName)),
      Timer(new TTimer(this, "Timer", TypingDelayMs, [this] { ApplyFilter(); })),
      SelButton(new TButtonPict(this, "SelButton"))
{
    DataSet.FieldDefs.Add(IndexField, ftInteger);
    DataSet.SetFilterOptions({foCaseInsensitive});
    SetUpGrid();
    SetKeyPreview(true);

    const auto addAction = [this](const QString& name, const QString& caption) {
        return ActionList->Add({.Name = name,
                                .Caption = caption,
                                .OnExecute = [this] { ActSelectExecute(); },
                                .OnUpdate = [this] { ActUpdate(); }});
    };
    ActSelect = addAction("ActSelect", selectCaption);
    ActAcceptTyped = addAction("ActAcceptTyped", "Взяти введене");
    // The button keeps its size when its caption changes.
    SelButton->SetAction(ActSelect);
    SelButton->setMinimumWidth(SelButton->sizeHint().width());
}

void TPickListForm::SetUpGrid()
{
    auto* source = Make<TDataSource>(this, "DataSource");
    source->SetDataSet(&DataSet);
    Grid->SetDataSource(source);
    Grid->SetReadOnly(true);
    Grid->SetOptionsExt({dgxHiliteRow, dgxDrawOrderMark, dgxOrderOnClickTitle, dgxCollectAllOrderFields});
    Grid->OnMouseDown = [this](const CGridMouse& mouse) {
        if (IsDoubleClickOnRow(*Grid, mouse))
            ActSelect->Execute();
    };
}

void TPickListForm::SetContent(const QString& prompt, CLayoutItem filterFields)
{
    // SelButton was made in the constructor, before the derived form's filter fields, so it is
    // moved behind them; the cancel button, made next, follows it.
    MoveToEndOfTabOrder({SelButton});
    QPushButton* cancel = MakeResultButton("CancelBtn", "Відмова", mrCancel);
    setLayout(Column({MakeLabel(this, "PromptLabel", prompt), Grow(Grid), Gap(2), filterFields, Gap(4),
                      Row({Spring(), SelButton, cancel})}));
}

void TPickListForm::SetDefaultOrder(const QString& field)
{
    // Until a title is clicked the rows stay as they were loaded, so the handler comes second.
    Grid->SetOrderDefFields(field);
    Grid->OnChangeOrderField = [this] { GridChangeOrderField(); };
}

void TPickListForm::FillRows(int count, const std::function<void(int index)>& fillRow)
{
    const CControlsDisabler noRepaint(DataSet);
    DataSet.Close();
    // The filter is off while rows are added and stays off until ApplyFilter runs, which ShowList
    // sees to.
    DataSet.SetFiltered(false);
    DataSet.Open();
    for (int index = 0; index < count; ++index) {
        DataSet.Append();
        DataSet.FieldByName(IndexField)->SetAsInteger(index);
        fillRow(index);
        DataSet.Post();
    }
}

bool TPickListForm::ShowList(QWidget* firstFocus)
{
    FocusControlSafe(firstFocus);
    ApplyFilter();
    // Filtering comes first, so that the cursor lands on the first row that passes.
    DataSet.First();
    return ShowModal() == mrOk;
}

QString TPickListForm::Contains(const QString& field, const TEditExt* edit)
{
    return edit->GetText().isEmpty() ? QString() : field + " like " + QuotedStr('%' + edit->GetText() + '%');
}

TEditExt* TPickListForm::MakeFilterEdit(const QString& name, int maxLength)
{
    auto* edit = new TEditExt(this, name);
    edit->SetMaxLength(maxLength);
    edit->OnChange = [this] { FilterFieldChange(); };
    return edit;
}

QLabel* TPickListForm::MakeNameLabel(const QString& name, const QString& caption)
{
    QLabel* label = MakeLabel(this, name, caption);
    SetHint(label, "Частина назви/ПІБ або адреси, коду, тощо");
    return label;
}

void TPickListForm::FilterFieldChange()
{
    Timer->start();
}

void TPickListForm::ApplyFilter()
{
    // Drops a pending tick, as the filter is brought up to date here anyway.
    Timer->stop();
    QStringList conditions = FilterConditions();
    // With one of two fields filled in, a single condition is left and no stray "and" is joined to
    // it.
    conditions.removeAll(QString());
    if (!conditions.isEmpty())
        DataSet.SetFilter(conditions.join(" and "));
    DataSet.SetFiltered(!conditions.isEmpty());
    ActionList->UpdateActions();
}

void TPickListForm::GridChangeOrderField()
{
    const CControlsDisabler noRepaint(DataSet);
    DataSet.SetOrdered(false);
    DataSet.SetOrderBy(Grid->GetOrderString(false));
    DataSet.SetOrdered(true);
}

int TPickListForm::CurrentIndex() const
{
    return HasRows() ? DataSet.FieldByName(IndexField)->GetAsInteger() : -1;
}

void TPickListForm::DeleteRow(int index)
{
    if (CurrentIndex() == index)
        return DataSet.Delete();
    // The filter may hide the row from Locate, so it is lifted for the search and put back by
    // ApplyFilter. The current row needs none of this, as the cursor is already on it.
    DataSet.SetFiltered(false);
    if (DataSet.Locate(IndexField, index))
        DataSet.Delete();
    ApplyFilter();
}

void TPickListForm::ActUpdate()
{
    ActSelect->setEnabled(HasRows());
    ActAcceptTyped->setEnabled(!HasRows());
    // The comparison keeps the button from being given the same action again on each update.
    if (TAction* offered = HasRows() ? ActSelect : ActAcceptTyped; SelButton->GetAction() != offered)
        SelButton->SetAction(offered);
}

void TPickListForm::ActSelectExecute()
{
    // Both actions end here; without rows CurrentIndex gives -1, which tells the caller to take
    // the typed text.
    SelectedIndex = CurrentIndex();
    SetModalResult(mrOk);
}

bool TPickListForm::FormKeyDown(QKeyEvent& key)
{
    const bool control = ShiftStateOf(key) == Qt::ControlModifier;
    // Ctrl with an arrow moves through the list while the focus stays in a filter field.
    if (control && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
        if (HasRows())
            DataSet.MoveBy(key.key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    if (control && IsEnterKey(key)) {
        // Ctrl+Enter soon after typing, before the 800 ms are over, would otherwise choose from
        // rows that do not yet match the text.
        if (Timer->GetEnabled())
            ApplyFilter();
        ActSelectExecute();
    }
    return IsEnterKey(key);
}

void TPickListForm::FormClose()
{
    // A tick still pending would otherwise filter a form that has been closed.
    Timer->stop();
    SaveState();
}

void TPickListForm::SaveState()
{
    // windowHandle is null until the native window exists, so a form that was not shown does not
    // overwrite the stored layout.
    if (!g_MemOptions || !windowHandle())
        return;
    g_MemOptions->WriteComponentState(GetOptionsSection(), Grid);
    TCustomSearchForm::SaveState();
}

void TPickListForm::RestoreState()
{
    if (g_MemOptions)
        g_MemOptions->ReadComponentState(GetOptionsSection(), Grid);
    TCustomSearchForm::RestoreState();
}
