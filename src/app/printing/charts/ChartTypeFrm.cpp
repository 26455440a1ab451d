/*
 * Asks for a chart's kind and output column, and remembers both in g_MemOptions under the name the
 * caller gives. Execute fills the controls from the last choice and shows the dialog. Only OK
 * writes to the store and to the caller's variables; cancelling leaves both untouched.
 */
#include "app/printing/charts/ChartTypeFrm.h"

#include "Common/options/OptionsStores.h"
#include "Common/text/SplitString.h"
#include "platform/runtime/Text.h"
#include "platform/ui/FontStyles.h"

#include <QFormLayout>
#include <QPushButton>

namespace {

const QString Section = "Chart";

} // namespace

TChartTypeForm::TChartTypeForm(QWidget* owner) : TInfoCustomForm(owner)
{
    setObjectName("ChartTypeForm");
    setWindowTitle("Побудова діаграми");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    CaptionLabel->setAlignment(Qt::AlignCenter);
    CaptionLabel->setWordWrap(true);
    CaptionLabel->setMinimumSize(335, 41);
    SetFontStyles(CaptionLabel, {fsBold});
    // The position in this list is what Execute returns and stores as ChartType, so reordering the
    // entries would change the meaning of remembered choices.
    ChartTypeCombo->Items.AddStrings(QStringList{"Горизонтальна", "Вертикальна", "Кругова"});
    BtnOk->setText("ОК");
    BtnOk->setDefault(true);
    SetContent(Column({Container(this, "TopPanel", Column({CaptionLabel})),
                       Fields({{MakeLabel(this, "ChartTypeLabel", "Вид діаграми"), ChartTypeCombo},
                               {MakeLabel(this, "Label1", "Вхідні дані"), EditStatic},
                               {MakeLabel(this, "Label2", "Вихідні дані"), YAxisCombo}})}));
    // Ties the window to the size its contents ask for, so it cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TChartTypeForm::FillOutputs(const QString& captions, const QString& names, const QString& chosenName)
{
    YAxisCombo->Clear();
    // Stays 0, the first column, when nothing is remembered or the remembered column is no longer
    // among the outputs.
    int chosen = 0;
    for (int index = 0; index < str_CountParts(names, u'|'); ++index) {
        YAxisCombo->Items.Add(Trim(str_GetPart(captions, index, u'|')));
        // Matched by name and not by position, so the choice survives a change in column order.
        // Both sides are trimmed because Execute stores the name as it was cut from the list.
        if (SameText(Trim(str_GetPart(names, index, u'|')), Trim(chosenName)))
            chosen = index;
    }
    YAxisCombo->SetItemIndex(chosen);
}

bool TChartTypeForm::Execute(const QString& name, const QString& caption, int& outputIndex, int& chartKind,
                             const QString& outputCaptions, const QString& outputNames, const QString& inputCaption)
{
    CaptionLabel->setText(caption);
    const int lastKind = g_MemOptions->ReadInteger(Section, name, "ChartType", 0);
    // A stored kind outside the list falls back to the first: with three entries, 3 or -1 becomes
    // 0.
    ChartTypeCombo->SetItemIndex(lastKind >= 0 && lastKind < ChartTypeCombo->count() ? lastKind : 0);
    EditStatic->SetText(inputCaption);
    FillOutputs(outputCaptions, outputNames, g_MemOptions->ReadString(Section, name, "YAxis", QString()));
    if (ShowModal() != mrOk)
        return false;

    chartKind = ChartTypeCombo->GetItemIndex();
    outputIndex = YAxisCombo->GetItemIndex();
    g_MemOptions->WriteInteger(Section, name, "ChartType", chartKind);
    g_MemOptions->WriteString(Section, name, "YAxis", str_GetPart(outputNames, outputIndex, u'|'));
    return true;
}
