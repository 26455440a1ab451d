#include "app/printing/values/ScriptExpression.h"

#include "app/printing/values/ValueProcessor.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"
#include "platform/script/Script.h"

namespace {

/// The engine that every evaluation reuses. It is taken out while in use, so an evaluation that begins meanwhile (a
/// script's message box lets other things happen) makes one of its own.
std::unique_ptr<TfsScript> g_ExpressionScript;

std::unique_ptr<TfsScript> TakeEngine()
{
    if (g_ExpressionScript)
        return std::move(g_ExpressionScript);
    auto script = std::make_unique<TfsScript>();
    script->ExtendedCharset = true;
    script->AddRTTI();
    return script;
}

} // namespace

Variant EvaluateScriptExpression(const QString& expression, CValueProcessor* processor, const QString& scriptText)
{
    std::unique_ptr<TfsScript> script = TakeEngine();
    const CScopeExit giveBack([&] { g_ExpressionScript = std::move(script); });
    script->Clear();
    const CScriptRegistration registration(processor, script.get());
    script->Lines = Trim(scriptText) + "\n begin end.";
    if (!script->Compile())
        throw Exception(script->ErrorMsg);
    return EvaluateInScript(script.get(), expression, nullptr);
}

Variant EvaluateInScript(TfsScript* script, const QString& expression, CValueProcessor* processor)
{
    const CScriptRegistration registration(processor, script);
    const CScopedValue noLineHook(script->OnRunLine, nullptr);
    Variant value = script->Evaluate(expression);
    if (script->EvaluteRiseError)
        throw Exception(VariantToText(value));
    return value;
}
