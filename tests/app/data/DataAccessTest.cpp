/*
 * Checks the functions that read and write documents, parties, signers, news, templates and system
 * variables against a test database. Every test starts from the same six documents, adds the rows
 * it needs through SQL, calls the functions and compares ids, since the order of the results is
 * part of what is checked. Null, unknown and repeated ids are mixed in to show that they change
 * nothing.
 */
#include "app/data/DBActionLog.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBEDocuments.h"
#include "app/data/DBNews.h"
#include "app/data/DBOrganisations.h"
#include "app/data/DBSysDefines.h"
#include "app/data/DBTemplates.h"
#include "platform/runtime/Stream.h"
#include "support/appdata/AppData.h"

namespace {

using Ids = std::vector<int>;

// Takes the key as a pointer to member, so one helper serves all record types; the records' order
// is kept.
template <class Record>
Ids IdsOf(const std::vector<Record>& records, int Record::*key)
{
    Ids ids;
    for (const Record& record : records)
        ids.push_back(record.*key);
    return ids;
}

class DataAccess : public testing::Test {
protected:
    void SetUp() override
    {
        // Five of the six share a number and differ in date, kind or state, so that each condition
        // of the duplicate search can be seen at work. Document 3 is the deleted one, with state
        // 5.
        Sql("insert into documents (dc_id, dc_kind, dc_number, dc_date, dc_state, dc_dc_id_main, dc_u_id) values "
            "(1, 1, 'А-1', '2025-01-10', 2, null, 1), (2, 1, 'А-1', null, 1, null, 1), "
            "(3, 1, 'А-1', '2025-02-20', 5, null, 1), (4, 2, 'А-1', '2025-02-20', 2, 1, 1), "
            "(5, 2, '2', '2025-01-15', 4, 1, 1), (6, 1, 'А-1', '2025-01-10', 3, null, 1)");
    }

    CAppData Data;
};

} // namespace

TEST_F(DataAccess, DuplicatesShareNumberDateAndKindAndAreNotDeleted)
{
    EXPECT_EQ(DBFindDuplicateDocument("А-1", EncodeDate(2025, 1, 10), 1), 1);
    // The half day added to the date is ignored, and the last argument leaves document 1 itself
    // out, so its twin 6 is found.
    EXPECT_EQ(DBFindDuplicateDocument("А-1", EncodeDate(2025, 1, 10) + 0.5, 1, 1), 6);
    EXPECT_EQ(DBFindDuplicateDocument("А-1", DB_NULL_DATE, 1), 2);
    // Document 3 has this number, date and kind but is deleted. The plain search by number below
    // still lists it.
    EXPECT_EQ(DBFindDuplicateDocument("А-1", EncodeDate(2025, 2, 20), 1), DB_NULL_INT);
    EXPECT_EQ(DBFindDuplicateDocument("А-1", EncodeDate(2025, 2, 20), 2), 4);
    EXPECT_EQ(DBDocumentNumberExists("А-1", 1), (Ids{1, 2, 3, 6}));
    // Additions are ordered by date: 5 is from January, 4 from February.
    EXPECT_EQ(IdsOf(DBLoadDocumentAdditions(1), &CDBDocument::dc_id), (Ids{5, 4}));

    EXPECT_EQ(DBGetLastDocumentNumber(""), DB_NULL_INT);
    // The first pass has to create the counter, the second to change it.
    for (const int number : {1, 2}) {
        DBSetLastDocumentNumber("", number);
        EXPECT_EQ(DBGetLastDocumentNumber(""), number);
    }
}

TEST_F(DataAccess, ParametersComeBackInOrderWithTheirEmptyValues)
{
    Sql("insert into edocs (ed_id, ed_dc_id, ed_kind) values (1, 1, 1)");
    // Only the first equals sign separates name and value, so " x=y " is a value with its spaces.
    // The name that occurs twice must stay twice, in its place.
    const QString text = "я=12,5\r\nб=\r\nа= x=y \r\nа=0.25\r\n";
    DBSaveExtParams(1, false, "old=1");
    // Saving replaces the earlier set, so old=1 is gone, and a line without an equals sign is
    // dropped.
    DBSaveExtParams(1, false, text + "\nno sign");
    // The flag keeps two sets apart under the same id: clearing one below leaves sum=7 in the
    // other.
    DBSaveExtParams(1, true, "sum=7");
    EXPECT_EQ(DBLoadExtParams(1, false), text);
    // Values that read as numbers, with a comma or a point, are also stored as numbers; the empty
    // one and " x=y " give null.
    EXPECT_EQ(SqlText("select dep_param_number from document_ext_params order by dep_id"), "12,5\nNULL\nNULL\n0,25");

    DBSaveExtParams(1, false, "");
    EXPECT_EQ(DBLoadExtParams(1, false), "");
    EXPECT_EQ(DBLoadExtParams(1, true), "sum=7\r\n");
}

TEST_F(DataAccess, AProjectCanBeErasedWithAllItsRowsAndNoOthers)
{
    Sql("insert into customers (cust_id, cust_dc_id, cust_side, cust_index) "
        "values (1, 2, 2, 0), (2, 2, 1, 1), (3, 2, 1, 0), (4, 1, 1, 0)");
    Sql("insert into edocs (ed_id, ed_dc_id, ed_kind, ed_date) "
        "values (1, 2, 1, '2025-02-01'), (2, 2, 3, '2025-01-01'), (3, 2, 2, '2025-01-01')");
    for (const int party : {1, 1, 4, 99, DB_NULL_INT})
        DBHideCustomer(party, 2);
    const int entry = DBWriteActionLog(DB_AL_ACTION_PROJECT_NEW, 2);
    DBSetActionLogText(entry, "Створення");
    // Parties come by side and then by index: 3 and 2 are on side 1, party 1 is on side 2.
    EXPECT_EQ(IdsOf(DBLoadDocumentCustomers(2), &CDBCustomer::cust_id), (Ids{3, 2, 1}));
    EXPECT_EQ(IdsOf(DBLoadEDocuments(2), &CDBEDocument::ed_id), (Ids{3, 2, 1}));

    // What refers to the document goes before the document itself. The log entry is only detached,
    // so it can still be loaded afterwards.
    DBDetachActionLogDocument(2);
    for (const int id : {1, 2, 3})
        DBDeleteEDocument(id);
    DBDeleteDocumentCustomerHiddenMarks(2);
    DBDeleteDocumentCustomers(2);
    DBDeleteDocument(2);
    EXPECT_FALSE(DBLoadDocument(2).IsLoaded());
    EXPECT_EQ(DBLoadActionLogEntry(entry).al_log, "Створення");
    // Party 4 belongs to document 1 but was hidden in document 2. Its mark stays because the marks
    // are removed by the document's own parties; the repeated, unknown and null ids left no rows.
    EXPECT_EQ(SqlText("select * from customer_hidden"), "4|2");

    DBDeleteCustomerHiddenMarks(4);
    DBDeleteCustomer(4);
    EXPECT_EQ(SqlInt("select count(*) from customers"), 0);
}

TEST_F(DataAccess, AnOperatorsSignersAreNarrowedByFirmDateAndCancellation)
{
    // A higher id gets an earlier date, so the expected order 7, 6, 1 is by date and not by id.
    Sql("update orders set ord_date='2020-01-01' - interval ord_id day, ord_date_finish=if(ord_id=7, '2025-06-01', "
        "null)");
    DBLinkUserOrder(1, 6);
    const auto signers = [](int firm, TDateTime date, bool validOnly) {
        return IdsOf(DBLoadUserOrders(1, firm, date, validOnly), &CDBOrder::ord_id);
    };
    EXPECT_EQ(signers(DB_NULL_INT, DB_NULL_DATE, false), (Ids{7, 6, 1}));
    // Order 6 is dropped here as cancelled, and in the next call because of the firm.
    EXPECT_EQ(signers(DB_NULL_INT, DB_NULL_DATE, true), (Ids{7, 1}));
    EXPECT_EQ(signers(1, EncodeDate(2025, 5, 31), false), (Ids{7, 1}));
    // The finishing date itself no longer counts: order 7 is valid on 31 May and gone on 1 June.
    EXPECT_EQ(signers(1, EncodeDate(2025, 6, 1), false), (Ids{1}));

    EXPECT_EQ(IdsOf(DBLoadOrderUsers(6), &CDBUser::u_id), (Ids{1, 6}));
    DBUnlinkUserOrder(1, 6);
    EXPECT_EQ(IdsOf(DBLoadOrderUsers(6), &CDBUser::u_id), (Ids{6}));
}

TEST_F(DataAccess, NewsAreMarkedForEachOperatorApart)
{
    Sql("insert into news_list values (1, '2025-03-01 14:30', 'rtf'), (2, '2025-01-01', null), (3, '2025-01-01', '')");
    for (const int item : {3, 3, 99, DB_NULL_INT})
        DBMarkNewsRead(item, 1);
    // The newest item comes first; of the two with equal dates the higher id leads. The second
    // number tells whether this operator has read the item.
    EXPECT_EQ(DBLoadNewsList(1), (std::vector<std::pair<int, int>>{{1, 0}, {3, 1}, {2, 0}}));
    EXPECT_EQ(DBCountUnreadNews(1), 2);
    EXPECT_EQ(DBCountUnreadNews(2), 3);

    TMemoryStream text("what was there");
    // An unknown item leaves the stream as it was, whereas item 2, whose text is null, empties it.
    EXPECT_FALSE(DBLoadNewsItem(99, &text).IsLoaded());
    EXPECT_EQ(text.Bytes(), "what was there");
    EXPECT_EQ(DateTimeToStr(DBLoadNewsItem(1, &text).nl_time), "01.03.2025 14:30:00");
    EXPECT_EQ(text.Bytes(), "rtf");
    DBLoadNewsItem(2, &text);
    EXPECT_EQ(text.GetSize(), 0);
}

TEST_F(DataAccess, TemplatesComeInTheirOrder)
{
    Sql("insert into report_templates (rpt_id, rpt_name, rpt_template) values (1, 'Акт', x'00ff'), (2, 'Договір', '')");
    Sql("insert into work_kind_reports values (1, 1, 20), (1, 2, 10), (2, 1, 0)");
    Sql("insert into mail_templates (mail_id, mail_subject) values (1, 'Їзда'), (2, 'Іспит'), (3, 'Єдність'), (4, "
        "'Дім')");
    Sql("insert into work_kind_mails select 1, mail_id from mail_templates");
    // The third column gives the order, so report 2 with 10 precedes report 1 with 20.
    EXPECT_EQ(DBLoadWorkKindReports(1), (Ids{2, 1}));
    // Subjects follow the Ukrainian alphabet: Д, Є, І, Ї. By character codes Д would come last,
    // since Є, І and Ї have lower ones.
    EXPECT_EQ(DBLoadWorkKindMails(1), (Ids{4, 3, 2, 1}));
    EXPECT_EQ(DBLoadMailTemplate(4).mail_subject, "Дім");
    TMemoryStream report;
    EXPECT_EQ(DBLoadReportTemplate(1, &report).rpt_name, "Акт");
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(report.Bytes(), QByteArray("\0\xff", 2));
}

TEST_F(DataAccess, SystemVariablesAnswerOnlyForTheirOwnType)
{
    // Every row fills all three value columns, so a function that ignored the type would return a
    // value where none is expected.
    Sql("insert into sys_defines (sdf_name, sdf_type, sdf_int, sdf_string, sdf_blob) "
        "values ('i', 1, 5, 'текст', 'блок'), ('s', 2, 5, 'текст', 'блок'), ('b', 3, 5, 'текст', 'блок')");
    for (const QString name : {"i", "s", "b", "missing"}) {
        // The second argument demands the variable: when it is false, a wrong type or an unknown
        // name gives 0 or an empty text, when true it raises the errors checked below.
        EXPECT_EQ(DBGetSysDefineInt(name, name == "i"), name == "i" ? 5 : 0);
        EXPECT_EQ(DBGetSysDefineString(name, name == "s"), name == "s" ? "текст" : "");
        EXPECT_EQ(DBGetSysDefineBlobAsWideString(name, name == "b"), name == "b" ? "блок" : "");
    }
    EXPECT_EQ(MessageRaisedBy([] { DBGetSysDefineInt("s", true); }),
              "Не вдалося завантажити системну цілу числову змінну \"s\"");
    EXPECT_EQ(MessageRaisedBy([] { DBGetSysDefineString("b", true); }),
              "Не вдалося завантажити системну строкову змінну \"b\"");
    EXPECT_EQ(MessageRaisedBy([] { DBGetSysDefineBlobAsWideString("missing", true); }),
              "Не вдалося завантажити системну велику (BLOB) змінну \"missing\"");
}
