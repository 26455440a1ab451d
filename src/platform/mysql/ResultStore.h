#pragma once

#include "platform/dataset/FieldDefs.h"
#include "platform/dataset/RowStore.h"

#include "platform/mysql/MariaDBLibrary.h"
#include <string_view>

/// The rows of a result, as the server sent them: text, decoded when they are read. The store copies each row into
/// blocks of its own as it arrives, so that the connector keeps no result of its own and any row is found at once.
class CResultStore : public CRowStore {
public:
    /// Describes the columns of a result that the connector gives row by row, and reads all its rows. The connector
    /// tells whether the reading stopped at the end or at a failure.
    CResultStore(MYSQL_RES* result, TFieldDefs& definitions);
    /// Keeps some of its memory for the next results.
    ~CResultStore() override;

    int GetRowCount() const override { return int(FRows.size()); }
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

    void ReadRows(MYSQL_RES* result);
    /// Room for a row of `size` bytes, at a 4-byte boundary.
    char* Reserve(size_t size);
    /// Its data is null for SQL NULL; the text is followed by a zero byte, as the connector's were.
    std::string_view Cell(int id, int field) const;

    std::vector<CColumn> FColumns;
    /// A row is the end of each of its cells (their texts lie one after another, after these ends, each with a zero
    /// byte) with NullCell set for a null, then the texts.
    std::vector<const char*> FRows;
    std::vector<std::unique_ptr<char[]>> FLargestBlocks;
    std::vector<std::unique_ptr<char[]>> FOtherBlocks;
    size_t FBlockSize = 0;
    char* FFree = nullptr;
    char* FBlockEnd = nullptr;
};
