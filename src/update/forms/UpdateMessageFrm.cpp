/*
 * Shows a notice in the corner of the main window when a check has found an update, and passes the
 * user's answer to the loader. `LoaderFinish` decides whether there is something to show,
 * `ShowFound` fills in and places the notice, and the buttons start the download, put it off or
 * skip the version for good. The last two functions copy the loader's check state and skipped
 * version into the options store.
 */
#include "update/forms/UpdateMessageFrm.h"

#include "Common/localization/Localization.h"
#include "Controls/buttons/ButtonPict.h"
#include "CustomForms/FormLayout.h"
#include "platform/ui/DesktopOpening.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "update/UpdateSettings.h"
#include "update/forms/UpdateLoaderFrm.h"

#include <QMenu>

namespace {

void AddDropDown(TButtonPict* button, const char* menuName, const char* itemName, const char* caption,
                 TNotifyEvent onClick)
{
    auto* menu = Make<QMenu>(button->parentWidget(), menuName);
    QAction* item = menu->addAction(caption);
    item->setObjectName(itemName);
    ConnectGuarded(item, &QAction::triggered, button, onClick);
    button->SetDropDownMenu(menu);
}

} // namespace

TUpdateMessageForm::TUpdateMessageForm(QWidget* mainWindow)
    : TBaseForm(mainWindow), Label1(MakeLabel(this, "Label1")), Button1(new TButtonPict(this, "Button1", "Оновити")),
      Button2(new TButtonPict(this, "Button2", "Відкласти")),
      Button3(MakeButton(this, "Button3", "Що нового?...", [this] {
          // The link is read at the click, so it may be set after construction; the button itself
          // appears only with the next `AdjustLayout`.
          OpenWithDesktopOrSay(WhatIsNewLink,
                               Localize("Не знайшлося програми, яка відкрила б сторінку:\n") + WhatIsNewLink);
      }))
{
    setObjectName("UpdateMessageForm");
    // Makes the form a child widget inside the main window instead of a window of its own. It
    // stays hidden until `ShowFound`.
    setWindowFlags(Qt::Widget);
    hide();

    Label1->setMinimumWidth(240);
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button2->setToolTip("Не оновлювати зараз. Запитати наступного разу");
    AddDropDown(Button1, "PopMn1", "MItUpdateOldVersion", "Оновити до старої версії ...",
                [] { GetUpdateLoader()->ChooseOlderVersion(true); });
    AddDropDown(Button2, "PopMn2", "MItAlwaysSkip", "Більше не пропонувати оновлюватися до цієї версії",
                [this] { MItAlwaysSkipClick(); });

    auto* panel = Make<QFrame>(this, "FlowPanel");
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setLayout(Column({Label1, Row({Button1, Button2, Button3, Spring()})}));
    panel->layout()->setContentsMargins(8, 8, 8, 8);
    panel->setBackgroundRole(QPalette::ToolTipBase);
    panel->setAutoFillBackground(true);
    setLayout(Flush(Column({panel})));
}

void TUpdateMessageForm::AdjustLayout()
{
    Button3->setVisible(!WhatIsNewLink.isEmpty());
    adjustSize();
    // Top right corner: in a main window 1200 wide, a notice of 400 goes to x = 800. The size has
    // to be adjusted first, and there has to be a parent.
    move(parentWidget()->width() - width(), 0);
    raise();
}

void TUpdateMessageForm::LoaderFinish()
{
    // A run for which `GetWindowRun` holds is left out, so the notice does not double what a
    // window reports.
    if (!GetUpdateLoader()->GetWindowRun() && GetUpdateLoader()->FoundChanges())
        ShowFound();
}

void TUpdateMessageForm::ShowFound()
{
    const TUpdateLoader& loader = *GetUpdateLoader();
    // Kept for `MItAlwaysSkipClick`, which has to skip the version the user saw, even if the
    // loader has found another since.
    FShownVersion = loader.GetFoundVersion();
    Label1->setText(loader.GetStatus() == usFilesChanged
                        ? Localize("Деякі файли програми були змінені!\n") + ChangedFilesText(loader) +
                              Localize("Завантажити оригінальні файли?")
                        : Localize("Знайдено версію ") + FShownVersion);
    // Placed before it is shown, so that it does not jump, and again afterwards, because Qt
    // applies the style on showing and the size may change.
    AdjustLayout();
    // Past the dialog's way of appearing, which would take the keyboard from an operator at work.
    QWidget::setVisible(true);
    AdjustLayout();
}

void TUpdateMessageForm::Button1Click()
{
    QWidget::setVisible(false);
    // Asking for the update withdraws an earlier wish to skip a version.
    GetUpdateLoader()->SetVersionToSkip({});
    GetUpdateLoader()->Start(false, true);
}

void TUpdateMessageForm::Button2Click()
{
    // Only what was fetched is dropped; no version is marked, so a later check can offer the same
    // one again.
    GetUpdateLoader()->DeleteTempFolder();
    QWidget::setVisible(false);
}

void TUpdateMessageForm::MItAlwaysSkipClick()
{
    GetUpdateLoader()->SetVersionToSkip(FShownVersion);
    Button2Click();
}

void TUpdateMessageForm::SaveCheckState() const
{
    WriteCheckState(*Options, GetUpdateLoader()->GetTimeLastCheck());
}

void TUpdateMessageForm::SaveVersionToSkip() const
{
    WriteVersionToSkip(*Options, GetUpdateLoader()->GetVersionToSkip());
}
