/*
 * Keeps two lookup tables over the OwnedFirms cache, by id and by parent, and answers from them
 * who lies above or below an organisation. Both hold positions, not copies, so a change to
 * OwnedFirms makes them stale until RebuildOwnedFirmIndex runs. IsInOperatorSubtree uses the same
 * downward walk as CollectOwnedFirmSubtree to decide the operator's reach.
 */
#include "app/data/OwnedFirmRoutines.h"

#include "app/data/Caches.h"
#include "app/data/Login.h"
#include "platform/runtime/Text.h"

std::map<int, unsigned> OwnedFirmIndex;
std::multimap<int, unsigned> OwnedFirmChildren;

namespace {

/// Two workstations that move branches at the same moment can store a cycle, so the walk remembers where it has been.
std::set<int> SubtreeOf(int root)
{
    std::set<int> seen;
    for (std::vector<int> pending{root}; !pending.empty();) {
        const int id = pending.back();
        pending.pop_back();
        // With 1 and 2 as each other's parents, a walk from 1 takes 1, then 2, then meets 1 again
        // and stops here.
        if (!seen.insert(id).second)
            continue;
        for (int child : OwnedFirmChildIds(id))
            pending.push_back(child);
    }
    return seen;
}

} // namespace

void RebuildOwnedFirmIndex()
{
    OwnedFirmIndex.clear();
    OwnedFirmChildren.clear();
    for (unsigned position = 0; position < OwnedFirms.size(); ++position) {
        OwnedFirmIndex[OwnedFirms[position].of_id] = position;
        // Equal keys stay in the order of insertion, which gives the children their cache order.
        OwnedFirmChildren.emplace(OwnedFirms[position].of_of_id_parent, position);
    }
}

CDBOwnedFirm GetOwnedFirm(int of_id)
{
    const auto found = OwnedFirmIndex.find(of_id);
    return found == OwnedFirmIndex.end() ? CDBOwnedFirm() : OwnedFirms[found->second];
}

std::vector<int> OwnedFirmChildIds(int of_id)
{
    std::vector<int> ids;
    for (auto [child, end] = OwnedFirmChildren.equal_range(of_id); child != end; ++child)
        ids.push_back(OwnedFirms[child->second].of_id);
    return ids;
}

int HeadOwnedFirmId()
{
    const std::vector<int> heads = OwnedFirmChildIds(DB_NULL_INT);
    return heads.empty() ? DB_NULL_INT : heads.front();
}

std::vector<int> OwnedFirmLineage(int of_id)
{
    std::vector<int> line;
    // Where 5 lies below 3 and 3 below 1, the line from 5 is 5, 3, 1; a head's null parent, having
    // no entry, ends it.
    for (int id = of_id; OwnedFirmIndex.contains(id) && std::find(line.begin(), line.end(), id) == line.end();
         id = GetOwnedFirm(id).of_of_id_parent)
        line.push_back(id);
    return line;
}

void CollectOwnedFirmSubtree(int of_id, std::set<int>& ids, bool clear)
{
    if (clear)
        ids.clear();
    // The id of_id itself is added even when the cache does not have it.
    ids.merge(SubtreeOf(of_id));
}

bool IsInOperatorSubtree(int of_id)
{
    // The subtree of a null id is every organisation, which is not what nobody may reach.
    return !IS_DB_NULL(CurrentUser.u_of_id) && SubtreeOf(CurrentUser.u_of_id).contains(of_id);
}

int DefaultOwnedFirmId()
{
    return OwnedFirms.size() == 1 ? OwnedFirms.front().of_id : CurrentUser.u_of_id;
}

QString OwnedFirmFilterSql(bool withBranches)
{
    if (!withBranches)
        return ":of_id";
    return "select o0.of_id from owned_firms o0 where o0.of_id = :of_id "
           "union all select o1.of_id from owned_firms o1 where o1.of_of_id_parent = :of_id  "
           "union all select o2.of_id from owned_firms o2 inner join owned_firms o3 on o2.of_of_id_parent=o3.of_id "
           "where o3.of_of_id_parent = :of_id ";
}

QString FormatBankAccountText(const QString& account, const QString& bankName)
{
    QString text = Trim(account);
    const QString bank = Trim(bankName);
    if (text.isEmpty() && bank.isEmpty())
        return {};
    // No account and bank "Банк" give "п/р в Банк"; account 2600123 without a bank gives "п/р
    // 2600123".
    if (text.isEmpty())
        text = "п/р";
    else if (text[0] >= u'0' && text[0] <= u'9')
        text.prepend("п/р ");
    return bank.isEmpty() ? text : text + " в " + bank;
}
