/*
 * Answers script questions about the organisation that carries out the document. Facts about the
 * firm itself go through OfLevel, which lets the script ask for an organisation higher in the
 * tree. Bank details are read from the document and the authorised person from the signer's order,
 * so those functions take no level.
 */
#include "app/data/OwnedFirmRoutines.h"
#include "app/printing/document/DocumentFunctions.h"

namespace {

/// A field of the executor or of an organisation above it.
template <class Value>
CDocumentFunction OfLevel(const QString& name, const QString& description, Value CDBOwnedFirm::*field)
{
    // The result type is derived from the field: an int field is declared as Integer and a field
    // of any other type as String. A field of a third type would need its own case here.
    return {name, QString("(needed_level:Integer=0): ") + (std::is_same_v<Value, int> ? "Integer" : "String"),
            description +
                "\n needed_level - давати інформацію для головної організації відповідного рівня, 0 - власні дані",
            [field](TCall call) { return call.Executor(call.IntegerArgument(0)).*field; }};
}

QString BankAccountText(TCall call)
{
    // The account is the one written in the document, which need not match anything in the firm's
    // record.
    return FormatBankAccountText(call.Document().dc_of_bank_account, call.Document().dc_of_bank_name);
}

} // namespace

TDocumentFunctions ExecutorFunctions()
{
    return {
        {"dc_exec_level", ": Integer",
         "Повертає 'рівень' виконавця договору: 1 - корінь дерева філій, 2 - філії першого рівня, 2 - третього",
         [](TCall call) { return call.ExecutorLevel(); }},
        OfLevel("dc_exec_kind",
                "Повертає вид виконавця договору: 1 - фізична особа, 2 - юридична особа, Empty - невідомо",
                &CDBOwnedFirm::of_kind),
        OfLevel("dc_exec_name", "Повертає назву виконавця договору", &CDBOwnedFirm::of_name),
        OfLevel("dc_exec_shortname", "Повертає скорочену назву виконавця договору", &CDBOwnedFirm::of_shortname),
        OfLevel("dc_exec_firmcode", "Повертає код виконавця договору (використовується для формування номерів)",
                &CDBOwnedFirm::of_firmcode),
        OfLevel("dc_exec_address", "Повертає адресу виконавця договору", &CDBOwnedFirm::of_address),
        OfLevel("dc_exec_code", "Повертає ІПН/код ЄДРПОУ виконавця договору", &CDBOwnedFirm::of_edrpou),
        OfLevel("dc_exec_code_tax", "Повертає ІПН (для юр.особи) виконавця договору", &CDBOwnedFirm::of_code_tax),
        OfLevel("dc_exec_tax_payer", "Повертає вид платника податку для виконавця договору",
                &CDBOwnedFirm::of_tax_payer),
        {"dc_exec_bank_account", ": String", "Повертає банківський рахунок та банк виконавця договору",
         BankAccountText},
        {"dc_exec_bank_account_number", ": String", "Повертає банківський рахунок виконавця договору",
         [](TCall call) { return call.Document().dc_of_bank_account; }},
        {"dc_exec_bank_name", ": String", "Повертає назву банку виконавця договору",
         [](TCall call) { return call.Document().dc_of_bank_name; }},
        {"dc_exec_bank_code", ": String", "Повертає МФО банку виконавця договору",
         [](TCall call) { return call.Document().dc_of_bank_code; }},
        OfLevel("dc_exec_phone", "Повертає телефон виконавця договору", &CDBOwnedFirm::of_phone),
        OfLevel("dc_exec_email", "Повертає факс виконавця договору", &CDBOwnedFirm::of_email),
        {"dc_exec_person_full", ": String",
         "Повертає посаду та ім'я (в родовому відмінку) особи, що має право укладати договори, для виконавця договору",
         [](TCall call) { return call.Signer().ord_person_full; }},
        {"dc_exec_person_name", ": String",
         "Повертає ім'я особи, що має право укладати договори, для виконавця договору",
         [](TCall call) { return call.Signer().ord_person_name; }},
        {"dc_exec_person_post", ": String",
         "Повертає посаду особи, що має право укладати договори, для виконавця договору",
         [](TCall call) { return call.Signer().ord_person_post; }},
        {"dc_exec_authorization", ": String", "Повертає довіренність виконавця договору",
         [](TCall call) { return call.Signer().ord_authorization; }},
    };
}
