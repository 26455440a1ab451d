#pragma once

#include "platform/dataset/FieldDefs.h"
#include "platform/dataset/RowStore.h"

#include "platform/mysql/MariaDBLibrary.h"
#include <string_view>

/// The rows of a fetched result. They stay in the connector's buffer, as text, and are decoded when they are read.
class CResultStore : public CRowStore {
public:
    /// Takes the result over and describes its columns.
    CResultStore(MYSQL_RES* result, TFieldDefs& definitions);

    int GetRowCount() const override { return FRowCount; }
    bool IsNull(int id, int field) const override;
    Variant Read(int id, int field) const override;
    QStringView ReadText(int id, int field, QString& buffer) const override;
    QByteArray ReadBytes(int id, int field) const override;
    /// None for bits, which the server sends as bytes.
    std::optional<std::string_view> ReadStoredText(int id, int field) const override;

private:
    struct CColumn {
        TFieldType Type;
        bool IsBits;
    };

    /// Its data is null for SQL NULL.
    std::string_view Cell(int id, int field) const;
    /// The connector keeps the rows in a chain; the places of the rows up to this one are found once and kept.
    MYSQL_ROW_OFFSET RowOffset(int id) const;

    std::unique_ptr<MYSQL_RES, void (*)(MYSQL_RES*)> FResult;
    std::vector<CColumn> FColumns;
    int FRowCount = 0;
    /// Of the rows that have been read and those before them. Walking all rows of a long result takes as long as a
    /// tenth of fetching it, so a grid that shows its first rows does without.
    mutable std::vector<MYSQL_ROW_OFFSET> FRows;
    mutable int FFetchedId = -1;
    mutable MYSQL_ROW FValues = nullptr;
    mutable const unsigned long* FLengths = nullptr;
};
