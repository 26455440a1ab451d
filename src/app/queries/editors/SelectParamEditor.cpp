/*
 * Shows a chosen value in a read-only box with a button that opens a dialog and, for an optional
 * parameter, one that clears. The operator's choice goes through Choose, which reports the change,
 * while Build and SetValue call SetSelection directly and report nothing. SetSelection keeps the
 * value, its text, the box and the clear button in step, so new code should change the selection
 * through it.
 */
#include "app/queries/editors/SelectParamEditor.h"

#include "Common/localization/Localization.h"
#include "CommonForms/InputBoxFrm.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/edits/EditExt.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Widgets.h"

namespace {

constexpr char NoDefaultFlag = 'K';
constexpr int ButtonWidth = 21;
constexpr int LeastDigits = 18;

} // namespace

bool CCustomSelectParamEditor::Suits(const ParamDescription& description) const
{
    return (DataType == PDT_String || DataType == PDT_Integer) && GetAttribute(description, "qor") == "sel";
}

void CCustomSelectParamEditor::Build(const ParamDescription& description)
{
    CCustomSimpleParamEditor::Build(description);
    FEmptyText = GetAttribute(description, "empty");
    EditBox = AddControl<TEditExt>();
    EditBox->SetReadOnly(true);
    SetHint(EditBox, Hint);

    SelectButton = AddButton("SelectButton", "...");
    SelectButton->OnClick = [this] {
        // The session may time out while the dialog is open, and take the panel's editors with it.
        const QPointer<QWidget> alive = EditBox;
        // QPointer turns null when the box is destroyed, so it is tested before Choose uses the
        // editor. An override of Select must not touch members once its dialog has closed either.
        if (const std::optional<CSelectValue> value = Select(); value && alive)
            Choose(*value);
    };
    if (!HasFlag(pfRequired)) {
        ClearButton = AddButton("ClearButton", "X");
        ClearButton->OnClick = [this] { Choose({}); };
    }
    // Comes last because it uses EditBox and sets the state of ClearButton.
    SetSelection({});
}

TButtonPict* CCustomSelectParamEditor::AddButton(const QString& nameSuffix, const QString& caption)
{
    auto* button = AddControl<TButtonPict>(nameSuffix);
    button->SetCaption(caption);
    return button;
}

QList<TButtonPict*> CCustomSelectParamEditor::Buttons() const
{
    return ClearButton ? QList{SelectButton, ClearButton} : QList{SelectButton};
}

// Cancelling and an empty answer both return nothing, so the input box cannot clear a value.
std::optional<CSelectValue> CCustomSelectParamEditor::Select()
{
    QString answer;
    if (!InputBoxEx(Localize("Input value"), Localize("Input new value, pls"), answer) || answer.isEmpty())
        return std::nullopt;
    return CSelectValue{answer, answer};
}

void CCustomSelectParamEditor::Choose(const CSelectValue& value)
{
    if (value == Selection())
        return;
    SetSelection(value);
    DoChange();
}

void CCustomSelectParamEditor::SetSelection(const CSelectValue& value)
{
    SelectedValue = value.Value;
    SelectedText = value.Text;
    EditBox->SetText(value.IsEmpty() ? FEmptyText : SelectedText);
    SetFontColor(EditBox, value.IsEmpty() ? clGrayText : clWindowText);
    if (ClearButton)
        ClearButton->setEnabled(!value.IsEmpty());
}

void CCustomSelectParamEditor::SetValue(const Variant& value)
{
    SetSelection(CSelectValue::Parse(VarToStr(value)));
}

Variant CCustomSelectParamEditor::GetDefaultValue() const
{
    return HasFlag(NoDefaultFlag) ? QString() : GetDefaultValueText();
}

// For an integer parameter, value 7 with text Pump gives 7||"Pump", which SetValue can parse back;
// a text parameter gives just Pump.
QString CCustomSelectParamEditor::GetValueText() const
{
    return DataType == PDT_Integer && !Selection().IsEmpty() ? Selection().ToText() : Trim(SelectedText);
}

QString CCustomSelectParamEditor::GetDisplayText(TDisplayTextKind kind) const
{
    return kind == dtkValue ? SelectedText : QString();
}

void CCustomSelectParamEditor::ApplyState()
{
    CCustomSimpleParamEditor::ApplyState();
    EditBox->setVisible(Visible);
    for (TButtonPict* button : Buttons())
        button->setVisible(Visible && !IsEffectivelyReadOnly());
    // Without a Width of its own the cell is made wide enough for 18 digits plus the margin.
    SetCellSize({Width > 0 ? Width : WidthOfDigits(EditBox, LeastDigits) + Margin, FieldHeight(EditBox)}, Width > 0);
}

void CCustomSelectParamEditor::Arrange(CParamEditorFreeSpace& space, bool isLast)
{
    CCustomSimpleParamEditor::Arrange(space, isLast);
    const QRect area = ControlArea();
    // With an area at x 100, 200 wide, and two buttons, left is 100 + 200 - 42 = 258: the box gets
    // 158 and the buttons start at 258 and 279. When read-only the box takes all 200, as
    // ApplyState hides the buttons.
    int left = area.x() + area.width() - ButtonWidth * static_cast<int>(Buttons().size());
    EditBox->setGeometry(area.x(), area.y(), IsEffectivelyReadOnly() ? area.width() : left - area.x(), area.height());
    for (TButtonPict* button : Buttons())
        button->setGeometry(std::exchange(left, left + ButtonWidth), area.y(), ButtonWidth, area.height());
}
