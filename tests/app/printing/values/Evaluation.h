#pragma once

#include "app/printing/ScriptSetup.h"
#include "app/printing/values/ScriptExpression.h"
#include "app/printing/values/ValueProcessorsLib.h"
#include "platform/runtime/Exception.h"
#include "support/main/Testing.h"

/// The head of the chain as start-up leaves it.
inline CValueProcessor* Head()
{
    RegisterScriptFunctions();
    return GetValueProcessorsLib()->GetFirst();
}

/// The value of an expression as text, with the null values and an error spelt out.
inline QString Evaluated(const QString& expression, CValueProcessor* processor = Head())
{
    try {
        RegisterScriptFunctions();
        const Variant value = EvaluateScriptExpression(expression, processor, {});
        if (value.IsNullOrEmpty())
            return value.IsNull() ? "<null>" : "<unassigned>";
        if (!value.IsString() && EvaluateScriptExpression("IsEmpty(" + expression + ")", processor, {}).ToBool())
            return value.IsInteger() ? "<no integer>" : value.IsFloat() ? "<no number>" : "<no date>";
        return value.ToString();
    } catch (const Exception& error) {
        return "error: " + error.Message;
    }
}

inline void ExpectValues(std::initializer_list<std::pair<QString, QString>> cases, CValueProcessor* processor = Head())
{
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Evaluated(expression, processor), expected) << expression;
}
