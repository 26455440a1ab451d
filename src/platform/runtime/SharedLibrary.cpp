/*
 * Loads a library in the constructor and looks up its functions on request, turning each failure
 * into an exception that carries the loader's message.
 */
#include "platform/runtime/SharedLibrary.h"

#include "platform/runtime/Exception.h"

#include <dlfcn.h>

namespace {

// Call it straight after the failed call, because `dlerror` describes the latest failure and then
// clears it.
[[noreturn]] void RaiseLoadError(const char* name)
{
    throw Exception("Не вдалося завантажити бібліотеку " + QString(name) + ": " + QString::fromLocal8Bit(dlerror()));
}

} // namespace

CSharedLibrary::CSharedLibrary(const char* name) : FName(name), FHandle(dlopen(name, RTLD_LAZY | RTLD_LOCAL))
{
    if (!FHandle)
        RaiseLoadError(name);
}

void* CSharedLibrary::Symbol(const char* symbol) const
{
    void* address = dlsym(FHandle, symbol);
    if (!address)
        RaiseLoadError(FName);
    return address;
}
