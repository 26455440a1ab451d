#pragma once

#include "platform/runtime/Variant.h"

#include <optional>
#include <string_view>

/// Where a dataset's values lie. A row is known by its id: ids count from 0 and are never used again.
class CRowStore {
public:
    virtual ~CRowStore() = default;

    /// How many ids have been given out.
    virtual int GetRowCount() const = 0;
    virtual bool IsNull(int id, int field) const = 0;
    virtual Variant Read(int id, int field) const = 0;
    /// The value as a text, empty for null. It lies in the store or in `buffer`, which spares an allocation a row.
    virtual QStringView ReadText(int id, int field, QString& buffer) const = 0;
    /// The same text as `FoldCase` folds it. A store may keep it from one call to the next.
    virtual QStringView ReadFoldedText(int id, int field, QString& buffer) const;
    /// May point into the store.
    virtual QByteArray ReadBytes(int id, int field) const = 0;
    /// The text that the value was read from, where the store keeps one: as the server wrote it, in UTF-8, valid as
    /// long as the store; a null value has no data. None where the store holds values only.
    virtual std::optional<std::string_view> ReadStoredText(int, int) const { return std::nullopt; }
};

class CWritableRowStore : public CRowStore {
public:
    /// Returns the id of a new row of nulls.
    virtual int AddRow() = 0;
    virtual void Write(int id, int field, Variant value) = 0;
};
