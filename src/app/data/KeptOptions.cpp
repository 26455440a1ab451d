#include "app/data/KeptOptions.h"

#include "platform/runtime/FileStream.h"
#include "platform/system/Folders.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

/// Owners name servers and databases, which a file name could not always hold.
QString FileOf(const QString& owner)
{
    return KeptOptions::Folder() + u'/' +
           QString::fromLatin1(QCryptographicHash::hash(owner.toUtf8(), QCryptographicHash::Sha256).toHex()) + ".ini";
}

} // namespace

namespace KeptOptions {

QString Folder()
{
    return UserDataFolder() + "/Kuvetta/Morvek/UnsavedOptions";
}

void Keep(const QString& owner, const QString& options)
{
    // The options hold the operator's mail passwords, scrambled only.
    MakeFolderPrivate(Folder());
    SaveFile(FileOf(owner), options.toUtf8());
}

std::optional<QString> Find(const QString& owner)
{
    const QString file = FileOf(owner);
    if (!QFile::exists(file))
        return std::nullopt;
    return QString::fromUtf8(LoadFile(file));
}

void Forget(const QString& owner)
{
    QFile::remove(FileOf(owner));
}

} // namespace KeptOptions
