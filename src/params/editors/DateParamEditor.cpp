/*
 * Shows one date in a field whose unchecked state stands for no date. Build creates the field, so
 * it has to run before the methods that use DateEdit; SetValue fills the field and GetRawValue
 * reads it back as text or Null. PrepareDateField and GetDatePart are free functions that the
 * period editor calls too.
 */
#include "params/editors/DateParamEditor.h"

#include "Common/DBNull.h"
#include "Controls/date/DateExt.h"
#include "platform/runtime/Text.h"

namespace {

bool IsNoDate(const Variant& value)
{
    // A value typed as a date is tested by its number, the rest by their text, where "null" in any
    // letter case counts as empty.
    if (value.Type() == varDate)
        return IS_DB_NULL(value.ToDateTime());
    const QString text = VarToStr(value);
    return text.isEmpty() || SameText(text, u"null");
}

} // namespace

void PrepareDateField(TDateExt* field, bool required)
{
    field->SetOptions(field->GetOptions() + deoAllowEmptyDate);
    field->SetChecked(false);
    field->SetShowCheckbox(!required);
}

std::optional<Variant> GetDatePart(const Variant& date, const QString& name)
{
    static constexpr std::pair<const char*, int TDateParts::*> parts[] = {
        {"year", &TDateParts::Year}, {"month", &TDateParts::Month}, {"day", &TDateParts::Day}};
    for (const auto& [known, part] : parts)
        if (name.toLower() == known)
            return date.IsNull() ? date : DecodeDate(date.ToDateTime()).*part;
    // Sets an unknown name apart from a known part of a Null date, which comes back as a filled
    // optional holding Null.
    return std::nullopt;
}

void CDateParamEditor::Build(const ParamDescription& description)
{
    CCustomSimpleParamEditor::Build(description);
    DateEdit = AddControl<TDateExt>();
    PrepareDateField(DateEdit, HasFlag(pfRequired));
    ConnectTyping(DateEdit);
}

QWidget* CDateParamEditor::GetControl() const
{
    return DateEdit;
}

Variant CDateParamEditor::GetRawValue() const
{
    return DateEdit->GetChecked() ? DateToStr(DateEdit->GetDate()) : Null();
}

void CDateParamEditor::SetValue(const Variant& value)
{
    const auto silent = Silently();
    if (IsNoDate(value))
        DateEdit->SetChecked(false);
    else
        DateEdit->SetDate(value.ToDateTime());
}

Variant CDateParamEditor::GetProperty(const QString& name) const
{
    // The trial call with Null tells whether the name is a date part without reading the field, so
    // "year" is answered here and other names go to the base class.
    const bool isPart = GetDatePart(Null(), name).has_value();
    return isPart ? *GetDatePart(GetValue(), name) : CCustomSimpleParamEditor::GetProperty(name);
}

void CDateParamEditor::ApplyState()
{
    CCustomSimpleParamEditor::ApplyState();
    DateEdit->SetReadOnly(IsEffectivelyReadOnly());
    SetCellSize({GivenWidthOr(DateEdit->sizeHint().width() + Margin), FieldHeight(DateEdit)}, Width >= 0);
}
