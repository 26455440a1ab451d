#pragma once

#include "platform/script/Script.h"

/// The functions and constants that `TfsScript::AddRTTI` gives every script.
namespace script {

void AddStandardFunctions(TfsScript& engine);

using TArguments = TfsMethodHelper&;

struct CStandardFunction {
    const char* Declaration;
    Variant (*Compute)(TArguments arguments);
    TfsMethodVariable::TInline InlineAs = TfsMethodVariable::TInline::None;
};

/// These functions may wait for the operator, and other scripts may run meanwhile.
inline const QString MessageCategory = "ctMessage";

void AddFunctions(TfsScript& engine, const QString& category, std::initializer_list<CStandardFunction> functions);

void AddConversionFunctions(TfsScript& engine);
void AddTextFunctions(TfsScript& engine);
void AddDateFunctions(TfsScript& engine);
void AddMathFunctions(TfsScript& engine);
void AddVariantFunctions(TfsScript& engine);
void AddMessageFunctions(TfsScript& engine);

} // namespace script
