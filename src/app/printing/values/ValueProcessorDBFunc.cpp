#include "app/printing/values/ValueProcessorDBFunc.h"

#include "app/data/Sql.h"
#include "platform/mysql/UnifiedDBException.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/script/Items.h"

namespace {

/// The connector's number for a statement that gives no result set, such as an update; the server has run it.
constexpr int NoResultSet = 2053;

/// The query with its rows; none for a statement without a result, which reads as a result without fields or rows.
std::unique_ptr<TDBQuery> OpenQuery(const TfsMethodHelper& caller)
{
    const QString sql = VariantToText(caller[0]);
    if (Trim(sql).isEmpty())
        throw Exception("CValueProcessorDBFunc: Відсутній текст запиту");
    try {
        return DBSelect(sql);
    } catch (const EUnifiedDBException& error) {
        if (error.GetErrorCode() != NoResultSet)
            throw;
        return nullptr;
    }
}

/// The values of the row after the skipped ones; none when the result is shorter.
std::vector<Variant> ChosenRow(const TfsMethodHelper& caller)
{
    const auto query = OpenQuery(caller);
    const int skip = std::max(StrToIntDef(VariantToText(caller[1]), 0), 0);
    std::vector<Variant> values;
    if (query && skip < query->GetRecordCount()) {
        query->MoveBy(skip);
        for (const TField* field : query->GetFields())
            values.push_back(field->GetValue());
    }
    return values;
}

Variant SingleValue(const TfsMethodHelper& caller)
{
    const std::vector<Variant> row = ChosenRow(caller);
    return row.empty() ? Variant() : row.front();
}

Variant WholeRow(const TfsMethodHelper& caller)
{
    std::vector<Variant> row = ChosenRow(caller);
    return row.empty() ? Variant() : Variant::MakeArray(std::move(row));
}

Variant RowCount(const TfsMethodHelper& caller)
{
    const auto query = OpenQuery(caller);
    return query ? query->GetRecordCount() : 0;
}

constexpr CExternalFunctionsProcessor::CFunction Functions[] = {
    {"ExecuteSQLQueryForSingleValue", "(query: String; skip_rows:Integer=0): Variant",
     "Повертає результат sql-запиту до бази - значення єдиного поля як Variant; skip_rows - кількість рядків, яку "
     "потрібно пропустити",
     SingleValue},
    {"ExecuteSQLQueryForRow", "(query: String; skip_rows:Integer=0): Variant",
     "Повертає результат sql-запиту до бази - значення усіх полів як перелік Variant об'єднаних в VariantArray; "
     "skip_rows - кількість рядків, яку потрібно пропустити",
     WholeRow},
    {"CountRowsForSQLQuery", "(query: String): Integer", "Повертає кількість рядків sql-запиту до бази", RowCount},
};

} // namespace

CValueProcessorDBFunc::CValueProcessorDBFunc(CValueProcessor* parent) : CExternalFunctionsProcessor(Functions, parent)
{
}
