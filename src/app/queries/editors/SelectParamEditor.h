#pragma once

#include "app/queries/editors/SelectValue.h"
#include "params/LabeledParamEditor.h"

class TButtonPict;
class TEditExt;

/// A value that is shown in a read-only box and changed through a dialog, "qor: sel". An integer parameter is the
/// chosen value, a text parameter its display text. This class asks for the value in an input box.
class CCustomSelectParamEditor : public CConcreteParamEditor<CCustomSelectParamEditor, CCustomSimpleParamEditor> {
public:
    using CConcreteParamEditor::CConcreteParamEditor;

    Variant GetRawValue() const override { return DataType == PDT_Integer ? SelectedValue : SelectedText; }
    void SetValue(const Variant& value) override;
    Variant GetDefaultValue() const override;
    QString GetValueText() const override;
    QString GetDisplayText(TDisplayTextKind kind) const override;
    void ApplyState() override;
    void Arrange(CParamEditorFreeSpace& space, bool isLast) override;

    QString SelectedValue, SelectedText;
    TEditExt* EditBox = nullptr;
    TButtonPict* SelectButton = nullptr;
    /// Null when a value is required.
    TButtonPict* ClearButton = nullptr;

protected:
    bool Suits(const ParamDescription& description) const override;
    void Build(const ParamDescription& description) override;
    /// Nothing when the operator cancels.
    virtual std::optional<CSelectValue> Select();
    virtual QString GetDefaultValueText() const { return {}; }

private:
    TButtonPict* AddButton(const QString& nameSuffix, const QString& caption);
    QList<TButtonPict*> Buttons() const;
    CSelectValue Selection() const { return {SelectedValue, SelectedText}; }
    void SetSelection(const CSelectValue& value);
    /// The operator's choice.
    void Choose(const CSelectValue& value);

    /// Shown in grey while nothing is selected.
    QString FEmptyText;
};
