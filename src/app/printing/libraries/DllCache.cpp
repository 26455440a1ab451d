#include "app/printing/libraries/DllCache.h"

#include "app/data/DBSysDefines.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Stream.h"
#include "platform/runtime/Text.h"
#include "platform/system/Folders.h"
#include "platform/system/SharedLibrary.h"

#include <QDir>
#include <QTemporaryFile>
#include <mutex>

namespace {

/// One loaded library. Destroying it unloads the module and deletes the file.
class CDllCache {
public:
    CDllCache(const QString& name, const QByteArray& image)
        : Name(name), FFile(QDir(PrivateTempFolder()).filePath("tmpXXXXXX.tmp"))
    {
        if (!FFile.open() || FFile.write(image) != image.size() || !FFile.flush())
            throw Exception("CValueProcessorDllFunc: не збережено dll " + name);
        FFile.close();
        Module = LoadSharedLibrary(FFile.fileName());
        if (!Module)
            throw Exception("CValueProcessorDllFunc: не завантаажено dll " + name);
    }
    ~CDllCache() { FreeSharedLibrary(Module); }

    const QString Name;
    void* Module = nullptr;

private:
    QTemporaryFile FFile;
};

std::recursive_mutex g_DllCacheLock;
std::vector<std::unique_ptr<CDllCache>> g_DllCache;

QByteArray ReadImage(const QString& name)
{
    TMemoryStream stream;
    DBLoadSysDefineBlobToStream(stream, name, false);
    if (stream.GetSize() == 0)
        throw Exception("CValueProcessorDllFunc: не знайдено dll " + name);
    return stream.Bytes();
}

} // namespace

void* FindCachedDll(const QString& name)
{
    const std::lock_guard lock(g_DllCacheLock);
    const auto found = std::ranges::find_if(g_DllCache, [&](const auto& entry) { return SameText(entry->Name, name); });
    return found == g_DllCache.end() ? nullptr : (*found)->Module;
}

void LoadDllToCache(const QString& name)
{
    if (FindCachedDll(name))
        return;
    // The slow part runs without the lock; of two loads of one name the later is undone.
    auto entry = std::make_unique<CDllCache>(name, ReadImage(name));
    const std::lock_guard lock(g_DllCacheLock);
    if (!FindCachedDll(name))
        g_DllCache.push_back(std::move(entry));
}

void FreeDllCache()
{
    const std::lock_guard lock(g_DllCacheLock);
    g_DllCache.clear();
}
