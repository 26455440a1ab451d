#include "app/printing/ScriptSetup.h"

#include "app/printing/document/ValueProcessorDoc.h"
#include "app/printing/general/OtherFunctions.h"
#include "app/printing/libraries/ValueProcessorDllFunc.h"
#include "app/printing/values/ValueProcessorDBFunc.h"
#include "app/printing/values/ValueProcessorsLib.h"

namespace {

template <class Processor>
void RegisterProcessor(const QString& className)
{
    GetValueProcessorsLib()->Add(std::make_unique<Processor>());
    Processor sample;
    CheckProcessorRegistration(sample, className);
}

} // namespace

void RegisterScriptFunctions()
{
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    RegisterRTTIModule<TfsOtherFunctions>("TfsOtherFunctions");
    RegisterProcessor<CValueProcessorDBFunc>("CValueProcessorDBFunc");
    RegisterProcessor<CValueProcessorDoc>("CValueProcessorDoc");
    RegisterProcessor<CValueProcessorDllFunc>("CValueProcessorDllFunc");
}
