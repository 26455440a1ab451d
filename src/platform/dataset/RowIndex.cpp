/*
 * Keeps the row ids of a store in three lists: as added, in sort order, and, while a filter is
 * set, those that pass it in that order. Replacing the filter or the order goes through all rows,
 * while a single added or changed row is put into its place by itself. The store must hold a row's
 * values before Add or Update is called, since sorting and filtering read them.
 */
#include "platform/dataset/RowIndex.h"

#include "platform/dataset/RowStore.h"
#include "platform/runtime/Exception.h"

#include <numeric>

namespace {

int PositionIn(const std::vector<int>& ids, int id)
{
    // A row that was just appended, or one that nothing has moved, is found without a search.
    if (!ids.empty() && ids.back() == id)
        return int(ids.size()) - 1;
    if (size_t(id) < ids.size() && ids[id] == id)
        return id;
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : int(found - ids.begin());
}

void InsertBefore(std::vector<int>& ids, int id, int beforeId)
{
    // `beforeId` has to be in the list, since a position of -1 is no place to insert at.
    ids.insert(beforeId == CRowIndex::NoId ? ids.end() : ids.begin() + PositionIn(ids, beforeId), id);
}

} // namespace

CRowIndex::CRowIndex(const CRowStore& store) : FStore(store), FRaw(store.GetRowCount())
{
    std::iota(FRaw.begin(), FRaw.end(), 0);
    FSorted = FRaw;
}

int CRowIndex::RawPositionOf(int id) const
{
    return PositionIn(FRaw, id);
}

int CRowIndex::RowOf(int id) const
{
    return PositionIn(Shown(), id);
}

void CRowIndex::SetFilter(CRowFilter filter)
{
    // All verdicts are collected before a member changes, so an exception from the filter leaves
    // the old state. They are stored by id, so a new order can reuse them.
    std::vector<char> passes;
    if (filter) {
        passes.resize(FStore.GetRowCount());
        // The order of the store is the order in memory.
        for (const int id : FRaw)
            passes[id] = filter(id);
    }
    FFilter = std::move(filter);
    FPassesById = std::move(passes);
    CollectPassing();
}

void CRowIndex::SetOrder(CRowOrder order)
{
    // Starting from FRaw, an empty order restores the raw sequence.
    std::vector<int> sorted = FRaw;
    order.Sort(FStore, sorted);
    FSorted = std::move(sorted);
    FOrder = std::move(order);
    CollectPassing();
}

void CRowIndex::Add(int id, int beforeId)
{
    InsertBefore(FRaw, id, beforeId);
    if (FOrder.IsEmpty())
        InsertBefore(FSorted, id, beforeId);
    else
        InsertSorted(id);
    Refilter(id);
}

void CRowIndex::Update(int id)
{
    if (!FOrder.IsEmpty()) {
        const auto place = FSorted.begin() + PositionIn(FSorted, id);
        // The other rows are in order, so checking both neighbours is enough. With 10, 20, 30,
        // changing 20 to 25 leaves the row in place, and changing it to 35 moves it.
        if ((place != FSorted.begin() && Precedes(id, place[-1])) ||
            (place + 1 != FSorted.end() && Precedes(place[1], id))) {
            // The row must be out before InsertSorted, whose binary search needs a sorted list.
            FSorted.erase(place);
            InsertSorted(id);
        }
    }
    Refilter(id);
}

void CRowIndex::Remove(int id)
{
    for (std::vector<int>* ids : {&FRaw, &FSorted, &FPassing})
        std::erase(*ids, id);
}

void CRowIndex::InsertSorted(int id)
{
    const auto precedes = [this](int left, int right) { return Precedes(left, right); };
    FSorted.insert(std::upper_bound(FSorted.begin(), FSorted.end(), id, precedes), id);
}

void CRowIndex::Refilter(int id)
{
    if (!FFilter)
        return;
    FPassesById.resize(FStore.GetRowCount());
    try {
        FPassesById[id] = FFilter(id);
    } catch (const EVariantError&) {
        // The row is stored by now; a value that cannot be compared simply does not match.
        FPassesById[id] = false;
    }
    if (!FOrder.IsEmpty() || FSorted.back() != id) {
        CollectPassing();
        return;
    }
    // Appending many rows under a filter must not walk them all each time.
    if (!FPassing.empty() && FPassing.back() == id)
        FPassing.pop_back();
    // The old entry is gone by now, so a changed last row is listed once at most.
    if (FPassesById[id])
        FPassing.push_back(id);
}

void CRowIndex::CollectPassing()
{
    FPassing.clear();
    if (FFilter)
        std::copy_if(FSorted.begin(), FSorted.end(), std::back_inserter(FPassing),
                     [this](int id) { return FPassesById[id]; });
}
