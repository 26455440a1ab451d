/*
 * Checks the classifier and firm data that the program keeps in memory, together with the lookups
 * and tree walks built on it. Creating CAppData fills these caches, which do not follow later
 * changes in the tables, so a test that changes rows through SQL reloads them before looking. The
 * last test leaves the caches aside and queries the demo data for contradictions.
 */
#include "app/data/Caches.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/data/Sql.h"
#include "support/appdata/AppData.h"

namespace {

std::set<int> Subtree(int of_id)
{
    // The -7 is there to be removed: passing true makes the walk clear the set first, so no
    // expected result contains it.
    std::set<int> ids{-7};
    CollectOwnedFirmSubtree(of_id, ids, true);
    return ids;
}

} // namespace

TEST(Caches, AreLoadedWholeOrNotAtAll)
{
    CAppData data;
    EXPECT_EQ(ActionTypes.size(), 11u);
    EXPECT_EQ(Banks.front().bnk_code, "390101");
    EXPECT_EQ(FindWorkKind(WorkKinds, 2).wk_dc_number_prefix, "ТЗ");
    EXPECT_TRUE(FindEDocumentKind(EDocumentKinds, 2).ek_needs_number);
    // A lookup that finds nothing, here for a null id, returns a record that is not loaded instead
    // of failing.
    EXPECT_FALSE(FindWorkKind(WorkKinds, DB_NULL_INT).IsLoaded());

    // One table that cannot be read is enough to empty all: work kinds and firms, whose tables are
    // intact, are gone as well.
    Sql("drop table banks");
    EXPECT_TRUE(MessageRaisedBy(DBLoadCaches).startsWith("Помилка завантаження класифікаторів:"));
    EXPECT_TRUE(WorkKinds.empty() && !GetOwnedFirm(1).IsLoaded());
}

TEST(Caches, AWorkKindsOwnEDocumentParametersWinOverTheCommonOnes)
{
    CAppData data;
    Sql("insert into edockind_text_params (ektp_ek_id, ektp_wk_id, ektp_text_params) "
        "values (1, null, 'common'), (1, 2, 'own'), (2, 2, 'other')");
    DBLoadCaches();
    EXPECT_EQ(GetEDocKindTextParams(1, 2), "own");
    EXPECT_EQ(GetEDocKindTextParams(1, 3), "common");
    // The only row for document kind 2 belongs to work kind 2, so work kind 3 finds neither its
    // own nor a common text.
    EXPECT_EQ(GetEDocKindTextParams(2, 3), "");
}

TEST(OwnedFirms, RightsReachEveryLevelButFiltersOnlyThree)
{
    CAppData data(TTestData::Firm, "operator");
    // Firm 7 lies on the fourth level, along 1, 2, 4, 7. The walk in memory reaches it, the SQL
    // filter below stops at 6.
    Sql("insert into owned_firms (of_id, of_of_id_parent, of_shortname) values (7, 4, 'Дільниця')");
    ReloadOwnedFirms();
    EXPECT_EQ(Subtree(1), (std::set{1, 2, 3, 4, 5, 6, 7}));
    // An unknown id still yields itself.
    EXPECT_EQ(Subtree(99), (std::set{99}));
    EXPECT_TRUE(IsInOperatorSubtree(7) && !IsInOperatorSubtree(1) && !IsInOperatorSubtree(3));
    EXPECT_EQ(DBSelectInts("select of_id from owned_firms where of_id in(" + OwnedFirmFilterSql(true) + ") order by 1",
                           {{"of_id", 1}}),
              (std::vector{1, 2, 3, 4, 5, 6}));

    QStringList children;
    for (auto [child, end] = OwnedFirmChildren.equal_range(1); child != end; ++child)
        children << OwnedFirms[child->second].of_shortname;
    EXPECT_EQ(children, (QStringList{"Львівська філія", "Одеська філія", "Полтавська філія"}));
}

TEST(OwnedFirms, AWalkEndsOnACycleAndDescendsBelowIdsAlreadyCollected)
{
    CAppData data;
    // Firm 4 lies below 2, so this closes a ring of the two and cuts both off from firm 1.
    Sql("update owned_firms set of_of_id_parent=4 where of_id=2");
    ReloadOwnedFirms();
    EXPECT_EQ(Subtree(2), (std::set{2, 4}));
    // Passing false keeps what the set holds, hence 99 in the result. Firm 3 is there beforehand
    // too, and its presence must not stop the walk from going below it.
    std::set<int> ids{3, 99};
    CollectOwnedFirmSubtree(1, ids, false);
    EXPECT_EQ(ids, (std::set{1, 3, 5, 6, 99}));
}

TEST(OwnedFirms, BankAccountText)
{
    // Both parts are trimmed. The prefix is left out for the account that begins with UA, stays
    // when only the bank is known, and disappears when both parts are blank.
    const std::array<QString, 3> cases[] = {{" 2600 ", "\tБанк ", "п/р 2600 в Банк"},
                                            {"UA21", "Банк", "UA21 в Банк"},
                                            {"", "Банк", "п/р в Банк"},
                                            {"2600", "", "п/р 2600"},
                                            {" ", " ", ""}};
    for (const auto& [account, bank, expected] : cases)
        EXPECT_EQ(FormatBankAccountText(account, bank), expected);
}

TEST(DemoData, HangsTogether)
{
    CAppData data(TTestData::Demo);
    EXPECT_EQ(SqlText("select distinct dc_state from documents where dc_kind=1 order by 1"), "1\n2\n3\n4\n5");
    // Each query selects rows that break a rule, so an empty result means the data agrees. In the
    // third, a null date makes the comparison null, and such a row is not reported.
    const char* const faults[] = {
        "select dc_number from documents where dc_number<>'' group by dc_number having count(*)>1",
        "select dc_id from documents where dc_kind=1 and not exists(select * from customers where cust_dc_id=dc_id)",
        "select dc_id from documents where datediff(dc_date_finish_curr, dc_date)<>dc_term_curr and dc_kind=1",
        "select al_id from action_log where al_time>now()",
    };
    for (const char* query : faults)
        EXPECT_EQ(SqlText(query), "") << query;
}
