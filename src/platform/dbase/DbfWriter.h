#pragma once

#include "platform/dbase/DbfField.h"
#include "platform/runtime/BufferedFile.h"
#include "platform/runtime/Variant.h"

#include <optional>
#include <span>
#include <vector>

/// Writes a level 7 dBase table in Windows-1251, with a ".dbt" file beside it when there are memo fields.
/// Nothing appears under these names before `Commit`.
class CDbfWriter {
public:
    /// Names that are too long or repeated are shortened and numbered.
    CDbfWriter(const QString& fileName, const TFieldDefs& definitions);

    /// One value for each field. An auto-increment field without a value gets the record's number.
    void Append(std::span<const Variant> values);
    void Commit();

private:
    QByteArray UniqueName(const QString& wanted) const;
    QByteArray Header() const;
    QByteArray MemoHeader() const;
    /// Returns the number of the text's first block.
    int AppendMemo(const QString& text);

    std::vector<CDbfField> FFields;
    CBufferedFile FTable;
    std::optional<CBufferedFile> FMemos;
    int FRecordCount = 0;
    int FNextMemoBlock = 1;
};
