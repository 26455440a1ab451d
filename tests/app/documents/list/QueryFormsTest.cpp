#include "ListData.h"
#include "app/data/Sql.h"
#include "app/documents/list/DocumentQuery.h"
#include "platform/mysql/DBQuery.h"
#include "support/appdata/AppData.h"

namespace {

/// The listed contracts, and parties that put each form of the query to the test: every side from 0 to 3, positions
/// whose order differs from the order of their ids and ties that the id breaks, null texts, a side whose only party
/// has no texts, a contract without parties, and texts long enough to be cut.
void InsertEdgeParties()
{
    InsertListedContracts();
    Sql("insert into documents (dc_id, dc_kind, dc_state, dc_number, dc_date, dc_of_id, dc_of_id_curr, dc_u_id) "
        "values (8, 1, 2, 'А-1', '2020-01-10', 1, 1, 1), (9, 1, 1, null, null, 1, 1, 1)");
    Sql("insert into customers (cust_dc_id, cust_side, cust_index, cust_kind, cust_name, cust_address, cust_phone, "
        "cust_email) values "
        "(1, 2, 5, 2, 'Третя «П’ята»', 'вул. Довга; 1', null, 'c@d'),"
        "(1, 2, 1, 2, 'Третя перша', null, '(044) 1', null),"
        "(1, 2, 1, 2, null, 'тієї ж позиції', '(044) 2', ''),"
        "(1, 0, 0, 1, 'Нульова сторона', 'нуль', '0', 'z@z'),"
        "(1, 3, 0, 1, 'Третя сторона', 'три', '3', 't@t'),"
        "(3, 2, 0, 1, null, null, null, null),"
        "(4, 3, 0, 1, 'Лише сторона 3', null, null, null),"
        "(6, 1, 2, 2, repeat('Довга назва замовника ', 40), repeat('адреса ', 100), null, null),"
        "(6, 1, 1, 2, repeat('Є', 300), 'коротка', '1', '1'),"
        "(6, 2, 0, 2, repeat('ї', 2000), repeat('x', 3000), null, null)");
    Sql("update documents set dc_term_curr=null, dc_price_curr=null where dc_id=4");
}

/// Every field's definition, and every value of every row, in order. The signer's text is a text of its own length:
/// that is what the subqueries give when the server sorts the contracts as it reads them, as it does for a long list;
/// when a plan goes through a temporary table, they give it as a large object instead.
void ExpectSameResult(TDBQuery& grouped, TDBQuery& plain, const std::string& what)
{
    grouped.Open();
    plain.Open();
    ASSERT_EQ(grouped.GetFieldCount(), plain.GetFieldCount()) << what;
    for (int index = 0; index < plain.GetFieldCount(); ++index) {
        const TField& ours = *grouped.GetField(index);
        const TField& theirs = *plain.GetField(index);
        const std::string name = theirs.GetFieldName().toStdString();
        EXPECT_EQ(ours.GetFieldName(), theirs.GetFieldName()) << what;
        if (name == "ordr") {
            EXPECT_EQ(ours.GetDataType(), ftWideString) << what;
            EXPECT_EQ(ours.GetSize(), 780) << what;
            continue;
        }
        EXPECT_EQ(ours.GetDataType(), theirs.GetDataType()) << what << ' ' << name;
        EXPECT_EQ(ours.GetSize(), theirs.GetSize()) << what << ' ' << name;
    }
    ASSERT_EQ(grouped.GetRecordCount(), plain.GetRecordCount()) << what;
    for (; !plain.GetEof(); grouped.Next(), plain.Next()) {
        for (int index = 0; index < plain.GetFieldCount(); ++index) {
            const TField& ours = *grouped.GetField(index);
            const TField& theirs = *plain.GetField(index);
            EXPECT_EQ(ours.IsNull(), theirs.IsNull()) << what << ' ' << theirs.GetFieldName().toStdString();
            EXPECT_EQ(ours.GetAsString(), theirs.GetAsString())
                << what << " row " << plain.GetRecNo() << ' ' << theirs.GetFieldName().toStdString();
        }
    }
}

class ListQueryForms : public testing::Test {
protected:
    ListQueryForms() { InsertEdgeParties(); }

    CAppData Data;
};

} // namespace

TEST_F(ListQueryForms, GroupedPartiesGiveTheRowsAndValuesOfSubqueries)
{
    Sql("insert into owned_firms (of_id, of_of_id_parent, of_kind, of_name, of_shortname) values (9, 4, 2, 'а', 'а')");
    Sql("insert into documents (dc_kind, dc_state, dc_u_id, dc_of_id_curr) values (1, 2, 1, 9)");
    const CDocumentFilter filters[] = {
        {},
        {.WithBranches = true},
        {.WorkKindId = 2},
        {.State = ProjectOrActiveStates},
        {.State = DB_DC_STATE_CANCELED},
        {.PriceBegin = 10.999, .PriceEnd = 19.989},
        {.PriceBegin = 0},
        {.Start = {.Begin = Day(3, 10)}},
        {.Start = {.End = Day(3, 10)}},
        {.Stop = {Day(4, 2), Day(5, 1)}},
        {.Text = "Третя"},
        {.Text = "Замовник"},
        {.Text = "кадастр"},
        {.Text = "знижка*5"},
    };
    // The default limit on joined texts, and one short enough to cut them, within a character too.
    for (const int limit : {0, 7, 600}) {
        if (limit)
            DBExecute("set session group_concat_max_len=" + QString::number(limit));
        for (int number = 0; CDocumentFilter filter : filters) {
            filter.ExecutorId = 1;
            const auto grouped = CreateDocumentQuery(filter);
            const auto plain = CreateDocumentQuery(filter, {}, TPartyColumns::Subqueries);
            ASSERT_NE(grouped->GetSQL(), plain->GetSQL());
            ExpectSameResult(*grouped, *plain, "limit " + std::to_string(limit) + " case " + std::to_string(number++));
        }
    }
}

TEST_F(ListQueryForms, ExtraColumnsAndStrictGroupingKeepTheSubqueries)
{
    const CDocumentFilter filter{.ExecutorId = 1};
    const QString extra = ", (select count(*) from customers c where c.cust_dc_id=d1.dc_id) as parties ";
    const auto withExtra = CreateDocumentQuery(filter, extra);
    EXPECT_EQ(withExtra->GetSQL(), CreateDocumentQuery(filter, extra, TPartyColumns::Subqueries)->GetSQL());
    withExtra->Open();
    EXPECT_EQ(withExtra->FieldByName("parties")->GetAsInteger(), 1);

    DBExecute("set session sql_mode=concat(@@session.sql_mode, ',ONLY_FULL_GROUP_BY')");
    const auto strict = CreateDocumentQuery(filter);
    EXPECT_EQ(strict->GetSQL(), CreateDocumentQuery(filter, {}, TPartyColumns::Subqueries)->GetSQL());
    strict->Open();
    EXPECT_EQ(strict->GetRecordCount(), 6);
}
