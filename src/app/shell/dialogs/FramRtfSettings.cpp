/*
 * Edits the page and table settings of exported grids, showing lengths in millimetres while the
 * settings hold twips. The Make methods create the controls and register them in `FNumbers` and
 * `FFlags` with the setting each one edits. SetSettings and GetSettings then loop over those
 * lists, so a new number or flag needs no code of its own there. `FShown` keeps the settings last
 * put in, as the base for what GetSettings returns.
 */
#include "app/shell/dialogs/FramRtfSettings.h"

#include "Common/localization/Localization.h"
#include "CustomForms/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {

// A twip is 1/1440 inch and an inch is 25.4 mm, so a millimetre is about 56.69 twips and 210 mm
// becomes 11906.
constexpr double TwipsPerMillimetre = 1440 / 25.4;

using S = CGridRtfSettings;

} // namespace

TFrameRtfSettings::TFrameRtfSettings(QWidget* parent) : QWidget(parent)
{
    setLayout(Flush(Row({MakePaperGroup(), Grow(MakeTableGroup())})));
}

QWidget* TFrameRtfSettings::MakePaperGroup()
{
    return Group(this, "PaperGroup", Localize("Сторінка RTF і Excel"),
                 Fields({{Localize("Ширина"), MakeLengthEdit("PaperWidthEdit", &S::PaperWidth, 50, 1200)},
                         {Localize("Висота"), MakeLengthEdit("PaperHeightEdit", &S::PaperHeight, 50, 1200)},
                         {"", MakeButton(this, "TurnPaperBtn", Localize("Повернути"), [this] { TurnPaper(); })},
                         {Localize("Ліве поле"), MakeLengthEdit("LeftMarginEdit", &S::LeftMargin, 0, 200)},
                         {Localize("Праве поле"), MakeLengthEdit("RightMarginEdit", &S::RightMargin, 0, 200)},
                         {Localize("Верхнє поле"), MakeLengthEdit("TopMarginEdit", &S::TopMargin, 0, 200)},
                         {Localize("Нижнє поле"), MakeLengthEdit("BottomMarginEdit", &S::BottomMargin, 0, 200)}}));
}

QWidget* TFrameRtfSettings::MakeTableGroup()
{
    FFontCombo = Make<QComboBox>(this, "FontNameCombo");
    // The file may be opened on a machine with other fonts, so any name can be typed.
    FFontCombo->setEditable(true);
    // Keeps the combo box from growing as wide as the longest font name on the machine.
    FFontCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FFontCombo->addItems(QFontDatabase::families());
    auto* fontSize = Make<QDoubleSpinBox>(this, "FontSizeEdit");
    fontSize->setDecimals(0);
    fontSize->setRange(4, 72);
    fontSize->setSuffix(Localize(" пт"));
    // Font size is stored in the unit shown, hence the factor 1.
    FNumbers.push_back({&S::FontSize, fontSize, 1});
    return Group(this, "TableGroup", Localize("Таблиця"),
                 Fields({{Localize("Шрифт"), FFontCombo},
                         {Localize("Розмір шрифту"), fontSize},
                         {Localize("Відступ зліва"), MakeLengthEdit("LeftShiftEdit", &S::LeftShift, -100, 100)},
                         {Localize("Відступ справа"), MakeLengthEdit("RightShiftEdit", &S::RightShift, -100, 100)},
                         {{}, MakeFlagBox("ShowCaptionsChk", sgoHideCaptions, Localize("Виводити заголовки стовпців"))},
                         {{}, MakeFlagBox("ShowRowNumbersChk", sgoHideRowNumbers, Localize("Нумерувати рядки"))},
                         {{},
                          MakeFlagBox("WriteOriginalMemoDataChk", sgoHideOriginalMemoData,
                                      Localize("Виводити довгі тексти повністю"))}}));
}

// The limits are in millimetres. Registering the edit in `FNumbers` is what makes it take part in
// loading and saving.
QDoubleSpinBox* TFrameRtfSettings::MakeLengthEdit(const QString& name, int S::*setting, int minimum, int maximum)
{
    auto* edit = Make<QDoubleSpinBox>(this, name);
    edit->setDecimals(1);
    edit->setRange(minimum, maximum);
    edit->setSuffix(Localize(" мм"));
    FNumbers.push_back({setting, edit, TwipsPerMillimetre});
    return edit;
}

// The stored option hides something while the box shows it, so the two are opposites: a checked
// box means the option is absent. Both GetSettings and SetSettings invert it.
QCheckBox* TFrameRtfSettings::MakeFlagBox(const QString& name, TSaveGridOption hidingOption, const QString& caption)
{
    return FFlags.emplace_back(hidingOption, Make<QCheckBox>(this, name, caption)).second;
}

// Swaps by way of the whole settings, so unsaved edits in other fields survive and a width that
// was left alone becomes the height with its exact twips.
void TFrameRtfSettings::TurnPaper()
{
    CGridRtfSettings settings = GetSettings();
    std::swap(settings.PaperWidth, settings.PaperHeight);
    SetSettings(settings);
}

CGridRtfSettings TFrameRtfSettings::GetSettings() const
{
    // One decimal is shown, so rounding alone moves a value by up to 0.05; the bit above that
    // absorbs floating-point error. For example, 11900 twips is 209.903 mm and shows as 209.9, a
    // difference of 0.003, so 11900 is kept. Typing 210.0 differs by 0.097 and stores 11906.
    constexpr double shownPrecision = 0.0501;
    // Starting from `FShown` carries over the settings that have no control here or were not
    // changed.
    CGridRtfSettings settings = FShown;
    for (const auto& [setting, edit, storedPerShown] : FNumbers) {
        // A value that the operator left alone keeps its exact twips.
        if (std::abs(edit->value() - FShown.*setting / storedPerShown) > shownPrecision)
            settings.*setting = qRound(edit->value() * storedPerShown);
    }
    for (const auto& [hidingOption, box] : FFlags)
        settings.TableOptions.Include(hidingOption, !box->isChecked());
    // An empty or blank font name is ignored, and the one last put in stays.
    if (const QString font = FFontCombo->currentText().trimmed(); !font.isEmpty())
        settings.FontName = font;
    return settings;
}

void TFrameRtfSettings::SetSettings(const CGridRtfSettings& settings)
{
    // Has to be the same settings the edits are filled from, since GetSettings tells a change by
    // comparing the two.
    FShown = settings;
    for (const auto& [setting, edit, storedPerShown] : FNumbers)
        edit->setValue(settings.*setting / storedPerShown);
    for (const auto& [hidingOption, box] : FFlags)
        box->setChecked(!settings.TableOptions.Contains(hidingOption));
    FFontCombo->setCurrentText(settings.FontName);
}
