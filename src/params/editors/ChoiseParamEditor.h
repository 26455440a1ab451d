#pragma once

#include "params/LabeledParamEditor.h"

#include <QStringList>

class TComboBoxExt;

/// Makes the combo box a list without typing, whose size is the panel's to set.
void PrepareList(TComboBoxExt* combo);
/// The width at which a combo box shows each of its items whole.
int WidthForItems(const TComboBoxExt* combo);

/// One value out of a list. In history mode the list is the texts entered last, the newest first.
class CChoiseParamEditor : public CConcreteParamEditor<CChoiseParamEditor, CCustomSimpleParamEditor> {
public:
    using CConcreteParamEditor::CConcreteParamEditor;

    QWidget* GetControl() const override;
    Variant GetRawValue() const override;
    void SetValue(const Variant& value) override;
    /// The initial value is an item's index, or with "#" in front its value. A bad one chooses nothing.
    void SetDefault() override;
    Variant GetProperty(const QString& name) const override;
    QString GetDisplayText(TDisplayTextKind kind) const override;
    bool ValueTextIs(const QString& text) const override;
    void ApplyState() override;

    void AddToHistory() override;
    void SaveHistory(const QString& prefix, TStringList& history) const override;
    void LoadHistory(const QString& prefix, const TStringList& history) override;

    TComboBoxExt* Combo = nullptr;
    /// The value behind each item.
    QStringList Values;

protected:
    bool Suits(const ParamDescription& description) const override;
    void Build(const ParamDescription& description) override;
    /// Makes the caption and an empty list without typing.
    void BuildCombo(const ParamDescription& description);
    void AddItem(const QString& caption, const QString& value);

private:
    bool TakesText() const;
    QString ChosenCaption() const;
    void ChooseInitial();
    void DeleteItem(int index);
    QString HistoryKey(const QString& prefix, const QString& entry) const;

    bool FHistoryMode = false;
    int FHistoryLimit = 0;
};
