#include "Common/files/DiskReady.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text.h"
#include "platform/system/Folders.h"
#include "platform/system/Machine.h"

namespace {

/// False when the user gives up.
bool WaitForDisk(const QString& drive)
{
    while (!IsDriveReadable(drive)) {
        const QString question =
            Localize("Помилка читання диску в дисководі ") + drive + Localize("\nПовторити спробу прочитати?");
        if (MsgBoxExt(question, MB_YESNO | MB_ICONWARNING) == IDNO)
            return false;
    }
    return true;
}

} // namespace

QString CheckDiskReadyWithRetry(const QString& path, const QString& fallback)
{
    const QString otherwise = fallback.isEmpty() ? ProgramFolder() : fallback;
    QString folder = NormalizePath(TrimLeft(path));
    if (!folder.startsWith(u'/'))
        return otherwise;
    if (const QString drive = RemovableDriveOf(folder); !drive.isEmpty() && !WaitForDisk(drive))
        return otherwise;

    while (!DirectoryExists(folder)) {
        while (folder.endsWith(u'/'))
            folder.chop(1);
        if (folder.isEmpty())
            return otherwise;
        folder = ExtractFilePath(folder);
    }
    return folder;
}
