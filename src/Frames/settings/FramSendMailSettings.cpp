#include "Frames/settings/FramSendMailSettings.h"

#include "Common/localization/Localization.h"
#include "Common/localization/LocalizationManager.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/edits/EditExt.h"
#include "Frames/settings/SendMailOptions.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>

namespace {

constexpr int AllColumns = 4;

void ShowAccount(const CMailAccountOptions& account, const CAddressFields& address,
                 const CCredentialFields& credentials, TCheckBoxExt* useSsl)
{
    address.Server->SetText(account.Server);
    address.Port->SetAsInteger(account.Port);
    credentials.User->SetText(account.User);
    credentials.Password->SetText(account.GetPassword());
    useSsl->SetChecked(account.UseSSL);
}

CMailAccountOptions TypedAccount(const CAddressFields& address, const TEditExt* user, const QString& password,
                                 const TCheckBoxExt* useSsl)
{
    CMailAccountOptions account;
    account.Server = Trim(address.Server->GetText());
    account.Port = address.Port->GetAsInteger();
    account.User = Trim(user->GetText());
    account.SetPassword(password);
    account.UseSSL = useSsl->GetChecked();
    return account;
}

} // namespace

TFrameSendMailSettings::TFrameSendMailSettings(QWidget* owner) : QWidget(owner)
{
    setObjectName("FrameSendMailSettings");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildSmtpPanel());
    ChkIMAPforSentCopies =
        new TCheckBoxExt(this, "ChkIMAPforSentCopies", "Зберігати копії відправлених листів за допомогою IMAP");
    layout->addWidget(ChkIMAPforSentCopies);
    layout->addWidget(BuildImapPanel());
    layout->addWidget(BuildAddressPanel());
    layout->addStretch();

    ChkIMAPforSentCopies->OnClick = [this] { ChkIMAPforSentCopiesClick(); };
    ChkIMAPUseSameCredentials->OnClick = [this] { ChkIMAPUseSameCredentialsClick(); };
    ChkIMAPforSentCopiesClick();
    GetLocalizationManager()->LocalizeWindow(this);
}

QWidget* TFrameSendMailSettings::BuildSmtpPanel()
{
    auto* panel = Make<QGroupBox>(this, "PnlSmtp", "Сервер відправлення пошти (SMTP)");
    QGridLayout* grid = MakeServerGrid(panel);
    FSmtpAddress = {grid, 0, "SMTP", CSendMailOptions::DefaultSmtpPort};
    FSmtpCredentials = {grid, 1, "SMTP"};
    ChkSMTPUseSSL = new TCheckBoxExt(panel, "ChkSMTPUseSSL", "Використовувати SSL");
    grid->addWidget(ChkSMTPUseSSL, 2, 0, 1, AllColumns);
    return panel;
}

QWidget* TFrameSendMailSettings::BuildImapPanel()
{
    PnlIMAP = Make<QGroupBox>(this, "PnlIMAP");
    QGridLayout* grid = MakeServerGrid(PnlIMAP);
    FImapAddress = {grid, 0, "IMAP", CSendMailOptions::DefaultImapPort};
    ChkIMAPUseSameCredentials = new TCheckBoxExt(PnlIMAP, "ChkIMAPUseSameCredentials", "Авторизація як для SMTP");
    grid->addWidget(ChkIMAPUseSameCredentials, 1, 0, 1, AllColumns);

    PnlIMAPCredentials = Make<QWidget>(PnlIMAP, "PnlIMAPCredentials");
    QGridLayout* credentials = MakeServerGrid(PnlIMAPCredentials);
    credentials->setContentsMargins({});
    FImapCredentials = {credentials, 0, "IMAP"};
    ChkIMAPUseSSL = new TCheckBoxExt(PnlIMAPCredentials, "ChkIMAPUseSSL", "Використовувати SSL");
    credentials->addWidget(ChkIMAPUseSSL, 1, 0, 1, AllColumns);
    grid->addWidget(PnlIMAPCredentials, 2, 0, 1, AllColumns);

    EditIMAPSentFolder = AddLabelledEdit(grid, 3, 0, "EditIMAPSentFolder", "Папка на сервері:");
    return PnlIMAP;
}

QWidget* TFrameSendMailSettings::BuildAddressPanel()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins({});
    EditFromAddres = AddLabelledEdit(grid, 0, 0, "EditFromAddres", "Адреса відправника:");
    EditTestMailAddressTo =
        AddLabelledEdit(grid, 1, 0, "EditTestMailAddressTo", "Адреса для відправлення тестового листа:");
    return panel;
}

void TFrameSendMailSettings::LoadFromOptions(TCustomOptions* store, const QString& subSection)
{
    const CSendMailOptions options = CSendMailOptions::Read({store, subSection});
    ShowAccount(options.SMTP, FSmtpAddress, FSmtpCredentials, ChkSMTPUseSSL);
    ShowAccount(options.IMAP, FImapAddress, FImapCredentials, ChkIMAPUseSSL);
    EditIMAPSentFolder->SetText(options.IMAPSentFolder);
    ChkIMAPUseSameCredentials->SetChecked(options.IMAP.User == options.SMTP.User &&
                                          options.IMAP.GetPassword() == options.SMTP.GetPassword() &&
                                          options.IMAP.UseSSL == options.SMTP.UseSSL);
    ChkIMAPforSentCopies->SetChecked(!options.IMAP.Server.isEmpty());
    EditFromAddres->SetText(options.FromAddress);
    EditTestMailAddressTo->SetText(options.TestMailToAddress);
}

void TFrameSendMailSettings::SaveToOptions(TCustomOptions* store, const QString& subSection) const
{
    const bool same = ChkIMAPUseSameCredentials->GetChecked();
    const CCredentialFields& imap = same ? FSmtpCredentials : FImapCredentials;
    CSendMailOptions options{
        .SMTP = TypedAccount(FSmtpAddress, FSmtpCredentials.User, FSmtpCredentials.Password->GetText(), ChkSMTPUseSSL),
        .IMAP =
            TypedAccount(FImapAddress, imap.User, Trim(imap.Password->GetText()), same ? ChkSMTPUseSSL : ChkIMAPUseSSL),
        .IMAPSentFolder = Trim(EditIMAPSentFolder->GetText()),
        .FromAddress = Trim(EditFromAddres->GetText()),
        .TestMailToAddress = Trim(EditTestMailAddressTo->GetText())};
    if (!ChkIMAPforSentCopies->GetChecked())
        options.IMAP.Server.clear();
    options.Write({store, subSection});
}

void TFrameSendMailSettings::ChkIMAPforSentCopiesClick()
{
    PnlIMAP->setVisible(ChkIMAPforSentCopies->GetChecked());
}

void TFrameSendMailSettings::ChkIMAPUseSameCredentialsClick()
{
    PnlIMAPCredentials->setVisible(!ChkIMAPUseSameCredentials->GetChecked());
}
