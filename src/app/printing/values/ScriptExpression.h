#pragma once

#include "platform/runtime/Variant.h"

class CValueProcessor;
class TfsScript;

/// Compiles `scriptText`, which needs no main block, with the functions of the processor (it may be null) and gives
/// the value of the expression there; Null for a blank one. Raises `Exception` with the engine's message.
Variant EvaluateScriptExpression(const QString& expression, CValueProcessor* processor, const QString& scriptText);

/// The same in a script that is compiled already. The processor, if any, is registered for the length of the call.
Variant EvaluateInScript(TfsScript* script, const QString& expression, CValueProcessor* processor);
