/*
 * Moves values between dataset rows, record members and query parameters by walking the column
 * list that a record's Table() returns. Each column carries a typed member pointer, and std::visit
 * picks the code for that type, so one loop serves every record class. Column order matters to
 * comparison, which skips the key by starting at index 1.
 */
#include "app/data/CustomInfo.h"

#include "app/data/Sql.h"

namespace {

void ReadField(const TField& field, int& value)
{
    value = field.IsNull() ? DB_NULL_INT : field.GetAsInteger();
}

// A bool has no null marker to fall back on, so a null column is left to GetAsBoolean.
void ReadField(const TField& field, bool& value)
{
    value = field.GetAsBoolean();
}

void ReadField(const TField& field, double& value)
{
    value = field.IsNull() ? DB_NULL_DOUBLE : field.GetAsFloat();
}

void ReadField(const TField& field, TDateTime& value)
{
    value = field.IsNull() ? DB_NULL_DATE : field.GetAsDateTime();
}

void ReadField(const TField& field, QString& value)
{
    value = field.IsNull() ? DB_NULL_STR : field.GetAsString();
}

} // namespace

QStringList CDBTable::ColumnNames() const
{
    QStringList names;
    for (const CDBColumn& column : Columns)
        names << column.Name;
    return names;
}

void CDBCustomInfo::ReadRow(const TDataSet& row, const QString& nameSuffix)
{
    for (const CDBColumn& column : Table().Columns) {
        const TField& field = *row.FieldByName(nameSuffix.isEmpty() ? column.Name : column.Name + nameSuffix);
        std::visit([&](auto member) { ReadField(field, this->*member); }, column.Member);
    }
    // Set last, so an exception while a column is being read does not mark the record as loaded.
    FLoaded = true;
}

void CDBCustomInfo::WriteParams(TDBQuery& query) const
{
    for (const CDBColumn& column : Table().Columns) {
        // Columns that the query does not name are skipped, so a statement may use just some of
        // them.
        if (TParam* param = query.FindParam(column.Name))
            std::visit([&](auto member) { param->SetValue(CSqlParam::ToSqlValue(this->*member)); }, column.Member);
    }
}

bool CDBCustomInfo::HasSameData(const CDBCustomInfo& other) const
{
    return IsEqualFromColumn(other, 1);
}

// The loaded flag takes no part: a record filled in by hand can equal one that was read.
bool CDBCustomInfo::operator==(const CDBCustomInfo& other) const
{
    return IsEqualFromColumn(other, 0);
}

bool CDBCustomInfo::IsEqualFromColumn(const CDBCustomInfo& other, size_t first) const
{
    const CDBTable& table = Table();
    const auto isEqual = [&](const CDBColumn& column) {
        return std::visit([&](auto member) { return this->*member == other.*member; }, column.Member);
    };
    // The address test must come first, since the member pointers fit only objects of the class
    // that the table describes.
    return &table == &other.Table() && std::all_of(table.Columns.begin() + first, table.Columns.end(), isEqual);
}
