/*
 * Reduces a party to one comparable text and uses it to merge the repeated rows that contracts
 * leave in `customers`. DBLoadKnownCustomers reads the rows and puts those with equal texts into
 * one group that keeps all their ids. CustomersDiffer rests on the same text, so both agree on
 * what makes two parties equal.
 */
#include "app/reference/parties/CustomerRoutines.h"

#include "app/data/Constants.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/data/Sql.h"

#include <QHash>

QString CustomerToText(const CDBCustomer& customer)
{
    const CDBCustomer& c = customer;
    const QString passportDate =
        IS_DB_NULL(c.cust_passport_date) ? QString() : FormatDateTime("dd.mm.yyyy", c.cust_passport_date);
    const QString kind = c.cust_kind == DB_PERSON_KIND_NATURAL ? "Фіз.особа"
                         : c.cust_kind == DB_PERSON_KIND_LEGAL ? "Юр.особа"
                                                               : "?";
    // Empty values keep their place: a phone "1" without an e-mail gives "1;" where an e-mail "1"
    // without a phone gives ";1". A member left out here cannot tell two parties apart.
    const QStringList parts{c.cust_name,         c.cust_address,     c.cust_passport,     c.cust_passport_authority,
                            passportDate,        c.cust_code,        c.cust_code_tax,     c.cust_tax_payer,
                            c.cust_person_full,  c.cust_person_name, c.cust_person_post,  c.cust_authorization,
                            c.cust_bank_account, c.cust_bank_name,   c.cust_bank_code,    c.cust_phone,
                            c.cust_email,        c.cust_contact,     c.cust_mail_address, kind};
    return parts.join(';');
}

bool CustomersDiffer(const CDBCustomer& first, const CDBCustomer& second)
{
    return CustomerToText(first) != CustomerToText(second);
}

std::vector<CCustomerGroup> DBLoadKnownCustomers(int of_id)
{
    const QString sql =
        QString("select customers.* from documents join customers on cust_dc_id=dc_id "
                "where dc_kind=%1 and dc_of_id_curr in(%2) "
                "and not exists (select * from customer_hidden where custh_cust_id=cust_id and custh_of_id=:of_id)")
            .arg(DB_DC_KIND_DOGOVOR)
            .arg(OwnedFirmFilterSql(true));
    std::vector<CCustomerGroup> groups;
    QHash<QString, size_t> groupOfText;
    for (const auto rows = DBSelect(sql, {{"of_id", of_id}}); !rows->GetEof(); rows->Next()) {
        const CDBCustomer customer(*rows);
        if (customer.cust_name.isEmpty())
            continue;
        const QString text = CustomerToText(customer);
        // An unknown text yields the index that the next group will get. For texts A, B, A this
        // gives 0, 1, 0, so the third row only adds its id to the first group.
        const size_t group = groupOfText.value(text, groups.size());
        if (group == groups.size()) {
            groupOfText.insert(text, group);
            groups.push_back({customer, {}});
        }
        groups[group].CustomerIds.insert(customer.cust_id);
    }
    return groups;
}
