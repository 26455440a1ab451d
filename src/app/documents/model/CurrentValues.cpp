/*
 * Folds a contract's agreements into its terms, either in memory for a caller or into the stored
 * `_curr` columns. ApplyAdditionalAgreements overwrites the document's own fields, so the `_curr`
 * values are worked out on a copy and then carried over by SetCurrentValues.
 */
#include "app/documents/model/CurrentValues.h"

#include "Common/Expectation.h"
#include "app/data/DBDocuments.h"

namespace {

CDBDocument WithAgreements(CDBDocument contract)
{
    ApplyAdditionalAgreements(contract, DBLoadDocumentAdditions(contract.dc_id));
    return contract;
}

} // namespace

bool IsAgreementInForce(const CDBDocument& agreement)
{
    return agreement.dc_state != DB_DC_STATE_CANCELED && agreement.dc_state != DB_DC_STATE_DELETED;
}

void ApplyAdditionalAgreements(CDBDocument& document, const std::vector<CDBDocument>& agreements)
{
    for (const CDBDocument& agreement : agreements) {
        if (!IsAgreementInForce(agreement))
            continue;
        // The end date and the term move as a pair. An agreement with a term of 30 and no end date
        // therefore sets the end date to null, instead of leaving one that belongs to the former
        // term.
        if (!IS_DB_NULL(agreement.dc_date_finish) || !IS_DB_NULL(agreement.dc_term)) {
            document.dc_date_finish = agreement.dc_date_finish;
            document.dc_term = agreement.dc_term;
        }
        if (!IS_DB_NULL(agreement.dc_price))
            document.dc_price = agreement.dc_price;
        // Copied without a null test, unlike the price: the last agreement in force decides all
        // four fields, so each must carry its executor in full.
        CopyExecutor(document, agreement);
    }
}

CDBDocument LoadContractInForce(int dc_id)
{
    return WithAgreements(DBLoadDocument(dc_id));
}

void LoadAdditionalAgreements(int dc_id)
{
    CDBDocument contract = DBLoadDocument(dc_id);
    EXPECTATION(contract.IsLoaded());
    // WithAgreements takes its argument by value, so `contract` keeps its own terms and just the
    // `_curr` members differ when it is saved.
    SetCurrentValues(contract, WithAgreements(contract));
    DBSaveDocument(contract);
}

void SetCurrentValues(CDBDocument& document, const CDBDocument& inForce)
{
    document.dc_date_finish_curr = inForce.dc_date_finish;
    document.dc_term_curr = inForce.dc_term;
    document.dc_of_id_curr = inForce.dc_of_id;
    document.dc_price_curr = inForce.dc_price;
}

bool SameExecutor(const CDBDocument& a, const CDBDocument& b)
{
    return a.dc_of_id == b.dc_of_id && a.dc_of_bank_account == b.dc_of_bank_account &&
           a.dc_of_bank_name == b.dc_of_bank_name && a.dc_of_bank_code == b.dc_of_bank_code;
}

void CopyExecutor(CDBDocument& to, const CDBDocument& from)
{
    to.dc_of_id = from.dc_of_id;
    to.dc_of_bank_account = from.dc_of_bank_account;
    to.dc_of_bank_name = from.dc_of_bank_name;
    to.dc_of_bank_code = from.dc_of_bank_code;
}
