/*
 * Puts the Internet and update settings on one page and the mail settings on another. Each page
 * wraps its frames in four functions, load, save, delete and is-missing, and hands them to a copy
 * bar, which can then work with different option stores without knowing the frames. OK goes the
 * other way: the form tells both bars to save.
 */
#include "app/shell/dialogs/ConnectionOptionsFrm.h"

#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "Controls/pages/PageControlExt.h"
#include "Frames/settings/FramSendMailSettings.h"
#include "Frames/settings/FramUpdateAppSettings.h"
#include "Frames/settings/FramWebSettings.h"
#include "Frames/settings/SendMailOptions.h"
#include "app/data/Login.h"
#include "app/data/Session.h"
#include "app/shell/dialogs/SettingsCopyBar.h"
#include "update/UpdateSettings.h"

#include <QPushButton>

namespace {

TSettingsCopyBar* BuildWebPage(QWidget* page)
{
    auto* web = new TFrameWebSettings(page);
    auto* update = new TFrameUpdateAppSettings(page);
    // Load and Save go through the frames' controls and capture the frame pointers; Delete and
    // IsMissing work on the store alone.
    const CSettingsAccess access{
        .Load =
            [=](TCustomOptions& store) {
                web->LoadFromOptions(store, store);
                update->LoadFromOptions(store);
            },
        .Save =
            [=](TCustomOptions& store) {
                web->SaveToOptions(store, store);
                update->SaveToOptions(store);
            },
        .Delete =
            [](TCustomOptions& store) {
                DeleteWebSettings(store, store);
                // Missing only when both parts are: a store with update settings but no web
                // settings still counts as present.
                DeleteUpdateSettings(store);
            },
        .IsMissing =
            [](TCustomOptions& store) { return IsWebSettingsMissing(&store) && IsUpdateSettingsMissing(&store); }};
    auto* copies = new TSettingsCopyBar(page, "WebCopies", access);
    page->setLayout(Flush(Column({web, update, Spring(), copies}), 0));
    return copies;
}

// The store is recognised by its address. The computer's file keeps mail settings per database
// account, while another store gets an empty subsection. The account is read at each call, not
// when the page is built.
QString MailSubSection(const TCustomOptions& store)
{
    return &store == g_IniOptions ? DBAccountName : QString();
}

TSettingsCopyBar* BuildMailPage(QWidget* page)
{
    auto* mail = new TFrameSendMailSettings(page);
    const CSettingsAccess access{
        .Load = [=](TCustomOptions& store) { mail->LoadFromOptions(&store, MailSubSection(store)); },
        .Save = [=](TCustomOptions& store) { mail->SaveToOptions(&store, MailSubSection(store)); },
        .Delete = [](TCustomOptions& store) { EraseSendMailSettings(&store, MailSubSection(store)); },
        .IsMissing = [](TCustomOptions& store) { return IsSendMailSectionMissing(&store, MailSubSection(store)); }};
    auto* copies = new TSettingsCopyBar(page, "MailCopies", access);
    page->setLayout(Flush(Column({Grow(mail), copies}), 0));
    return copies;
}

} // namespace

// The login state is fixed here, before the pages are built, so that a login or logout while the
// dialog is open does not change which check OK makes.
TConnectionOptionsForm::TConnectionOptionsForm(QWidget* owner)
    : TInfoCustomForm(owner), FOpenedByOperator(DBIsLoggedIn())
{
    setObjectName("ConnectionOptionsForm");
    setWindowTitle(Localize("Параметри підключень"));
    auto* pages = new TPageControlExt(this, "ConnectionPages");
    FWebCopies = BuildWebPage(pages->AddPage("WebTab", Localize("Підключення до Інтернету")));
    FMailCopies = BuildMailPage(pages->AddPage("MailTab", Localize("Відправлення електронної пошти")));
    SetContent(pages);
    BtnOk->setDefault(true);
}

// The operator check comes before both saves, so an exception from it leaves the stores untouched
// and the dialog open.
void TConnectionOptionsForm::BtnOkClick()
{
    // The computer's copy too: its mail settings are filed under the operator's database account.
    if (FOpenedByOperator)
        RequireOperatorForOptions();
    FWebCopies->Save();
    FMailCopies->Save();
    SetModalResult(mrOk);
}
