/*
 * Runs the contract commands as the operator would: a test selects a row, queues the dialogs it
 * expects, triggers an action by name and then looks at the messages, the list and the current
 * contract. Several tests change the database after the list was loaded, so that the row on screen
 * is out of date and the command has to find that out itself. Others follow what comes after a
 * command, such as which row becomes current, which follow-ups are offered and whether the filter
 * gives way to a new contract.
 */
#include "Common/options/Options.h"
#include "ContractList.h"
#include "Frames/settings/SendMailOptions.h"
#include "app/data/Constants.h"
#include "platform/ui/Action.h"
#include "support/card/TestCard.h"

#include <QComboBox>
#include <QMenu>

namespace {

class ContractCommands : public ContractList {
protected:
    // Returns the names of the commands the operator can use now, without their "ActDoc" prefix
    // and in the fixed order of the list below, so that a whole state compares as one string. A
    // command that is enabled but hidden does not count.
    QString EnabledCommands()
    {
        QStringList names;
        for (const QString name : {"New", "NewProject", "NewFromProject", "NewFromDeleted", "NewAddition", "View",
                                   "Edit", "Complete", "Terminate", "Delete", "AddEDoc"}) {
            const TAction* action = Program.Action("ActDoc" + name);
            if (action->isVisible() && action->isEnabled())
                names << name;
        }
        return names.join(' ');
    }

    // Loads the list before looking for the row. The ASSERT leaves only this helper: a missing row
    // is recorded as a failure, but the calling test goes on.
    void Select(int dc_id)
    {
        Run();
        ASSERT_TRUE(Frame().LocateByFilter(QString("dc_id=%1").arg(dc_id)));
    }
};

} // namespace

TEST_F(ContractCommands, FollowTheStateAndTheRights)
{
    // The list has not been run yet, so just the two commands that need no selected contract are
    // on.
    EXPECT_EQ(EnabledCommands(), "New NewProject");
    // Puts all the contracts into one office, so that the cases below differ by state and login
    // and not by where a contract belongs.
    Sql("update documents set dc_of_id_curr=2");
    // Login, contract and the commands expected. Contract 2, for example, offers the admin and the
    // operator the same set, while the viewer can only view it.
    const std::tuple<QString, int, QString> cases[] = {
        {"admin", 1, "New NewProject NewAddition View Edit Complete Terminate Delete AddEDoc"},
        {"admin", 2, "New NewProject NewFromProject View Edit Delete AddEDoc"},
        {"admin", 3, "New NewProject View Edit Delete AddEDoc"},
        {"admin", 5, "New NewProject NewFromDeleted View"},
        {"operator", 2, "New NewProject NewFromProject View Edit Delete AddEDoc"},
        {"operator", 4, "New NewProject View Edit AddEDoc"},
        {"viewer", 1, "View"},
        {"viewer", 2, "View"},
    };
    for (const auto& [login, id, commands] : cases) {
        // Logs in only when the login changes; neighbouring cases with the same login share a
        // session.
        if (login != CurrentUser.u_login)
            Program.LogIn(login);
        Frame().FilterToDocument(id);
        EXPECT_EQ(EnabledCommands(), commands) << login << ' ' << id;
    }
}

TEST_F(ContractCommands, AnOldRowOrLoginGivesNoRightThatIsGone)
{
    Sql("update documents set dc_of_id_curr=2");
    Program.LogIn("operator");
    Select(2);
    // The list is not run again from here on, so the commands still start from the row as it was
    // loaded and must check the stored one.
    Sql("update documents set dc_state=2 where dc_id=2");
    Dialogs.ExpectMessage("не маєте права");
    Program.Run("ActDocDelete");

    // The contract now belongs to another office, which the operator's rights do not reach.
    Sql("update documents set dc_of_id_curr=3 where dc_id=2");
    Dialogs.ExpectMessage("не маєте права");
    Program.Run("ActDocEdit");

    // This time it is the login that is out of date, not the row: creating a contract needs no
    // selection, yet the cancelled office refuses it.
    Sql("update owned_firms set of_canceled=true where of_id=2");
    Dialogs.ExpectMessage("розформовано");
    Program.Run("ActDocNew");
}

TEST_F(ContractCommands, NoOutputOfAContractThatWasMovedOutOfReach)
{
    // With a template to offer and a letter to fill, any output that went ahead would open its dialog.
    Sql("insert into report_templates (rpt_id, rpt_name, rpt_count_expr, rpt_template) values "
        "(901, 'Договір', '1', '<TfrxReport><TfrxReportPage/></TfrxReport>')");
    // Ties the template to the contract's kind of work, as the mail template below is; a template
    // without this row would not belong to that kind.
    Sql("insert into work_kind_reports (wkr_wk_id, wkr_rpt_id, wkr_rpt_order) values (1, 901, 1)");
    Sql("insert into mail_templates (mail_id, mail_caption, mail_subject, mail_text) values (901, 'Лист', 'Т', 'Т')");
    Sql("insert into work_kind_mails (wkm_wk_id, wkm_mail_id) values (1, 901)");
    Program.LogIn("drohobych");
    // A mail server is set up so that sending cannot stop for want of one before the right is
    // checked.
    CSendMailOptions mail;
    mail.SMTP.Server = "localhost";
    mail.Write({g_MemOptions, {}});
    // Selected while the contract is still within reach; the move that follows is not yet visible
    // in the list.
    Select(7);

    // Another workstation hands the contract to the office's head branch.
    Sql("update documents set dc_of_id_curr=2 where dc_id=7");
    for (const QString action : {"ActDocPrint", "ActDocExportRTF", "ActDocExportPDF", "ActSendMail", "ActDocView"}) {
        Dialogs.ExpectMessage("Ви не маєте права на цю дію з вибраним документом");
        Program.Run(action);
    }
    // Five actions, five messages: none slipped through and none was refused twice.
    EXPECT_EQ(Dialogs.Messages.size(), 5);
}

TEST_F(ContractCommands, AskWhichDocumentIsMeantAndKeepTheListsOrderAndRow)
{
    Select(1);
    // Sorted by descending id. The row is looked up again afterwards, since the test is about
    // keeping both the order and the row.
    Frame().DBGrid->SetOrderFieldEx("dc_id", false);
    ASSERT_TRUE(Frame().LocateByFilter("dc_id=1"));

    // Contract 1 has an agreement of its own in force, so the command must ask which of the two is
    // meant.
    Dialogs.ExpectChoice("Додаткова угода");
    Dialogs.Expect("TInfoDocumentForm", [](QDialog& card) {
        EXPECT_EQ(card.windowTitle(), "Скасування додаткової угоди");
        ClickButton(card, "BtnCancel");
    });
    Program.Run("ActDocTerminate");
    EXPECT_EQ(Dialogs.Choices, QStringList({"Договір від 10.01.2020 №А-1, стан: Діючий",
                                            "Додаткова угода від 01.02.2020 №1, стан: Діючий"}));

    Dialogs.ExpectChoice("від 01.02.2020");
    Dialogs.ExpectMessage("видалити цей документ", IDYES);
    Program.Run("ActDocDelete");
    // Choices holds what the last question offered: three entries for deleting, against two for
    // terminating.
    EXPECT_EQ(Dialogs.Choices.size(), 3);
    // The agreement is gone but the contract stays, with the order and the row as they were before
    // the list was loaded again.
    EXPECT_EQ(Shown(), "4,3,2,1");
    EXPECT_EQ(Module().GetCurrentDocumentId(), 1);
    EXPECT_EQ(Frame().GetDataSet()->FieldByName("dc_price_curr")->GetAsFloat(), 1234.56);

    ASSERT_TRUE(Frame().LocateByFilter("dc_id=3"));
    Dialogs.ExpectMessage("видалити цей документ", IDYES);
    Program.Run("ActDocDelete");
    // In the order 4,3,2,1 the row after the deleted contract 3 is 2, and the list moves there,
    // not back to the top.
    EXPECT_EQ(Module().GetCurrentDocumentId(), 2);
}

TEST_F(ContractCommands, AViewedProjectCanBeEditedRegisteredAndFollowedUp)
{
    // Only "first" and "second" can be offered: "barred" lacks its right, "unknown" is not
    // registered and "off" is disabled. The blank before "barred" is part of the test.
    Sql("update work_kinds set wk_ini='after_actions=first, barred,unknown,off,second' where wk_id=2");
    Sql("update documents set dc_term=10, dc_price=5, dc_ord_id=1, dc_of_bank_account='1', dc_of_bank_code='2' "
        "where dc_id=2");
    Sql("update customers set cust_kind=1, cust_address='тут', cust_code='1234567890'");
    // Written before the login, so that the session starts with these rights.
    Sql("update users set u_rights=32 where u_id=1");
    Program.LogIn("admin");
    QStringList done;
    // Registers a follow-up whose action notes its name and the contract's id, as in "second2" for
    // contract 2.
    const auto add = [&](const QString& name, int rights = 0, bool enabled = true) {
        Module().AddFollowUp({name,
                              name,
                              {},
                              rights,
                              [enabled] { return enabled; },
                              [&done, name](int id) { done << name + QString::number(id); }});
    };
    // Registered in the opposite order to the setting, and "first" twice; it must still be offered
    // once. "unasked" is registered but not named in the setting.
    add("second");
    add("first");
    add("first");
    add("unasked");
    add("barred", DB_U_RIGHT_EXPORT);
    add("off", 0, false);
    Select(2);

    // Two cards open one after the other: the first only for viewing, the second for editing,
    // where the project is registered.
    Dialogs.ExpectAndClick("TInfoDocumentForm", "GotoEditButton");
    Dialogs.Expect("TInfoDocumentForm", [&](QDialog& card) {
        Dialogs.ExpectMessage("Продовжувати?", IDYES);
        Dialogs.ExpectMessage("зареєстровано за номером");
        ClickButton(card, "BtnRegDogovor");
    });
    Dialogs.ExpectChoice("second");
    Dialogs.ExpectChoice("first");
    DoubleClick(Frame().DBGrid, {20, 5});

    EXPECT_EQ(done, QStringList({"second2", "first2"}));
    // The second question offers only what is left: a follow-up that has been done is taken off.
    EXPECT_EQ(Dialogs.Choices, QStringList{"first"});
    EXPECT_EQ(Module().GetCurrentDocumentId(), 2);
    EXPECT_EQ(Module().GetCurrentDocumentState(), DB_DC_STATE_ACTIVE);
}

TEST_F(ContractCommands, TheListMovesToANewContractEvenWhenItsFilterHidesIt)
{
    for (const QString state : {"Діючий", "Виконаний"}) {
        // A new contract is in force, so the first filter shows it and the second hides it.
        Choose(Control<QComboBox>("StateCombo"), state);
        Run();
        Dialogs.ExpectChoice("Землеустрій");
        Dialogs.Expect<TInfoDocumentForm>([&](auto& card) {
            FillContract(card, Dialogs);
            SaveNewContract(card, Dialogs);
        });
        Program.Run("ActDocNew");
        EXPECT_EQ(Module().GetCurrentDocumentId(), SqlInt("select max(dc_id) from documents")) << state;
        // With the first filter the list keeps contract 1 at the top and only moves to the new
        // row; with the second it has to change the filter to show the contract.
        EXPECT_EQ(Shown().startsWith("1,"), state == "Діючий") << "the filter changes only when it has to";
    }
}

TEST_F(ContractCommands, EachKindOfEDocumentHasItsMenuItemAfterEveryLogin)
{
    // The menu must still have four items after one more login, not a second set added to the
    // first.
    Program.LogIn("admin");
    Select(3);
    const QList<QAction*> items = Find<QMenu>(&Program.MainForm(), "ActDocAddEDocMenu")->actions();
    ASSERT_EQ(items.size(), 4);
    ASSERT_EQ(items[1]->text(), "Лист замовника");

    Dialogs.Expect<TInfoDocumentForm>([&](TInfoDocumentForm& card) {
        EXPECT_EQ(card.dbDocument.dc_id, 3);
        Dialogs.ExpectFile({});
        Dialogs.Expect("InfoEDocumentForm", [](QDialog& dialog) {
            EXPECT_EQ(TextOf(dialog, "EDKindCombo"), "Лист замовника");
            ClickButton(dialog, "BtnCancel");
        });
        // Waits for the nested dialogs while the card is open; cancelling it earlier would close
        // it under them.
        Dialogs.WaitForAll();
        ClickButton(card, "BtnCancel");
    });
    // Triggered last, when the card and its nested dialogs are already expected.
    items[1]->trigger();
}
