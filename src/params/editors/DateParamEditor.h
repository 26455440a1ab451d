#pragma once

#include "params/LabeledParamEditor.h"

class TDateExt;

/// Makes the field empty; unless a date is required, it gets a check box that empties it.
void PrepareDateField(TDateExt* field, bool required);

/// The "year", "month" or "day" of a date, or Null of Null; nothing for any other name.
std::optional<Variant> GetDatePart(const Variant& date, const QString& name);

class CDateParamEditor : public CConcreteParamEditor<CDateParamEditor, CCustomSimpleParamEditor> {
public:
    using CConcreteParamEditor::CConcreteParamEditor;

    QWidget* GetControl() const override;
    Variant GetRawValue() const override;
    void SetValue(const Variant& value) override;
    Variant GetProperty(const QString& name) const override;
    void ApplyState() override;

    TDateExt* DateEdit = nullptr;

protected:
    bool Suits(const ParamDescription&) const override { return DataType == PDT_Date; }
    void Build(const ParamDescription& description) override;
};
