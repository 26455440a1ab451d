#include "params/editors/CheckBoxParamEditor.h"

#include "Controls/buttons/CheckBoxExt.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

#include <QStyle>

namespace {

bool MeansChecked(const Variant& value)
{
    if (value.IsString())
        return SameText(value.Text(), u"true") || StrToIntDef(value.Text(), 0) != 0;
    return !value.IsNull() && value.ToBool();
}

} // namespace

void CCheckBoxParamEditor::Build(const ParamDescription& description)
{
    CheckBox = AddControl<TCheckBoxExt>();
    CheckBox->OnClick = [this] { DoChange(); };
    if (HasFlag(pfCaptionAbove))
        return CCustomSimpleParamEditor::Build(description);
    StyleCaption(description);
    if (SameText(GetAttribute(description, "la"), u"l"))
        CheckBox->SetAlignment(taLeftJustify);
}

QWidget* CCheckBoxParamEditor::GetControl() const
{
    return CheckBox;
}

QWidget* CCheckBoxParamEditor::CaptionControl() const
{
    return Label ? CCustomSimpleParamEditor::CaptionControl() : CheckBox;
}

Variant CCheckBoxParamEditor::GetRawValue() const
{
    return CheckBox->GetChecked() ? "1" : "0";
}

QString CCheckBoxParamEditor::GetDisplayText(TDisplayTextKind kind) const
{
    if (kind != dtkValue)
        return {};
    return CheckBox->GetChecked() ? "так" : "ні";
}

void CCheckBoxParamEditor::SetValue(const Variant& value)
{
    const auto silent = Silently();
    CheckBox->SetChecked(MeansChecked(value));
    DoVisibilitySwitch();
}

Variant CCheckBoxParamEditor::GetProperty(const QString& name) const
{
    if (!Label && name.toLower() == "label.alignment")
        return CheckBox->GetAlignment() == taLeftJustify ? "left" : "right";
    return CCustomSimpleParamEditor::GetProperty(name);
}

void CCheckBoxParamEditor::SetProperty(const QString& name, const Variant& value)
{
    const QString property = name.toLower();
    if (Label || (property != "label.alignment" && property != "label.width"))
        return CCustomSimpleParamEditor::SetProperty(name, value);
    const QString side = value.ToString();
    if (property == "label.alignment" && (side == "left" || side == "right"))
        CheckBox->SetAlignment(side == "left" ? taLeftJustify : taRightJustify);
}

void CCheckBoxParamEditor::ApplyState()
{
    CCustomSimpleParamEditor::ApplyState();
    CheckBox->SetReadOnly(IsEffectivelyReadOnly());
    CheckBox->SetCaption(Label ? QString() : QString(Caption).replace("&", "&&"));
    // As high as a field, so that the captions of one row stand on one line.
    SetCellSize({Width > 0 ? Width : CheckBox->sizeHint().width() + Margin, FieldHeight(CheckBox)}, true);
}

QRect CCheckBoxParamEditor::ControlBounds(const CParamEditorFreeSpace&, bool) const
{
    QRect bounds = ControlArea();
    if (!Label)
        return bounds.adjusted(-Margin, 0, Width > 0 ? -Margin : 0, 0);
    const int boxWidth = CheckBox->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    bounds.moveLeft(bounds.x() + std::max(LabelSize.width() - boxWidth, 0) / 2);
    bounds.setWidth(CheckBox->sizeHint().width());
    return bounds;
}
