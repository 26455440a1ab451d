#include "app/data/DBSysDefines.h"

#include "app/data/DataModule.h"
#include "app/data/Records.h"
#include "app/data/RepeatingWhileRefused.h"
#include "app/data/Sql.h"
#include "platform/mysql/UnifiedDBException.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Stream.h"

namespace {

[[noreturn]] void RaiseMissing(const QString& typeName, const QString& name)
{
    throw Exception(QString("Не вдалося завантажити системну %1 змінну \"%2\"").arg(typeName, name));
}

bool TryLoadBlob(TStream& stream, const QString& name)
{
    const auto query = DBSelect("select sdf_blob from sys_defines where sdf_name=:sdf_name and sdf_type=:type",
                                {{"sdf_name", name}, {"type", DB_SDF_TYPE_BLOB}});
    if (!query->IsEmpty())
        query->GetField(0)->SaveToStream(stream);
    return !query->IsEmpty();
}

constexpr const char* IdentityVariable = "DATABASE_IDENTITY";

QString ReadDatabaseIdentity()
{
    // A locking read, which sees what another has just made even inside a transaction that began before.
    const auto query = DBSelect("select concat(sdf_string, '/', database()) from sys_defines where sdf_name=:sdf_name "
                                "and sdf_type=:type and sdf_string<>'' lock in share mode",
                                {{"sdf_name", IdentityVariable}, {"type", DB_SDF_TYPE_STRING}});
    return query->IsEmpty() ? QString() : query->GetField(0)->GetAsString();
}

/// Two workstations that make it at once store one of the two: the other's insert is ignored, or on a cluster refused
/// as a deadlock and then ignored.
void MakeDatabaseIdentity()
{
    const auto insert = [] {
        DBExecute("insert ignore into sys_defines (sdf_name, sdf_type, sdf_string, sdf_comment) "
                  "values (:sdf_name, :type, uuid(), 'Відрізняє цю базу від інших; у копії бази видаліть цей рядок')",
                  {{"sdf_name", IdentityVariable}, {"type", DB_SDF_TYPE_STRING}});
    };
    if (DBDM->TransIsActive())
        return insert();
    RepeatingWhileRefused([&] {
        CTransactionScope transaction(*DBDM);
        insert();
        transaction.Commit();
    });
}

} // namespace

QString DBGetDatabaseIdentity()
{
    if (QString identity = ReadDatabaseIdentity(); !identity.isEmpty())
        return identity;
    try {
        MakeDatabaseIdentity();
    } catch (const EUnifiedDBException& error) {
        // An account that may not write it leaves the database without one. Any other error passes: a deadlock, for
        // one, has rolled back the transaction around the insert, which must not go on as if it were whole.
        constexpr int tableAccessDenied = 1142, columnAccessDenied = 1143;
        if (error.GetErrorCode() != tableAccessDenied && error.GetErrorCode() != columnAccessDenied)
            throw;
        return {};
    }
    return ReadDatabaseIdentity();
}

int DBGetSysDefineInt(const QString& name, bool required)
{
    const auto variable = DBLoadRecord<CDBSysDefine>(name);
    if (variable.sdf_type == DB_SDF_TYPE_INT && !IS_DB_NULL(variable.sdf_int))
        return variable.sdf_int;
    if (required)
        RaiseMissing("цілу числову", name);
    return 0;
}

QString DBGetSysDefineString(const QString& name, bool required)
{
    const auto variable = DBLoadRecord<CDBSysDefine>(name);
    if (variable.sdf_type == DB_SDF_TYPE_STRING)
        return variable.sdf_string;
    if (required)
        RaiseMissing("строкову", name);
    return {};
}

QString DBGetSysDefineBlobAsWideString(const QString& name, bool required)
{
    TMemoryStream stream;
    DBLoadSysDefineBlobToStream(stream, name, required);
    return DecodeTextFile(stream.Bytes());
}

void DBLoadSysDefineBlobToStream(TStream& stream, const QString& name, bool required)
{
    try {
        if (TryLoadBlob(stream, name))
            return;
    } catch (const EUnifiedDBException&) {
    }
    if (required)
        RaiseMissing("велику (BLOB)", name);
}
