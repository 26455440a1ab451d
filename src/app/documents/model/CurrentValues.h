#pragma once

#include "app/data/Records.h"

/// Neither cancelled nor deleted.
bool IsAgreementInForce(const CDBDocument& agreement);

/// Gives the document's own term, price, executor and bank account the values that the agreements in force leave, in
/// list order. The `_curr` members stay as they are.
void ApplyAdditionalAgreements(CDBDocument& document, const std::vector<CDBDocument>& agreements);

/// The stored contract with its agreements applied; not loaded when there is none.
CDBDocument LoadContractInForce(int dc_id);

/// Recomputes and stores the contract's `_curr` columns. For use inside the transaction that changed them.
void LoadAdditionalAgreements(int dc_id);

/// Puts the term, executor and price of `inForce` into the `_curr` members.
void SetCurrentValues(CDBDocument& document, const CDBDocument& inForce);

/// The executor and its three bank fields are equal.
bool SameExecutor(const CDBDocument& a, const CDBDocument& b);
/// Copies those four fields.
void CopyExecutor(CDBDocument& to, const CDBDocument& from);
