/*
 * Adds the script functions to the shared library and later checks fresh instances of the same
 * processor classes. Each function has its own run-once flag, and a processor added to one list
 * must be added to the other to be checked.
 */
#include "app/printing/ScriptSetup.h"

#include "app/printing/document/ValueProcessorDoc.h"
#include "app/printing/general/OtherFunctions.h"
#include "app/printing/libraries/ValueProcessorDllFunc.h"
#include "app/printing/values/ValueProcessorDBFunc.h"
#include "app/printing/values/ValueProcessorsLib.h"

namespace {

template <class Processor>
void CheckProcessor(const QString& className)
{
    Processor sample;
    CheckProcessorRegistration(sample, className);
}

} // namespace

void RegisterScriptFunctions()
{
    static bool registered = false;
    // The flag is set before the work, so a call that raises halfway is not repeated and chains
    // nothing twice.
    if (std::exchange(registered, true))
        return;
    RegisterRTTIModule<TfsOtherFunctions>("TfsOtherFunctions");
    GetValueProcessorsLib()->Add(std::make_unique<CValueProcessorDBFunc>());
    GetValueProcessorsLib()->Add(std::make_unique<CValueProcessorDoc>());
    GetValueProcessorsLib()->Add(std::make_unique<CValueProcessorDllFunc>());
}

void CheckScriptFunctionRegistrations()
{
    static bool checked = false;
    if (std::exchange(checked, true))
        return;
    CheckProcessor<CValueProcessorDBFunc>("CValueProcessorDBFunc");
    CheckProcessor<CValueProcessorDoc>("CValueProcessorDoc");
    CheckProcessor<CValueProcessorDllFunc>("CValueProcessorDllFunc");
}
