#pragma once

#include "params/LabeledParamEditor.h"

class QMenu;
class TComboBoxExt;
class TDateExt;

/// A span of dates, "dd.mm.yyyy&dd.mm.yyyy": either a month, quarter or years chosen from lists, or two typed dates.
/// The controls' pop-up menu switches between the two forms.
class CPeriodParamEditor : public CConcreteParamEditor<CPeriodParamEditor, CCustomLabeledParamEditor> {
public:
    using CConcreteParamEditor::CConcreteParamEditor;

    /// Unassigned while the editor is hidden.
    Variant GetValue() const override { return Visible ? GetSqlValue() : Unassigned(); }
    void SetValue(const Variant& value) override;
    Variant GetDefaultValue() const override;
    /// "date1" and "date2", each with ".year", ".month" and ".day".
    Variant GetProperty(const QString& name) const override;
    void SetProperty(const QString& name, const Variant& value) override;
    /// As the controls show it: "січень 2026", "1 рік з 2026" or "01.01.2026 – 31.12.2026".
    QString GetDisplayText(TDisplayTextKind kind) const override;
    void ApplyState() override;
    void Arrange(CParamEditorFreeSpace& space, bool isLast) override;

    TComboBoxExt* KindCombo = nullptr;
    TComboBoxExt* YearCombo = nullptr;
    TDateExt* DateFrom = nullptr;
    TDateExt* DateTo = nullptr;
    QMenu* ModeMenu = nullptr;
    /// The lists are shown, not the dates.
    bool PeriodMode = true;

protected:
    bool Suits(const ParamDescription&) const override { return DataType == PDT_Period; }
    void Build(const ParamDescription& description) override;
    Variant GetSqlValue() const override;

private:
    void BuildLists();
    void BuildModeMenu();
    void PeriodModeClick(bool periodMode);
    /// The start and the end, each a date or Null.
    std::pair<Variant, Variant> GetPeriodBounds() const;
    void SetBound(bool isStart, const Variant& value);
    void ClearValue();
};
