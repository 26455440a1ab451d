/*
 * Works the organisation card the way an operator does and checks what it stores, what it refuses
 * and how it closes. Show opens the card, runs the given answer while it is open and returns the
 * card's result. Several tests bring a trigger, a second session or a cutting proxy into the
 * middle of a save, to see that it is stored whole or not at all and can be repeated. DBExecute
 * changes settings of the program's own session, while Sql and separately opened connections act
 * as other workstations, which is what makes the lock conflicts possible.
 */
#include "ReferenceFixture.h"

#include "CommonForms/DBMessageFrm.h"
#include "app/data/Caches.h"
#include "app/data/Login.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/data/Sql.h"
#include "app/reference/firms/MorvekInfoOwnedFirmFrm.h"
#include "app/reference/firms/OwnedFirmRules.h"
#include "platform/mysql/DBQuery.h"
#include "support/database/CuttingProxy.h"
#include "support/database/TestServer.h"

#include <QPushButton>
#include <QThread>
#include <thread>

namespace {

class FirmCard : public CReferenceTest {
protected:
    // In IEM_New, extra is the id of the parent organisation. The answer gets no dialog passed to
    // it, because it can use Card directly.
    int Show(int id, int mode, int extra, const std::function<void()>& answer)
    {
        Dialogs.Expect("InfoOwnedFirmForm", [&](QDialog&) { answer(); });
        return Card.ShowInfo(id, mode, extra);
    }

    static void FillAccount(QDialog& dialog, const QString& account, const QString& bank, const QString& code)
    {
        Enter(dialog, "BankAccountNumberEdit", account);
        Enter(dialog, "BankNameEdit", bank);
        Enter(dialog, "BankCodeEdit", code);
    }

    void AddAccount(const QString& account)
    {
        Dialogs.Expect("InfoBankDataForm", [&](QDialog& dialog) {
            FillAccount(dialog, account, "Банк", "399");
            ClickButton(dialog, "BtnOk");
        });
        ClickButton(Card, "BDAddBtn");
    }

    /// The database-error dialog will come with that text.
    void ExpectServerError(const QString& text)
    {
        // The text may stand in any label of the dialog, and a part of the label is enough.
        // Rejecting the dialog leaves the card open for another try.
        Dialogs.Expect<TDBMessageForm>([text](TDBMessageForm& form) {
            const auto labels = form.findChildren<QLabel*>();
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](auto* l) { return l->text().contains(text); }));
            form.reject();
        });
    }

    // A control without the ReadOnly property counts as unlocked, since an absent property gives
    // an invalid value that converts to false.
    bool IsLocked(const QString& control) const { return Find(&Card, control)->property("ReadOnly").toBool(); }

    static QString Stored()
    {
        return SqlText("select * from owned_firms order by of_id") + SqlText("select * from bank_data order by bd_id");
    }

    TInfoOwnedFirmForm Card;
};

TEST_F(FirmCard, SavesFieldsAndOverwritesAccountsByPosition)
{
    // The accounts of organisation 1 are rows 1 and 7. Once the first is deleted and two are
    // added, the list is second, 111, 222: row 1 takes over the second account, row 7 takes 111,
    // and a new row is made for 222.
    const QString second = SqlText("select bd_bank_account from bank_data where bd_id=7");
    const int result = Show(1, IEM_Edit, 1, [&] {
        EXPECT_TRUE(IsLocked("NameEdit") && IsLocked("ShortNameEdit") && IsLocked("FirmCodeEdit"));
        EXPECT_FALSE(IsShown(Card, "CanceledChk"));
        Enter(Card, "AddrEdit", "  Нова адреса ");
        Choose(Find<QComboBox>(&Card, "KindCombo"), "Фізична особа");
        EXPECT_EQ(TextOf(Card, "CodeLabel"), "ІПН");
        Dialogs.ExpectMessage("Видалити рядок?", IDYES);
        ClickButton(Card, "BDDelBtn");
        AddAccount(" 111 ");
        AddAccount("222");
        EXPECT_EQ(TextOf(Card, "BankDataLabel"), "Банківські рахунки: 3");
        KeepPicture(&Card, "firm-card");
        Press(&Card, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(SqlText("select of_address, of_kind, of_code_tax from owned_firms where of_id=1"), "Нова адреса|1|");
    // The least function shows the id of the new row as 9 at most, because its real number is not
    // fixed.
    EXPECT_EQ(SqlList("select least(bd_id, 9), bd_bank_account from bank_data where bd_of_id=1 order by bd_id"),
              "1|" + second + ",7|111,9|222");
    EXPECT_EQ(GetOwnedFirm(1).of_address, "Нова адреса");

    // Two accounts now remain for three stored rows, so the save has to remove the surplus one.
    Show(1, IEM_Edit, 1, [&] {
        Dialogs.ExpectMessage("Видалити рядок?", IDYES);
        ClickButton(Card, "BDDelBtn");
        ClickButton(Card, "BtnOk");
    });
    EXPECT_EQ(SqlList("select bd_bank_account from bank_data where bd_of_id=1 order by 1"), "111,222");
    // OK on an unchanged card closes it with mrNo, so a caller can tell this from a save.
    EXPECT_EQ(Show(1, IEM_Edit, 0, [&] { ClickButton(Card, "BtnOk"); }), mrNo);
}

TEST_F(FirmCard, AFailedSaveWritesNothingAndCanBeRepeated)
{
    const QString before = Stored();
    // The trigger lets 111 in and refuses 222, so the failure comes when part of the save is
    // already done. The comparison with the earlier snapshot shows that this part was undone.
    Sql("create trigger refuse before insert on bank_data for each row "
        "if new.bd_bank_account='222' then signal sqlstate '45000'; end if");
    const int result = Show(2, IEM_Edit, 0, [&] {
        Enter(Card, "PhoneEdit", "1");
        AddAccount("111");
        AddAccount("222");
        ExpectServerError("Помилка сервера. Запис припинено.");
        ClickButton(Card, "BtnOk");
        EXPECT_EQ(Stored(), before);
        Sql("drop trigger refuse");

        // Set for the program's session, so that it gives up at once on the row that the Sql
        // session locks next, instead of waiting for it.
        DBExecute("set innodb_lock_wait_timeout=0");
        Sql("begin");
        Sql("update bank_data set bd_bank_name='Чужа зміна' where bd_id=8");
        ExpectServerError("Саме зараз хтось змінює цю організацію");
        ClickButton(Card, "BtnOk");
        Sql("rollback");
        EXPECT_EQ(Stored(), before);
        ClickButton(Card, "BtnOk");
    });
    EXPECT_EQ(result, mrOk);
    // The two accounts that were there plus 111 and 222, once each in spite of three attempts.
    EXPECT_EQ(SqlInt("select count(*) from bank_data where bd_of_id=2"), 4);
}

TEST_F(FirmCard, ADeadlockWithAnotherWorkstationIsRunAgainAndALockHeldToTheEndIsTold)
{
    const QString deadlocks = "select variable_value from information_schema.global_status "
                              "where variable_name='innodb_deadlocks'";
    const int deadlocksBefore = SqlInt(deadlocks);
    // The card's transaction holds the organisation's row while it sleeps in the trigger. The other workstation,
    // heavier by the accounts it has written, holds them and then asks for that row; the card asks for its accounts,
    // and the server breaks the circle by rolling the lighter card back.
    Sql("create trigger slow after update on owned_firms for each row set @slept=sleep(1)");
    QString otherFailure;
    std::thread other;
    const int saved = Show(2, IEM_Edit, 0, [&] {
        Enter(Card, "PhoneEdit", "1");
        other = std::thread([&otherFailure] {
            // An exception that left the thread would end the whole program. Its text is kept
            // instead and is read only after join, so the two threads do not touch the string at
            // the same time.
            try {
                const auto connection = CTestServer::Instance().Connect(TestDatabaseName);
                connection->ExecSQL("begin");
                connection->ExecSQL("update bank_data set bd_bank_name=concat(bd_bank_name, '.')");
                connection->ExecSQL("insert into bank_data (bd_of_id, bd_bank_account, bd_bank_name, bd_bank_code) "
                                    "select 1, seq, 'Інший', '1' from seq_1_to_50");
                // Waits until a session is inside sleep(1), which means that the card's
                // transaction already holds the organisation's row. Asking sooner could win that
                // row first, and then no circle would form. Looking every 20 ms leaves most of the
                // second for closing it.
                for (;;) {
                    TDBQuery sleeping(*connection, "select count(*) from information_schema.processlist "
                                                   "where state='User sleep'");
                    sleeping.Open();
                    if (sleeping.GetField(0)->GetAsInteger() > 0)
                        break;
                    QThread::msleep(20);
                }
                connection->ExecSQL("update owned_firms set of_phone='другий' where of_id=2");
                connection->ExecSQL("rollback");
            } catch (const std::exception& error) {
                otherFailure = MessageOf(error);
            }
        });
        ClickButton(Card, "BtnOk");
        other.join();
    });
    Sql("drop trigger slow");
    EXPECT_EQ(otherFailure, "");
    EXPECT_EQ(SqlInt(deadlocks), deadlocksBefore + 1);
    EXPECT_EQ(saved, mrOk);
    EXPECT_EQ(SqlText("select of_phone from owned_firms where of_id=2"), "1");
    EXPECT_EQ(SqlInt("select count(*) from bank_data where bd_bank_name like '%.'"), 0);

    // Every wait for a lock is refused at once, and the other keeps the row until the card has given up.
    DBExecute("set innodb_lock_wait_timeout=0");
    const auto holder = CTestServer::Instance().Connect(TestDatabaseName);
    holder->ExecSQL("begin");
    holder->ExecSQL("select * from owned_firms where of_id=2 for update");
    const int savedLater = Show(2, IEM_Edit, 0, [&] {
        Enter(Card, "PhoneEdit", "2");
        ExpectServerError("Саме зараз хтось змінює цю організацію");
        ClickButton(Card, "BtnOk");
        holder->ExecSQL("rollback");
        ClickButton(Card, "BtnOk");
    });
    EXPECT_EQ(savedLater, mrOk);
    EXPECT_EQ(SqlText("select of_phone from owned_firms where of_id=2"), "2");
}

TEST_F(FirmCard, ACommittedSaveStandsWhenTheCacheCannotBeReloaded)
{
    const int result = Show(3, IEM_Edit, 0, [&] {
        AddAccount("111");
        // The save reads single rows; reading the whole table now fails.
        DBExecute("set max_join_size=3");
        Dialogs.ExpectMessage("MAX_JOIN_SIZE");
        ClickButton(Card, "BtnOk");
    });
    // The rows were committed before the reload failed, so the card must close as saved; otherwise
    // the operator might enter the account again.
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(SqlInt("select count(*) from bank_data where bd_bank_account='111'"), 1);
}

TEST_F(FirmCard, ASaveRepeatedAfterItsCommitWentUnansweredStoresNothingTwice)
{
    CCuttingProxy proxy(CTestServer::Instance().GetPort());
    Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(proxy.GetPort()));
    Data.LogIn("admin");
    // The first press commits, but its answer is lost and the card stays open. The second press
    // sends the same data over a new connection and must recognise what is already stored.
    const auto loseTheAnswer = [&] {
        proxy.CutAfterCommit();
        ExpectServerError("невідомо, чи їх збережено");
        ClickButton(Card, "BtnOk");
        ASSERT_TRUE(proxy.TakeCut());
        DBReconnect();
        ClickButton(Card, "BtnOk");
    };

    const int created = Show(DB_NULL_INT, IEM_New, 2, [&] {
        Choose(Find<QComboBox>(&Card, "KindCombo"), "Юридична особа");
        Enter(Card, "NameEdit", "Стрийське відділення");
        Enter(Card, "ShortNameEdit", "Стрий");
        AddAccount("111");
        loseTheAnswer();
    });
    EXPECT_EQ(created, mrOk);
    // There is one organisation, and its id is the one the card reports, so the repeat did not
    // create another under a new id.
    EXPECT_EQ(SqlText("select group_concat(of_id), count(*) from owned_firms where of_shortname='Стрий'"),
              QString::number(Card.NewFirmId) + "|1");

    const int edited = Show(3, IEM_Edit, 0, [&] {
        AddAccount("222");
        loseTheAnswer();
    });
    EXPECT_EQ(edited, mrOk);
    EXPECT_EQ(SqlText("select count(*) from bank_data where bd_bank_account in ('111', '222')"), "2");
}

// The empty subclass gives the cluster tests a suite name of their own while they keep the
// helpers.
class FirmCardOnCluster : public FirmCard {};

TEST_F(FirmCardOnCluster, ASaveThatClashesWithACommitThroughAnotherNodeIsRunAgainAndStored)
{
    const int result = Show(3, IEM_Edit, 0, [&] {
        Enter(Card, "PhoneEdit", "(048) 111-11-11");
        CRivalOnAnotherNode rival("select * from bank_data where bd_id=3 for update",
                                  "update owned_firms set of_email='rival@mezha.example' where of_id=3");
        ClickButton(Card, "BtnOk");
        EXPECT_TRUE(rival.Clashed());
    });
    EXPECT_EQ(result, mrOk);
    // The save writes the whole card, so the repeated run puts the email that the card was opened
    // with over the rival's.
    EXPECT_EQ(SqlText("select of_phone, of_email from owned_firms where of_id=3"),
              "(048) 111-11-11|odesa@mezha.example");
    EXPECT_EQ(SqlInt("select count(*) from bank_data where bd_of_id=3"), 1);
}

TEST_F(FirmCard, ClosesWhenTheSessionHasEnded)
{
    const int result = Show(1, IEM_Edit, 1, [&] {
        // The session ends while the card is open. Nothing can be saved any more, so OK shows the
        // message and the card then closes by itself.
        DBLogout(TLogoutCause::Inactivity);
        Dialogs.ExpectMessage("Було відключення від бази.");
        ClickButton(Card, "BtnOk");
    });
    EXPECT_EQ(result, mrNo);
}

TEST_F(FirmCard, RefusesToOpen)
{
    // Of the parents given in Extra, 99 does not exist, 6 is disbanded, and 4 already stands on
    // the third level, so a branch of it would be on a fourth.
    const struct {
        const char* Login;
        int Id, Mode, Extra;
        const char* Message;
    } cases[] = {
        {"admin", 0, IEM_New, 99, "Організація, для якої сторюється підрозділ, явідсутня в базі"},
        {"admin", 0, IEM_New, 6, "Для розформованих організацій підрозділи не створюються"},
        {"operator", 0, IEM_New, 3, "Ви не маєте права створювати підрозділи для цієї організації"},
        {"admin", 0, IEM_New, 4, "Структура організацій повинно містити не більше трьох рівнів"},
        {"admin", 99, IEM_View, 0, "Організація відсутня в базі"},
        {"operator", 1, IEM_Edit, 0, "Ви не маєте права виправляти дані цієї організації"},
        {"admin", 6, IEM_Delete, 0, "Організацію вже розформовано"},
    };
    for (const auto& c : cases) {
        Data.LogIn(c.Login);
        EXPECT_EQ(MessageRaisedBy([&] { Card.ShowInfo(c.Id, c.Mode, c.Extra); }), c.Message);
    }
    EXPECT_EQ(Card.ShowInfo(1, 1), mrAbort);
}

TEST_F(FirmCard, RegistersABranchOnceItsFieldsAreFilled)
{
    Card.AllowParentSwitch = true;
    const int result = Show(DB_NULL_INT, IEM_New, 0, [&] {
        ExpectRefusal(Card, "Не введено вид особи", "KindCombo");
        Choose(Find<QComboBox>(&Card, "KindCombo"), "Юридична особа");
        Enter(Card, "NameEdit", "  ");
        ExpectRefusal(Card, "Не введено повну назву організації", "NameEdit");
        Enter(Card, "NameEdit", "Стрийське відділення");
        ExpectRefusal(Card, "Не введено скорочену назву організації", "ShortNameEdit");
        Enter(Card, "ShortNameEdit", "Стрий");
        // Organisation 1 is the head already, so a new one without a parent is turned away.
        ExpectRefusal(Card, "В базі вже існує головна організація", "ParentChk");

        // Cancelling the choice of a parent must take the tick back, or the card would claim a
        // parent it has not got.
        Dialogs.ExpectAndClick("SelectOwnedFirmForm", "CancelBtn");
        Click(Find(&Card, "ParentChk"));
        EXPECT_FALSE(Find<QCheckBox>(&Card, "ParentChk")->isChecked());
        ExpectFirmChoice("Львівська");
        Click(Find(&Card, "ParentChk"));
        AddAccount("111");
        ClickButton(Card, "BtnOk");
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(SqlText("select of_id, of_of_id_parent, bd_bank_account from owned_firms join bank_data on "
                      "bd_of_id=of_id where of_shortname='Стрий'"),
              QString::number(Card.NewFirmId) + "|2|111");
}

TEST_F(FirmCard, RefusesMovesThatBreakTheTree)
{
    Show(2, IEM_Edit, 0, [&] {
        // Львівська is organisation 2 itself and is refused at the moment of choosing. The other
        // two get into the card and are refused when it is to be saved: Дрогобицьке is a branch of
        // 2, and below Одеська the chain 1, 3, 2, 4 would have four levels.
        ExpectFirmChoice("Львівська");
        Dialogs.ExpectMessage("Організація не може бути своєю філією");
        ClickButton(Card, "ParentSelBtn");
        for (const auto& [parent, message] : {std::pair{"Дрогобицьке", "не припустимі циклічні посилання"},
                                              std::pair{"Одеська", "не більше трьох рівнів"}}) {
            ExpectFirmChoice(parent);
            ClickButton(Card, "ParentSelBtn");
            ExpectRefusal(Card, message);
        }
        Dialogs.ExpectMessage(UnsavedQuestion, IDYES);
        ClickButton(Card, "BtnCancel");
    });

    Sql("insert into owned_firms (of_id, of_kind, of_shortname, of_name) values (7, 2, 'Я друга головна', 'Я')");
    ReloadOwnedFirms();
    using enum TStructureFault;
    // Each case is a firm, its proposed parent and the expected fault. Moving 2 below 7 gives the
    // chain 7, 2, 4, which is three levels and allowed; moving 1 there gives 7, 1, 2, 4, which is
    // too deep. Putting 1 below 5 makes a circle, because 5 is already under 1.
    const std::tuple<int, int, TStructureFault> cases[] = {{1, DB_NULL_INT, None}, {7, DB_NULL_INT, SecondHead},
                                                           {4, 3, None},           {6, 2, None},
                                                           {6, 4, TooDeep},        {2, 7, None},
                                                           {1, 7, TooDeep},        {1, 5, Cycle}};
    for (const auto& [firm, parent, fault] : cases)
        EXPECT_EQ(FindStructureFault(firm, parent), fault) << firm << " below " << parent;
}

TEST_F(FirmCard, DisbandsAndShowsWithoutLettingAnythingChange)
{
    const auto expectLocked = [&] {
        EXPECT_TRUE(IsLocked("AddrEdit") && IsLocked("KindCombo") && IsLocked("CanceledChk"));
        EXPECT_TRUE(IsShown(Card, "CanceledChk") && Find(&Card, "CanceledChk")->font().bold());
        EXPECT_FALSE(IsShown(Card, "BDAddBtn") || IsShown(Card, "ParentSelBtn"));
    };
    const auto disband = [&] {
        expectLocked();
        ClickButton(Card, "BtnOk");
    };
    EXPECT_EQ(Show(5, IEM_Delete, 0, disband), mrOk);
    // Organisation 6 had been disbanded before, so 5 is what this save added.
    EXPECT_EQ(SqlList("select of_id from owned_firms where of_canceled order by 1"), "5,6");

    Data.LogIn("operator");
    Card.AllowGotoEdit = true;
    const auto view = [&] {
        expectLocked();
        EXPECT_FALSE(IsShown(Card, "BtnOk"));
        EXPECT_EQ(TextOf(Card, "BtnCancel"), "Закрити");
        ClickButton(Card, "GotoEditButton");
    };
    // The button closes the card as cancelled; the wish to edit is passed on only in
    // GotoEditRequested.
    EXPECT_EQ(Show(5, IEM_View, 0, view), mrCancel);
    EXPECT_TRUE(Card.GotoEditRequested);
}

TEST_F(FirmCard, TheAccountDialogWantsThreeTextsThatAreNotListedYet)
{
    Show(3, IEM_Edit, 0, [&] {
        // Gives the dialog below something to repeat: 111, Банк, 399. The repeated bank name ends
        // in a blank, which must not make it count as different.
        AddAccount("111");
        Dialogs.Expect("InfoBankDataForm", [&](QDialog& dialog) {
            FillAccount(dialog, " ", "", "");
            ExpectRefusal(dialog, "Не вказано банківський рахунок");
            FillAccount(dialog, "111", " ", "");
            ExpectRefusal(dialog, "Не вказано назву банку");
            FillAccount(dialog, "111", "Банк", " ");
            ExpectRefusal(dialog, "Не вказано МФО банку");
            FillAccount(dialog, "111", "Банк ", "399");
            ExpectRefusal(dialog, "Такі дані вже є в переліку");

            // The code is left empty, so the 390215 expected at the end can only come from the
            // bank taken in the picker.
            FillAccount(dialog, "111", "світанок", "");
            KeepPicture(&dialog, "bank-account");
            Dialogs.Expect("SelectBankForm", [](QDialog& picker) {
                KeepPicture(&picker, "bank-picker");
                ClickButton(picker, "SelButton");
            });
            Press(Find(&dialog, "BankCodeEdit"), Qt::Key_Down, Qt::AltModifier);
            ClickButton(dialog, "BtnOk");
        });
        ClickButton(Card, "BDAddBtn");
        // A row is no duplicate of itself.
        Dialogs.ExpectAndClick("InfoBankDataForm", "BtnOk");
        ClickButton(Card, "BDEditBtn");
        EXPECT_EQ(Listed(Card, "bd_bank_code"), "392408,399,390215");
        Dialogs.ExpectMessage(UnsavedQuestion, IDYES);
        ClickButton(Card, "BtnCancel");
    });
}

} // namespace

TEST_F(FirmCard, TheKindOfPersonStaysReadableInTheNarrowestCard)
{
    Show(1, IEM_Edit, 1, [&] {
        Card.resize(Card.minimumSize());
        // The layout follows the new size only once events are processed; without this the old
        // width could be measured.
        Idle();
        auto* kind = Find<QComboBox>(&Card, "KindCombo");
        EXPECT_GE(kind->width(), kind->sizeHint().width()) << "the codes beside it keep their widths";
        ClickButton(Card, "BtnCancel");
    });
}
