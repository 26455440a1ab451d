/*
 * Checks the values that report templates read from a document through the dc_ functions. The
 * fixture stores a contract with its parties, parameters, e-documents and an agreement, and Expect
 * loads a document afresh, wraps it in a processor and compares expressions with their expected
 * texts. Wrong levels, sides and indexes mostly have to give blanks, while an undeclared parameter
 * is an error. One test replaces the document inside a living processor, the way an unsaved
 * project changes.
 */
#include "app/printing/document/DocumentFunctions.h"
#include "Evaluation.h"
#include "app/data/Caches.h"
#include "app/data/DBDocuments.h"
#include "support/appdata/AppData.h"

namespace {

/// Contract 1 of an office two levels below the head organisation: three customers, a payer, two e-documents and an
/// agreement (2) that changes its terms.
const char* const StoredRows[] = {
    "update owned_firms set of_name=concat('Фірма ', of_id), of_shortname=concat('Ф', of_id), of_address='Дрогобич',"
    " of_code_tax='tax4', of_tax_payer='платник4', of_phone='tel4'",
    "update work_kinds set wk_text_params=':{Площа t: f} :{n t: i} :{day t: dt} :note :unset' where wk_id=2",
    "insert into edockind_text_params (ektp_ek_id, ektp_text_params) values (2, ':{sum t: f} :pages :got :by')",
    "insert into sys_defines (sdf_name, sdf_type, sdf_int) values ('local_barcode_headnumber', 1, 482)",
    "insert into documents (dc_id, dc_kind, dc_number, dc_date, dc_date_finish, dc_term, dc_of_id, dc_of_bank_account,"
    " dc_of_bank_name, dc_of_bank_code, dc_price, dc_u_id, dc_state, dc_ord_id, dc_wk_id, dc_comment, dc_dc_id_main,"
    " dc_date_finish_curr, dc_term_curr, dc_of_id_curr, dc_price_curr) values"
    " (1, 1, 'ТЗ-7', '2024-02-01', '2024-03-02', 30, 4, '2600', 'Банк', '300001', 1500.5, 2, 2, 4, 2, 'Терміново', "
    "null,"
    "  '2024-04-01', 60, 4, 2000),"
    " (2, 2, '1', '2024-02-20', '2024-04-01', 60, 1, 'UA11', 'Інший', '300002', 2000, 1, 3, null, 2, '', 1,"
    "  '2024-04-01', 60, 1, 2000)",
    "insert into customers (cust_dc_id, cust_side, cust_index, cust_kind, cust_name, cust_passport, cust_passport_date,"
    " cust_passport_authority) values (1, 1, 2, 1, 'C', '', '2001-03-04', ''), (1, 2, 0, 1, 'P', 'ВВ 2', null, 'РВ'),"
    " (1, 1, 0, 1, 'A', 'АА 1', '2005-06-07', ' МВС '), (1, 1, 1, 2, 'B', '', null, '')",
    "update customers set cust_address=concat('adr', cust_name), cust_code=concat('code', cust_name),"
    " cust_code_tax=concat('tax', cust_name), cust_tax_payer=concat('payer', cust_name),"
    " cust_authorization=concat('auth', cust_name), cust_person_full=concat('full', cust_name),"
    " cust_person_name=concat('name', cust_name), cust_person_post=concat('post', cust_name),"
    " cust_bank_account=concat('26', cust_name), cust_bank_name=concat('bank', cust_name),"
    " cust_bank_code=concat('mfo', cust_name), cust_phone=concat('tel', cust_name), cust_email=concat('mail', "
    "cust_name),"
    " cust_contact=concat('who', cust_name), cust_mail_address=concat('box', cust_name)",
    "insert into edocs (ed_id, ed_dc_id, ed_kind, ed_number, ed_date, ed_canceled) values"
    " (11, 1, 2, '15', '2024-03-01', true), (12, 1, 1, '', null, false)",
};

// The stored rows are chosen so that mixed-up fields show: each customer's texts carry the letter
// of the name, as in "adrA" and "taxB".
class DocumentValues : public testing::Test {
protected:
    DocumentValues()
    {
        // The order counts: the update of customers fills in the rows that the statement before it
        // has inserted.
        for (const char* statement : StoredRows)
            Sql(statement);
        // Names are matched without case, so "площа" fills the declared "Площа". Spaces around a
        // number are ignored, and ¶ stands for a line break. The fraction has a point here and a
        // comma in the next call; both are read.
        DBSaveExtParams(1, false, "площа=2.5\r\nN= 12 \r\nday=31.12.2018 10:20:30\r\nnote=a¶b");
        DBSaveExtParams(11, true, "sum=7,25\r\npages=3\r\ngot=02.03.2024\r\nby=c¶d");
        // Last, because the statements above change organisations and kinds of work behind the
        // caches.
        DBLoadCaches();
    }

    static std::unique_ptr<CValueProcessorDoc> ValuesOf(const CDBDocument& document)
    {
        // Works for an unsaved document too, whose customers and parameters are looked up by an id
        // that is not set.
        return std::make_unique<CValueProcessorDoc>(document, DBLoadDocumentCustomers(document.dc_id),
                                                    DBLoadExtParams(document.dc_id, false), Head());
    }
    static void Expect(int dc_id, std::initializer_list<std::pair<QString, QString>> cases)
    {
        // The processor is a temporary that lives until the end of the statement, so it outlasts
        // the whole comparison.
        ExpectValues(cases, ValuesOf(DBLoadDocument(dc_id)).get());
    }

    // Constructed before the constructor's body runs, which already needs the database.
    CAppData Data;
};

} // namespace

TEST_F(DocumentValues, GiveTheDocumentsOwnTerms)
{
    // Adding or removing a function has to be reflected in this number.
    EXPECT_EQ(DocumentFunctions().size(), 100u);
    // These are the terms of the contract itself. The agreement's finish date, term and price,
    // stored in the columns ending in _curr as 01.04.2024, 60 and 2000, must not appear.
    Expect(1, {{"dc_id", "1"},
               {"dc_number", "ТЗ-7"},
               {"dc_date", "01.02.2024"},
               {"dc_date_finish", "02.03.2024"},
               {"dc_term", "30"},
               {"dc_qr_text", "ТЗ-7#01.02.2024"},
               {"dc_price", "1500,5"},
               {"dc_op_name", "Гнатюк Ігор Васильович"},
               {"dc_state", "2"},
               {"dc_state_name", "Діючий"},
               {"dc_work_kind", "2"},
               {"dc_work_kind_name", "Топографічна зйомка"},
               {"dc_work_kind_long_name", "виконання топографо-геодезичних робіт"},
               {"dc_comment", "Терміново"},
               {"<Barcode_Pref>", "482"}});
    // The agreement is signed by the head organisation, hence level 1. It has no customers and no
    // e-documents of its own, yet its count of persons is 2.
    Expect(2, {{"dc_qr_text", "1#20.02.2024"},
               {"dc_price", "2000"},
               {"dc_state_name", "Виконаний"},
               {"dc_exec_level", "1"},
               {"dc_exec_bank_account", "UA11 в Інший"},
               {"dc_exec_person_name", ""},
               {"dc_persons_count", "2"},
               {"dc_edocs_count", "0"}});
    EXPECT_EQ(Evaluated("<BARCODE_PREF>"), "482") << "the empty document reads it on request";
}

TEST_F(DocumentValues, GiveTheExecutorAtEveryLevel)
{
    // Level 1 is the head and level 3 the contract's own office, so the chain runs through
    // organisations 1, 2 and 4. Without an argument the own office answers, and a numeric text
    // such as '2' is accepted. A level outside the chain, other text or a Boolean gives a blank.
    Expect(1, {{"dc_exec_level", "3"},
               {"dc_exec_shortname + dc_exec_shortname(1) + dc_exec_shortname('2') + dc_exec_shortname(3)", "Ф4Ф1Ф2Ф4"},
               {"dc_exec_name(4) + dc_exec_name(-5) + dc_exec_name('x') + dc_exec_name(True)", ""},
               {"dc_exec_kind(4)", "<no integer>"},
               {"dc_exec_firmcode(2)", "02"},
               {"dc_person_kind_list(0)", "2"},
               {"dc_person_passport_date(0)", "<no date>"}});

    // The executor is side 0 of the document, so each value must come out of both dc_exec_ and
    // dc_person_ with side 0.
    const std::pair<QString, QString> fields[] = {
        {"kind", "2"},
        {"name", "Фірма 4"},
        {"address", "Дрогобич"},
        {"code", "39000404"},
        {"code_tax", "tax4"},
        {"tax_payer", "платник4"},
        {"phone", "tel4"},
        {"email", "drohobych@mezha.example"},
        {"bank_account", "п/р 2600 в Банк"},
        {"bank_account_number", "2600"},
        {"bank_name", "Банк"},
        {"bank_code", "300001"},
        {"person_full", "начальника відділення Стецька Юрія Ярославовича"},
        {"person_name", "Стецько Юрій Ярославович"},
        {"person_post", "Начальник відділення"},
        {"authorization", "довіреності № 17"},
    };
    for (const auto& [field, value] : fields)
        Expect(1, {{"dc_exec_" + field, value}, {"dc_person_" + field + "(0)", value}});
    // Fields an organisation does not have are blank for side 0, not an error.
    for (const QString field :
         {"passport", "passport_number", "passport_date_list", "passport_authority", "contact", "mail_address"})
        Expect(1, {{"dc_person_" + field + "(0, 0)", ""}});
}

TEST_F(DocumentValues, GiveThePartiesSinglyAndTogether)
{
    // The # stands for a customer's letter: "п/р 26# в bank#" becomes "п/р 26A в bankA".
    const std::pair<QString, QString> fields[] = {
        {"name", "#"},
        {"address", "adr#"},
        {"code", "code#"},
        {"code_tax", "tax#"},
        {"tax_payer", "payer#"},
        {"authorization", "auth#"},
        {"bank_account", "п/р 26# в bank#"},
        {"bank_account_number", "26#"},
        {"bank_name", "bank#"},
        {"bank_code", "mfo#"},
        {"phone", "tel#"},
        {"email", "mail#"},
        {"contact", "who#"},
        {"mail_address", "box#"},
        {"person_full", "full#"},
        {"person_name", "name#"},
        {"person_post", "post#"},
    };
    for (const auto& [field, form] : fields) {
        // `form` is copied into `text` because a structured binding cannot be captured directly
        // before C++20.
        const auto of = [text = form](const char* party) { return QString(text).replace('#', party); };
        // Customers follow their cust_index, A, B, C, although they were inserted as C, A, B.
        const QString customers = of("A") + "; " + of("B") + "; " + of("C"), function = "dc_person_" + field;
        // A negative index gives the whole side, just as dc_cust_ does. Index 1 is the second
        // customer, and side 2 is the payer.
        Expect(1, {{"dc_cust_" + field, customers},
                   {function + "(1, -7)", customers},
                   {function + "(1, 1)", of("B")},
                   {function + "(2)", of("P")}});
    }
    // The digits 01310 are the counts for sides -1 to 3: one executor, three customers, one payer,
    // and none outside. In lists a blank keeps its place, as B's passport does between the
    // semicolons, so positions still match the customers. The passport text trims the authority
    // and drops missing parts, while the authority alone keeps its spaces. dc_cust_passport_date
    // gives A's date only, and the list form gives all.
    Expect(1, {{"dc_persons_count", "3"},
               {"Format('%d%d%d%d%d', [dc_persons_count_in_side(-1), dc_persons_count_in_side(0), "
                "dc_persons_count_in_side(1), dc_persons_count_in_side(2), dc_persons_count_in_side(3)])",
                "01310"},
               {"dc_person_name(1, 3) + dc_person_name(3) + dc_person_name(0, 1) + dc_person_name(Null)", ""},
               {"dc_cust_kind", "2"},
               {"dc_person_kind(1, 2)", "1"},
               {"dc_person_kind(2, 1)", "<no integer>"},
               {"dc_person_kind_list(1)", "1; 2; 1"},
               {"dc_cust_passport", "АА 1 виданий МВС 07.06.2005р.; ; виданий 04.03.2001р."},
               {"dc_person_passport(2)", "ВВ 2 виданий РВ "},
               {"dc_cust_passport_number + dc_person_passport_number(2)", "АА 1; ; ВВ 2"},
               {"dc_cust_passport_authority + dc_person_passport_authority(2)", " МВС ; ; РВ"},
               {"dc_cust_passport_date", "07.06.2005"},
               {"dc_person_passport_date(1, 2)", "04.03.2001"},
               {"dc_person_passport_date(2)", "<no date>"},
               {"dc_person_passport_date_list(1)", "07.06.2005; ; 04.03.2001"}});
}

// Parameters are declared by the kind of work or of e-document. A declared one without a value,
// like "unset", gives a typed blank, and so does a value that does not convert. An undeclared one
// raises an error, except for an e-document index out of range, where even 'x' gives a blank.
TEST_F(DocumentValues, GiveParametersAndEDocuments)
{
    // E-document 12 has index 0 and 11 has index 1, in spite of their ids. Having no date or
    // number, 12 is named by its kind alone. The sum 10,25 is 3 pages plus 7,25.
    Expect(1, {{"dc_has_ext_param('ПЛОЩА') and not dc_has_ext_param('sum')", "True"},
               {"dc_ext_param('note')", "a\nb"},
               {"dc_ext_param_int('n')", "12"},
               {"dc_ext_param_dbl('Площа')", "2,5"},
               {"dc_ext_param_datetime('day')", "31.12.2018 10:20:30"},
               {"dc_ext_param_int('unset')", "<no integer>"},
               {"dc_ext_param_dbl('note')", "<no number>"},
               {"dc_ext_param_datetime('note')", "<no date>"},
               {"dc_ext_param('Other')", "error: Невідомий додатковий параметр в документі Other"},

               {"dc_edocs_count", "2"},
               {"dc_edoc_name(0)", "Скан-копія договору"},
               {"dc_edoc_name(1)", "Акт виконаних робіт від 01.03.2024 №15"},
               {"Format('%d %d %s %s', [dc_edoc_id(1), dc_edoc_kind(1), dc_edoc_kind_name(1), dc_edoc_number(1)])",
                "11 2 Акт виконаних робіт 15"},
               {"dc_edoc_date(1)", "01.03.2024"},
               {"dc_edoc_canceled(1) and not dc_edoc_canceled(0) and not dc_edoc_canceled(5)", "True"},
               {"dc_edoc_id(2) + dc_edoc_kind(-1)", "0"},
               {"dc_edoc_name(5) + dc_edoc_kind_name(5) + dc_edoc_number(5) + dc_edoc_ext_param(5, 'x')", ""},
               {"dc_edoc_date(5)", "<no date>"},

               {"dc_edoc_has_ext_param(1, 'SUM')", "True"},
               {"dc_edoc_has_ext_param(0, 'sum') or dc_edoc_has_ext_param(5, 'sum')", "False"},
               {"dc_edoc_ext_param(1, 'by')", "c\nd"},
               {"dc_edoc_ext_param_int(1, 'pages') + dc_edoc_ext_param_dbl(1, 'sum')", "10,25"},
               {"dc_edoc_ext_param_datetime(1, 'got')", "02.03.2024"},
               {"dc_edoc_ext_param_int(5, 'x')", "<no integer>"},
               {"dc_edoc_ext_param_dbl(5, 'x')", "<no number>"},
               {"dc_edoc_ext_param_datetime(5, 'x')", "<no date>"},
               {"dc_edoc_ext_param(0, 'sum')", "error: Невідомий додатковий параметр в електронному документі sum"}});
}

TEST_F(DocumentValues, FollowTheUnsavedStateOfAProject)
{
    // Never stored, so every value has to come from the object itself.
    CDBDocument project;
    project.dc_state = DB_DC_STATE_PROJECT;
    project.dc_of_id = project.dc_of_id_curr = 1;
    project.dc_wk_id = 1;
    const auto values = ValuesOf(project);
    // A project shows a fixed word in place of its number, and nothing follows the # while there
    // is no date.
    ExpectValues({{"dc_qr_text", "ПРОЕКТ#"}, {"dc_exec_person_name", "Ткаченко Ірина Юріївна"}}, values.get());

    CDBEDocument act;
    act.ed_kind = 2;
    // Takes effect only when the handler below passes the project on; until then the processor
    // still holds office 1.
    project.dc_of_id = 2;
    project.dc_wk_id = 2;
    values->OnSetValue = [&](const QString& name, const Variant& value) {
        values->OnSetValue = nullptr;
        // Two e-documents but only one text of parameters: the second has none, and its 'pages'
        // must read as blank.
        values->SetDocument(project, {}, name + '=' + value.ToString(), {act, act}, {"pages=4"});
    };
    // Stands in for the call with level 1 only, and has to survive the change of document.
    values->SetVariable("dc_exec_name(1)", "preset");
    // Setting the value comes first, since the later lines rely on the document it brings in. They
    // then see n = 9 and 4 pages, 13 together, and "Фірма 2" as the own office at level 2.
    ExpectValues({{"set_dc_value('n', 9)", "<unassigned>"},
                  {"dc_ext_param_int('n') + dc_edoc_ext_param_int(0, 'pages')", "13"},
                  {"dc_edoc_ext_param(1, 'pages') + dc_exec_person_name", ""},
                  {"dc_exec_name(1) + dc_exec_name(2)", "presetФірма 2"}},
                 values.get());
}

TEST_F(DocumentValues, StopAtALoopAmongTheOrganisations)
{
    // Organisation 2 lies below 1, so the parents now run 4, 2, 1, 2 and so on. The chain must
    // still end at three levels with 1 on top.
    Sql("update owned_firms set of_of_id_parent=2 where of_id=1");
    Expect(1, {{"dc_exec_level", "3"}, {"dc_exec_shortname(1)", "Ф1"}});
}
