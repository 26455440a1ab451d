/*
 * Edits a period in either of two forms, a kind and a year from lists or two date fields. Build
 * creates the controls of both, and PeriodMode decides which pair is shown, read and written. The
 * forms exchange values as the text of CPeriod: GetSqlValue writes it from GetPeriodBounds, and
 * SetValue parses it into the current form. Switching forms is therefore a read in the old mode
 * followed by a write in the new one.
 */
#include "params/editors/PeriodParamEditor.h"

#include "Common/localization/Localization.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/date/DateExt.h"
#include "params/editors/ChoiseParamEditor.h"
#include "params/editors/DateParamEditor.h"
#include "params/editors/PeriodKinds.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Widgets.h"

#include <QActionGroup>
#include <QMenu>

namespace {

constexpr char DatesFlag = 'd';
constexpr int YearCount = 10;

Variant DateIn(TDateExt* field)
{
    // An unchecked field counts as Null, whatever date it still holds.
    return field->GetChecked() ? field->GetDate() : Null();
}

/// Puts two controls side by side; the first one takes `firstWidth` of the area.
void PlacePair(QWidget* first, QWidget* second, const QRect& area, int firstWidth)
{
    first->setGeometry(area.x(), area.y(), firstWidth, area.height());
    // The second control gets what is left: an area 200 wide with a first width of 120 leaves it
    // 80, starting at 120.
    second->setGeometry(area.adjusted(firstWidth, 0, 0, 0));
}

} // namespace

void CPeriodParamEditor::Build(const ParamDescription& description)
{
    CCustomLabeledParamEditor::Build(description);
    BuildLists();
    DateFrom = AddControl<TDateExt>("DateFrom");
    DateTo = AddControl<TDateExt>("DateTo");
    for (TDateExt* field : {DateFrom, DateTo}) {
        PrepareDateField(field, HasFlag(pfRequired));
        ConnectTyping(field);
    }
    // The flag 'd' makes the editor start with the date fields. ChangeDoneOnChange has to follow
    // PeriodMode, here and in PeriodModeClick.
    ChangeDoneOnChange = PeriodMode = !HasFlag(DatesFlag);
    // Comes last because the menu marks the current PeriodMode and attaches itself to the controls
    // that exist by now.
    BuildModeMenu();
}

void CPeriodParamEditor::BuildLists()
{
    KindCombo = AddControl<TComboBoxExt>("KindCombo");
    YearCombo = AddControl<TComboBoxExt>("YearCombo");
    for (TComboBoxExt* list : {KindCombo, YearCombo}) {
        PrepareList(list);
        list->OnChange = [this] { DoChange(); };
    }
    KindCombo->SetOptions(KindCombo->GetOptions() + ceoExtendedDraw);
    // Separators are added as rows of their own, which keeps the row index equal to the kind that
    // PeriodOfKind and KindOfPeriod use.
    for (const QString& caption : PeriodKindCaptions())
        KindCombo->Items.Add(caption.isEmpty() ? cikSeparator : cikNormal, caption, 0);
    KindCombo->SetDropDownCount(KindCombo->Items.GetCount());
    const int thisYear = DecodeDate(Date()).Year;
    // Offers ten years that end with the current one, so 2017 to 2026 in 2026. The year is also
    // stored as the item's id, which is how it is read and selected later.
    for (int year = thisYear - YearCount + 1; year <= thisYear; ++year)
        YearCombo->Items.AddObject(IntToStr(year), year);
}

void CPeriodParamEditor::BuildModeMenu()
{
    ModeMenu = Make<QMenu>(Label, Name + "ModeMenu");
    // An action group is exclusive by default, so marking one form clears the mark of the other.
    auto* group = new QActionGroup(ModeMenu);
    // The order matters: PeriodModeClick finds the list form at index 0 and the date form at index
    // 1.
    for (const bool periodMode : {true, false}) {
        QAction* item = group->addAction(Localize(periodMode ? "Період та рік" : "Дати початку і кінця періоду"));
        item->setCheckable(true);
        item->setChecked(periodMode == PeriodMode);
        ConnectGuarded(item, &QAction::triggered, item, [this, periodMode] { PeriodModeClick(periodMode); });
    }
    ModeMenu->addActions(group->actions());
    for (QWidget* control : Controls()) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        // With the menu as context object, the connection ends when the menu is destroyed, so the
        // handler cannot use a deleted menu.
        QObject::connect(control, &QWidget::customContextMenuRequested, ModeMenu,
                         [this, control](QPoint point) { ModeMenu->popup(control->mapToGlobal(point)); });
        if (control != Label)
            SetHint(control, Hint);
    }
}

void CPeriodParamEditor::PeriodModeClick(bool periodMode)
{
    // Reading a half-typed date raises; the mark then goes back to the form that is still shown.
    const CScopeExit markForm([this] { ModeMenu->actions().at(PeriodMode ? 0 : 1)->setChecked(true); });
    // The form is already shown, so the value and the controls stay as they are.
    if (periodMode == PeriodMode)
        return;
    // Must be read before PeriodMode changes, since GetValue would otherwise read the controls of
    // the new form. Going to the lists can widen a period: 10.01.2026 to 20.03.2026 becomes the
    // first quarter, which reads back as 01.01.2026 to 01.04.2026.
    const Variant value = GetValue();
    ChangeDoneOnChange = PeriodMode = periodMode;
    SetValue(value);
    ApplyState();
}

std::pair<Variant, Variant> CPeriodParamEditor::GetPeriodBounds() const
{
    if (!PeriodMode)
        return {DateIn(DateFrom), DateIn(DateTo)};
    const int kind = KindCombo->GetItemIndex();
    // A missing kind, a disabled row or a missing year gives no period at all, so PeriodOfKind is
    // called with an enabled row and a chosen year.
    if (kind < 0 || !KindCombo->GetRowEnabled(kind) || YearCombo->GetItemIndex() < 0)
        return {Null(), Null()};
    const CPeriod period = PeriodOfKind(kind, YearCombo->GetItemId());
    return {period.Start, period.End};
}

Variant CPeriodParamEditor::GetSqlValue() const
{
    const auto [start, end] = GetPeriodBounds();
    // Half a period is no value: one empty date field makes the whole result Null.
    if (start.IsNull() || end.IsNull())
        return Null();
    return CPeriod{start.ToDateTime(), end.ToDateTime()}.ToText();
}

QString CPeriodParamEditor::GetDisplayText(TDisplayTextKind kind) const
{
    // The Null test also guarantees that both bounds are dates before they are formatted below.
    if (kind != dtkValue || GetSqlValue().IsNull())
        return {};
    if (PeriodMode)
        return KindCombo->GetText() + ' ' + YearCombo->GetText();
    const auto [start, end] = GetPeriodBounds();
    return FormatDateTime("dd.mm.yyyy", start.ToDateTime()) + " – " + FormatDateTime("dd.mm.yyyy", end.ToDateTime());
}

Variant CPeriodParamEditor::GetDefaultValue() const
{
    // Today serves as both bounds. In list mode SetValue turns this into the current month: for
    // 15.05.2026, KindOfPeriod gets start month 4 and end month 5 and returns kind 4, May.
    return CPeriod{Date(), Date()}.ToText();
}

void CPeriodParamEditor::ClearValue()
{
    KindCombo->SetItemIndex(-1);
    YearCombo->SetItemIndex(-1);
    // A required field has no check box to empty it with, so it falls back to today. The controls
    // of both forms are cleared, whichever is shown.
    for (TDateExt* field : {DateFrom, DateTo})
        HasFlag(pfRequired) ? field->SetDate(Date()) : field->SetChecked(false);
}

void CPeriodParamEditor::SetValue(const Variant& value)
{
    const auto silent = Silently();
    const QString text = VarToStr(value);
    // Empty text clears the editor; other text that cannot be read becomes today in
    // CPeriod::Parse.
    if (text.isEmpty())
        return ClearValue();
    const CPeriod period = CPeriod::Parse(text);
    // Only the current form is written. The other keeps its old contents until PeriodModeClick
    // switches to it and fills it.
    if (PeriodMode) {
        KindCombo->SetItemIndex(KindOfPeriod(period));
        YearCombo->SetItemId(DecodeDate(period.Start).Year);
    } else {
        DateFrom->SetDate(period.Start);
        DateTo->SetDate(period.End);
    }
}

Variant CPeriodParamEditor::GetProperty(const QString& name) const
{
    // Splits "date1.year" into the bound "date1" and the part "year". An unknown part after a
    // valid bound ends up in the base class, like other names.
    const QString bound = name.section(u'.', 0, 0).toLower();
    if (bound == "date1" || bound == "date2") {
        const Variant date = bound == "date1" ? GetPeriodBounds().first : GetPeriodBounds().second;
        if (const std::optional<Variant> part = name.contains(u'.') ? GetDatePart(date, name.section(u'.', 1)) : date)
            return *part;
    }
    return CCustomLabeledParamEditor::GetProperty(name);
}

void CPeriodParamEditor::SetProperty(const QString& name, const Variant& value)
{
    const QString property = name.toLower();
    if (property == "date1" || property == "date2")
        SetBound(property == "date1", value);
    else
        CCustomLabeledParamEditor::SetProperty(name, value);
}

void CPeriodParamEditor::SetBound(bool isStart, const Variant& value)
{
    const auto silent = Silently();
    // Two date fields are independent, so one bound can be set or emptied while the other stays.
    if (!PeriodMode) {
        TDateExt* field = isStart ? DateFrom : DateTo;
        return value.IsNull() ? field->SetChecked(false) : field->SetDate(value.ToDateTime());
    }
    // The lists cannot hold half a period, so a Null bound empties both.
    if (value.IsNull())
        return ClearValue();
    // Keeps the other bound and lets SetValue choose the kind again: with the first quarter of
    // 2026 shown, setting the end to 01.02.2026 selects January. When no period is chosen there is
    // no other bound to keep, and nothing changes.
    if (const auto [start, end] = GetPeriodBounds(); !start.IsNull())
        SetValue(CPeriod{(isStart ? value : start).ToDateTime(), (isStart ? end : value).ToDateTime()}.ToText());
}

void CPeriodParamEditor::ApplyState()
{
    CCustomLabeledParamEditor::ApplyState();
    for (TComboBoxExt* list : {KindCombo, YearCombo}) {
        list->setVisible(Visible && PeriodMode);
        list->SetReadOnly(IsEffectivelyReadOnly());
    }
    for (TDateExt* field : {DateFrom, DateTo}) {
        field->setVisible(Visible && !PeriodMode);
        field->SetReadOnly(IsEffectivelyReadOnly());
    }
    // Both forms share one place, so that switching between them moves nothing.
    const int natural = std::max(2 * DateFrom->sizeHint().width(), WidthForItems(KindCombo) + WidthForItems(YearCombo));
    SetCellSize({GivenWidthOr(natural + Margin), FieldHeight(DateFrom)}, true);
}

void CPeriodParamEditor::Arrange(CParamEditorFreeSpace& space, bool isLast)
{
    CCustomLabeledParamEditor::Arrange(space, isLast);
    QRect area = ControlArea();
    // Takes off the offset of the controls within the cell and the right margin: a MinSize 300
    // wide, an offset of 60 and a margin of 4 leave 236.
    area.setWidth(MinSize.width() - (area.x() - CellRect.x()) - Margin);
    // The year list gets the width its items need and the kind list the rest. The hidden pair is
    // placed as well.
    PlacePair(KindCombo, YearCombo, area, area.width() - WidthForItems(YearCombo));
    PlacePair(DateFrom, DateTo, area, area.width() / 2);
}
