#pragma once

#include "platform/runtime/Variant.h"

enum class TOperator {
    None,
    Power,
    Not,
    Multiply,
    Divide,
    Remainder,
    Add,
    Subtract,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Equal,
    NotEqual,
    And,
    Or,
    List,
};

/// What the operators and functions make of a value's type. Dates, Null and 64-bit integers are `VC_Other`.
enum TValueClass { VC_Number, VC_String, VC_Boolean, VC_Other };

TValueClass GetValueClass(const Variant& value);
/// Raises "Incorrect type" for a value of another class.
const Variant& RequireClass(const Variant& value, TValueClass wanted);
/// As `Variant::ToString`, but a boolean is "true" or "false".
QString CastToText(const Variant& value);

/// `Not` ignores its left operand.
Variant ApplyOperator(TOperator operation, const Variant& left, const Variant& right);
