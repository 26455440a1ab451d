/*
 * Resolves names and function calls for reports and scripts along a chain of processors. Values
 * are asked of the parent first and of the own variables last, while functions are registered from
 * the nearest processor outwards. Scripts and reports receive lambdas that hold the processor's
 * address, so each registration has to be undone before the processor goes; `CScriptRegistration`
 * does this by scope.
 */
#include "app/printing/values/ValueProcessor.h"

#include "Common/localization/Localization.h"
#include "app/printing/values/CallPattern.h"
#include "platform/report/Report.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"
#include "platform/script/Script.h"

namespace {

QString VariableKey(const QString& name)
{
    return Trim(name).toLower();
}

} // namespace

void CValueProcessor::SetVariable(const QString& name, const Variant& value)
{
    const QString key = VariableKey(name);
    const auto found = std::ranges::find(Variables, key, &TVariable::first);
    if (found == Variables.end())
        Variables.emplace_back(key, value);
    else
        found->second = value;
}

Variant CValueProcessor::GetVariable(const QString& name) const
{
    return FindVariable(VariableKey(name));
}

Variant CValueProcessor::FindVariable(const QString& lowerName) const
{
    const auto found = std::ranges::find(Variables, lowerName, &TVariable::first);
    return found == Variables.end() ? Variant() : found->second;
}

void CValueProcessor::GetValue(const QString& name, Variant& value)
{
    // Each step acts only on a value that is still Unassigned, so an answer from the parent is not
    // overwritten here.
    if (value.IsEmpty() && Parent)
        Parent->GetValue(name, value);
    if (value.IsEmpty())
        value = FindVariable(name.toLower());
}

Variant CValueProcessor::CallMethod(const QString& methodName, TfsMethodHelper& caller)
{
    return Parent ? Parent->CallMethod(methodName, caller) : Variant();
}

Variant CValueProcessor::MatchCallVariable(const QString& methodName, const TfsMethodHelper& caller) const
{
    const QString function = VariableKey(methodName);
    // The rest of the name after the function is the pattern: `f(1)` leaves `(1)`, and a plain `f`
    // leaves nothing and answers a call without arguments. If `f(*)` was set before `f(1)`, it
    // also answers the call with 1.
    for (const auto& [name, value] : Variables)
        if (name.startsWith(function) && MatchesCallPattern(QStringView(name).mid(function.size()), caller))
            return value;
    return {};
}

void CValueProcessor::AttachToReport(TfrxReport* report, bool asValueSource)
{
    RegisterInScript(&report->Script, false);
    // The report has one such handler, so this replaces an earlier one, and detaching clears it
    // instead of restoring that.
    if (asValueSource)
        report->OnGetValue = [this](const QString& name, Variant& value) { GetValue(name, value); };
}

void CValueProcessor::DetachFromReport(TfrxReport* report, bool asValueSource)
{
    UnregisterFromScript(&report->Script, false);
    if (asValueSource)
        report->OnGetValue = nullptr;
}

void CValueProcessor::RegisterInScript(TfsScript* script, bool addGet)
{
    // Own functions go in before the parent's, since `AddScriptMethod` leaves a name alone once it
    // is taken.
    RegisterFunctions(script);
    // The parent is told not to add `Get`. Bound to the parent, it would miss the variables of
    // this processor.
    if (Parent)
        Parent->RegisterInScript(script, false);
    if (!addGet || script->Find("get"))
        return;
    const CScopedValue mark(script->AddedBy, AddedByProcessor);
    script->AddMethod(
        "function Get(Name: String): Variant",
        [this](const QString&, TfsMethodHelper& caller) { return CallGet(caller); }, "Internal",
        Localize("получает значения переменных в TfsScript"));
}

void CValueProcessor::UnregisterFromScript(TfsScript* script, bool removeGet)
{
    UnregisterFunctions(script);
    if (Parent)
        Parent->UnregisterFromScript(script, false);
    if (removeGet)
        RemoveScriptMethod(script, "get");
}

void CValueProcessor::RegisterFunctions(TfsScript*) {}

void CValueProcessor::UnregisterFunctions(TfsScript*) {}

void CValueProcessor::AddScriptMethod(TfsScript* script, const QString& name, const QString& declaration,
                                      const QString& category, const QString& description)
{
    // Only the script's local items count, so an item that is visible from elsewhere does not
    // prevent the registration.
    if (script->FindLocal(name))
        return;
    const CScopedValue mark(script->AddedBy, AddedByProcessor);
    script->AddMethod(
        declaration,
        [this](const QString& methodName, TfsMethodHelper& caller) { return CallMethod(methodName, caller); }, category,
        description);
}

void CValueProcessor::RemoveScriptMethod(TfsScript* script, const QString& name)
{
    script->Remove(script->FindLocal(name));
}

void CValueProcessor::AddDeclaredName(const QString& name, int tag)
{
    // A repeated name keeps the tag it was first given.
    if (DeclaredNames.IndexOf(name) < 0)
        DeclaredNames.Add(name, tag);
}

Variant CValueProcessor::CallGet(const TfsMethodHelper& caller)
{
    // Must start as Unassigned, because `GetValue` leaves any other value untouched.
    Variant value;
    GetValue(VariantToText(caller[0]), value);
    return value;
}

CScriptRegistration::CScriptRegistration(CValueProcessor* processor, TfsScript* script)
    : FProcessor(processor), FScript(script)
{
    if (FProcessor)
        FProcessor->RegisterInScript(FScript, true);
}

// Runs on an exception as well. Processor and script are not owned and both must still exist here.
CScriptRegistration::~CScriptRegistration()
{
    if (FProcessor)
        FProcessor->UnregisterFromScript(FScript, true);
}

QString VariantToText(const Variant& value, const QString& defaultText)
{
    if (value.IsNullOrEmpty())
        return defaultText;
    // Tested before the general conversion, so a Boolean comes out as a number and not as a word.
    if (value.Type() == varBoolean)
        return value.ToBool() ? "-1" : "0";
    return value.ToString();
}
