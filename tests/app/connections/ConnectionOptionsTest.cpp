/*
 * Drives the connection options dialog inside a running program and checks which stored settings
 * then take effect. Each edit goes through the dialog and its OK button, after which the tests
 * read the mail store, the web store or the update loader. Logging in as another operator or
 * starting the program again between the steps shows whom a setting belongs to and whether it
 * lasts.
 */
#include "Common/options/Options.h"
#include "Controls/combo/ComboBoxExt.h"
#include "app/data/Login.h"
#include "app/mail/OptionRoutines.h"
#include "support/shell/RunningProgram.h"
#include "update/UpdateSettings.h"

#include <QLabel>

class ConnectionOptions : public testing::Test {
protected:
    /// Opens the dialog on that page, lets `edit` work there and clicks OK.
    void Edit(const QString& pageName, const std::function<void(QWidget*)>& edit)
    {
        // The handler has to be registered before Run opens the dialog. It holds `edit` by
        // reference, so it must have run by the time this method returns.
        Program.Dialogs.Expect("ConnectionOptionsForm", [&](QDialog& form) {
            QWidget* page = Find(&form, pageName);
            ClickTab(page);
            edit(page);
            ClickButton(form, "BtnOk");
        });
        Program.Run("ActConnectionOptions");
    }

    // Looks the store up anew at each call, so the result follows the last login and the last OK.
    static CSendMailOptions MailInForce() { return CSendMailOptions::Read(GetSendMailOptionsStore(DBAccountName)); }

    CRunningProgram Program;
};

TEST_F(ConnectionOptions, TheComputersMailSettingsHideEachOperatorsOwn)
{
    Edit("MailTab", [&](QWidget* page) {
        // This password is refused with a message and the form stays open, so the same page can be
        // filled in again before Edit clicks OK itself.
        Retype(Find(page, "EditSMTPPassword"), "straße");
        Program.Dialogs.ExpectMessage("Пароль неможливо зберегти");
        ClickButton(*page->window(), "BtnOk");
        Retype(Find(page, "EditSMTPServer"), " own.example.org ");
        Retype(Find(page, "EditSMTPUser"), "clerk");
        Retype(Find(page, "EditSMTPPassword"), " пароль");
        Click(Find(page, "ChkIMAPforSentCopies"));
        Retype(Find(page, "EditIMAPServer"), "imap.example.org");
    });
    Program.LogIn("operator");
    EXPECT_EQ(MailInForce().SMTP.Server, "");
    EXPECT_FALSE(SqlText("select * from user_options").contains("пароль"));

    // This time the operator saves for the computer, and the next start as admin finds that server
    // in place of admin's own.
    Edit("MailTab", [](QWidget* page) {
        Choose(Find<QComboBox>(page, "CopyCombo"), "на цьому комп'ютері");
        Retype(Find(page, "EditSMTPServer"), "shared.example.org");
    });
    Program.Start("admin");
    EXPECT_EQ(MailInForce().SMTP.Server, "shared.example.org");
    // The computer's mail settings count for one database account: under another name the lookup
    // still ends at the store of the logged-in operator.
    EXPECT_EQ(GetSendMailOptionsStore("another account").Store, g_MemOptions);
    EXPECT_EQ(GetWebOptionsStore(), g_MemOptions) << "the page that was left alone wrote nothing";

    Edit("MailTab", [&](QWidget* page) {
        Program.Dialogs.ExpectMessage("Видалити налаштування", IDYES);
        Click(Find(page, "BtnDelete"));
        // With the computer's settings deleted, the page goes back to admin's own values at once,
        // before OK is clicked.
        EXPECT_EQ(Find<QLineEdit>(page, "EditSMTPPassword")->text(), " пароль");
    });
    const CSendMailOptions own = MailInForce();
    // The server has lost the spaces typed around it, and the IMAP user, which was never entered,
    // is the SMTP user.
    EXPECT_EQ(own.SMTP.Server + own.IMAP.Server + own.IMAP.User, "own.example.orgimap.example.orgclerk");
    EXPECT_EQ(own.IMAP.GetPassword(), "пароль");
}

TEST_F(ConnectionOptions, UpdateSettingsReachTheLoader)
{
    const QString server = QString("http://127.0.0.1:%1").arg(FreePort());
    Edit("WebTab", [&](QWidget* page) {
        auto* period = Find<TComboBoxExt>(page, "CmbBoxUpdatePeriod");
        // The tab leaves the field, which is when the entry is corrected: 45 drops to 30 days, x
        // becomes 1 day. The 22 comes last because it is the value that OK saves.
        for (const auto& [typed, shown] : {std::pair{"45", "30 днів"}, {"x", "1 день"}, {"22", "22 дні"}}) {
            Retype(period, QString(typed) + '\t');
            EXPECT_EQ(period->GetText(), shown);
        }
        // The kinds of connection are shown in the program's language.
        EXPECT_EQ(Find<QLabel>(page, "Label1")->text(), "Тип підключення:");
        Choose(Find<QComboBox>(page, "CmbInternetSpeed"), "Підключення через модем (5–30 Мб/с)");
        Retype(Find(page, "EditUpdServer"), server);
        Click(Find(page, "ChkProxy"));
    });
    EXPECT_EQ(GetUpdateLoader()->GetPlaces(), QStringList{server + "/Morvek"});
    // 22 days are 1,900,800,000 ms. The 30 days that the field also accepts would be
    // 2,592,000,000, beyond a 32-bit int, hence the LL.
    EXPECT_EQ(GetUpdateLoader()->GetCheckInterval(), 22 * 86'400'000LL);

    Program.Start("admin");
    EXPECT_EQ(GetUpdateLoader()->GetPlaces(), QStringList{server + "/Morvek"});
    Edit("WebTab", [](QWidget* page) { EXPECT_EQ(Find<QComboBox>(page, "CmbInternetSpeed")->currentIndex(), 1); });
    Program.LogIn("operator");
    EXPECT_FALSE(GetUpdateLoader()->HasPlaces());
}

TEST_F(ConnectionOptions, DefaultsFillOnlyTheSectionsThatAnOperatorLacks)
{
    g_MemOptions->WriteString("SendMail", "SMTPServer", "own.example.org");
    // C++ halves the four backslashes and the SQL literal halves them again, so the stored section
    // is Options\Proxy.
    Sql("replace into sys_defines (sdf_name, sdf_type, sdf_blob) values ('default_options', 3, '[SendMail]\n"
        "SMTPServer=default.example.org\nSMTPPort=465\n[Options\\\\Proxy]\nServer=proxy.example.org')");
    Program.LogIn("admin");
    EXPECT_EQ(MailInForce().SMTP.Server, "own.example.org");
    // Defaults are taken by whole sections. Admin already has a SendMail section, so its absent
    // port stays at 25 instead of becoming 465, while the absent proxy section is filled in.
    EXPECT_EQ(MailInForce().SMTP.Port, 25);
    EXPECT_EQ(CProxyOptions::Read(*GetWebOptionsStore()).Proxy.Server, "proxy.example.org");
    Program.LogIn("operator");
    EXPECT_EQ(MailInForce().SMTP.Port, 465);
}
