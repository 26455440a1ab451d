#pragma once

#include "Controls/combo/ComboBoxExt.h"
#include "Controls/edits/EditStatic.h"
#include "CustomForms/InfoCustomFrm.h"

/// Asks which kind of chart to draw, and of which column. Each query remembers its own answer.
class TChartTypeForm : public TInfoCustomForm {
    Q_OBJECT

public:
    explicit TChartTypeForm(QWidget* owner = nullptr);

    /// The lists are joined by "|". False, with nothing changed or remembered, when the operator cancels.
    bool Execute(const QString& name, const QString& caption, int& outputIndex, int& chartKind,
                 const QString& outputCaptions, const QString& outputNames, const QString& inputCaption);

    QLabel* const CaptionLabel = MakeLabel(this, "CaptionLabel");
    TComboBoxExt* const ChartTypeCombo = new TComboBoxExt(this, "ChartTypeCombo", cseDropDownList);
    TEditStatic* const EditStatic = new TEditStatic(this, "EditStatic");
    TComboBoxExt* const YAxisCombo = new TComboBoxExt(this, "YAxisCombo", cseDropDownList);

private:
    void FillOutputs(const QString& captions, const QString& names, const QString& chosenName);
};
