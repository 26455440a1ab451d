/*
 * Declares the editors that decorate the panel. CDecoration is a layer put between an editor and
 * its base class: it overrides the value methods so that reading gives an empty Variant and
 * writing does nothing. That lets a caption and a line derive from different bases and still share
 * this behaviour.
 */
#pragma once

#include "params/LabeledParamEditor.h"

class QFrame;

/// What an editor that only decorates the panel has in place of a value.
template <class Base>
class CDecoration : public Base {
public:
    using Base::Base;

    bool IsDecoration() const override { return true; }
    Variant GetValue() const override { return {}; }
    // Values meant for a decoration are dropped without an error, so callers can treat it like
    // other editors.
    void SetValue(const Variant&) override {}
};

/// A caption by itself.
class CLabelParam : public CConcreteParamEditor<CLabelParam, CDecoration<CCustomLabeledParamEditor>> {
public:
    using CConcreteParamEditor::CConcreteParamEditor;

    void ApplyState() override;
    void Arrange(CParamEditorFreeSpace& space, bool isLast) override;

protected:
    bool Suits(const ParamDescription&) const override { return HasFlag('x'); }
};

/// A line across the panel.
class CSeparatorParam : public CConcreteParamEditor<CSeparatorParam, CDecoration<CCustomParamEditor>> {
public:
    using CConcreteParamEditor::CConcreteParamEditor;

    QWidget* GetControl() const override;
    void ApplyState() override;
    void Arrange(CParamEditorFreeSpace& space, bool isLast) override;

    // Null until Build has run; ApplyState and Arrange use it without a check.
    QFrame* Line = nullptr;

protected:
    bool Suits(const ParamDescription&) const override { return HasFlag(pfSeparator); }
    void Build(const ParamDescription& description) override;
};
