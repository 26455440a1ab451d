/*
 * Ties the record classes to database tables. For a class, DEFINE_TABLE writes the Table() method,
 * which returns the table's name with a list of columns, and COLUMN pairs a column's name with the
 * class member that holds its value. The table object is built at the first call of Table(), once
 * for the class, and later calls return the same one by reference. The list is the only tie made
 * here between members and columns, so a member left out of it gets none.
 */
#include "app/data/Records.h"

/// Ties a record class to its table. The key comes first.
#define DEFINE_TABLE(Class, name, ...)                                                                                 \
    const CDBTable& Class::Table() const                                                                               \
    {                                                                                                                  \
        using Record = Class;                                                                                          \
        static const CDBTable table{name, {__VA_ARGS__}};                                                              \
        return table;                                                                                                  \
    }
// The member's name, turned into text, becomes the column's name, so the two must be spelled
// alike: COLUMN(u_id) in CDBUser's entry becomes CDBColumn("u_id", &CDBUser::u_id). Renaming a
// member therefore also renames the column here, while the database keeps its old name. Record is
// an alias inside the function that DEFINE_TABLE writes, so COLUMN works only where such an alias
// exists. A member that the class lacks does not compile, but the compiler cannot notice a column
// that the database lacks.
#define COLUMN(member) CDBColumn(#member, &Record::member)

// When adding a column, leave the first in place, as it is the key; in custom_queries and
// sys_defines that is a name, cq_name or sdf_name, not an id. The list of report_templates does
// not have the stored report itself: DBLoadReportTemplate passes rpt_template by name, together
// with the stream that receives it.
DEFINE_TABLE(CDBUser, "users", COLUMN(u_id), COLUMN(u_login), COLUMN(u_name), COLUMN(u_of_id), COLUMN(u_rights),
             COLUMN(u_password), COLUMN(u_password_expired), COLUMN(u_email), COLUMN(u_comment), COLUMN(u_deleted))

DEFINE_TABLE(CDBOwnedFirm, "owned_firms", COLUMN(of_id), COLUMN(of_name), COLUMN(of_shortname), COLUMN(of_firmcode),
             COLUMN(of_of_id_parent), COLUMN(of_kind), COLUMN(of_address), COLUMN(of_edrpou), COLUMN(of_code_tax),
             COLUMN(of_tax_payer), COLUMN(of_phone), COLUMN(of_email), COLUMN(of_canceled))

DEFINE_TABLE(CDBBankData, "bank_data", COLUMN(bd_id), COLUMN(bd_of_id), COLUMN(bd_bank_account), COLUMN(bd_bank_name),
             COLUMN(bd_bank_code))

DEFINE_TABLE(CDBOrder, "orders", COLUMN(ord_id), COLUMN(ord_date), COLUMN(ord_date_finish), COLUMN(ord_of_id),
             COLUMN(ord_person_full), COLUMN(ord_person_name), COLUMN(ord_person_post), COLUMN(ord_authorization),
             COLUMN(ord_max_price), COLUMN(ord_canceled), COLUMN(ord_text))

DEFINE_TABLE(CDBDocument, "documents", COLUMN(dc_id), COLUMN(dc_kind), COLUMN(dc_number), COLUMN(dc_date),
             COLUMN(dc_date_finish), COLUMN(dc_term), COLUMN(dc_dc_id_main), COLUMN(dc_of_id),
             COLUMN(dc_of_bank_account), COLUMN(dc_of_bank_name), COLUMN(dc_of_bank_code), COLUMN(dc_price),
             COLUMN(dc_u_id), COLUMN(dc_state), COLUMN(dc_ord_id), COLUMN(dc_wk_id), COLUMN(dc_comment),
             COLUMN(dc_date_finish_curr), COLUMN(dc_term_curr), COLUMN(dc_of_id_curr), COLUMN(dc_price_curr))

DEFINE_TABLE(CDBCustomer, "customers", COLUMN(cust_id), COLUMN(cust_dc_id), COLUMN(cust_side), COLUMN(cust_index),
             COLUMN(cust_kind), COLUMN(cust_name), COLUMN(cust_address), COLUMN(cust_code), COLUMN(cust_passport),
             COLUMN(cust_passport_date), COLUMN(cust_passport_authority), COLUMN(cust_code_tax), COLUMN(cust_tax_payer),
             COLUMN(cust_authorization), COLUMN(cust_person_full), COLUMN(cust_person_name), COLUMN(cust_person_post),
             COLUMN(cust_bank_account), COLUMN(cust_bank_name), COLUMN(cust_bank_code), COLUMN(cust_phone),
             COLUMN(cust_email), COLUMN(cust_contact), COLUMN(cust_mail_address))

DEFINE_TABLE(CDBEDocument, "edocs", COLUMN(ed_id), COLUMN(ed_dc_id), COLUMN(ed_kind), COLUMN(ed_number),
             COLUMN(ed_date), COLUMN(ed_canceled))

DEFINE_TABLE(CDBActionLogEntry, "action_log", COLUMN(al_id), COLUMN(al_time), COLUMN(al_u_id), COLUMN(al_of_id),
             COLUMN(al_action), COLUMN(al_dc_id), COLUMN(al_log))

DEFINE_TABLE(CDBActionType, "action_types", COLUMN(at_id), COLUMN(at_name))

DEFINE_TABLE(CDBBank, "banks", COLUMN(bnk_id), COLUMN(bnk_name), COLUMN(bnk_code))

DEFINE_TABLE(CDBWorkKind, "work_kinds", COLUMN(wk_id), COLUMN(wk_name), COLUMN(wk_long_name),
             COLUMN(wk_dc_number_prefix), COLUMN(wk_ini), COLUMN(wk_script), COLUMN(wk_text_params))

DEFINE_TABLE(CDBEDocumentKind, "edoc_kinds", COLUMN(ek_id), COLUMN(ek_name), COLUMN(ek_needs_number),
             COLUMN(ek_needs_date))

DEFINE_TABLE(CDBEDocKindTextParam, "edockind_text_params", COLUMN(ektp_id), COLUMN(ektp_ek_id), COLUMN(ektp_wk_id),
             COLUMN(ektp_text_params))

DEFINE_TABLE(CDBReportTemplate, "report_templates", COLUMN(rpt_id), COLUMN(rpt_name), COLUMN(rpt_comment),
             COLUMN(rpt_count_expr), COLUMN(rpt_page_variable))

DEFINE_TABLE(CDBMailTemplate, "mail_templates", COLUMN(mail_id), COLUMN(mail_caption), COLUMN(mail_subject),
             COLUMN(mail_html), COLUMN(mail_text))

DEFINE_TABLE(CDBNewsItem, "news_list", COLUMN(nl_id), COLUMN(nl_time))

DEFINE_TABLE(CDBCustomQuery, "custom_queries", COLUMN(cq_name), COLUMN(cq_caption), COLUMN(cq_text), COLUMN(cq_options),
             COLUMN(cq_flags))

DEFINE_TABLE(CDBSysDefine, "sys_defines", COLUMN(sdf_name), COLUMN(sdf_type), COLUMN(sdf_int), COLUMN(sdf_string))
