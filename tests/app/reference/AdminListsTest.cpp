/*
 * Drives the action log and the operator lists through their own controls and compares the rows
 * shown with rows selected directly from the test database. Expected values are SQL conditions or
 * id lists that the server evaluates, so filtering is checked against a second source. A changed
 * filter takes effect only when the frame's query is run again, which the helpers do before they
 * read a column. Later steps of a test build on the filter that earlier steps left behind.
 */
#include "ReferenceFixture.h"

#include "Common/PathsIni.h"
#include "Controls/combo/ComboBoxExt.h"
#include "app/data/Caches.h"
#include "app/data/Constants.h"
#include "app/data/DataModule.h"
#include "app/data/Login.h"
#include "app/reference/operators/MorvekFramActionLog.h"
#include "app/reference/operators/MorvekFramOperators.h"
#include "app/reference/operators/MorvekFramUsers.h"
#include "app/reference/operators/MorvekSelectUserFrm.h"

namespace {

void Pick(QWidget& form, const QString& list, const QString& item)
{
    Choose(Find<QComboBox>(&form, list), item);
}

/// Runs the frame's query and returns a column.
QString Found(TFrameCustomQry& frame, const QString& field)
{
    ClickButton(frame, "ExecuteBtn");
    return Listed(frame, field);
}

// Fills the log with 200 entries whose operator, organisation, action and document ids run in
// cycles of 5, 7, 11 and 6, so that combined filters still find rows. Entry 1 belongs to operator
// 2, organisation 2, action 2 and document 1; entry 6 has no document, because 6 % 6 is 0 and
// nullif turns that into null.
class ActionLog : public CReferenceTest {
protected:
    ActionLog()
    {
        Sql("insert into owned_firms (of_id, of_of_id_parent, of_kind, of_shortname, of_name) values (7, 4, 2, 'IV', "
            "'')");
        // Documents 2 and 3 carry the characters that LIKE takes for wildcards, and 4 is what such
        // a pattern would match as well. Document 5 repeats the number 1 but is of another kind
        // and has document 2 as its main one.
        Sql("insert into documents (dc_id, dc_kind, dc_state, dc_u_id, dc_number, dc_dc_id_main) values "
            "(1, 1, 2, 1, '1', null), (2, 1, 2, 1, '12_%', null), (3, 1, 2, 1, '912_%', null), "
            "(4, 1, 2, 1, '1234', null), (5, 2, 2, 1, '1', 2)");
        // Every six hours from 1 March, so that entries fall on each midnight.
        Sql("delete from action_log");
        Sql("insert into action_log (al_id, al_time, al_u_id, al_of_id, al_action, al_dc_id) "
            "select seq, timestamp('2024-03-01') + interval 6 * (seq - 1) hour, 1 + seq % 5, 1 + seq % 7, 1 + seq % "
            "11, "
            "nullif(seq % 6, 0) from seq_1_to_200");
        ReloadOwnedFirms();
        Log.Initialize();
        Log.LoadSettings("Test");
        Log.resize(1100, 500);
        Activate(&Log);
    }

    // The condition has to match at least one entry; otherwise an empty grid would pass against an
    // empty expectation.
    void ExpectRows(const QString& condition)
    {
        const QString expected = SqlList("select al_id from action_log where " + condition + " order by al_id");
        EXPECT_NE(expected, "") << condition;
        EXPECT_EQ(Found(Log, "al_id"), expected) << condition;
    }

    static TDateTime March(int day) { return EncodeDate(2024, 3, day); }

    TFrameActionLog Log;
    TDateExt* const Begin = Find<TDateExt>(&Log, "BeginDateExt");
    TDateExt* const End = Find<TDateExt>(&Log, "EndDateExt");
};

TEST_F(ActionLog, FiltersByOrganisationOperatorAndAction)
{
    ExpectRows("al_of_id=1");
    // Branches are followed two levels down. Organisation 7 lies below 4, which lies below 2, so
    // it is out of reach from organisation 1 but is found from 2.
    Click(Find(&Log, "ExecutorBranchChk"));
    EXPECT_TRUE(Log.ParamsChanged);
    ExpectRows("al_of_id<>7");
    ExpectFirmChoice("Львівська");
    ClickButton(Log, "ExecutorBtn");
    ExpectRows("al_of_id in(2, 4, 7)");

    // Filtering by operator sets the organisation aside, and until an operator is chosen it lets
    // everything through, hence the condition true.
    Pick(Log, "SelectKindCombo", "Оператор");
    ExpectRows("true");
    ExpectUserChoice("Єременко");
    ClickButton(Log, "UserButton");
    ExpectRows("al_u_id=3");
    Pick(Log, "ActionTypeCombo", SqlText("select at_name from action_types where at_id=5"));
    ExpectRows("al_u_id=3 and al_action=5");
    ClickButton(Log, "AllUsersButton");
    ExpectRows("al_action=5");
}

TEST_F(ActionLog, APeriodHoldsWholeDaysAndNumbersAreLiteral)
{
    Pick(Log, "SelectKindCombo", "Оператор");
    // Each day has four entries, so 10 March holds entries 37 to 40. Entry 41 is stamped 11 March
    // 00:00 and must stay out, although it lies only a midnight away from the chosen day.
    End->SetDate(March(10));
    ExpectRows("date(al_time)<='2024-03-10'");
    Begin->SetDate(March(10));
    ExpectRows("date(al_time)='2024-03-10'");
    Begin->SetDate(March(11));
    EXPECT_EQ(MessageRaisedBy([&] { Log.Execute(); }), "Період дат: початкова дата перевищує кінцеву");
    EXPECT_TRUE(Log.HasRows());
    End->SetChecked(false);
    ExpectRows("date(al_time)>='2024-03-11'");
    Begin->SetChecked(false);

    Click(Find(&Log, "DCNumberChk"));
    // Typed numbers are taken literally. As a pattern, 12_% would also find 1234, but here it
    // finds only document 2. Document 5 is absent from the results for 1, although its number is 1
    // and entries refer to it.
    const std::tuple<const char*, const char*, const char*> cases[] = {{"починається з", "1", "1, 2, 4"},
                                                                       {"починається з", "12_", "2"},
                                                                       {"включає", "2_%", "2, 3"},
                                                                       {"cпівпадає з", "12_%", "2"},
                                                                       {"cпівпадає з", "1", "1"}};
    for (const auto& [match, number, documents] : cases) {
        Pick(Log, "DCNumberCombo", match);
        Enter(Log, "DCNumberEdit", number);
        ExpectRows(QString("al_dc_id in(%1)").arg(documents));
    }
}

TEST_F(ActionLog, ShowsAContractsEntriesAlsoForItsAgreementAndRemembersTheFilter)
{
    // Two days of four entries come before 3 March, so its first entry is number 9, which gives
    // al_id>8. The null end date leaves the period open.
    Log.ShowOperatorActions(2, 99, March(3), DB_NULL_DATE);
    const QString ofOperator = SqlList("select al_id from action_log where al_u_id=2 and al_id>8 order by 1");
    EXPECT_EQ(Listed(Log, "al_id"), ofOperator);
    Log.SaveSettings("Test");

    // Document 5 has 2 as its main document, so the entries of 2 are shown. The two calls with the
    // unknown id 99 must leave those rows in place.
    Log.ShowDocumentActions(5);
    Log.ShowDocumentActions(99);
    Log.ShowOperatorActions(99, DB_NULL_INT, DB_NULL_DATE, DB_NULL_DATE);
    EXPECT_EQ(Listed(Log, "al_id"), SqlList("select al_id from action_log where al_dc_id=2 order by 1"));

    Log.LoadSettings("Test");
    EXPECT_EQ(Found(Log, "al_id"), ofOperator);
    KeepPicture(&Log, "action-log");
}

TEST_F(ActionLog, RefusesARememberedChoiceThatIsGone)
{
    // Loading accepts both stored ids although nothing has them. The refusal comes when the query
    // runs, and only for the one that the chosen kind uses.
    Options.WriteInteger("TestFrameActionLog", "ExecutorEdit", "Tag", 99);
    Options.WriteInteger("TestFrameActionLog", "UserEdit", "Tag", 99);
    Log.LoadSettings("Test");
    EXPECT_EQ(MessageRaisedBy([&] { Log.Execute(); }), "Вибрана організація відсутня в базі");
    Pick(Log, "SelectKindCombo", "Оператор");
    EXPECT_EQ(MessageRaisedBy([&] { Log.Execute(); }), "Вибраний оператор відсутній в базі");
}

class OperatorLists : public CReferenceTest {
protected:
    /// The ids of the list of that kind, as the server orders the names.
    void ExpectOperators(int kind, const QString& ids)
    {
        Find<TComboBoxExt>(&Operators, "SelectKindCombo")->SetItemIndex(kind);
        Operators.Execute();
        EXPECT_EQ(Listed(Operators, "u_id"), ByName(ids)) << kind;
    }

    static QString ByName(const QString& ids)
    {
        return SqlList("select u_id from users where u_id in(" + ids + ") order by u_name");
    }

    QString ValueOf(int u_id, const QString& field) const
    {
        EXPECT_TRUE(Operators.GetDataSet()->Locate("u_id", u_id));
        return Operators.GetDataSet()->FieldByName(field)->GetAsString();
    }

    TFrameOperators Operators;
};

TEST_F(OperatorLists, UnderASharedAccountTheLogTellsWhoIsConnected)
{
    // Operator 3 came and left within one second; 4 and 5 came 24 and 25 hours ago.
    Sql("insert into action_log (al_time, al_u_id, al_of_id, al_action) values (now(), 3, 3, 1), (now(), 3, 3, 2), "
        "(now() - interval 24 hour, 4, 4, 1), (now() - interval 25 hour, 5, 5, 1)");
    {
        // A second workstation logs in and stays.
        TDBDM* const first = DBDM;
        // Declared first in the block so that it runs last: the second data module is destroyed
        // while DBDM points to it, then the user is put back, and only then does DBDM return to
        // the first workstation.
        const CScopeExit back([first] { DBDM = first; });
        const CScopedValue user(CurrentUser, CDBUser());
        DBDM = nullptr;
        TDBDM second;
        Data.LogIn("operator");
        DBDM = first;
        // Operator 3 has left and 5 came too long ago, but 4, who came a day back, still counts.
        ExpectOperators(0, "1, 2, 4");
        DBDM = &second;
    }
    ExpectOperators(1, "1, 2, 3");
    Activate(&Operators);
    KeepPicture(&Operators, "connected-operators");
    ExpectOperators(2, "select u_id from users");
    EXPECT_EQ(ValueOf(2, "connection_status") + ValueOf(3, "connection_status") + ValueOf(7, "connection_status"),
              "100");
    // Both entries of operator 3 carry the same time, so the time alone cannot decide which is the
    // last; the leaving has to win.
    EXPECT_EQ(ValueOf(3, "last_action_name"), SqlText("select at_name from action_types where at_id=2"));
    EXPECT_EQ(ValueOf(5, "last_action_time"), SqlText("select al_time from action_log where al_u_id=5"));
    EXPECT_EQ(ValueOf(7, "last_action_time") + ValueOf(7, "last_action_name"), "");
}

TEST_F(OperatorLists, WithOwnAccountsTheServerTellsWhoIsConnected)
{
    for (const char* login : {"admin", "operator", "odesa"})
        Data.CreateServerAccount(login, "secret");
    // Without the process privilege the server shows an account only its own connections, and
    // colleagues would be missed.
    Sql("grant process on *.* to admin");
    DBLogin({g_PathsIni.ConnectionParameters(CAppData::OwnAccountConnection), "admin", "secret"});
    TDBConnection colleague, elsewhere;
    colleague.Params = elsewhere.Params = DBDM->MainDatabase.Params;
    colleague.Params.UserName = "operator";
    colleague.Open();
    elsewhere.Params.UserName = "odesa";
    elsewhere.Params.Database = "information_schema";
    elsewhere.Open();

    ExpectOperators(0, "1, 2");
    ExpectOperators(2, "select u_id from users");
    // Operator 3 has the flag although the list of connected operators above leaves them out: the
    // flag takes in connections to other databases too.
    EXPECT_EQ(ValueOf(2, "connection_status") + ValueOf(3, "connection_status") + ValueOf(4, "connection_status"),
              "110");
}

TEST_F(OperatorLists, AccountsAreSearchedByTextOrganisationAndState)
{
    Sql("update users set u_comment='Copy 100%' where u_id=7");
    TFrameUsers users;
    users.Initialize();
    users.LoadSettings("Test");
    Activate(&users);
    EXPECT_EQ(Found(users, "u_id"), ByName("select u_id from users"));
    EXPECT_EQ(Listed(users, "u_admin").count('1'), 1);

    Pick(users, "CmbBoxWhereStr", "з довільною частиною");
    // As a wildcard the percent sign would find everybody, not just operator 7 with the comment
    // Copy 100%. Upper and lower case are treated alike until the check box below is clicked.
    for (const auto& [text, ids] : {std::pair{"ФІЛІЇ", "2, 3, 6"}, {"олег", "7"}, {"%", "7"}, {"copy", "7"}}) {
        Enter(users, "EditStr", text);
        EXPECT_EQ(Found(users, "u_id"), ByName(ids)) << text;
    }
    Click(Find(&users, "ChkBoxCaseStr"));
    EXPECT_EQ(Found(users, "u_id"), "");
    Find<TComboBoxExt>(&users, "EditStr")->SetText(QString(254, 'a'));
    EXPECT_EQ(MessageRaisedBy([&] { users.Execute(); }), "Рядок пошуку не повинен бути довший за 250 символів.");

    Enter(users, "EditStr", "");
    Click(Find(&users, "SelByFirmChk"));
    EXPECT_EQ(Found(users, "u_id"), ByName("1, 7"));
    Click(Find(&users, "ExecutorBranchChk"));
    Pick(users, "UserStateCombo", "Дійсні");
    EXPECT_EQ(Found(users, "u_id"), ByName("1, 2, 3, 4, 5, 7"));
    Pick(users, "UserStateCombo", "Видалені");
    EXPECT_EQ(Found(users, "u_id"), "6");
    Pick(users, "UserStateCombo", "Дійсні");
    Found(users, "u_id");
    KeepPicture(&users, "operators");
}

TEST_F(OperatorLists, TheChooserKeepsItsRowsUntilAnotherOrganisationIsFixed)
{
    TSelectUserForm chooser;
    const auto choose = [&](int of_id, const std::function<void()>& answer) {
        Dialogs.Expect("SelectUserForm", [&](QDialog&) { answer(); });
        return chooser.SelectUser(of_id);
    };
    ExpectUserChoice("");
    EXPECT_EQ(chooser.SelectUser(2), 2);
    EXPECT_FALSE(Find(&chooser, "ExecutorBtn")->isEnabled());

    // Typing changes the filter without running it, so the chooser asks before it gives out a row
    // found by the old one. IDNO leaves it open for the second press; IDYES takes operator 2 from
    // the rows kept since the first call.
    const auto changeFilterAndInsist = [&] {
        EXPECT_TRUE(Find(&chooser, "ExecutorBtn")->isEnabled());
        Type(&chooser, "інший");
        KeepPicture(&chooser, "operator-choice");
        for (int answer : {IDNO, IDYES}) {
            Dialogs.ExpectMessage("Параметри запиту було змінено.", answer);
            ClickButton(chooser, "SelButton");
        }
    };
    EXPECT_EQ(choose(DB_NULL_INT, changeFilterAndInsist), 2);
    const auto nothingToChoose = [&] {
        // With organisation 3 fixed the old rows are gone: Ctrl+Enter finds nothing to take and
        // leaves the chooser open, so it has to be cancelled.
        Press(&chooser, Qt::Key_Return, Qt::ControlModifier);
        ClickButton(chooser, "CancelBtn");
    };
    EXPECT_EQ(choose(3, nothingToChoose), DB_NULL_INT);
}

} // namespace
