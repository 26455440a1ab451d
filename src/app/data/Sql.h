#pragma once

#include "app/data/CustomInfo.h"
#include "platform/mysql/DBQuery.h"

/// Short ways to run a statement on the program's connection:
///
///     DBExecute("delete from orders where ord_id=:ord_id", {{"ord_id", id}});

/// A named parameter. The data model's nulls go to the server as NULL.
struct CSqlParam {
    template <class Value>
    CSqlParam(const char* name, const Value& value) : Name(name), Data(ToSqlValue(value))
    {
    }

    template <class Value>
    static Variant ToSqlValue(const Value& value)
    {
        return IS_DB_NULL(value) ? Null() : Variant(value);
    }

    const char* Name;
    Variant Data;
};

using CSqlParams = std::initializer_list<CSqlParam>;

/// Returns the number of rows matched.
int64_t DBExecute(const QString& sql, CSqlParams params = {});
/// An open query on its first row.
std::unique_ptr<TDBQuery> DBSelect(const QString& sql, CSqlParams params = {});
/// The first column of the first row; `DB_NULL_INT` when that is null or there is no row.
int DBSelectInt(const QString& sql, CSqlParams params = {});
/// The first column of every row.
std::vector<int> DBSelectInts(const QString& sql, CSqlParams params = {});

/// The first row, or a record that is not loaded.
template <class Record>
Record DBSelectRecord(const QString& sql, CSqlParams params = {})
{
    const auto query = DBSelect(sql, params);
    return query->IsEmpty() ? Record() : Record(*query);
}

template <class Record>
std::vector<Record> DBSelectRecords(const QString& sql, CSqlParams params = {})
{
    std::vector<Record> records;
    for (const auto query = DBSelect(sql, params); !query->GetEof(); query->Next())
        records.emplace_back(*query);
    return records;
}

/// "select <the record's columns> from <its table> ", with `extraColumn` as the last column when it is given.
QString SelectFrom(const CDBTable& table, const QString& extraColumn = {});

/// The row with that key, or a record that is not loaded.
template <class Record, class Key>
Record DBLoadRecord(const Key& key)
{
    const CDBTable& table = Record().Table();
    return DBSelectRecord<Record>(SelectFrom(table) + "where " + table.Key().Name + "=:key", {{"key", key}});
}

/// Also writes a large object of the row at the stream's position. A null one writes nothing.
template <class Record, class Key>
Record DBLoadRecord(const Key& key, const QString& objectColumn, TStream* stream)
{
    if (!stream)
        return DBLoadRecord<Record>(key);
    const CDBTable& table = Record().Table();
    const auto query =
        DBSelect(SelectFrom(table, objectColumn) + "where " + table.Key().Name + "=:key", {{"key", key}});
    if (query->IsEmpty())
        return Record();
    query->FieldByName(objectColumn)->SaveToStream(*stream);
    return Record(*query);
}

/// Updates the row with the record's integer key or, when the key is null or not found, inserts one and puts its id
/// into the record. Returns the id. `objectColumn`, when given, takes the whole stream, or NULL without one.
int DBSaveRecord(CDBCustomInfo& record, const QString& objectColumn = {}, TStream* stream = nullptr);

/// Also the way to find out that the connection is lost.
TDateTime DBGetServerTime();
