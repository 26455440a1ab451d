/*
 * Fills the test database with a small fixed set of contracts for the document list's tests, and
 * builds the 2020 dates they filter by. Documents are inserted first, since the customers are
 * selected from them and the later rows refer to their ids. The expected lists in the tests rest
 * on these ids, prices and dates, so a changed row can change their answers.
 */
#pragma once

#include "platform/runtime/DateTime.h"
#include "support/appdata/TestDatabase.h"

/// Seven contracts, whose ids say what they are:
/// 1 active, with two customers, a parameter, an e-document and the agreements 11 (active) and 12 (cancelled);
/// 2 a bare project; 3 completed; 4 terminated; 5 deleted; 6 active in a branch; 7 active in that branch's office.
inline void InsertListedContracts()
{
    Sql("insert into documents (dc_id, dc_kind, dc_state, dc_number, dc_date, dc_date_finish, dc_of_id, dc_price, "
        "dc_wk_id, dc_ord_id, dc_u_id, dc_dc_id_main, dc_comment, dc_of_bank_account) values "
        "(1, 1, 2, 'А-1', '2020-01-10', '2020-06-01', 1, 1234.56, 1, 1, 1, null, 'знижка 50%', 'власний'),"
        "(2, 1, 1, null, null, null, 1, null, 2, null, 1, null, null, null),"
        "(3, 1, 3, 'В-3', '2020-03-10', '2020-04-01', 1, 19.99, 2, 7, 1, null, 'знижка 505', null),"
        "(4, 1, 4, 'Б-4', '2020-04-10', '2020-05-01', 1, 10.99, 1, 1, 1, null, null, null),"
        "(5, 1, 5, 'Г-5', '2020-05-10', '2020-06-01', 1, 500, 1, 1, 1, null, null, null),"
        "(6, 1, 2, 'Д-6', '2020-06-10', '2020-07-01', 2, 600, 1, 2, 2, null, null, null),"
        "(7, 1, 2, 'Е-7', '2020-07-10', '2020-08-01', 4, 700, 1, 4, 4, null, null, null),"
        "(11, 2, 2, '1', '2020-02-01', null, 1, 777.7, null, 1, 1, 1, null, 'чинний'),"
        "(12, 2, 4, '2', '2020-02-02', null, 1, 888.8, null, 1, 1, 1, null, 'скасований')");
    // Contract 1 keeps its own price, 1234.56, but its current one is the 777.7 of active
    // agreement 11. That puts it within a price filter of 20 to 1000, and a text search finds it
    // by either price.
    Sql("update documents set dc_date_finish_curr=dc_date_finish, dc_of_id_curr=dc_of_id, "
        "dc_price_curr=if(dc_id=1, 777.7, dc_price)");
    Sql("insert into customers (cust_dc_id, cust_side, cust_index, cust_kind, cust_name) "
        "select dc_id, 1, 1, 2, concat('Замовник ', dc_id) from documents where dc_kind=1");
    // Index 0 puts this customer before the one with index 1, so the joined names read "Д'яченко;
    // Замовник 1".
    Sql("insert into customers (cust_dc_id, cust_side, cust_index, cust_kind, cust_name, cust_passport_date) "
        "values (1, 1, 0, 1, 'Д''яченко', '1999-12-31')");
    Sql("insert into document_ext_params (dep_dc_id, dep_param_name, dep_param_value) values (1, 'p', 'кадастр')");
    Sql("insert into edocs (ed_id, ed_dc_id, ed_kind) values (1, 1, 1)");
    Sql("insert into edoc_ext_params (edep_ed_id, edep_param_name, edep_param_value) values (1, 'p', 'аркуш')");
}

inline TDateTime Day(int month, int day)
{
    return EncodeDate(2020, month, day);
}
