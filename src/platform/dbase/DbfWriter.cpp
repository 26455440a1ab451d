/*
 * Writes a table record by record, and its memos in blocks, while the final counts are still
 * unknown. The constructor settles the fields and writes first headers; `Append` stores a memo
 * before the record that refers to it; `Commit` adds the end mark, writes the headers over with
 * the final counts and commits the files. `FRecordCount` and `FNextMemoBlock` carry the state
 * between these steps.
 */
#include "platform/dbase/DbfWriter.h"

#include "platform/dataset/DatabaseError.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text.h"

#include <QtEndian>

namespace {

constexpr char Level7 = 0x04, Level7WithMemos = char(0x8C);
constexpr int FixedHeaderSize = 68, DescriptorSize = 48;
constexpr int MaxNameLength = 31, MaxFieldCount = 1024, MaxRecordLength = 65535;
/// The language driver that stands for the system's 8-bit code page.
constexpr char AnsiLanguageId = 87;
constexpr char EndOfHeader = 0x0D, EndOfFile = 0x1A, LiveRecord = ' ';
constexpr int MemoBlockSize = 512, MemoPrefixSize = 8;

QString MemoFileName(const QString& tableName)
{
    // A table called "a.dbt" would share its name with its own memo file, so that file becomes
    // "a.dbt.dbt"; for "a.dbf" it is "a.dbt".
    const bool clashes = SameText(ExtractFileExt(tableName), u".dbt");
    return clashes ? tableName + ".dbt" : ChangeFileExt(tableName, ".dbt");
}

} // namespace

CDbfWriter::CDbfWriter(const QString& fileName, const TFieldDefs& definitions) : FTable(fileName)
{
    for (const TFieldDef& definition : definitions) {
        CDbfField field = CDbfField::FromDefinition(definition);
        // Compared with the fields added so far, so the name has to be set before the field joins
        // them.
        field.Name = UniqueName(definition.Name);
        FFields.push_back(field);
    }
    // `FMemos` does not exist yet, so this header has the mark of a table without memos. The one
    // from `Commit` has the same size and the final mark.
    FTable.Write(Header());
    if (std::ranges::any_of(FFields, &CDbfField::IsMemo))
        FMemos.emplace(MemoFileName(fileName)).Write(MemoHeader());
}

void CDbfWriter::Append(std::span<const Variant> values)
{
    QByteArray record(1, LiveRecord);
    for (size_t index = 0; index < FFields.size(); ++index) {
        const CDbfField& field = FFields[index];
        // Values are matched by position, so there must be at least as many as fields.
        const Variant& value = values[index];
        // An empty memo stays null here and takes up no block.
        if (value.IsNullOrEmpty())
            record += field.Encode(field.IsAutoIncrement() ? Variant(FRecordCount + 1) : value);
        else
            record += field.Encode(field.IsMemo() ? Variant(AppendMemo(value.ToString())) : value);
    }
    FTable.Write(record);
    ++FRecordCount;
}

void CDbfWriter::Commit()
{
    FTable.Write({&EndOfFile, 1});
    FTable.RewriteStart(Header());
    if (FMemos) {
        // The memo file is committed first, so the table does not come before the texts that its
        // records point to.
        FMemos->RewriteStart(MemoHeader());
        FMemos->Commit();
    }
    FTable.Commit();
}

QByteArray CDbfWriter::UniqueName(const QString& wanted) const
{
    const auto isTaken = [this](const QByteArray& name) {
        return std::ranges::any_of(
            FFields, [&](const CDbfField& field) { return SameText(FromAnsi(field.Name), FromAnsi(name)); });
    };
    const QByteArray whole = ToAnsi(wanted);
    QByteArray name = whole.left(MaxNameLength);
    // The suffix takes its place from the name: a second name of 40 bytes keeps its first 29 and
    // ends in "_1", 31 in all.
    for (int number = 1; isTaken(name); ++number) {
        const QByteArray suffix = '_' + QByteArray::number(number);
        name = whole.left(MaxNameLength - suffix.size()) + suffix;
    }
    return name;
}

QByteArray CDbfWriter::Header() const
{
    QByteArray header(FixedHeaderSize, '\0');
    int recordLength = 1;
    for (const CDbfField& field : FFields) {
        QByteArray descriptor = field.Name.leftJustified(DescriptorSize, '\0');
        descriptor[32] = field.Type;
        descriptor[33] = char(field.Length);
        descriptor[34] = char(field.Decimals);
        if (field.IsAutoIncrement())
            qToLittleEndian<quint32>(FRecordCount + 1, descriptor.data() + 40);
        header += descriptor;
        recordLength += field.Length;
    }
    header += EndOfHeader;
    // The constructor's call meets this check before a byte of the table is written. The limits
    // also keep both sizes below within 16 bits: 1024 fields make a header of 68 + 1024 * 48 + 1 =
    // 49221 bytes.
    if (FFields.size() > MaxFieldCount || recordLength > MaxRecordLength)
        DatabaseError(TranslateMessage("Too many fields for a dBase table"));

    const TDateParts today = DecodeDate(Date());
    header[0] = FMemos ? Level7WithMemos : Level7;
    header[1] = char(today.Year - 1900);
    header[2] = char(today.Month);
    header[3] = char(today.Day);
    qToLittleEndian<quint32>(FRecordCount, header.data() + 4);
    qToLittleEndian<quint16>(header.size(), header.data() + 8);
    qToLittleEndian<quint16>(recordLength, header.data() + 10);
    header[29] = AnsiLanguageId;
    return header;
}

QByteArray CDbfWriter::MemoHeader() const
{
    QByteArray header(MemoBlockSize, '\0');
    qToLittleEndian<quint32>(FNextMemoBlock, header.data());
    qToLittleEndian<quint16>(MemoBlockSize, header.data() + 20);
    return header;
}

int CDbfWriter::AppendMemo(const QString& text)
{
    QByteArray memo = QByteArray("\xFF\xFF\x08\0\0\0\0\0", MemoPrefixSize) + ToAnsi(text);
    // The stored size counts the prefix too. A text of 504 bytes just fills one block; one of 505
    // makes 513 bytes and takes two.
    qToLittleEndian<quint32>(memo.size(), memo.data() + 4);
    const int blocks = int((memo.size() + MemoBlockSize - 1) / MemoBlockSize);
    FMemos->Write(memo.leftJustified(blocks * MemoBlockSize, '\0'));
    // Block 0 is the memo header, which is why numbering starts from 1.
    return std::exchange(FNextMemoBlock, FNextMemoBlock + blocks);
}
