#include "app/documents/saving/KeptSaves.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileStream.h"
#include "platform/system/Folders.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

namespace {

QString FileName()
{
    return PrivateDataFolder() + "/unanswered-saves.json";
}

/// Holds the lock of the file while it lives. Raises when the lock cannot be had.
class CFileLock {
public:
    CFileLock() : FLock(FileName() + ".lock")
    {
        // Another copy holds it only for a read and a write.
        if (!FLock.tryLock(10'000))
            throw Exception("Не вдалося дочекатися, поки інша копія програми звільнить файл " + FileName());
    }

private:
    QLockFile FLock;
};

QJsonValue ToJson(int value)
{
    return IS_DB_NULL(value) ? QJsonValue() : QJsonValue(value);
}

QJsonValue ToJson(bool value)
{
    return value;
}

QJsonValue ToJson(double value)
{
    return IS_DB_NULL(value) ? QJsonValue() : QJsonValue(value);
}

QJsonValue ToJson(TDateTime value)
{
    return IS_DB_NULL(value) ? QJsonValue() : QJsonValue(value.Val);
}

QJsonValue ToJson(const QString& value)
{
    return IS_DB_NULL(value) ? QJsonValue() : QJsonValue(value);
}

void FromJson(const QJsonValue& json, int& value)
{
    value = json.isDouble() ? json.toInt() : DB_NULL_INT;
}

void FromJson(const QJsonValue& json, bool& value)
{
    value = json.toBool();
}

void FromJson(const QJsonValue& json, double& value)
{
    value = json.isDouble() ? json.toDouble() : DB_NULL_DOUBLE;
}

void FromJson(const QJsonValue& json, TDateTime& value)
{
    value = json.isDouble() ? TDateTime(json.toDouble()) : DB_NULL_DATE;
}

void FromJson(const QJsonValue& json, QString& value)
{
    value = json.isString() ? json.toString() : DB_NULL_STR;
}

QJsonObject RecordToJson(const CDBCustomInfo& record)
{
    QJsonObject json;
    for (const CDBColumn& column : record.Table().Columns)
        std::visit([&](auto member) { json[column.Name] = ToJson(record.*member); }, column.Member);
    return json;
}

template <class Record>
Record RecordFromJson(const QJsonObject& json)
{
    Record record;
    CDBCustomInfo& base = record;
    for (const CDBColumn& column : record.Table().Columns)
        std::visit([&](auto member) { FromJson(json[column.Name], base.*member); }, column.Member);
    return record;
}

QJsonObject ToJson(const CKeptSave& save)
{
    const CWrittenDocument& written = save.Written;
    return {{"key", save.Key},
            {"database", save.Owner.Database},
            {"operator", save.Owner.Operator},
            {"registering", written.Plan.Registering},
            {"numberedCreation", written.Plan.NumberedCreation},
            {"amendsStored", written.AmendsStored},
            {"deletes", written.Deletes},
            {"numberDrawn", written.NumberDrawn},
            {"parties", QJsonArray::fromStringList(written.Parties)},
            {"document", RecordToJson(written.Document)},
            {"logEntry", RecordToJson(written.LogEntry)}};
}

CKeptSave FromJson(const QJsonObject& json)
{
    CKeptSave save;
    save.Key = json["key"].toString();
    save.Owner = {.Database = json["database"].toString(), .Operator = json["operator"].toInt()};
    CWrittenDocument& written = save.Written;
    written.Plan.Registering = json["registering"].toBool();
    written.Plan.NumberedCreation = json["numberedCreation"].toBool();
    written.AmendsStored = json["amendsStored"].toBool();
    written.Deletes = json["deletes"].toBool();
    written.NumberDrawn = json["numberDrawn"].toBool();
    for (const QJsonValue& party : json["parties"].toArray())
        written.Parties << party.toString();
    written.Document = RecordFromJson<CDBDocument>(json["document"].toObject());
    written.LogEntry = RecordFromJson<CDBActionLogEntry>(json["logEntry"].toObject());
    return save;
}

std::vector<CKeptSave> Read()
{
    const QString fileName = FileName();
    if (!QFile::exists(fileName))
        return {};
    std::vector<CKeptSave> saves;
    try {
        for (const QJsonValue& save : QJsonDocument::fromJson(LoadFile(fileName)).array()) {
            if (save.isObject() && !save["key"].toString().isEmpty())
                saves.push_back(FromJson(save.toObject()));
        }
    } catch (const Exception&) {
        // An unreadable file has nothing to tell.
    }
    return saves;
}

/// Written beside the file and renamed; with nothing to keep the file goes.
void Write(const std::vector<CKeptSave>& saves)
{
    if (saves.empty()) {
        QFile::remove(FileName());
        return;
    }
    QJsonArray json;
    for (const CKeptSave& save : saves)
        json.append(ToJson(save));
    SaveFile(FileName(), QJsonDocument(json).toJson());
}

} // namespace

namespace KeptSaves {

std::vector<CKeptSave> Load()
{
    try {
        const CFileLock lock;
        return Read();
    } catch (const Exception&) {
        return {};
    }
}

void Put(const CKeptSave& save)
{
    const CFileLock lock;
    std::vector<CKeptSave> saves = Read();
    std::erase_if(saves, [&](const CKeptSave& kept) { return kept.Key == save.Key; });
    saves.push_back(save);
    Write(saves);
}

bool Take(const QString& key)
{
    try {
        const CFileLock lock;
        std::vector<CKeptSave> saves = Read();
        if (std::erase_if(saves, [&](const CKeptSave& kept) { return kept.Key == key; }) == 0)
            return false;
        Write(saves);
    } catch (const Exception&) {
        // Told here all the same.
    }
    return true;
}

} // namespace KeptSaves
