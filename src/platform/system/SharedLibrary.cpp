/*
 * Loads shared libraries and finds functions in them, reporting failure as null.
 */
#include "platform/system/SharedLibrary.h"

#include <dlfcn.h>
#include <link.h>

void* LoadSharedLibrary(const QString& fileName)
{
    return dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL);
}

void FreeSharedLibrary(void* module)
{
    dlclose(module);
}

void* FindLibraryFunction(void* module, const QByteArray& name)
{
    void* const address = dlsym(module, name.constData());
    void *own = nullptr, *holder = nullptr, *entry = nullptr;
    Dl_info info;
    // `dlsym` also searches the libraries that the module depends on, so the link map of the
    // address's holder is compared with the module's own; data symbols are refused as well.
    if (!address || dlinfo(module, RTLD_DI_LINKMAP, &own) != 0 || !dladdr1(address, &info, &holder, RTLD_DL_LINKMAP) ||
        !dladdr1(address, &info, &entry, RTLD_DL_SYMENT))
        return nullptr;
    const bool isData = entry && ELF64_ST_TYPE(static_cast<const ElfW(Sym)*>(entry)->st_info) == STT_OBJECT;
    return holder == own && !isData ? address : nullptr;
}
