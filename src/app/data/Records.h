#pragma once

#include "app/data/Constants.h"
#include "app/data/CustomInfo.h"

// Records that the program writes.

/// An operator.
struct CDBUser final : CDBCustomInfo {
    DECLARE_RECORD(CDBUser);

    int u_id = DB_NULL_INT;
    QString u_login = DB_NULL_STR;
    QString u_name = DB_NULL_STR;
    int u_of_id = DB_NULL_INT;
    int u_rights = DB_NULL_INT;
    QString u_password = DB_NULL_STR; ///< see `PasswordDigest`
    bool u_password_expired = false;
    QString u_email = DB_NULL_STR;
    QString u_comment = DB_NULL_STR;
    bool u_deleted = false;

    /// Takes one of the `DB_U_RIGHT_` bits. A new record has none.
    bool HasRight(int right) const { return !IS_DB_NULL(u_rights) && (u_rights & right) != 0; }
};

/// An executor organisation.
struct CDBOwnedFirm final : CDBCustomInfo {
    DECLARE_RECORD(CDBOwnedFirm);

    int of_id = DB_NULL_INT;
    QString of_name = DB_NULL_STR;
    QString of_shortname = DB_NULL_STR;
    QString of_firmcode = DB_NULL_STR;
    int of_of_id_parent = DB_NULL_INT; ///< null for the head organisation
    int of_kind = DB_NULL_INT;
    QString of_address = DB_NULL_STR;
    QString of_edrpou = DB_NULL_STR;
    QString of_code_tax = DB_NULL_STR;
    QString of_tax_payer = DB_NULL_STR;
    QString of_phone = DB_NULL_STR;
    QString of_email = DB_NULL_STR;
    bool of_canceled = false; ///< disbanded
};

/// A bank account of an executor organisation.
struct CDBBankData final : CDBCustomInfo {
    DECLARE_RECORD(CDBBankData);

    int bd_id = DB_NULL_INT;
    int bd_of_id = DB_NULL_INT;
    QString bd_bank_account = DB_NULL_STR;
    QString bd_bank_name = DB_NULL_STR;
    QString bd_bank_code = DB_NULL_STR;
};

/// A signer and the authority to sign.
struct CDBOrder final : CDBCustomInfo {
    DECLARE_RECORD(CDBOrder);

    int ord_id = DB_NULL_INT;
    TDateTime ord_date = DB_NULL_DATE;
    TDateTime ord_date_finish = DB_NULL_DATE;
    int ord_of_id = DB_NULL_INT;
    QString ord_person_full = DB_NULL_STR;
    QString ord_person_name = DB_NULL_STR;
    QString ord_person_post = DB_NULL_STR;
    QString ord_authorization = DB_NULL_STR;
    double ord_max_price = DB_NULL_DOUBLE;
    bool ord_canceled = false;
    QString ord_text = DB_NULL_STR;
};

/// A contract or an additional agreement. The `_curr` members are the terms in force, with the agreements applied.
struct CDBDocument final : CDBCustomInfo {
    DECLARE_RECORD(CDBDocument);

    int dc_id = DB_NULL_INT;
    int dc_kind = DB_NULL_INT;
    QString dc_number = DB_NULL_STR;
    TDateTime dc_date = DB_NULL_DATE;
    TDateTime dc_date_finish = DB_NULL_DATE;
    int dc_term = DB_NULL_INT;
    int dc_dc_id_main = DB_NULL_INT; ///< the contract of an agreement
    int dc_of_id = DB_NULL_INT;
    QString dc_of_bank_account = DB_NULL_STR;
    QString dc_of_bank_name = DB_NULL_STR;
    QString dc_of_bank_code = DB_NULL_STR;
    double dc_price = DB_NULL_DOUBLE;
    int dc_u_id = DB_NULL_INT;
    int dc_state = DB_NULL_INT;
    int dc_ord_id = DB_NULL_INT;
    int dc_wk_id = DB_NULL_INT;
    QString dc_comment = DB_NULL_STR;
    TDateTime dc_date_finish_curr = DB_NULL_DATE;
    int dc_term_curr = DB_NULL_INT;
    int dc_of_id_curr = DB_NULL_INT;
    double dc_price_curr = DB_NULL_DOUBLE;
};

/// One party of a document.
struct CDBCustomer final : CDBCustomInfo {
    DECLARE_RECORD(CDBCustomer);

    int cust_id = DB_NULL_INT;
    int cust_dc_id = DB_NULL_INT;
    int cust_side = DB_NULL_INT;
    int cust_index = DB_NULL_INT; ///< position within the side
    int cust_kind = DB_NULL_INT;
    QString cust_name = DB_NULL_STR;
    QString cust_address = DB_NULL_STR;
    QString cust_code = DB_NULL_STR;
    QString cust_passport = DB_NULL_STR;
    TDateTime cust_passport_date = DB_NULL_DATE;
    QString cust_passport_authority = DB_NULL_STR;
    QString cust_code_tax = DB_NULL_STR;
    QString cust_tax_payer = DB_NULL_STR;
    QString cust_authorization = DB_NULL_STR;
    QString cust_person_full = DB_NULL_STR;
    QString cust_person_name = DB_NULL_STR;
    QString cust_person_post = DB_NULL_STR;
    QString cust_bank_account = DB_NULL_STR;
    QString cust_bank_name = DB_NULL_STR;
    QString cust_bank_code = DB_NULL_STR;
    QString cust_phone = DB_NULL_STR;
    QString cust_email = DB_NULL_STR;
    QString cust_contact = DB_NULL_STR;
    QString cust_mail_address = DB_NULL_STR;
};

/// An e-document without its picture.
struct CDBEDocument final : CDBCustomInfo {
    DECLARE_RECORD(CDBEDocument);

    int ed_id = DB_NULL_INT;
    int ed_dc_id = DB_NULL_INT;
    int ed_kind = DB_NULL_INT;
    QString ed_number = DB_NULL_STR;
    TDateTime ed_date = DB_NULL_DATE;
    bool ed_canceled = false;
};

/// Something that an operator did.
struct CDBActionLogEntry final : CDBCustomInfo {
    DECLARE_RECORD(CDBActionLogEntry);

    int al_id = DB_NULL_INT;
    TDateTime al_time = DB_NULL_DATE;
    int al_u_id = DB_NULL_INT;
    int al_of_id = DB_NULL_INT;
    int al_action = DB_NULL_INT;
    int al_dc_id = DB_NULL_INT;
    QString al_log = DB_NULL_STR;
};

// Records that only the administrator writes, outside the program.

/// A kind of logged action.
struct CDBActionType final : CDBCustomInfo {
    DECLARE_RECORD(CDBActionType);

    int at_id = DB_NULL_INT;
    QString at_name = DB_NULL_STR;
};

/// A bank of the directory.
struct CDBBank final : CDBCustomInfo {
    DECLARE_RECORD(CDBBank);

    int bnk_id = DB_NULL_INT;
    QString bnk_name = DB_NULL_STR;
    QString bnk_code = DB_NULL_STR;
};

/// A kind of work.
struct CDBWorkKind final : CDBCustomInfo {
    DECLARE_RECORD(CDBWorkKind);

    int wk_id = DB_NULL_INT;
    QString wk_name = DB_NULL_STR;
    QString wk_long_name = DB_NULL_STR;
    QString wk_dc_number_prefix = DB_NULL_STR;
    QString wk_ini = DB_NULL_STR; ///< settings
    QString wk_script = DB_NULL_STR;
    QString wk_text_params = DB_NULL_STR; ///< description of the extra parameters
};

/// A kind of e-document.
struct CDBEDocumentKind final : CDBCustomInfo {
    DECLARE_RECORD(CDBEDocumentKind);

    int ek_id = DB_NULL_INT;
    QString ek_name = DB_NULL_STR;
    bool ek_needs_number = false;
    bool ek_needs_date = false;
};

/// The description of the extra parameters of a kind of e-document.
struct CDBEDocKindTextParam final : CDBCustomInfo {
    DECLARE_RECORD(CDBEDocKindTextParam);

    int ektp_id = DB_NULL_INT;
    int ektp_ek_id = DB_NULL_INT;
    int ektp_wk_id = DB_NULL_INT; ///< null for every kind of work without a row of its own
    QString ektp_text_params = DB_NULL_STR;
};

/// A print template without the stored report.
struct CDBReportTemplate final : CDBCustomInfo {
    DECLARE_RECORD(CDBReportTemplate);

    int rpt_id = DB_NULL_INT;
    QString rpt_name = DB_NULL_STR;
    QString rpt_comment = DB_NULL_STR;
    QString rpt_count_expr = DB_NULL_STR;    ///< gives the number of copies
    QString rpt_page_variable = DB_NULL_STR; ///< receives the copy index
};

/// An e-mail template.
struct CDBMailTemplate final : CDBCustomInfo {
    DECLARE_RECORD(CDBMailTemplate);

    int mail_id = DB_NULL_INT;
    QString mail_caption = DB_NULL_STR;
    QString mail_subject = DB_NULL_STR;
    QString mail_html = DB_NULL_STR;
    QString mail_text = DB_NULL_STR;
};

/// A news item without its text.
struct CDBNewsItem final : CDBCustomInfo {
    DECLARE_RECORD(CDBNewsItem);

    int nl_id = DB_NULL_INT;
    TDateTime nl_time = DB_NULL_DATE;
};

/// A stored query of the statistics tab.
struct CDBCustomQuery final : CDBCustomInfo {
    DECLARE_RECORD(CDBCustomQuery);

    QString cq_name = DB_NULL_STR;
    QString cq_caption = DB_NULL_STR;
    QString cq_text = DB_NULL_STR;
    QString cq_options = DB_NULL_STR;
    int cq_flags = DB_NULL_INT;
};

/// A system variable without its large object.
struct CDBSysDefine final : CDBCustomInfo {
    DECLARE_RECORD(CDBSysDefine);

    QString sdf_name = DB_NULL_STR;
    int sdf_type = DB_NULL_INT;
    int sdf_int = DB_NULL_INT;
    QString sdf_string = DB_NULL_STR;
};
