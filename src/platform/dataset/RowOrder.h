#pragma once

#include <QString>
#include <span>
#include <vector>

class CRowStore;
class TDataSet;
class TField;

/// An order of rows by the values of some fields; nulls come first.
class CRowOrder {
public:
    CRowOrder() = default;
    /// Reads a list such as "a;b:D;c", where ":D" means descending. Of a repeated field the first mention counts;
    /// an unknown field raises.
    CRowOrder(const QString& indexFieldNames, const TDataSet& dataSet);

    bool IsEmpty() const { return FItems.empty(); }
    /// Equal rows keep their order.
    void Sort(const CRowStore& store, std::span<int> ids) const;
    bool Precedes(const CRowStore& store, int leftId, int rightId) const;

private:
    struct CItem {
        const TField* Field;
        bool Descending;
    };

    void SortFromItem(const CRowStore& store, std::span<int> ids, size_t item) const;

    std::vector<CItem> FItems;
};
