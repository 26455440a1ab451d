/*
 * Offers the bank directory as a filtered list and hands a name and code back to the form that
 * asked. A click on the button from MakeBankSelButton opens the dialog with the trimmed texts of
 * two edits; SelectBank fills the rows, uses those texts as the starting filter and returns the
 * outcome through its two arguments. The edits are written only after a confirmed choice.
 */
#include "app/reference/parties/AWSelectBankFrm.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/edits/EditExt.h"
#include "Controls/grid/DBGridExt.h"
#include "CustomForms/CommonImagesDM.h"
#include "app/data/Caches.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Hints.h"

#include <QBoxLayout>
#include <QLabel>

TSelectBankForm::TSelectBankForm(QWidget* owner) : TPickListForm(owner, "DBGrid", "Вибрати відмічений")
{
    setObjectName("SelectBankForm");
    setWindowTitle("Інформація про банк");
    // The id is a field without a column, so it is in the data but not on screen.
    DataSet.FieldDefs.Add("bnk_id", ftInteger);
    DataSet.FieldDefs.Add("bnk_name", ftWideString, 255);
    DataSet.FieldDefs.Add("bnk_code", ftWideString, 255);
    Grid->AddColumn("bnk_name", "Назва банку", 390);
    Grid->AddColumn("bnk_code", "МФО банку", 95);
    SetDefaultOrder("bnk_code");

    SetWidthInChars(BankCodeEdit, 12);
    SetContent("Виберіть банк з існуючих", Row({MakeNameLabel("BankNameLabel", "Назва"), Grow(BankNameEdit), Gap(6),
                                                MakeLabel(this, "BankCodeLabel", "МФО"), BankCodeEdit}));
    SetFormSize({570, 360}, {550, 300});
    RestoreState();
}

QStringList TSelectBankForm::FilterConditions() const
{
    return {Contains("bnk_name", BankNameEdit), Contains("bnk_code", BankCodeEdit)};
}

bool TSelectBankForm::SelectBank(QString& name, QString& code)
{
    // A copy, since an automatic logout empties the cache under an open dialog.
    const std::vector<CDBBank> banks = Banks;
    if (banks.empty()) {
        MsgBoxExt(Localize("Даних по банках не знайдено"));
        return false;
    }
    FillRows(int(banks.size()), [&](int index) {
        DataSet.FieldByName("bnk_id")->SetAsInteger(banks[index].bnk_id);
        DataSet.FieldByName("bnk_name")->SetAsString(banks[index].bnk_name);
        DataSet.FieldByName("bnk_code")->SetAsString(banks[index].bnk_code);
    });
    BankNameEdit->SetText(name);
    BankNameEdit->selectAll();
    BankCodeEdit->SetText(code);
    BankCodeEdit->selectAll();
    if (!ShowList(BankNameEdit))
        return false;
    // A negative SelectedIndex means that no row was taken. The filter texts are then the answer,
    // so a bank missing from the directory can still be entered: with "123" typed as the code,
    // `code` becomes "123".
    name = SelectedIndex < 0 ? Trim(BankNameEdit->GetText()) : banks[SelectedIndex].bnk_name;
    code = SelectedIndex < 0 ? Trim(BankCodeEdit->GetText()) : banks[SelectedIndex].bnk_code;
    return true;
}

TButtonPict* MakeBankSelButton(QWidget* parent, const QString& name, TEditExt* nameEdit, TEditExt* codeEdit)
{
    auto* button = new TButtonPict(parent, name, TCommonImagesDM::ImageList(), ciSelect);
    button->SetPressedImageIndex(ciSelectPressed);
    SetHint(button, Localize("Вибрати банк з довідника"));
    // The edits are captured as pointers and have to outlive the clicks. window() is read at the
    // click, so the dialog belongs to the form in which the button then sits.
    button->OnClick = [=] {
        QString bankName = Trim(nameEdit->GetText());
        QString bankCode = Trim(codeEdit->GetText());
        TSelectBankForm picker(button->window());
        picker.SetPlacementSaving(true);
        if (!picker.SelectBank(bankName, bankCode))
            return;
        nameEdit->SetText(bankName);
        codeEdit->SetText(bankCode);
    };
    return button;
}
