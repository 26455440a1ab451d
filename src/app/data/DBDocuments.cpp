#include "app/data/DBDocuments.h"

#include "Common/Expectation.h"
#include "app/data/DataModule.h"
#include "app/data/Sql.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace {

/// Documents and e-documents keep their parameters in twin tables. In `sql`, %1 is the table, %2 the link to the owner
/// and %3 the prefix of the other columns.
QString ForParamsTable(const QString& sql, bool isEDocument)
{
    const QStringList names = isEDocument ? QStringList{"edoc_ext_params", "edep_ed_id", "edep"}
                                          : QStringList{"document_ext_params", "dep_dc_id", "dep"};
    return QString(sql).replace("%1", names[0]).replace("%2", names[1]).replace("%3", names[2]);
}

/// For the sums of stored queries. A comma and a point both separate the decimals.
double ParamNumber(QString value)
{
    const QChar separator = FormatSettings().DecimalSeparator;
    const double number = StrToFloatDef(value.replace(u'.', separator).replace(u',', separator), DB_NULL_DOUBLE);
    return std::isfinite(number) ? number : DB_NULL_DOUBLE;
}

} // namespace

void DBLockDocuments()
{
    EXPECTATION(DBDM->TransIsActive());
    // The row is written, not only locked: the nodes of a cluster lock rows each for itself, and they keep apart only
    // the transactions that write a row in common. The second write puts the row back as it was.
    const QString sql = "update sys_defines set sdf_type=sdf_type%1 where sdf_name='DISABLE_DOCUMENT_IMAGES'";
    if (DBExecute(sql.arg("+1")) == 0)
        throw Exception("У базі відсутня системна змінна \"DISABLE_DOCUMENT_IMAGES\". Запис документів неможливий");
    DBExecute(sql.arg("-1"));
}

CDBDocument DBLoadDocument(int dc_id)
{
    return DBLoadRecord<CDBDocument>(dc_id);
}

std::vector<CDBDocument> DBLoadDocumentAdditions(int dc_id)
{
    return DBSelectRecords<CDBDocument>(
        "select * from documents where dc_dc_id_main=:dc_id and dc_kind=:kind order by dc_date, dc_id",
        {{"dc_id", dc_id}, {"kind", DB_DC_KIND_ADDITION}});
}

int DBSaveDocument(CDBDocument& document)
{
    return DBSaveRecord(document);
}

void DBDeleteDocument(int dc_id)
{
    DBExecute("delete from documents where dc_id=:dc_id", {{"dc_id", dc_id}});
}

int DBFindDuplicateDocument(const QString& number, TDateTime date, int kind, int ignoredId)
{
    return DBSelectInt(
        "select dc_id from documents where dc_number=:number and dc_date<=>date(:date) and dc_kind=:kind "
        "and dc_state<>:deleted and not (dc_id<=>:ignored) order by dc_id limit 1",
        {{"number", number}, {"date", date}, {"kind", kind}, {"deleted", DB_DC_STATE_DELETED}, {"ignored", ignoredId}});
}

std::vector<int> DBDocumentNumberExists(const QString& number, int kind)
{
    return DBSelectInts("select dc_id from documents where dc_number=:number and dc_kind=:kind order by dc_id",
                        {{"number", number}, {"kind", kind}});
}

int DBGetLastDocumentNumber(const QString& key)
{
    // A locking read gives the last committed value, which a plain read in a transaction may not.
    return DBSelectInt("select dng_last_number from document_number_generators where dng_id=:key for update",
                       {{"key", key}});
}

void DBSetLastDocumentNumber(const QString& key, int number)
{
    DBExecute("insert into document_number_generators (dng_id, dng_last_number) values(:key, :number) "
              "on duplicate key update dng_last_number=:number",
              {{"key", key}, {"number", number}});
}

std::vector<CDBCustomer> DBLoadDocumentCustomers(int dc_id)
{
    return DBSelectRecords<CDBCustomer>(
        "select * from customers where cust_dc_id=:dc_id order by cust_side, cust_index, cust_id", {{"dc_id", dc_id}});
}

int DBSaveCustomer(CDBCustomer& customer)
{
    return DBSaveRecord(customer);
}

void DBDeleteCustomer(int cust_id)
{
    DBExecute("delete from customers where cust_id=:cust_id", {{"cust_id", cust_id}});
}

void DBDeleteDocumentCustomers(int dc_id)
{
    DBExecute("delete from customers where cust_dc_id=:dc_id", {{"dc_id", dc_id}});
}

void DBHideCustomer(int cust_id, int of_id)
{
    if (IS_DB_NULL(cust_id) || IS_DB_NULL(of_id))
        return;
    // Through a select, since another workstation may have removed the party after it was listed.
    DBExecute("insert into customer_hidden (custh_cust_id, custh_of_id) "
              "select cust_id, :of_id from customers where cust_id=:cust_id "
              "on duplicate key update custh_of_id=custh_of_id",
              {{"cust_id", cust_id}, {"of_id", of_id}});
}

void DBDeleteCustomerHiddenMarks(int cust_id)
{
    DBExecute("delete from customer_hidden where custh_cust_id=:cust_id", {{"cust_id", cust_id}});
}

void DBDeleteDocumentCustomerHiddenMarks(int dc_id)
{
    DBExecute("delete customer_hidden from customer_hidden join customers on cust_id=custh_cust_id "
              "where cust_dc_id=:dc_id",
              {{"dc_id", dc_id}});
}

QString DBLoadExtParams(int id, bool isEDocument)
{
    const QString sql =
        ForParamsTable("select %3_param_name, %3_param_value from %1 where %2=:id order by %3_id", isEDocument);
    QString text;
    for (const auto query = DBSelect(sql, {{"id", id}}); !query->GetEof(); query->Next())
        text += query->GetField(0)->GetAsString() + "=" + query->GetField(1)->GetAsString() + "\r\n";
    return text;
}

void DBSaveExtParams(int id, bool isEDocument, const QString& text)
{
    DBExecute(ForParamsTable("delete from %1 where %2=:id", isEDocument), {{"id", id}});
    const QString insert = ForParamsTable(
        "insert into %1 (%2, %3_param_name, %3_param_value, %3_param_number) values(:id, :name, :value, :number)",
        isEDocument);
    for (const QString& line : SplitLines(text)) {
        const qsizetype sign = line.indexOf(u'=');
        if (sign < 0)
            continue;
        const QString value = line.mid(sign + 1);
        DBExecute(insert, {{"id", id}, {"name", line.left(sign)}, {"value", value}, {"number", ParamNumber(value)}});
    }
}
