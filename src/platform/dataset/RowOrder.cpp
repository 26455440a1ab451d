/*
 * Orders row ids by a list of fields, using the byte strings of AppendSortKey as keys.
 * CRowOrder::Sort sorts by the first field, then sorts each stretch of equal rows by the next, so
 * later fields are read only where earlier ones tie. CFieldSorter handles one field, with the keys
 * laid end to end in one buffer. Precedes compares two rows by the same keys, which lets CRowIndex
 * place a single row in a sorted list.
 */
#include "platform/dataset/RowOrder.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/SortKey.h"
#include "platform/runtime/Text.h"

#include <QtEndian>
#include <cstring>

namespace {

constexpr size_t ChunkSize = sizeof(uint64_t);

struct CRange {
    size_t Begin;
    size_t End;
};

/// Sorts rows by one field. Keys are compared eight bytes at a time, as integers, and only the rows that are equal
/// so far go on to their next eight.
class CFieldSorter {
public:
    // Inverting all bits of a chunk reverses its order, so descending needs no second comparison.
    // Positions are not inverted, so equal rows keep their incoming order in both directions.
    CFieldSorter(const CRowStore& store, std::span<int> ids, const TField& field, bool descending)
        : FIds(ids), FInversion(descending ? ~uint64_t{0} : 0)
    {
        QString buffer;
        FEntries.reserve(ids.size());
        FKeyStarts.reserve(ids.size() + 1);
        for (const int id : ids) {
            FEntries.push_back({0, int(FEntries.size()), id});
            FKeyStarts.push_back(FKeys.size());
            AppendSortKey(store, id, field, FKeys, buffer);
        }
        FKeyStarts.push_back(FKeys.size());
    }

    /// Returns the stretches of rows with equal values.
    std::vector<CRange> Sort()
    {
        FPending.push_back({{0, FEntries.size()}, 0});
        while (!FPending.empty()) {
            const auto [range, depth] = FPending.back();
            FPending.pop_back();
            SortChunk(range, depth);
        }
        for (size_t i = 0; i < FEntries.size(); ++i)
            FIds[i] = FEntries[i].Id;
        return std::move(FTies);
    }

private:
    struct CEntry {
        uint64_t Chunk;
        int Position;
        int Id;

        bool operator<(const CEntry& other) const
        {
            return Chunk != other.Chunk ? Chunk < other.Chunk : Position < other.Position;
        }
    };

    /// False when no key of the range reaches that deep.
    bool LoadChunks(CRange range, size_t depth)
    {
        bool loaded = false;
        for (size_t i = range.Begin; i < range.End; ++i) {
            CEntry& entry = FEntries[i];
            const size_t from = FKeyStarts[entry.Position] + depth;
            const size_t end = FKeyStarts[entry.Position + 1];
            // Missing bytes stay zero: a key 61 62 sorts before 61 62 63.
            quint64 bytes = 0;
            if (from < end) {
                std::memcpy(&bytes, FKeys.data() + from, std::min(ChunkSize, end - from));
                loaded = true;
            }
            // Big-endian reading makes the first byte weigh most, so the integers compare as the
            // bytes do: 01 FF stays below 02 00.
            entry.Chunk = qFromBigEndian(bytes) ^ FInversion;
        }
        return loaded;
    }

    void SortChunk(CRange range, size_t depth)
    {
        // Rows whose chunks were all equal and whose keys have no bytes left count as equal.
        if (!LoadChunks(range, depth)) {
            FTies.push_back(range);
            return;
        }
        const auto begin = FEntries.begin() + range.Begin, end = FEntries.begin() + range.End;
        // The position breaks ties in operator<, so the result is stable although std::sort is
        // not.
        if (!std::is_sorted(begin, end))
            std::sort(begin, end);
        for (size_t first = range.Begin, last = first; first < range.End; first = last) {
            while (last < range.End && FEntries[last].Chunk == FEntries[first].Chunk)
                ++last;
            // A row alone with its chunk has its final place. Keys that share their first 8 bytes
            // meet again at depth 8.
            if (last - first > 1)
                FPending.push_back({{first, last}, depth + ChunkSize});
        }
    }

    std::span<int> FIds;
    uint64_t FInversion;
    std::string FKeys;
    std::vector<size_t> FKeyStarts;
    std::vector<CEntry> FEntries;
    std::vector<std::pair<CRange, size_t>> FPending;
    std::vector<CRange> FTies;
};

} // namespace

CRowOrder::CRowOrder(const QString& indexFieldNames, const TDataSet& dataSet)
{
    for (const QString& entry : indexFieldNames.split(u';')) {
        QString name = Trim(entry);
        if (name.isEmpty())
            continue;
        // The suffix is matched in upper case only: "A;B:D" sorts by A ascending, then by B
        // descending.
        const bool descending = name.endsWith(u":D");
        if (descending)
            name.chop(2);
        const TField* field = dataSet.FieldByName(name);
        // A repeated field could not change anything, since the rows that reach it are equal in
        // it: "A;A:D" sorts ascending.
        if (std::none_of(FItems.begin(), FItems.end(), [&](const CItem& item) { return item.Field == field; }))
            FItems.push_back({field, descending});
    }
}

void CRowOrder::Sort(const CRowStore& store, std::span<int> ids) const
{
    if (!IsEmpty())
        SortFromItem(store, ids, 0);
}

void CRowOrder::SortFromItem(const CRowStore& store, std::span<int> ids, size_t item) const
{
    const std::vector<CRange> ties = CFieldSorter(store, ids, *FItems[item].Field, FItems[item].Descending).Sort();
    if (item + 1 == FItems.size())
        return;
    for (const CRange& tie : ties)
        SortFromItem(store, ids.subspan(tie.Begin, tie.End - tie.Begin), item + 1);
}

bool CRowOrder::Precedes(const CRowStore& store, int leftId, int rightId) const
{
    QString buffer;
    for (const CItem& item : FItems) {
        std::string left, right;
        AppendSortKey(store, leftId, *item.Field, left, buffer);
        AppendSortKey(store, rightId, *item.Field, right, buffer);
        if (left != right)
            return (left < right) != item.Descending;
    }
    // Equal rows yield false, also when descending, as std::upper_bound requires of a strict
    // order.
    return false;
}
