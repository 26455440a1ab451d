/*
 * Drives the running program through sending letters: from the mail dialog of a contract, from the
 * offer made after a new contract is saved, and from the test letter at login. Answers are queued
 * before an action runs, some of them from inside an open dialog, and a local SMTP server then
 * shows what really went out. Mail options are written to the program's own settings, and until
 * that is done mailing is not available. Direct SQL updates play the part of another user or set
 * up faulty templates.
 */
#include "Common/DateRoutines.h"
#include "Common/options/Options.h"
#include "Controls/lists/CheckListBox.h"
#include "app/data/Caches.h"
#include "app/data/Login.h"
#include "app/mail/OptionRoutines.h"
#include "platform/system/Folders.h"
#include "platform/ui/Action.h"
#include "support/card/TestCard.h"
#include "support/mail/MailServers.h"
#include "support/shell/RunningProgram.h"

#include <QComboBox>
#include <QDir>
#include <QMessageBox>

namespace {

// The last value turns TLS on, which matches servers started with the fixture's certificate.
CMailAccountOptions AccountAt(const CServerProcess& server)
{
    CMailAccountOptions account{"localhost", server.Port, MailUser, {}, true};
    account.SetPassword(MailPassword);
    return account;
}

// A minimal report with one text field. The text is pasted unescaped into an XML attribute and by
// the callers into an SQL literal, so it must contain no quotes, ampersands or angle brackets.
QString TemplateShowing(const QString& text)
{
    return "<TfrxReport><TfrxReportPage><TfrxReportTitle Height=\"30\"><TfrxMemoView Width=\"600\" Height=\"30\" "
           "Text=\"" +
           text + "\"/></TfrxReportTitle></TfrxReportPage></TfrxReport>";
}

/// The mail dialog, which sends the letter to one address typed in through its prompt entry.
void ExpectMailTo(CDialogs& dialogs, const QString& address)
{
    dialogs.Expect("SendMailForm", [&dialogs, address](QDialog& form) {
        auto* addresses = Find<TCheckListBox>(&form, "AddressCheckList");
        // The address prompt opens as soon as the last row is ticked, so its answer has to be
        // waiting before the key press.
        dialogs.ExpectInput(address);
        addresses->setCurrentRow(addresses->count() - 1);
        Press(addresses, Qt::Key_Space);
        ClickButton(form, "PrintBtn");
    });
}

/// The choice of the work kind, then the card of a new contract, filled in and saved.
void ExpectNewContract(CDialogs& dialogs, const QString& workKind)
{
    dialogs.ExpectChoice(workKind);
    dialogs.Expect<TInfoDocumentForm>([&dialogs](TInfoDocumentForm& card) {
        FillContract(card, dialogs);
        SaveNewContract(card, dialogs);
    });
}

} // namespace

class Mailing : public testing::Test {
protected:
    Mailing()
    {
        // The slash and colon cannot stay in a file name, which lets the tests check how the
        // attachment is named.
        Sql("update documents set dc_number='7/Я:1', dc_wk_id=5 where dc_id=1");
        // One address appears twice and one carries a display name, to show that duplicates are
        // merged.
        Sql("update customers set cust_email='one@example.org; Друга <two@example.org>;one@example.org' where "
            "cust_dc_id=1");
        Sql("delete from work_kind_reports where wkr_wk_id=5");
        // Report 902 has the count 3 and the variable n, so it yields three entries, with n from 0
        // to 2. Report 901 has no count and yields one.
        Sql("insert into report_templates (rpt_id, rpt_name, rpt_count_expr, rpt_page_variable, rpt_template) values"
            "(901, 'Договір', '', '', '" +
            TemplateShowing("Договір [dc_number] [report_mode]") +
            "'),"
            "(902, 'Акт', '3', 'n', '" +
            TemplateShowing("Акт [n]") + "')");
        Sql("insert into work_kind_reports (wkr_wk_id, wkr_rpt_id, wkr_rpt_order) values (5, 901, 1), (5, 902, 2)");
    }

    void GoToContract()
    {
        Program.Dialogs.ExpectInput("1");
        Program.Run("ActDocFindByCode");
    }

    // The order of these members matters: the server takes the certificate's address and the
    // options take the server's port. Program comes last, so it is destroyed before the servers it
    // talks to.
    CTrustedCertificate Certificate;
    CSmtpServer Smtp{&Certificate};
    // The IMAP account is left empty, so no copy is stored unless a test fills it in.
    CSendMailOptions Options{AccountAt(Smtp), {}, "Надіслані", "Фірма <firm@example.org>", {}};
    CRunningProgram Program{TTestData::Demo};
};

TEST_F(Mailing, AContractGoesToItsPartiesWithTheTickedReports)
{
    const CImapServer imap(Certificate, "Надіслані");
    GoToContract();
    // Without stored mail options the action is disabled; writing them below makes it available.
    EXPECT_FALSE(Program.Action("ActSendMail")->isEnabled());
    Options.IMAP = AccountAt(imap);
    Options.Write({g_MemOptions, {}});

    Program.Dialogs.Expect("SendMailForm", [&](QDialog& form) {
        auto* addresses = Find<TCheckListBox>(&form, "AddressCheckList");
        // Two distinct addresses from the contract's parties, plus the entry that prompts for
        // another.
        EXPECT_EQ(addresses->count(), 3);
        Find<QAction>(&form, "A3")->trigger();
        // Sending with no address ticked only shows this message and leaves the dialog open for
        // the steps that follow.
        Program.Dialogs.ExpectMessage("Не вибрано жодної адреси");
        ClickButton(form, "PrintBtn");

        Find<QAction>(&form, "A2")->trigger();
        Program.Dialogs.ExpectInput("three@example.org");
        addresses->setCurrentRow(2);
        Press(addresses, Qt::Key_Space);
        // The reports are listed as the contract, then the act for n of 0, 1 and 2. Row 2 is
        // therefore the act for 1, which is missing from the PDF text below.
        Find<TCheckListBox>(&form, "ReportCheckList")->SetChecked(2, false);
        EXPECT_EQ(Find<QLineEdit>(&form, "SubjectEdit")->text(), "Договір № 7/Я:1 на підпис");
        ClickButton(form, "PrintBtn");
    });
    Program.Run("ActSendMail");

    ASSERT_EQ(Smtp.MessageCount(), 1);
    const CReceivedMail mail = Smtp.Message(0);
    EXPECT_EQ(mail.Envelope,
              QStringList({"firm@example.org", "one@example.org", "two@example.org", "three@example.org"}));
    EXPECT_EQ(mail.Headers["Subject"], "Договір № 7/Я:1 на підпис");
    for (const QString& party : SqlRows("select cust_name from customers where cust_dc_id=1"))
        EXPECT_TRUE(mail.PlainText.contains("  - " + party) && mail.HtmlText.contains("<li>" + party))
            << mail.PlainText;
    // The ticked reports arrive in one PDF, and the report mode prints as "mail". The file is
    // named after the contract number, with the slash and the colon turned into underscores.
    EXPECT_EQ(QString(OutputOf("pdftotext", {"-", "-"}, mail.Files["7_Я_1.pdf"])).simplified(),
              "Договір 7/Я:1 mail Акт 0 Акт 2");
    const QStringList properties = QString(OutputOf("pdfinfo", {"-"}, mail.Files["7_Я_1.pdf"])).split('\n');
    EXPECT_TRUE(properties.contains("Title:           7_Я_1")) << properties.join('\n');
    EXPECT_EQ(imap.SeenMessages(), QByteArrayList{mail.Bytes});
    // The temporary PDF must be gone once the letter has been sent.
    EXPECT_EQ(QDir(PrivateTempFolder()).entryList({"*.pdf"}), QStringList());
}

TEST_F(Mailing, NothingGoesWithoutAReportThatWasTicked)
{
    GoToContract();
    Options.Write({g_MemOptions, {}});
    // A ticked report can fail in two ways: its template is empty, or it contains a broken
    // expression. In both cases the whole letter is held back rather than sent without that
    // report.
    for (const QString& stored : {QString(), TemplateShowing("[1 +]")}) {
        Sql("update report_templates set rpt_template='" + stored + "' where rpt_id=902");
        Program.Dialogs.ExpectAndClick("SendMailForm", "PrintBtn");
        // Only the broken expression brings an error message of its own before the general one.
        if (!stored.isEmpty())
            Program.Dialogs.ExpectMessage();
        Program.Dialogs.ExpectMessage("Лист не відправлено");
        Program.Run("ActSendMail");
    }
    EXPECT_EQ(Smtp.MessageCount(), 0);

    // With no reports attached to the work kind, nothing ticked can be missing, so the letter goes
    // out with its texts alone.
    Sql("delete from work_kind_reports where wkr_wk_id=5");
    Program.Dialogs.ExpectAndClick("SendMailForm", "PrintBtn");
    Program.Run("ActSendMail");
    EXPECT_EQ(Smtp.Message(0).Layout, "multipart/alternative(text/plain, text/html)");

    Sql("delete from work_kind_mails");
    // Without a letter template the program says so and does not open the mail dialog.
    Program.Dialogs.ExpectMessage("Для виду робіт відсутні шаблони листів");
    Program.Run("ActSendMail");
}

TEST_F(Mailing, NothingGoesForADocumentDeletedWhileTheDialogIsOpen)
{
    GoToContract();
    Options.Write({g_MemOptions, {}});
    // Each expansion of the subject draws a number.
    Sql("create or replace sequence counted nocache");
    // The doubled quotes are for the SQL literal; the stored expression has single ones. Opening
    // the dialog draws 1.
    Sql("update mail_templates set mail_subject='¶ExecuteSQLQueryForSingleValue(''select nextval(counted)'')¶'");
    Program.Dialogs.Expect("SendMailForm", [&](QDialog& form) {
        EXPECT_EQ(Find<QLineEdit>(&form, "SubjectEdit")->text(), "1");
        // State 5 marks the contract as deleted after the dialog has already read it, so the check
        // has to be made again when sending.
        Sql("update documents set dc_state=5 where dc_id=1");
        ClickButton(form, "PrintBtn");
    });
    Program.Dialogs.ExpectMessage("Документ вже є видаленим");
    Program.Run("ActSendMail");
    EXPECT_EQ(Smtp.MessageCount(), 0);
    // This query draws a number itself. It gets 2 only if the subject was expanded just once, when
    // the dialog opened.
    EXPECT_EQ(SqlInt("select nextval(counted)"), 2) << "the letter was expanded again";
    EXPECT_EQ(QDir(PrivateTempFolder()).entryList({"*.pdf"}), QStringList());
}

TEST_F(Mailing, NothingGoesOnARetryForADocumentDeletedWhileTheQuestionWasOpen)
{
    GoToContract();
    Options.Write({g_MemOptions, {}});
    // The refusal is for one command only, so the server would accept the second attempt. The
    // count of zero below therefore comes from the check for deletion and not from the server.
    Smtp.RefuseOnce("MAIL");
    Program.Dialogs.ExpectAndClick("SendMailForm", "PrintBtn");
    Program.Dialogs.Expect("MessageBox", [&](QDialog& box) {
        EXPECT_TRUE(static_cast<QMessageBox&>(box).text().contains("Повторити спробу?"));
        // The document is deleted between the two attempts, so the check made before the first one
        // is no longer enough.
        Sql("update documents set dc_state=5 where dc_id=1");
        ClickButton(box, "BtnRetry");
    });
    Program.Dialogs.ExpectMessage("Документ вже є видаленим");
    Program.Run("ActSendMail");
    EXPECT_EQ(Smtp.MessageCount(), 0);
    EXPECT_EQ(QDir(PrivateTempFolder()).entryList({"*.pdf"}), QStringList());
}

TEST_F(Mailing, TheChosenTemplateTellsTheFaultOfItsLetterBeforeThatOfItsSubject)
{
    GoToContract();
    Options.Write({g_MemOptions, {}});
    const std::pair<QString, QString> cases[] = {{"mail_text", "Помилка обчислення виразу 1 + (Plain text)"},
                                                 {"mail_html", "Помилка обчислення виразу 1 + (Html)"}};
    for (const auto& [faultyText, expected] : cases) {
        // The faulty column is assigned twice and the later value wins. The subject is broken as
        // well, with "2 +", so seeing "1 +" in the message proves that the letter's text is
        // reported first.
        Sql("update mail_templates set mail_subject='¶2 +¶', mail_text='x', mail_html='x', " + faultyText + "='¶1 +¶'");
        Program.Dialogs.ExpectMessage(expected);
        Program.Run("ActSendMail");
        // The expected message has to appear before the next round changes the template.
        Program.Dialogs.WaitForAll();
    }
    EXPECT_EQ(Smtp.MessageCount(), 0);
}

TEST_F(Mailing, TheTestMailIsOfferedAtLoginUntilItIsRecorded)
{
    // Queues the given answers, logs in and waits until all of them are used. An empty list stands
    // for a login that asks nothing.
    const auto logIn = [&](std::initializer_list<std::pair<const char*, int>> answers) {
        for (const auto& [question, answer] : answers)
            Program.Dialogs.ExpectMessage(question, answer);
        Program.LogIn("admin");
        Program.Dialogs.WaitForAll();
    };
    Options.TestMailToAddress = "check@example.org";
    Options.Write({g_MemOptions, {}});
    // Declining both the letter and the postponement records nothing, so the next login asks
    // again.
    logIn({{"тестовий E-mail на адресу(и) check@example.org ?", IDNO}, {"Відкласти", IDNO}});
    // The letter is sent, and confirming its receipt records it; the login after that is silent.
    logIn({{"тестовий E-mail", IDYES}, {"Ви отримали", IDYES}});
    EXPECT_EQ(Smtp.Message(0).Headers["Subject"], "Перевірка відправлення пошти");
    logIn({});

    // A record 28 days old still counts, while one of 32 days brings the question back.
    WriteTestMailLastSent({g_MemOptions, {}}, Date() - 28);
    logIn({});
    WriteTestMailLastSent({g_MemOptions, {}}, Date() - 32);
    // Postponing is enough to keep the following login quiet, although no letter is sent.
    logIn({{"тестовий E-mail", IDNO}, {"Відкласти", IDYES}});
    logIn({});
    // Only the one confirmed letter was sent over all these logins.
    EXPECT_EQ(Smtp.MessageCount(), 1);
}

TEST(MailFollowUp, IsOfferedForANewContractOnceMailCanBeSent)
{
    const CSmtpServer smtp;
    CRunningProgram program;
    Sql("insert into mail_templates (mail_id, mail_caption, mail_subject, mail_text) values"
        " (90, 'Новий', 'Договір ¶dc_number¶', 'Для ¶dc_cust_name¶')");
    // Attaches the template to all work kinds, so the kind chosen on the card is sure to have one.
    Sql("insert into work_kind_mails (wkm_wk_id, wkm_mail_id) select wk_id, 90 from work_kinds");
    Sql("update work_kinds set wk_ini='[PARAMS]\nafter_actions=mail'");
    // The changed settings of the work kinds take effect only after the caches are loaded again.
    DBLoadCaches();
    // Queues the dialogs of the new contract first and those that follow its saving after them,
    // then runs the action and waits for both.
    const auto createContract = [&](const std::function<void()>& afterSaving) {
        ExpectNewContract(program.Dialogs, "Землеустрій");
        afterSaving();
        program.Run("ActDocNew");
        program.Dialogs.WaitForAll();
    };
    // The kind already asks for mail, but no mail account is set up yet, so saving must bring no
    // further question.
    createContract([] {});

    CMailAccountOptions account{"localhost", smtp.Port, MailUser, {}, false};
    account.SetPassword(MailPassword);
    CSendMailOptions{account, {}, {}, "firm@example.org", {}}.Write({g_MemOptions, {}});
    createContract([&] {
        program.Dialogs.ExpectChoice("Відправити E-mail");
        ExpectMailTo(program.Dialogs, "client@example.org");
    });

    ASSERT_EQ(smtp.MessageCount(), 1);
    const CReceivedMail mail = smtp.Message(0);
    EXPECT_EQ(mail.Envelope, QStringList({"firm@example.org", "client@example.org"}));
    // The highest id belongs to the second contract, the one that was offered for mailing.
    EXPECT_EQ(mail.Headers["Subject"],
              "Договір " + SqlText("select dc_number from documents order by dc_id desc limit 1"));
    EXPECT_EQ(mail.PlainText, "Для ТОВ Ромашка");
}

// The chosen contract is one whose current price differs from the original and whose operator is
// not user 1, so a letter built from the wrong column or person would show. Kind 5 is left out
// because the fixture gives it reports of its own.
TEST_F(Mailing, TheDemoLetterGivesTheCurrentSumAndIsSignedByTheCurrentExecutor)
{
    // A contract of another operator, whose agreement raised its sum.
    const QString contract = "(select dc_id from documents where dc_kind = 1 and dc_u_id <> 1 and dc_wk_id <> 5 and "
                             "dc_price_curr <> dc_price order by dc_id limit 1)";
    // Writes a sum the way the letter does: whole hryvnias, then kopecks padded to two digits. A
    // price of 2500.05 becomes 2500 грн 05 коп.
    const auto money = [&](const QString& column) {
        return SqlText(QString("select concat(floor(%1), ' грн ', lpad(round(%1 * 100) mod 100, 2, '0'), ' коп') "
                               "from documents where dc_id = %2")
                           .arg(column, contract));
    };
    // Joined through dc_of_id_curr, the executor in force now, which an agreement may have
    // changed.
    const QString executor = SqlText("select concat(of_name, ', ', of_phone) from documents join owned_firms on "
                                     "of_id = dc_of_id_curr where dc_id = " +
                                     contract);
    const QString contractOperator =
        SqlText("select u_name from documents join users on u_id = dc_u_id where dc_id = " + contract);
    Options.Write({g_MemOptions, {}});
    Program.Dialogs.ExpectInput(SqlText("select " + contract));
    Program.Run("ActDocFindByCode");
    Program.Dialogs.ExpectAndClick("SendMailForm", "PrintBtn");
    Program.Run("ActSendMail");

    ASSERT_EQ(Smtp.MessageCount(), 1);
    const CReceivedMail mail = Smtp.Message(0);
    EXPECT_TRUE(mail.PlainText.contains("Вартість робіт: " + money("dc_price_curr") + " (")) << mail.PlainText;
    // The received text has CRLF line ends, so the carriage returns are removed before the
    // signature is compared.
    EXPECT_TRUE(QString(mail.PlainText).remove('\r').endsWith("З повагою\n" + executor)) << mail.PlainText;
    EXPECT_TRUE(mail.HtmlText.contains("<p>Вартість робіт: " + money("dc_price_curr") + " (")) << mail.HtmlText;
    EXPECT_TRUE(mail.HtmlText.contains("<p>З повагою<br>" + executor + "</p>")) << mail.HtmlText;
    // Both texts must be free of the old sum and of the operator, not merely contain the right
    // values.
    for (const QString& text : {mail.PlainText, mail.HtmlText}) {
        EXPECT_FALSE(text.contains(money("dc_price"))) << "the sum before the agreement";
        EXPECT_FALSE(text.contains(contractOperator)) << "the operator who registered the contract";
    }
}

TEST_F(Mailing, ADemoSurveyOnceRegisteredIsOfferedForPrintAndMail)
{
    Options.Write({g_MemOptions, {}});
    ExpectNewContract(Program.Dialogs, "Топографічна зйомка");
    Program.Dialogs.ExpectChoice("Відправити E-mail");
    ExpectMailTo(Program.Dialogs, "client@example.org");
    // The question comes back with what is left.
    Program.Dialogs.ExpectChoice("Друк");
    // Cancelling the report selection finishes the print step without printing.
    Program.Dialogs.ExpectAndClick("SelectReportForm", "CancelBtn");
    Program.Run("ActDocNew");
    Program.Dialogs.WaitForAll();
    // The second question no longer offers mail, since that step has been done.
    EXPECT_EQ(Program.Dialogs.Choices, QStringList{"Друк"});
    ASSERT_EQ(Smtp.MessageCount(), 1);
    // The attachment takes the number of the contract just registered, with slashes replaced by
    // underscores.
    EXPECT_TRUE(Smtp.Message(0).Files.contains(
        SqlText("select replace(dc_number, '/', '_') from documents order by dc_id desc limit 1") + ".pdf"));
}
