#include "Common/files/TempFileNames.h"

#include "platform/runtime/Paths.h"
#include "platform/system/Folders.h"

#include <QFileInfo>
#include <QUuid>

QString GetUniqueTempFileName(const QString& extension, const QString& wantedName)
{
    constexpr int longestName = 255;
    const QString folder = PrivateTempFolder() + u'/';
    QString name = wantedName + extension;
    const bool usable = !wantedName.isEmpty() && ExtractFileName(name) == name && name.toUtf8().size() <= longestName;
    if (usable)
        DeleteFile(folder + name);
    if (!usable || QFileInfo::exists(folder + name))
        name = QUuid::createUuid().toString().toUpper() + extension;
    return folder + name;
}
