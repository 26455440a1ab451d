#pragma once

#include "app/data/Records.h"

#include <vector>

/// The rules of the organisation tree, checked against the cache, and the writing of an organisation.

enum class TStructureFault {
    None,
    SecondHead,
    Cycle,
    TooDeep,              ///< the organisation, or the units two levels below it, would lie on a fourth level
    BranchesOnThirdLevel, ///< it would lie on the third level, and has branches
};

/// What is wrong with putting an organisation (null for a new one) below a parent (null for none).
TStructureFault FindStructureFault(int of_id, int parentId);
QString StructureFaultText(TStructureFault fault);

/// Raises unless the current operator may create a unit below that organisation.
void CheckCanAddBranch(int parentId);

/// The same three texts in the same order.
bool BankDataListsEqual(const std::vector<CDBBankData>& first, const std::vector<CDBBankData>& second);

/// Saves the organisation, which receives its id, and overwrites the `stored` accounts with `accounts` by position.
/// The caller holds the transaction. The accounts inserted are added to `stored`, so that a save repeated after a
/// commit whose answer was lost writes over them rather than insert them again.
void WriteOwnedFirm(CDBOwnedFirm& firm, std::vector<CDBBankData> accounts, std::vector<CDBBankData>& stored);
