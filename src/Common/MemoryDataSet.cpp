/*
 * Keeps a dataset's rows in memory as one vector of values for each field, a row's id being its
 * index in these vectors. TMemoryDataSet hands its field definitions and a new, empty store to the
 * base class in OpenStore; raw reads and writes find their field by name and go through the base.
 * The order text is translated into the base's index field names and takes effect only while the
 * ordered flag is set.
 */
#include "Common/MemoryDataSet.h"

#include "platform/dataset/LikePattern.h"
#include "platform/dataset/RowStore.h"
#include "platform/runtime/Text.h"

namespace {

/// Column by column, so that a filter or a sort walks only the values it needs.
class CMemoryStore : public CWritableRowStore {
public:
    explicit CMemoryStore(int fieldCount) : FColumns(fieldCount), FFolded(fieldCount) {}

    int GetRowCount() const override { return FRowCount; }
    bool IsNull(int id, int field) const override { return FColumns[field][id].IsNull(); }
    Variant Read(int id, int field) const override { return FColumns[field][id]; }
    QByteArray ReadBytes(int id, int field) const override { return VarToStr(FColumns[field][id]).toUtf8(); }

    QStringView ReadText(int id, int field, QString& buffer) const override
    {
        const Variant& value = FColumns[field][id];
        return value.IsString() ? value.Text() : (buffer = VarToStr(value));
    }

    // A list that narrows as the operator types filters the same texts again and again.
    QStringView ReadFoldedText(int id, int field, QString& buffer) const override
    {
        std::vector<std::optional<QString>>& column = FFolded[field];
        // Sized to the current row count, so rows added later make the column grow again when
        // their text is first asked for.
        if (column.size() <= size_t(id))
            column.resize(FRowCount);
        std::optional<QString>& folded = column[id];
        if (!folded)
            FoldCase(ReadText(id, field, buffer), folded.emplace());
        return *folded;
    }

    int AddRow() override
    {
        // All columns grow together, so that one id is valid in each of them. The new id is the
        // count before the addition, starting at 0.
        for (std::vector<Variant>& column : FColumns)
            column.push_back(Null());
        return FRowCount++;
    }

    void Write(int id, int field, Variant value) override
    {
        FColumns[field][id] = std::move(value);
        // The folded column may be shorter than the row count, hence the size test. Dropping the
        // entry makes ReadFoldedText fold the new value next time.
        if (std::vector<std::optional<QString>>& folded = FFolded[field]; size_t(id) < folded.size())
            folded[id].reset();
    }

private:
    std::vector<std::vector<Variant>> FColumns;
    /// By field and id, made when first asked for.
    mutable std::vector<std::vector<std::optional<QString>>> FFolded;
    int FRowCount = 0;
};

/// "a Asc,b Desc,c" becomes "a;b:D;c".
QString ToIndexFieldNames(const QString& orderBy)
{
    QStringList names;
    for (const QString& item : orderBy.split(u',')) {
        // " b   Desc " is first reduced to "b Desc", so the last blank splits name from direction.
        // A single word has no blank and is taken as a field name, even if it reads "Desc".
        const QString text = item.simplified();
        const qsizetype blank = text.lastIndexOf(u' ');
        const QString direction = blank < 0 ? QString() : text.mid(blank + 1);
        if (SameText(direction, u"Desc"))
            names << text.left(blank) + ":D";
        else
            names << (SameText(direction, u"Asc") ? text.left(blank) : text);
    }
    return names.join(u';');
}

} // namespace

void TMemoryDataSet::SetOrderBy(const QString& fields)
{
    if (FOrdered)
        SetIndexFieldNames(ToIndexFieldNames(fields));
    FOrderBy = fields;
}

void TMemoryDataSet::SetOrdered(bool value)
{
    SetIndexFieldNames(value ? ToIndexFieldNames(FOrderBy) : QString());
    FOrdered = value;
}

Variant TMemoryDataSet::GetRawDataByFieldName(const QString& fieldName, int rawRecNo) const
{
    return ReadRaw(*FieldByName(fieldName), rawRecNo);
}

void TMemoryDataSet::SetRawDataByFieldName(const QString& fieldName, int rawRecNo, const Variant& value)
{
    WriteRaw(*FieldByName(fieldName), rawRecNo, value);
}

std::unique_ptr<CRowStore> TMemoryDataSet::OpenStore(TFieldDefs& definitions)
{
    definitions = FieldDefs;
    return std::make_unique<CMemoryStore>(definitions.GetCount());
}
