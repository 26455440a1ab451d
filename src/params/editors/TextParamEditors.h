/*
 * Declares the two editors for typed text. The one-line editor accepts any parameter, while the
 * other one asks for a string with the key "r", so a string with that key suits both and the
 * choice between them is made outside these classes.
 */
#pragma once

#include "params/LabeledParamEditor.h"
#include "params/editors/RowCount.h"

class TEditExt;
class TMemoExt;

/// A text or a number in a one-line field. It takes every parameter that no other editor does.
class CEditParamEditor : public CConcreteParamEditor<CEditParamEditor, CCustomSimpleParamEditor> {
public:
    using CConcreteParamEditor::CConcreteParamEditor;

    QWidget* GetControl() const override;
    Variant GetRawValue() const override;
    void SetValue(const Variant& value) override;
    QString GetDisplayText(TDisplayTextKind kind) const override;
    // Compares by value for floats, so different spellings of one number are equal.
    bool ValueTextIs(const QString& text) const override;
    void ApplyState() override;

    // Null until Build has created it; the other methods use it without a check.
    TEditExt* Edit = nullptr;

protected:
    bool Suits(const ParamDescription&) const override { return true; }
    void Build(const ParamDescription& description) override;
};

/// A text of several lines.
class CMemoParamEditor : public CConcreteParamEditor<CMemoParamEditor, CCustomSimpleParamEditor> {
public:
    using CConcreteParamEditor::CConcreteParamEditor;

    QWidget* GetControl() const override;
    Variant GetRawValue() const override;
    void SetValue(const Variant& value) override;
    void ApplyState() override;

    TMemoExt* Memo = nullptr;

protected:
    bool Suits(const ParamDescription& description) const override;
    void Build(const ParamDescription& description) override;
    QRect ControlBounds(const CParamEditorFreeSpace& space, bool isLast) const override;

private:
    // Parsed in Build; ControlBounds reads it later to decide whether the field may stretch to the
    // bottom.
    CRowCount FRows;
};
