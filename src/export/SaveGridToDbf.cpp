/*
 * Creates a dBase table from the exported columns and appends each data row as a record. The base
 * class gets no file name and opens no Stream; FTable takes its place once BeginTable has derived
 * the definitions. BeginTable also rewrites FieldType and TextWidth to those of the table, and
 * WriteRow cuts texts by them.
 */
#include "export/SaveGridToDbf.h"

#include "platform/dataset/Field.h"
#include "platform/dbase/DbfWriter.h"
#include "platform/runtime/Text.h"

namespace {

constexpr int MaxStringSize = 255;

TFieldType TableTypeOf(TFieldType type, int textWidth)
{
    // A width of 255 still makes a string field, 256 a memo.
    if (type == ftUnknown || type == ftString || type == ftWideString)
        return textWidth > MaxStringSize ? ftMemo : ftString;
    return type == ftWideMemo ? ftMemo : type;
}

bool HasField(const TFieldDefs& definitions, const QString& name)
{
    return std::any_of(definitions.begin(), definitions.end(),
                       [&](const TFieldDef& definition) { return SameText(definition.Name, name); });
}

} // namespace

TSaveGridToDBTab::TSaveGridToDBTab(const QString& fileName) : TSaveGridBasic({}), FFileName(fileName)
{
    RawValues = true;
}

TSaveGridToDBTab::~TSaveGridToDBTab()
{
    FinishQuietly();
}

void TSaveGridToDBTab::BeginTable()
{
    ComputeTextWidths(false);
    TFieldDefs definitions;
    if (ShowsRowNumbers())
        definitions.Add("Column0", ftAutoInc);
    for (int index = 0; index < FieldCount(); ++index) {
        SFieldOpt& column = FieldOpts[index];
        QString name = column.Field ? column.Field->GetFieldName() : QString();
        // The fallback counts from 1, which leaves Column0 to the row numbers.
        if (name.isEmpty() || HasField(definitions, name))
            name = "Column" + QString::number(index + 1);
        column.FieldType = TableTypeOf(column.FieldType, column.TextWidth);
        column.TextWidth = std::max(column.TextWidth, 1);
        // A column without a field starts as ftUnknown and becomes a string, so Field is not null
        // where the type is ftBCD.
        definitions.Add(name, column.FieldType, column.FieldType == ftBCD ? column.Field->GetSize() : column.TextWidth);
    }
    FTable = std::make_unique<CDbfWriter>(FFileName, definitions);
}

void TSaveGridToDBTab::WriteRow(uint8_t flags)
{
    if (flags & sgrHeader)
        return;
    // The empty first value holds the place of Column0 and keeps the others in step with the
    // definitions.
    std::vector<Variant> record(ShowsRowNumbers() ? 1 : 0);
    for (int index = 0; index < FieldCount(); ++index) {
        const SFieldOpt& column = FieldOpts[index];
        const bool tooLong = column.FieldType == ftString && CellText(index).size() > column.TextWidth;
        record.push_back(tooLong ? Variant(CellText(index).left(column.TextWidth)) : CellValue(index));
        TextCut |= tooLong;
    }
    FTable->Append(record);
}

void TSaveGridToDBTab::WriteEnd()
{
    // Without a call of SaveDBGrid there is no table to commit.
    if (FTable)
        FTable->Commit();
}
