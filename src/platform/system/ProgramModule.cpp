#include "platform/system/ProgramModule.h"

#include "platform/runtime/SharedLibrary.h"
#include "platform/system/Folders.h"

#include <mutex>

void* FindProgramModuleEntry(const char* fileName, const char* entry)
{
    // Keyed by the path as well, since a test stands in for an installed copy in a folder of its own.
    static std::mutex guard;
    static std::map<std::pair<QByteArray, QByteArray>, void*> found;
    const QByteArray path = QFile::encodeName(ProgramFolder() + fileName);
    const std::lock_guard lock(guard);
    void*& function = found[{path, entry}];
    if (!function)
        CSharedLibrary(path.constData()).Resolve(entry, function);
    return function;
}
