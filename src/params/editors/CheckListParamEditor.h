#pragma once

#include "params/LabeledParamEditor.h"
#include "params/editors/RowCount.h"

#include <QStringList>

class QListWidget;
class QListWidgetItem;

/// Any number of values out of a list, joined by "|".
class CCheckListParamEditor : public CConcreteParamEditor<CCheckListParamEditor, CCustomSimpleParamEditor> {
public:
    using CConcreteParamEditor::CConcreteParamEditor;

    QWidget* GetControl() const override;
    Variant GetRawValue() const override;
    void SetValue(const Variant& value) override;
    /// The captions of the ticked items, joined by ", ".
    QString GetDisplayText(TDisplayTextKind kind) const override;
    /// is_checked(value) and set_checked(value, state).
    Variant CallMethod(const QString& name, const Variant& arguments) override;
    void ApplyState() override;

    QListWidget* CheckList = nullptr;
    /// The value behind each item.
    QStringList Values;

protected:
    bool Suits(const ParamDescription& description) const override;
    void Build(const ParamDescription& description) override;

private:
    void CheckListClickCheck(QListWidgetItem* item);
    /// Null when no item has the value.
    QListWidgetItem* FindItem(const QString& value) const;
    void SetChecked(QListWidgetItem* item, bool checked);

    CRowCount FRows;
};
