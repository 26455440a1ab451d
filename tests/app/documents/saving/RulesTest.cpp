/*
 * Checks the rules that saving a document relies on: how a template becomes a number, how numbers
 * are counted and refused, how agreements alter a contract's current values, and how two versions
 * of a draft are compared. The numbering tests construct a CAppData first and work through the
 * database, storing drafts or asking for a number directly. The others build their records in
 * memory and compare plain results. Expected texts are matched in full, so wording, order and line
 * breaks all count.
 */
#include "app/data/Caches.h"
#include "app/documents/model/CurrentValues.h"
#include "app/documents/saving/DocumentChanges.h"
#include "app/documents/saving/DocumentNumber.h"
#include "support/appdata/AppData.h"
#include "support/drafts/Drafts.h"

namespace {

// Ending shared by the numbering errors; the tests put the specific reason in front of it.
const QString NoNumber = ". Неможливо отримати новий номер документу";

void SetTemplate(const QString& pattern)
{
    Sql("update sys_defines set sdf_string='" + pattern + "' where sdf_name='DOC_NUMBER_TEMPLATE'");
}

QString ChangesBetween(const CDocumentDraft& newer, const CDocumentDraft& older)
{
    return DescribeDocumentChanges({newer.dbDocument, newer.ExtParamsText, newer.dbCustomers},
                                   {older.dbDocument, older.ExtParamsText, older.dbCustomers});
}

// Being a non-template, this overload wins for QString members, while other column types go to the
// template below.
void Alter(QString& text)
{
    text = "інше";
}

// The new value must differ from what the draft holds: a column already at 7 would show no change
// and look overlooked.
template <class Number>
void Alter(Number& value)
{
    value = Number(7.0);
}

} // namespace

TEST(NumberTemplate, GivesTheNumberAndTheKeyOfItsCounter)
{
    // Each case gives pattern, number and counter key. The counter itself stays out of the key,
    // and an N option keeps its part out too: "%N/%Y{4,N}" gives "000123/2018" but the key "/".
    // The option is matched exactly, so "{2,n}" and "{ N}" leave the part in the key, whereas a
    // width may have spaces around it. Without a usable width the counter is padded to six digits.
    const std::tuple<QString, QString, QString> cases[] = {
        {"%W-%N{4}/%Y{2}", "АБ-0123/18", "АБ-/18"},
        {"%N/%Y{4,N}", "000123/2018", "/"},
        {"%N{0} %N{x} %N{ 2 }", "123 000123 123", "  "},
        {"%Y{6} %Y{,N} %Y{2,n} %Y{-1}", "002018 2018 18 8", "002018  18 8"},
        {"%E%E{N}%W{N}%W{ N}", "0707АБАБ", "07АБ"},
        {"%S{до %}%%%-{N}%n", "до %%-n", "%n"},
    };
    const CNumberParts parts{"АБ", "07", 2018, 123};
    for (const auto& [pattern, number, key] : cases) {
        EXPECT_EQ(ExpandNumberTemplate(pattern, parts, false), number) << pattern;
        EXPECT_EQ(ExpandNumberTemplate(pattern, parts, true), key) << pattern;
    }
}

TEST(Numbering, SaysWhyNoNumberCanBeHad)
{
    CAppData data;
    Sql("update owned_firms set of_firmcode='' where of_id=2");
    // The firm's code was blanked directly in the table, so the caches are loaded again before the
    // numbering looks at it.
    DBLoadCaches();
    const std::tuple<QString, int, int, QString> cases[] = {
        {"%N", 99, 1, "Невідомий вид робіт"},
        {"%N", 1, 99, "Невідомий виконавець робіт"},
        {"", 1, 1, "Відсутній шаблон для формування номерів"},
        {"%N%", 1, 1, "Помилка в шаблоні номерів (відсутній символ після '%')"},
        {"%N{4", 1, 1, "Помилка в шаблоні номерів (не закрито дужки)"},
        {"%N%E{N}", 1, 2, "Для виконавця не вказано код"},
    };
    for (const auto& [pattern, kind, firm, reason] : cases) {
        SetTemplate(pattern);
        EXPECT_EQ(MessageRaisedBy([&] { GetNewDocumentNumber(kind, 2020, firm); }), reason + NoNumber);
    }
}

// The deleted contract from 400 days ago still occupies ЗУ2, so the counter goes from 1 to 3. The
// other kind of work has its own key, whose stored -5 still yields 1 as the first number.
TEST(Numbering, CountsByKeyAndSkipsNumbersEverUsed)
{
    CAppData data;
    SetTemplate("%W%N{1}");
    CDocumentDraft old = NewContract();
    old.dbDocument.dc_number = "ЗУ2";
    old.dbDocument.dc_date = Date() - 400;
    old.dbDocument.dc_state = DB_DC_STATE_DELETED;
    Store(old);
    Sql("insert into document_number_generators values('ТЗ', -5)");
    CDocumentDraft otherKind = NewContract();
    otherKind.dbDocument.dc_wk_id = 2;

    EXPECT_EQ(Store(NewContract()).dc_number, "ЗУ1");
    EXPECT_EQ(Store(NewContract()).dc_number, "ЗУ3");
    EXPECT_EQ(Store(otherKind).dc_number, "ТЗ1");
}

// Without %N each attempt expands to the same "ЗУ", so the second save can't find a free number.
// Its failure leaves the stored counter at 1.
TEST(Numbering, GivesUpOnATemplateWithoutACounter)
{
    CAppData data;
    SetTemplate("%W");
    EXPECT_EQ(Store(NewContract()).dc_number, "ЗУ");
    EXPECT_EQ(MessageRaisedBy([] { Store(NewContract()); }), "??? Не згенеровано черговий номер" + NoNumber);
    EXPECT_EQ(SqlText("select dng_last_number from document_number_generators"), "1");
}

TEST(CurrentValues, FollowTheAgreementsInForce)
{
    CDBDocument contract = NewContract().dbDocument;
    const auto agreement = [](int state, int firm, double price, TDateTime end = DB_NULL_DATE) {
        CDBDocument document;
        document.dc_state = state;
        document.dc_of_id = firm;
        document.dc_price = price;
        document.dc_date_finish = end;
        return document;
    };
    // Later active agreements override earlier ones only where they hold a value: the firm becomes
    // 3, while the price 1500 and the end date survive the second one's nulls. Canceled and
    // deleted agreements don't count.
    ApplyAdditionalAgreements(contract, {agreement(DB_DC_STATE_ACTIVE, 2, 1500, Date() + 90),
                                         agreement(DB_DC_STATE_ACTIVE, 3, DB_NULL_DOUBLE),
                                         agreement(DB_DC_STATE_CANCELED, 4, 2000, Date() + 1),
                                         agreement(DB_DC_STATE_DELETED, 5, 3000, Date() + 2)});
    EXPECT_EQ(contract.dc_date_finish, Date() + 90);
    EXPECT_EQ(contract.dc_term, DB_NULL_INT);
    EXPECT_EQ(contract.dc_price, 1500);
    EXPECT_EQ(contract.dc_of_id, 3);
    EXPECT_EQ(contract.dc_of_bank_account, "");
}

TEST(ChangeText, IgnoresIdsCurrentValuesAndTheOrderOfParameters)
{
    CDocumentDraft older = NewContract(), newer = older;
    older.ExtParamsText = "a=1\r\nb=2\r\n";
    newer.ExtParamsText = "b=2\na=1";
    newer.dbDocument.dc_id = newer.dbCustomers[0].cust_id = newer.dbCustomers[0].cust_index = 5;
    newer.dbDocument.dc_price_curr = 1;
    newer.dbDocument.dc_comment = "";
    EXPECT_EQ(ChangesBetween(newer, older), "");
}

TEST(ChangeText, ListsFieldsThenSidesAndPairsPersonsByPosition)
{
    CDocumentDraft older = NewProject();
    older.dbCustomers = {LegalPerson("Перший"), LegalPerson("Другий")};
    CDocumentDraft newer = older;
    newer.dbDocument.dc_comment = " ";
    newer.dbDocument.dc_date = Date();
    newer.ExtParamsText = "AREA=5";
    // Persons are paired by position within a side, so "Другий" moving up to first place reads as
    // a changed name, not as the removal of "Перший".
    newer.dbCustomers = {LegalPerson("Другий"), LegalPerson("Третій", DB_CUST_SIDE_THIRD)};
    newer.dbCustomers[0].cust_passport_date = Date();
    newer.dbCustomers[0].cust_passport = "АА";
    EXPECT_EQ(ChangesBetween(newer, older), "Змінено дату документу\nЗмінено додаткові параметри\nЗмінено коментар\n"
                                            "Змінено кількість сторін договору\nЗмінено кількість осіб сторони 2\n"
                                            "Змінено ім'я/назву сторони 2\nЗмінено паспорт сторони 2\n"
                                            "Змінено кількість осіб сторони 3\n");
}

// A column that the comparison overlooks would let one operator's edit overwrite another's.
TEST(ChangeText, NoticesEveryColumnThatAnOperatorCanChange)
{
    const QStringList uncompared{"dc_id", "cust_id", "cust_dc_id", "cust_index"};
    const CDocumentDraft older = NewContract();
    for (const bool ofParty : {false, true}) {
        for (const CDBColumn& column : (ofParty ? CDBCustomer().Table() : CDBDocument().Table()).Columns) {
            CDocumentDraft newer = older;
            CDBCustomInfo& record = ofParty ? static_cast<CDBCustomInfo&>(newer.dbCustomers[0]) : newer.dbDocument;
            std::visit([&](auto member) { Alter(record.*member); }, column.Member);
            // The equality works both ways: a compared column must produce text, and an excluded
            // one must produce none.
            EXPECT_EQ(ChangesBetween(newer, older).isEmpty(),
                      uncompared.contains(column.Name) || column.Name.endsWith("_curr"))
                << column.Name;
        }
    }
}
