#include "app/documents/saving/KeptSaves.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileStream.h"
#include "platform/system/Folders.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QUuid>
#include <unistd.h>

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
    // The names of the file's first form stay, so that an older program still reads it.
    return {{"key", save.Key},
            {"database", save.Owner.Database},
            {"identity", save.Owner.Identity},
            {"operator", save.Owner.Operator},
            {"card", save.Card},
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
    save.Owner = {.Database = json["database"].toString(),
                  .Identity = json["identity"].toString(),
                  .Operator = json["operator"].toInt()};
    save.Card = json["card"].toString();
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

bool IsSave(const QJsonValue& json)
{
    return json.isObject() && !json["key"].toString().isEmpty();
}

/// The saves of a file cut short or spoilt: every object of the top-level array that still reads on its own.
QJsonArray SalvageSaves(const QByteArray& bytes)
{
    QJsonArray saves;
    int depth = 0;
    qsizetype start = -1;
    bool inText = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            if (++depth == 2 && c == '{')
                start = i;
        } else if ((c == '}' || c == ']') && depth > 0) {
            if (depth-- == 2 && c == '}' && start >= 0) {
                const QJsonDocument save = QJsonDocument::fromJson(bytes.mid(start, i + 1 - start));
                if (IsSave(save.object()))
                    saves.append(save.object());
                start = -1;
            }
        }
    }
    return saves;
}

std::vector<CSetAsideFile>& SetAside()
{
    static std::vector<CSetAsideFile> files;
    return files;
}

/// Writes the saves, or takes the file away when there are none. Written beside the file and renamed.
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

/// Keeps the damaged file as it is under a name of its own, and what could be read of it in its place.
void SetDamagedFileAside(const std::vector<CKeptSave>& readable)
{
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss");
    QString aside = PrivateDataFolder() + "/unanswered-saves.damaged-" + stamp + ".json";
    for (int n = 2; QFile::exists(aside); ++n)
        aside = PrivateDataFolder() + QString("/unanswered-saves.damaged-%1-%2.json").arg(stamp).arg(n);
    if (!QFile::rename(FileName(), aside))
        throw Exception("Не вдалося відкласти пошкоджений файл " + FileName());
    SetAside().push_back({.Path = aside, .SavesRead = static_cast<int>(readable.size())});
    Write(readable);
}

/// Raises when the file cannot be read at all, which is not the same as a file without saves.
std::vector<CKeptSave> Read()
{
    const QString fileName = FileName();
    if (!QFile::exists(fileName))
        return {};
    const QByteArray bytes = LoadFile(fileName);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    bool whole = error.error == QJsonParseError::NoError && document.isArray();
    std::vector<CKeptSave> saves;
    for (const QJsonValue& save : whole ? document.array() : SalvageSaves(bytes)) {
        if (IsSave(save))
            saves.push_back(FromJson(save.toObject()));
        else
            whole = false;
    }
    if (!whole)
        SetDamagedFileAside(saves);
    return saves;
}

QString MarkFileName(const QString& copy)
{
    return PrivateDataFolder() + "/unanswered-saves." + copy + ".live";
}

/// The mark of a copy of the program, held locked while that copy lives; the system lets go of the lock when the copy
/// ends, however it ends.
class CCopyMark {
public:
    const QString& Get()
    {
        // A process forked from this one is another copy; and a mark that was taken away, or never made, is made anew.
        if (FProcess != getpid() || FCopy.isEmpty() || !QFile::exists(MarkFileName(FCopy))) {
            FProcess = getpid();
            FHold.reset();
            FCopy.clear();
            try {
                const QString copy = QUuid::createUuid().toString(QUuid::Id128);
                FHold = std::make_unique<TFileStream>(MarkFileName(copy), fmCreate, fmShareExclusive);
                FCopy = copy;
            } catch (const Exception&) {
                // Without a mark other copies may tell the saves of this one's cards, as they did before marks.
            }
        }
        return FCopy;
    }

    /// The mark as it is, without making one.
    QString Made() const { return FProcess == getpid() ? FCopy : QString(); }

    ~CCopyMark()
    {
        if (FHold && FProcess == getpid())
            QFile::remove(FHold->GetFileName());
    }

private:
    pid_t FProcess = 0;
    QString FCopy;
    std::unique_ptr<TFileStream> FHold;
};

CCopyMark& Mark()
{
    static CCopyMark mark;
    return mark;
}

/// Whether the copy of that mark still runs. The mark of one that has ended is taken away.
bool IsLive(const QString& copy)
{
    if (copy.isEmpty() || copy == Mark().Made())
        return false;
    const QString fileName = MarkFileName(copy);
    if (!QFile::exists(fileName))
        return false;
    try {
        const TFileStream probe(fileName, fmOpenRead, fmShareExclusive);
    } catch (const Exception&) {
        return true;
    }
    QFile::remove(fileName);
    return false;
}

} // namespace

namespace KeptSaves {

std::vector<CKeptSave> Load()
{
    try {
        const CFileLock lock;
        std::vector<CKeptSave> saves = Read();
        std::erase_if(saves, [](const CKeptSave& save) { return IsLive(save.Card); });
        return saves;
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

CTaking Take(const QString& key)
{
    try {
        const CFileLock lock;
        std::vector<CKeptSave> saves = Read();
        if (std::erase_if(saves, [&](const CKeptSave& kept) { return kept.Key == key; }) == 0)
            return {.Here = false};
        Write(saves);
    } catch (const Exception& error) {
        return {.NotForgotten = error.Message};
    }
    return {};
}

QString ThisCopy()
{
    return Mark().Get();
}

std::vector<CSetAsideFile> TakeSetAside()
{
    return std::exchange(SetAside(), {});
}

} // namespace KeptSaves
