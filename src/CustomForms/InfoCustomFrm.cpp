#include "CustomForms/InfoCustomFrm.h"

#include "Common/MsgBoxExt.h"
#include "Common/controls/ControlUtils.h"
#include "Common/localization/Localization.h"
#include "CustomForms/ContentScrollBox.h"
#include "platform/ui/Keys.h"

#include <QPushButton>

TInfoCustomForm::TInfoCustomForm(QWidget* owner)
    : TBaseForm(owner), BtnOk(MakeButton(this, "BtnOk", Localize("OK"), [this] { BtnOkClick(); })),
      BtnCancel(MakeButton(this, "BtnCancel", {}, [this] { BtnCancelClick(); }))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    SetKeyPreview(true);
    UpdateCancelCaption();
}

int TInfoCustomForm::ShowInfo(int, int, int)
{
    return mrNone;
}

void TInfoCustomForm::SetContent(CLayoutItem content, CLayoutItem besideButtons)
{
    MoveToEndOfTabOrder({BtnOk, BtnCancel});
    // The content scrolls where a small screen cannot hold the card; its controls keep their tab order.
    QWidget* panel = Container(this, "ContentPanel", Column({content}));
    setLayout(
        Column({Grow(new TContentScrollBox(this, panel)), Gap(4), Row({besideButtons, Spring(), BtnOk, BtnCancel})}));
}

void TInfoCustomForm::SetReadOnly(bool readOnly)
{
    if (std::exchange(FReadOnly, readOnly) == readOnly)
        return;
    ForEachChildControl(this, [&](QWidget* control) {
        return control == BtnOk || control == BtnCancel ? WalkPastChildren : SetControlReadOnly(control, readOnly);
    });
    BtnOk->setVisible(!readOnly);
    UpdateCancelCaption();
    if (readOnly)
        FocusControlSafe(BtnCancel);
}

void TInfoCustomForm::BtnOkClick()
{
    SetModalResult(mrOk);
}

void TInfoCustomForm::BtnCancelClick()
{
    SetModalResult(mrCancel);
}

// Esc, the close box and the cancel button all close a card at once; after minutes of typing one of them is easily hit.
bool TInfoCustomForm::FormCloseQuery()
{
    return GetModalResult() != mrCancel || !HasUnsavedChanges() || AgreesToLoseChanges();
}

bool TInfoCustomForm::AgreesToLoseChanges()
{
    return MsgBoxExt("Зміни не збережено. Закрити картку без збереження?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
           IDYES;
}

bool TInfoCustomForm::FormKeyDown(QKeyEvent& key)
{
    if (!IsEnterKey(key) || ShiftStateOf(key) != Qt::ControlModifier)
        return false;
    if (!BtnOk->isHidden())
        BtnOk->click();
    return true;
}

void TInfoCustomForm::AfterLocalize()
{
    // A form is first translated when it is about to appear; a caption that the card has set by then stays.
    if (BtnCancel->text() == FCancelCaption)
        UpdateCancelCaption();
}

void TInfoCustomForm::UpdateCancelCaption()
{
    FCancelCaption = Localize(FReadOnly ? "Close" : "Cancel");
    BtnCancel->setText(FCancelCaption);
}
