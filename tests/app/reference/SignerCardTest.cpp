/*
 * Tests the signer card against a real database: creating, copying, editing, viewing and deleting
 * a signer together with its user links, and saves that meet a lost connection or a clash on a
 * cluster. Show queues the test's lambda and then opens the card, so the lambda works the card
 * while ShowInfo has not yet returned. What was stored is read back by SQL from orders and
 * user_orders, not from the card, mostly after Show has returned and in places between two clicks
 * on OK.
 */
#include "ReferenceFixture.h"

#include "Classes/AppHandlerDBError.h"
#include "app/data/Caches.h"
#include "app/data/Login.h"
#include "app/reference/signers/MorvekInfoOrderFrm.h"
#include "support/database/CuttingProxy.h"
#include "support/database/TestServer.h"

#include <QPushButton>

namespace {

class SignerCard : public CReferenceTest {
protected:
    int Show(int id, int mode, const std::function<void()>& answer)
    {
        // The lambda refers to `answer`, which lives until ShowInfo has returned.
        Dialogs.Expect("InfoOrderForm", [&](QDialog&) { answer(); });
        return Card.ShowInfo(id, mode);
    }

    // The days are those of March 2024, so 5 is stored as 05.03.2024.
    void SetDate(const QString& control, int day) { Find<TDateExt>(&Card, control)->SetDate(EncodeDate(2024, 3, day)); }

    static QString LinkedUsers(int ord_id)
    {
        // Ordered by user, so that the joined text is stable: links to users 2 and 4 give "2,4",
        // and no link gives an empty text.
        return SqlList(QString("select uo_u_id from user_orders where uo_ord_id=%1 order by 1").arg(ord_id));
    }

    TInfoOrderForm Card;
};

// The card starts empty, so several fields are wrong at once, and the message that appears shows
// which check comes first. Each refusal is followed by filling just what it asked for, which
// brings up the next one.
TEST_F(SignerCard, CreatesASignerOnceEveryCheckIsMet)
{
    const int result = Show(DB_NULL_INT, IEM_New, [&] {
        ExpectRefusal(Card, "Не введено дату початку дії", "DatePicker");
        SetDate("DatePicker", 5);
        // An end equal to the start, 5 and 5, is refused; the end on the next day, 6, passes this
        // check and leads to the one for the organisation.
        SetDate("DateFinishPicker", 5);
        ExpectRefusal(Card, "Дата закінчення дії повинна бути пізніша за дату початку", "DateFinishPicker");
        SetDate("DateFinishPicker", 6);
        ExpectRefusal(Card, "Не введено організацію", "OFirmEdit");

        // Choosing the user fills in the organisation too, so that refusal does not come again.
        ExpectUserChoice("Гнатюк");
        ClickButton(Card, "UserSelBtn");
        EXPECT_EQ(TextOf(Card, "OFirmEdit"), "Львівська філія");
        const std::pair<const char*, const char*> required[] = {
            {"ExecAuthorizationCombo", "Не введено документ \"на підставі\" "},
            {"ExecPersonFullEdit", "Не введено повне ім'я та посаду особи, що укладає договір"},
            {"ExecPersonNameEdit", "Не введено ім'я особи, що укладає договір"},
            {"ExecPersonPostEdit", "Не введено посаду особи, що укладає договір"}};
        // The array follows the order of the card's checks: each pass meets the message for the
        // next empty field and then fills that field. The values run from " т1 " to " т4 ", and
        // the row read at the end holds them without the spaces.
        int number = 0;
        for (const auto& [control, message] : required) {
            ExpectRefusal(Card, message, control);
            Enter(Card, control, QString(" т%1 ").arg(++number));
        }
        Enter(Card, "ExecMaxPriceEdit", "-1");
        ExpectRefusal(Card, "Введено невірну максимальну суму", "ExecMaxPriceEdit");
        // The comma is the decimal sign. The three decimals are stored as two, rounded up to
        // 12,13.
        Enter(Card, "ExecMaxPriceEdit", "12,125");

        // Changing the organisation does not replace the user chosen before, so the two disagree
        // until a user is chosen again.
        ExpectFirmChoice("Одеська");
        ClickButton(Card, "OFSelectBtn");
        ExpectRefusal(Card, "Вказаний користувач належить іншій ніж вказана організації", "UserEdit");
        // An empty search takes the first user on offer. The save that follows stores organisation
        // 3 and a link to user 3.
        ExpectUserChoice("");
        ClickButton(Card, "UserSelBtn");
        KeepPicture(&Card, "signer-card");
        ClickButton(Card, "BtnOk");
    });
    ASSERT_EQ(result, mrOk);
    EXPECT_EQ(SqlText("select ord_date, ord_date_finish, ord_of_id, ord_authorization, ord_person_full, "
                      "ord_person_name, ord_person_post, ord_max_price from orders where ord_id=" +
                      QString::number(Card.NewOrderId)),
              "05.03.2024|06.03.2024|3|т1|т2|т3|т4|12,13");
    EXPECT_EQ(LinkedUsers(Card.NewOrderId), "3");
}

// The commit is carried out but its answer is cut off, so the card cannot tell at first whether
// the signer was stored. The second OK has to allow for that: a plain repeat of the insert would
// leave signers + 2 rows instead of signers + 1.
TEST_F(SignerCard, ASaveRepeatedAfterItsCommitWentUnansweredStoresNothingTwice)
{
    CCuttingProxy proxy(CTestServer::Instance().GetPort());
    Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(proxy.GetPort()));
    // Logs in again once the port is changed, as only a new connection goes through the proxy.
    Data.LogIn("admin");
    const int signers = SqlInt("select count(*) from orders");
    const int result = Show(DB_NULL_INT, IEM_New, [&] {
        SetDate("DatePicker", 5);
        ExpectUserChoice("Гнатюк");
        ClickButton(Card, "UserSelBtn");
        for (const QString control :
             {"ExecAuthorizationCombo", "ExecPersonFullEdit", "ExecPersonNameEdit", "ExecPersonPostEdit"})
            Enter(Card, control, "т");
        proxy.CutAfterCommit();
        Dialogs.Expect("TDBMessageForm", [](QDialog& error) {
            EXPECT_TRUE(TextOf(error, "MessageLabel").contains("невідомо, чи їх збережено"));
            error.reject();
        });
        ClickButton(Card, "BtnOk");
        ASSERT_TRUE(proxy.TakeCut());
        // The error dialog was rejected, so the test restores the link itself. OK is then clicked
        // on the same card, which still holds what was entered.
        DBReconnect();
        ClickButton(Card, "BtnOk");
    });
    ASSERT_EQ(result, mrOk);
    EXPECT_EQ(SqlInt("select count(*) from orders"), signers + 1);
    EXPECT_EQ(SqlText("select ord_person_name from orders where ord_id=" + QString::number(Card.NewOrderId)), "т");
    // A link stored twice would read "2,2".
    EXPECT_EQ(LinkedUsers(Card.NewOrderId), "2");
}

TEST_F(SignerCard, ALinkLostDuringTheSaveIsOfferedToBeRestoredAndTheCardThenSaves)
{
    CCuttingProxy proxy(CTestServer::Instance().GetPort());
    Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(proxy.GetPort()));
    Data.LogIn("admin");
    // Only Reconnect may be used to restore the link; a call of Connect or Disconnect fails the
    // test.
    const CAppHandlerDBError handler({.IsActive = [] { return true; },
                                      .Reconnect = DBReconnect,
                                      .Connect = [] { ADD_FAILURE() << "connect"; },
                                      .Disconnect = [] { ADD_FAILURE() << "disconnect"; }});
    const int result = Show(7, IEM_Edit, [&] {
        Enter(Card, "ExecPersonPostEdit", "Перший заступник директора");
        // The server's time, the idle limit and the start of the transaction get through; the first write does not.
        proxy.CutAtCommand(4);
        Dialogs.Expect("TDBMessageForm", [](QDialog& error) {
            EXPECT_EQ(TextOf(error, "MessageLabel"), "Помилка сервера. Запис припинено.");
            auto* reconnect = error.findChild<QPushButton*>("BtnReconnect");
            ASSERT_TRUE(reconnect) << "only " << error.findChildren<QPushButton*>().size() << " buttons";
            Click(reconnect);
        });
        ClickButton(Card, "BtnOk");
        EXPECT_TRUE(proxy.TakeCut());
        EXPECT_TRUE(DBIsLoggedIn());
        // What was typed has to outlast the reconnection, as the second OK saves from the same
        // card.
        EXPECT_EQ(TextOf(Card, "ExecPersonPostEdit"), "Перший заступник директора");
        ClickButton(Card, "BtnOk");
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(SqlText("select ord_person_post from orders where ord_id=7"), "Перший заступник директора");
}

TEST_F(SignerCard, ACopyKeepsThePersonButNoDatesLinkOrForeignOrganisation)
{
    // Organisation 4, chosen further down, gets the kind for which the fields emptied there are
    // not required.
    Sql("update owned_firms set of_kind=1 where of_id=4");
    Data.LogIn("operator");
    const int result = Show(3, IEM_New, [&] {
        // Joined, the two texts are empty only if both fields are.
        EXPECT_EQ(TextOf(Card, "OFirmEdit") + TextOf(Card, "UserEdit"), "");
        EXPECT_FALSE(Find<TDateExt>(&Card, "DateFinishPicker")->GetChecked());
        SetDate("DatePicker", 1);
        ExpectUserChoice("Єременко");
        // The refused user must not stay on the card: the check for links at the end expects none.
        Dialogs.ExpectMessage("Користувач належить організації, для якої ви не маєте права створювати документи");
        ClickButton(Card, "UserSelBtn");

        // A natural person needs only the name.
        ExpectFirmChoice("Дрогобицьке");
        ClickButton(Card, "OFSelectBtn");
        for (const char* control : {"ExecPersonFullEdit", "ExecAuthorizationCombo", "ExecMaxPriceEdit"})
            Enter(Card, control, "");
        ClickButton(Card, "BtnOk");
    });
    EXPECT_EQ(result, mrOk);
    // The signer copied from keeps organisation 3 and its 500000. The copy has organisation 4, and
    // its emptied sum is stored as NULL, not as 0.
    EXPECT_EQ(
        SqlList("select ord_of_id, ord_max_price from orders where ord_person_name like 'Мороз%' order by ord_id"),
        "3|500000,4|NULL");
    EXPECT_EQ(LinkedUsers(Card.NewOrderId), "");
}

TEST_F(SignerCard, EditsTheLinkTogetherWithTheSigner)
{
    // OK on an unchanged card gives mrNo, not mrOk.
    EXPECT_EQ(Show(7, IEM_Edit, [&] { ClickButton(Card, "BtnOk"); }), mrNo);

    // Makes the insert of the new link fail, so that the save as a whole has to be undone, the
    // cancelled flag included.
    Sql("create trigger refuse before insert on user_orders for each row signal sqlstate '45000'");
    Show(7, IEM_Edit, [&] {
        Click(Find(&Card, "CancelChk"));
        ExpectUserChoice("Ґудзь");
        ClickButton(Card, "UserSelBtn");
        Dialogs.Expect("TDBMessageForm", [](QDialog& error) { error.reject(); });
        ClickButton(Card, "BtnOk");
        // The linked user and the flag are read as one text: user 1 and flag 0 give "10", as
        // before the failed save. After the trigger is dropped, the second OK stores user 7 and
        // flag 1, hence "71".
        EXPECT_EQ(LinkedUsers(7) + SqlText("select ord_canceled from orders where ord_id=7"), "10");
        Sql("drop trigger refuse");
        ClickButton(Card, "BtnOk");
    });
    EXPECT_EQ(LinkedUsers(7) + SqlText("select ord_canceled from orders where ord_id=7"), "71");

    Show(7, IEM_Edit, [&] {
        ClickButton(Card, "UserDelBtn");
        ClickButton(Card, "BtnOk");
    });
    EXPECT_EQ(LinkedUsers(7), "");
}

TEST_F(SignerCard, SeveralLinksAreShownAndLeftAlone)
{
    // Signer 2 already has user 2, so this makes a second link.
    Sql("insert into user_orders (uo_u_id, uo_ord_id) values (4, 2)");
    Show(2, IEM_Edit, [&] {
        EXPECT_EQ(TextOf(Card, "UserEdit"), "Декілька користувачів: Гнатюк Ігор Васильович, Іваськів Тарас Богданович");
        EXPECT_FALSE(IsShown(Card, "UserSelBtn") || IsShown(Card, "UserDelBtn"));
        // Some other field has to change, as OK on an unchanged card would not show that a save
        // leaves the links alone.
        Type(Find(&Card, "TextMemo"), "нотатка");
        ClickButton(Card, "BtnOk");
    });
    EXPECT_EQ(LinkedUsers(2), "2,4");

    Data.LogIn("odesa");
    Show(2, IEM_View, [&] {
        EXPECT_EQ(Find<TMemoExt>(&Card, "TextMemo")->GetText(), "нотатка");
        EXPECT_TRUE(Find<TMemoExt>(&Card, "TextMemo")->GetReadOnly());
        EXPECT_FALSE(IsShown(Card, "BtnOk") || IsShown(Card, "OFSelectBtn") || IsShown(Card, "CancelChk"));
        ClickButton(Card, "BtnCancel");
    });
}

TEST_F(SignerCard, DeletesOnlyWhatIsUnusedAndWithinReach)
{
    // Gives signer 2 a document, which is what forbids its deletion below.
    Sql("insert into documents (dc_kind, dc_state, dc_u_id, dc_ord_id) values (1, 2, 1, 2)");
    Data.LogIn("operator");
    // No signer has the id 99; signer 3 belongs to an organisation out of this operator's reach;
    // signer 2 is used by the document just inserted; signer 4 is linked to a user.
    const std::tuple<int, int, const char*> refusals[] = {
        {99, IEM_View, "Запис про особу відсутній в базі"},
        {99, IEM_New, "Оригінальнй запис про особу відсутній в базі"},
        {3, IEM_Edit, "Ви не маєте права виправляти осіб цієї огранізації"},
        {3, IEM_Delete, "Ви не маєте права виправляти осіб цієї огранізації"},
        {2, IEM_Delete, "Цей запис про особу вже використано в договорах. Видалення заборонено."},
        {4, IEM_Delete, "Цей запис про особу вже зв'язаний з користувачами. Видалення заборонено."}};
    // ShowInfo is called directly, without Show, as each case ends in a raised message and no card
    // is expected to open.
    for (const auto& [id, mode, message] : refusals)
        EXPECT_EQ(MessageRaisedBy([&] { Card.ShowInfo(id, mode); }), message);

    Sql("delete from user_orders where uo_ord_id=4");
    // The answer "no" comes first, so the row is still there for "yes": one row is left, then
    // none.
    for (const auto& [answer, result, left] : {std::tuple{IDNO, mrCancel, 1}, std::tuple{IDYES, mrOk, 0}}) {
        Dialogs.ExpectMessage("Ви напевне бажаєте видалити цей запис про особу?", answer);
        EXPECT_EQ(Card.ShowInfo(4, IEM_Delete), result);
        EXPECT_EQ(SqlInt("select count(*) from orders where ord_id=4"), left);
    }
}

// Adds nothing to the helpers; it gives the cluster test a suite name of its own.
class SignerCardOnCluster : public SignerCard {};

TEST_F(SignerCardOnCluster, ASaveThatClashesWithACommitThroughAnotherNodeIsRunAgainAndStored)
{
    const int result = Show(7, IEM_Edit, [&] {
        Enter(Card, "ExecPersonPostEdit", "Перший заступник директора");
        ClickButton(Card, "UserDelBtn");
        // Removing the user above makes the save touch user_orders, where the blocker's lock stops
        // it. The rival is created just before OK, as its limited wait for the card begins at
        // once.
        CRivalOnAnotherNode rival("select * from user_orders where uo_ord_id=7 for update",
                                  "update orders set ord_text='Змінено через інший вузол' where ord_id=7");
        ClickButton(Card, "BtnOk");
        // Without this the test would also pass when no clash took place.
        EXPECT_TRUE(rival.Clashed());
    });
    EXPECT_EQ(result, mrOk);
    // The save that is run again stores the card's own text, so the rival's ord_text does not
    // remain.
    EXPECT_EQ(SqlText("select ord_person_post, ord_text from orders where ord_id=7"),
              "Перший заступник директора|Підписує договори за відсутності директора");
    EXPECT_EQ(LinkedUsers(7), "");
}

} // namespace
