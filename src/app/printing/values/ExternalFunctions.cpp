/*
 * Answers script calls from a fixed table of functions and registers the same table in a script.
 * The table is only viewed, so it must outlive the processor.
 */
#include "app/printing/values/ExternalFunctions.h"

Variant CExternalFunctionsProcessor::CallMethod(const QString& methodName, TfsMethodHelper& caller)
{
    // A variable set on this processor replaces the real function for matching calls. Null counts
    // as such an answer; only Unassigned goes on to the table.
    if (Variant preset = MatchCallVariable(methodName, caller); !preset.IsEmpty())
        return preset;
    for (const CFunction& function : FFunctions)
        if (methodName.compare(QLatin1String(function.Name), Qt::CaseInsensitive) == 0)
            return function.Answer(caller);
    return CValueProcessor::CallMethod(methodName, caller);
}

void CExternalFunctionsProcessor::RegisterFunctions(TfsScript* script)
{
    for (const CFunction& function : FFunctions)
        AddScriptMethod(script, function.Name, QString("function ") + function.Name + function.Signature,
                        "Зовнішні функції", function.Description);
}

void CExternalFunctionsProcessor::UnregisterFunctions(TfsScript* script)
{
    for (const CFunction& function : FFunctions)
        RemoveScriptMethod(script, function.Name);
}
