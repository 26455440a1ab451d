#pragma once

#include "platform/dataset/RowFilter.h"
#include "platform/dataset/RowOrder.h"

/// Which rows of a store exist, in which order they stand, and which of them pass the filter.
class CRowIndex {
public:
    static constexpr int NoId = -1;

    explicit CRowIndex(const CRowStore& store);

    /// The ids without filter and order.
    const std::vector<int>& Raw() const { return FRaw; }
    /// The ids that pass the filter, in order.
    const std::vector<int>& Shown() const { return FFilter ? FPassing : FSorted; }
    /// Both give -1 for an id that is not there.
    int RawPositionOf(int id) const;
    int RowOf(int id) const;

    /// A filter that raises changes nothing.
    void SetFilter(CRowFilter filter);
    void SetOrder(CRowOrder order);

    /// Takes in a new row of the store, before another one or (NoId) at the end.
    void Add(int id, int beforeId);
    /// Puts a row whose values changed into its place.
    void Update(int id);
    void Remove(int id);

private:
    bool Precedes(int leftId, int rightId) const { return FOrder.Precedes(FStore, leftId, rightId); }
    void InsertSorted(int id);
    void Refilter(int id);
    void CollectPassing();

    const CRowStore& FStore;
    CRowFilter FFilter;
    CRowOrder FOrder;
    std::vector<int> FRaw;
    std::vector<int> FSorted;
    std::vector<int> FPassing;
    std::vector<char> FPassesById;
};
