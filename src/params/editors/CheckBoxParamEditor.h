#pragma once

#include "params/LabeledParamEditor.h"

class TCheckBoxExt;

/// A boolean. The box shows the caption itself, unless that stands above it.
class CCheckBoxParamEditor : public CConcreteParamEditor<CCheckBoxParamEditor, CCustomSimpleParamEditor> {
public:
    using CConcreteParamEditor::CConcreteParamEditor;

    QWidget* GetControl() const override;
    Variant GetRawValue() const override;
    void SetValue(const Variant& value) override;
    /// "так" or "ні".
    QString GetDisplayText(TDisplayTextKind kind) const override;
    Variant GetProperty(const QString& name) const override;
    void SetProperty(const QString& name, const Variant& value) override;
    void ApplyState() override;

    TCheckBoxExt* CheckBox = nullptr;

protected:
    bool Suits(const ParamDescription&) const override { return DataType == PDT_Boolean; }
    void Build(const ParamDescription& description) override;
    QWidget* CaptionControl() const override;
    QRect ControlBounds(const CParamEditorFreeSpace& space, bool isLast) const override;
};
