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

/// The text of an argument as `VarToStr` gives it, lent where the argument is a text.
class CText {
public:
    explicit CText(const Variant& value)
        : FConverted(value.IsString() ? QString() : VarToStr(value)),
          FText(value.IsString() ? value.Text() : FConverted)
    {
    }
    CText(const CText&) = delete;
    CText& operator=(const CText&) = delete;

    const QString& operator*() const { return FText; }
    const QString* operator->() const { return &FText; }

private:
    const QString FConverted;
    const QString& FText;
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
