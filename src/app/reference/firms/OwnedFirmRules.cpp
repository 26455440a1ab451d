/*
 * Decides where an organisation may stand in the tree and writes it together with its bank
 * accounts. `FindStructureFault` works on ids alone and returns a code, which `StructureFaultText`
 * turns into a message; `CheckCanAddBranch` joins the two and raises. `WriteOwnedFirm` makes none
 * of these checks, so they have to come before it.
 */
#include "app/reference/firms/OwnedFirmRules.h"

#include "Common/localization/Localization.h"
#include "app/data/DBOrganisations.h"
#include "app/data/OwnedFirmRoutines.h"
#include "platform/runtime/Exception.h"

namespace {

constexpr size_t LevelLimit = 3;

bool HasBranches(int of_id)
{
    return OwnedFirmChildren.contains(of_id);
}

} // namespace

// The size of the parent's lineage serves as the parent's level. With a parent on level 3 the
// organisation would lie on level 4 and is refused at once; with one on level 2 it lands on level
// 3 and may have no branches.
TStructureFault FindStructureFault(int of_id, int parentId)
{
    const bool isNew = IS_DB_NULL(of_id);
    if (IS_DB_NULL(parentId)) {
        const int head = HeadOwnedFirmId();
        // Without a parent the organisation would be the head, which is allowed while there is no
        // head or when it is the head already.
        return IS_DB_NULL(head) || head == of_id ? TStructureFault::None : TStructureFault::SecondHead;
    }
    const std::vector<int> above = OwnedFirmLineage(parentId);
    // An existing organisation found above its new parent would become its own ancestor. A new one
    // has no id to look for.
    if (!isNew && std::find(above.begin(), above.end(), of_id) != above.end())
        return TStructureFault::Cycle;
    if (above.size() >= LevelLimit)
        return TStructureFault::TooDeep;
    if (isNew)
        return TStructureFault::None;
    if (above.size() + 1 == LevelLimit)
        return HasBranches(of_id) ? TStructureFault::BranchesOnThirdLevel : TStructureFault::None;
    // The parent is on level 1 here, so the organisation goes to level 2 and its branches to level
    // 3. A branch with branches of its own would push those to level 4.
    const std::vector<int> branches = OwnedFirmChildIds(of_id);
    return std::any_of(branches.begin(), branches.end(), HasBranches) ? TStructureFault::TooDeep
                                                                      : TStructureFault::None;
}

QString StructureFaultText(TStructureFault fault)
{
    switch (fault) {
    case TStructureFault::None:
        return {};
    case TStructureFault::SecondHead:
        return "В базі вже існує головна організація";
    case TStructureFault::Cycle:
        return "В структурі організації не припустимі циклічні посилання";
    default:
        return "Структура організацій повинно містити не більше трьох рівнів";
    }
}

void CheckCanAddBranch(int parentId)
{
    const CDBOwnedFirm parent = DBLoadOwnedFirm(parentId);
    if (!parent.IsLoaded())
        throw Exception(Localize("Організація, для якої сторюється підрозділ, явідсутня в базі"));
    if (parent.of_canceled)
        throw Exception(Localize("Для розформованих організацій підрозділи не створюються"));
    if (!IsInOperatorSubtree(parentId))
        throw Exception(Localize("Ви не маєте права створювати підрозділи для цієї організації"));
    if (const TStructureFault fault = FindStructureFault(DB_NULL_INT, parentId); fault != TStructureFault::None)
        throw Exception(Localize(StructureFaultText(fault)));
}

bool BankDataListsEqual(const std::vector<CDBBankData>& first, const std::vector<CDBBankData>& second)
{
    // The four-iterator form also returns false for lists of different length. Ids are left out,
    // so re-created rows with the same texts count as equal.
    return std::equal(first.begin(), first.end(), second.begin(), second.end(), [](const auto& a, const auto& b) {
        return a.bd_bank_account == b.bd_bank_account && a.bd_bank_name == b.bd_bank_name &&
               a.bd_bank_code == b.bd_bank_code;
    });
}

// The organisation is saved first because the accounts need its id. Three stored accounts and two
// new ones give two overwritten rows and one deleted; one stored and three new give one
// overwritten and two inserted.
void WriteOwnedFirm(CDBOwnedFirm& firm, std::vector<CDBBankData> accounts, std::vector<CDBBankData>& stored)
{
    DBSaveOwnedFirm(firm);
    // Taken before the loop, since `stored` grows with each insertion and its new rows must not
    // count as old ones.
    const size_t storedCount = stored.size();
    for (size_t position = 0; position < accounts.size(); ++position) {
        accounts[position].bd_of_id = firm.of_id;
        accounts[position].bd_id = position < storedCount ? stored[position].bd_id : DB_NULL_INT;
        DBSaveBankData(accounts[position]);
        if (position >= storedCount)
            stored.push_back(accounts[position]);
    }
    for (size_t position = accounts.size(); position < storedCount; ++position)
        DBDeleteBankData(stored[position].bd_id);
}
