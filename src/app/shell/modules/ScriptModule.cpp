/*
 * Empties the library cache after each login and reconnect, so that no library cached over the
 * earlier connection is used with the new one.
 */
#include "app/shell/modules/ScriptModule.h"

#include "app/printing/libraries/DllCache.h"

namespace {

class CScriptModule : public CShellModule {
public:
    using CShellModule::CShellModule;

    void AfterLogin() override { FreeDllCache(); }
    void AfterReconnect() override { FreeDllCache(); }
};

} // namespace

std::unique_ptr<CShellModule> CreateScriptModule(TMorvekMainForm& mainForm)
{
    return std::make_unique<CScriptModule>(mainForm);
}
