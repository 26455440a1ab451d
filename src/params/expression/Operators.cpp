/*
 * Computes the value of one operator from operands that are already evaluated. ApplyOperator picks
 * the case; arithmetic is done on doubles, except the remainder, which takes integers. Addition
 * and the comparisons first ask CheckOperandTypes whether to work on texts or numbers, while the
 * logical operators accept booleans only. Failures are raised as EEvaluateError.
 */
#include "params/expression/Operators.h"

#include "params/expression/Evaluate.h"

#include <compare>

namespace {

double Power(double base, double exponent)
{
    // A negative base with a fractional exponent gives NaN, and 0 to the power -1 gives infinity;
    // both are raised here so that neither reaches further operators.
    const double result = std::pow(base, exponent);
    if (std::isnan(result))
        throw EEvaluateError("Pow Domain Error");
    if (std::isinf(result))
        throw EEvaluateError("Pow Result out of range");
    return result;
}

// Returns the value it checked, so it can stand directly in the division.
template <class Number>
Number Divisor(Number value)
{
    if (value == 0)
        throw EEvaluateError("Division by zero");
    return value;
}

/// In 64 bits, where the smallest integer divided by -1 does not overflow.
int Remainder(int64_t dividend, int64_t divisor)
{
    return static_cast<int>(dividend % Divisor(divisor));
}

/// True when the operands are to be taken as texts; otherwise both are numbers.
bool CheckOperandTypes(const Variant& left, const Variant& right)
{
    // One text is enough to make both operands texts. Without one both must be numbers, so
    // comparing two booleans raises "Incorrect type".
    if (GetValueClass(left) == VC_String || GetValueClass(right) == VC_String)
        return true;
    RequireClass(left, VC_Number);
    RequireClass(right, VC_Number);
    return false;
}

std::partial_ordering Compare(const Variant& left, const Variant& right)
{
    // Texts are compared character by character, with case: "10" comes before "9".
    if (CheckOperandTypes(left, right))
        return CastToText(left).compare(CastToText(right)) <=> 0;
    return left.ToDouble() <=> right.ToDouble();
}

bool Truth(const Variant& value)
{
    return RequireClass(value, VC_Boolean).ToBool();
}

} // namespace

TValueClass GetValueClass(const Variant& value)
{
    switch (value.Type()) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varByte:
        return VC_Number;
    case varBoolean:
        return VC_Boolean;
    default:
        return value.IsString() ? VC_String : VC_Other;
    }
}

// Hands back the same reference, so a check can be chained with a conversion; it lives no longer
// than the argument.
const Variant& RequireClass(const Variant& value, TValueClass wanted)
{
    if (GetValueClass(value) != wanted)
        throw EEvaluateError("Incorrect type");
    return value;
}

QString CastToText(const Variant& value)
{
    return value.Type() == varBoolean ? value.ToString().toLower() : value.ToString();
}

Variant ApplyOperator(TOperator operation, const Variant& left, const Variant& right)
{
    switch (operation) {
    case TOperator::Power:
        return Power(left.ToDouble(), right.ToDouble());
    case TOperator::Multiply:
        return left.ToDouble() * right.ToDouble();
    case TOperator::Divide:
        return left.ToDouble() / Divisor(right.ToDouble());
    case TOperator::Remainder:
        return Remainder(left.ToInt(), right.ToInt());
    case TOperator::Subtract:
        return left.ToDouble() - right.ToDouble();
    case TOperator::Add:
        if (CheckOperandTypes(left, right))
            return QString(CastToText(left) + CastToText(right));
        return left.ToDouble() + right.ToDouble();
    case TOperator::Less:
        return Compare(left, right) < 0;
    case TOperator::LessOrEqual:
        return Compare(left, right) <= 0;
    case TOperator::Greater:
        return Compare(left, right) > 0;
    case TOperator::GreaterOrEqual:
        return Compare(left, right) >= 0;
    case TOperator::Equal:
        return Compare(left, right) == 0;
    case TOperator::NotEqual:
        return Compare(left, right) != 0;
    case TOperator::And:
    case TOperator::Or: {
        // Both operands are checked before either decides, so a right operand that is not a
        // boolean raises even after a true left one in Or.
        const bool first = Truth(left), second = Truth(right);
        return operation == TOperator::And ? first && second : first || second;
    }
    case TOperator::Not:
        return !Truth(right);
    // None and List have no value of their own and end up here.
    default:
        throw EEvaluateError("Incorrect operator");
    }
}
