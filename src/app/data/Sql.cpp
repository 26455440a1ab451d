/*
 * Runs SQL on the connection of the global data module. Prepare makes a query and binds its named
 * parameters, and the DBSelect and DBExecute functions run it. DBSaveRecord builds its statement
 * from the column list of the record's table instead, and the record fills in the parameters. That
 * list must begin with the key column, since an update takes its condition from there.
 */
#include "app/data/Sql.h"

#include "Common/Expectation.h"
#include "app/data/DataModule.h"

namespace {

std::unique_ptr<TDBQuery> Prepare(const QString& sql, CSqlParams params)
{
    EXPECTATION(DBDM);
    auto query = DBDM->CreateQuery(sql);
    for (const CSqlParam& param : params)
        query->ParamByName(param.Name)->SetValue(param.Data);
    return query;
}

// A null id is answered without asking the server.
bool RowExists(const CDBTable& table, int id)
{
    const QString sql = QString("select %1 from %2 where %1=:id").arg(table.Key().Name, table.Name);
    return !IS_DB_NULL(id) && !DBSelect(sql, {{"id", id}})->IsEmpty();
}

QString InsertStatement(const QString& table, const QStringList& columns)
{
    return QString("insert into %1 (%2) values(:%3)").arg(table, columns.join(", "), columns.join(", :"));
}

// Turns the first column into the condition and the rest into assignments: "ord_id, ord_date" of
// orders gives "update orders set ord_date=:ord_date where ord_id=:ord_id". Every listed column is
// overwritten, so the record must be complete.
QString UpdateStatement(const QString& table, QStringList columns)
{
    for (QString& column : columns)
        column += "=:" + column;
    const QString condition = columns.takeFirst();
    return QString("update %1 set %2 where %3").arg(table, columns.join(", "), condition);
}

} // namespace

int64_t DBExecute(const QString& sql, CSqlParams params)
{
    return Prepare(sql, params)->ExecSQL();
}

std::unique_ptr<TDBQuery> DBSelect(const QString& sql, CSqlParams params)
{
    auto query = Prepare(sql, params);
    query->Open();
    return query;
}

int DBSelectInt(const QString& sql, CSqlParams params)
{
    const auto query = DBSelect(sql, params);
    return query->IsEmpty() || query->GetField(0)->IsNull() ? DB_NULL_INT : query->GetField(0)->GetAsInteger();
}

std::vector<int> DBSelectInts(const QString& sql, CSqlParams params)
{
    std::vector<int> values;
    for (const auto query = DBSelect(sql, params); !query->GetEof(); query->Next())
        values.push_back(query->GetField(0)->GetAsInteger());
    return values;
}

QString SelectFrom(const CDBTable& table, const QString& extraColumn)
{
    QStringList columns = table.ColumnNames();
    if (!extraColumn.isEmpty())
        columns << extraColumn;
    return "select " + columns.join(", ") + " from " + table.Name + " ";
}

int DBSaveRecord(CDBCustomInfo& record, const QString& objectColumn, TStream* stream)
{
    const CDBTable& table = record.Table();
    // A reference into the record, so the assignment after an insert reaches the caller's object.
    int& id = record.*std::get<int CDBCustomInfo::*>(table.Key().Member);
    QStringList columns = table.ColumnNames();
    if (!objectColumn.isEmpty())
        columns << objectColumn;

    const bool exists = RowExists(table, id);
    const auto query =
        Prepare(exists ? UpdateStatement(table.Name, columns) : InsertStatement(table.Name, columns), {});
    record.WriteParams(*query);
    // Naming an object column without a stream clears what the row holds; to keep it, leave the
    // name out.
    if (TParam* object = query->FindParam(objectColumn))
        stream ? object->SetAsStream(*stream) : object->Clear();
    query->ExecSQL();

    // Read straight after the insert, before another one on this connection can replace the value.
    if (!exists)
        id = static_cast<int>(DBDM->MainDatabase.GetLastInsertId());
    return id;
}

TDateTime DBGetServerTime()
{
    return DBSelect("select now() now")->GetField(0)->GetAsDateTime();
}
