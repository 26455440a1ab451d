/*
 * Offers the two places where one kind of settings can live, the computer's store and the
 * operator's, and moves the page's controls to and from the chosen one through the four functions
 * of FAccess. The combo box's item index is what maps a choice to a store. Loading the copy in
 * force also records a baseline, the store and the settings as text, and Save compares against it
 * to see whether there is anything to write. The functions in FAccess are already called by the
 * constructor, so the page's own controls must exist before the bar is made.
 */
#include "app/shell/dialogs/SettingsCopyBar.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "Common/options/OptionsStores.h"
#include "Controls/combo/ComboBoxExt.h"
#include "CustomForms/FormLayout.h"
#include "app/data/Login.h"
#include "platform/ui/Widgets.h"

#include <QPushButton>

namespace {

// The values are combo box indexes, so they must follow the order in which the constructor adds
// the items.
enum TCopy { ComputerCopy, OperatorCopy };

} // namespace

TSettingsCopyBar::TSettingsCopyBar(QWidget* owner, const QString& name, CSettingsAccess access)
    : QWidget(owner), FAccess(std::move(access)), CopyCombo(new TComboBoxExt(this, "CopyCombo", cseDropDownList)),
      BtnLoad(MakeButton(this, "BtnLoad", Localize("П&рочитати"), [this] { FAccess.Load(ChosenStore()); })),
      BtnDelete(MakeButton(this, "BtnDelete", Localize("&Видалити"), [this] { BtnDeleteClick(); })),
      InForceLabel(MakeLabel(this, "InForceLabel"))
{
    setObjectName(name);
    CopyCombo->Items.Add(Localize("на цьому комп'ютері"));
    // Without a login index 1 does not exist, and the choice can only be the computer's store.
    if (DBIsLoggedIn())
        CopyCombo->Items.Add(Localize("у базі даних, для оператора"));
    CopyCombo->OnChange = [this] { UpdateState(); };
    BtnLoad->setToolTip(Localize("Показати налаштування, що збережені у вибраному місці"));
    BtnDelete->setToolTip(Localize("Видалити налаштування, що збережені у вибраному місці"));
    setLayout(Column({Rule(this), Row({Localize("&Зберігати"), Grow(CopyCombo), BtnLoad, BtnDelete}), InForceLabel}));
    // Comes last: it selects an item and sets the buttons and the label, which must all exist by
    // then.
    LoadCopyInForce();
}

bool TSettingsCopyBar::IsComputerInForce() const
{
    // The computer's copy wins whenever it exists; the operator's counts only after a login and
    // when the computer has none.
    return !DBIsLoggedIn() || !FAccess.IsMissing(*g_IniOptions);
}

TCustomOptions& TSettingsCopyBar::ChosenStore() const
{
    return CopyCombo->GetItemIndex() == OperatorCopy ? *g_MemOptions : *g_IniOptions;
}

QString TSettingsCopyBar::ShownSettings() const
{
    // The controls are compared as text, by saving them into a temporary store that is dropped on
    // return.
    TOptionsMemory scratch;
    FAccess.Save(scratch);
    return scratch.SaveToText();
}

void TSettingsCopyBar::LoadCopyInForce()
{
    CopyCombo->SetItemIndex(IsComputerInForce() ? ComputerCopy : OperatorCopy);
    // The load button does not move this baseline, so a different choice in the combo box counts
    // as a change even when the values are equal.
    FLoadedStore = &ChosenStore();
    FAccess.Load(*FLoadedStore);
    FLoadedSettings = ShownSettings();
    UpdateState();
}

void TSettingsCopyBar::UpdateState()
{
    const bool stored = !FAccess.IsMissing(ChosenStore());
    BtnLoad->setEnabled(stored);
    BtnDelete->setEnabled(stored);
    InForceLabel->setText(Localize(IsComputerInForce()
                                       ? "Зараз діють налаштування цього комп'ютера."
                                       : "Зараз діють налаштування оператора: комп'ютер не має власних."));
}

void TSettingsCopyBar::BtnDeleteClick()
{
    const QString question = Localize("Видалити налаштування, що збережені %1?").arg(CopyCombo->GetText());
    if (MsgBoxExt(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    FAccess.Delete(ChosenStore());
    // Deleting may change which copy is in force, so the choice, the controls and the baseline are
    // all taken anew.
    LoadCopyInForce();
}

void TSettingsCopyBar::Save()
{
    // Into the scratch store first, so that a value that is refused leaves the real one untouched.
    if (ShownSettings() == FLoadedSettings && &ChosenStore() == FLoadedStore)
        return;
    FAccess.Save(ChosenStore());
    // The computer's copy would go on hiding what has just been saved for the operator, so its
    // removal is offered.
    if (&ChosenStore() == g_MemOptions && !FAccess.IsMissing(*g_IniOptions) &&
        MsgBoxExt(Localize("Цей комп'ютер має власні налаштування, які діють замість налаштувань оператора.\n"
                           "Видалити налаштування комп'ютера?"),
                  MB_YESNO | MB_ICONQUESTION) == IDYES)
        FAccess.Delete(*g_IniOptions);
}
