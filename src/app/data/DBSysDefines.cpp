#include "app/data/DBSysDefines.h"

#include "app/data/Records.h"
#include "app/data/Sql.h"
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

} // namespace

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
