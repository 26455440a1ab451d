#pragma once

#include "params/editors/ChoiseParamEditor.h"

/// The list of the kinds of work, "qor: wk". Its value is the kind's id, or its name for a text parameter. Unless a
/// value is required, the list begins with an item for all kinds.
class CWorkKindChoiseEditor : public CConcreteParamEditor<CWorkKindChoiseEditor, CChoiseParamEditor> {
public:
    using CConcreteParamEditor<CWorkKindChoiseEditor, CChoiseParamEditor>::CConcreteParamEditor;

    QString GetValueText() const override;
    void SetValue(const Variant& value) override;

protected:
    bool Suits(const ParamDescription& description) const override;
    void Build(const ParamDescription& description) override;
};
