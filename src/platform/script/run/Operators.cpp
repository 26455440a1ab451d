/*
 * Computes script operators on variants at run time, for the operands that the inline templates of
 * the header do not serve themselves. ApplyToAny sorts out the operator and the operand types in a
 * fixed order: logic, Null, whole-number operators, plain numbers, joined texts, then whatever
 * converts to a number. Integer results stay exact while 64 bits hold them and turn into doubles
 * beyond that. Comparison takes a separate path through CompareAny. Failures are raised as script
 * errors, and no state is kept but two constants built on first use.
 */
#include "platform/script/run/Operators.h"

#include "platform/runtime/Numbers.h"
#include "platform/script/Object.h"
#include "platform/script/Types.h"

#include <cmath>

namespace script {

namespace {

using enum TOperator;

[[noreturn]] void RaiseDivisionByZero()
{
    RaiseScriptError("Division by zero");
}

/// What a text or another value stands for beside an arithmetic sign: an integer, a double or a date.
Variant AsNumber(const Variant& value)
{
    // "12" becomes an integer and "1.5" a double, so "12" - 2 is computed exactly.
    if (value.IsString()) {
        const auto integer = TryStrToInt64(value.Text());
        return integer ? Variant(*integer) : Variant(value.ToDouble());
    }
    // A date keeps its type, by which Arithmetic decides whether the result is a date.
    if (value.Type() == varDate)
        return value;
    return value.IsFloat() ? Variant(value.ToDouble()) : Variant(value.ToInt64());
}

/// Nothing when the result needs more than 64 bits.
std::optional<int64_t> IntegerArithmetic(TOperator operation, int64_t left, int64_t right)
{
    int64_t result = 0;
    // Only Add, Subtract and Multiply may come here: whatever is neither of the first two is
    // multiplied.
    const bool overflow = operation == Add        ? __builtin_add_overflow(left, right, &result)
                          : operation == Subtract ? __builtin_sub_overflow(left, right, &result)
                                                  : __builtin_mul_overflow(left, right, &result);
    return overflow ? std::nullopt : std::optional(result);
}

double FloatArithmetic(TOperator operation, double left, double right)
{
    switch (operation) {
    case Add:
        return left + right;
    case Subtract:
        return left - right;
    case Multiply:
        return left * right;
    default:
        if (right == 0)
            RaiseDivisionByZero();
        return left / right;
    }
}

Variant Arithmetic(TOperator operation, const Variant& left, const Variant& right)
{
    // Division skips the integer path, so 6 / 2 gives the double 3. An overflowing result falls
    // through as well and is computed again in doubles.
    if (operation != Divide && left.IsInteger() && right.IsInteger())
        if (const auto result = IntegerArithmetic(operation, left.ToInt64(), right.ToInt64()))
            return IntegerValue(*result);
    const double result = FloatArithmetic(operation, left.ToDouble(), right.ToDouble());
    const bool leftIsDate = left.Type() == varDate, rightIsDate = right.Type() == varDate;
    // A date plus or minus a number is a date, but the difference of two dates is a plain double.
    if ((operation == Add && (leftIsDate || rightIsDate)) || (operation == Subtract && leftIsDate && !rightIsDate))
        return TDateTime(result);
    return result;
}

Variant IntegerDivision(TOperator operation, int64_t left, int64_t right)
{
    if (right == 0)
        RaiseDivisionByZero();
    // Subtracting from zero goes through the overflow check, so negating the lowest 64-bit integer
    // gives a double.
    if (right == -1) // the processor traps on the lowest integer divided by it
        return operation == Modulo ? Variant(0) : Arithmetic(Subtract, 0, left);
    // Both round towards zero: -7 gives -3 and remainder -1 when divided by 2.
    return IntegerValue(operation == Modulo ? left % right : left / right);
}

Variant Shift(TOperator operation, int64_t value, int64_t count)
{
    // C++ leaves such shifts of a 64-bit value undefined; here they give 0, for negative values
    // too.
    if (count < 0 || count > 63)
        return 0;
    return IntegerValue(operation == ShiftLeft ? value << count : LogicalShiftRight(value, count));
}

Variant Logic(TOperator operation, const Variant& left, const Variant& right)
{
    const auto combine = [&](int64_t a, int64_t b) {
        return operation == And ? a & b : operation == Or ? a | b : a ^ b;
    };
    // One boolean side makes the operation logical. This precedes the Null test because Null
    // counts as false here: True or Null is True, while 1 or Null is Null.
    if (left.Type() == varBoolean || right.Type() == varBoolean)
        return combine(IsTrue(left), IsTrue(right)) != 0;
    if (left.IsNull() || right.IsNull())
        return Null();
    return IntegerValue(combine(left.ToInt64(), right.ToInt64()));
}

bool JoinsAsText(const Variant& left, const Variant& right)
{
    return (left.IsString() && (right.IsString() || right.IsEmpty())) || (left.IsEmpty() && right.IsString());
}

bool IsNaN(const Variant& value)
{
    // The type is tested first, so a text is never converted just to look for NaN.
    const bool isReal = value.Type() == varDouble || value.Type() == varSingle || value.Type() == varDate;
    return isReal && std::isnan(value.ToDouble());
}

bool IsPlainNumber(const Variant& value)
{
    return value.Type() == varInteger || value.Type() == varDouble || value.Type() == varInt64;
}

} // namespace

void CheckTextLength(qsizetype length)
{
    if (length > MaxTextLength)
        RaiseScriptError("The text is too long");
}

void CheckArrayLength(int64_t length)
{
    // Zero and the maximum itself are both allowed.
    if (length < 0 || length > MaxArrayLength)
        RaiseScriptError("Invalid array length");
}

Variant ApplyToAny(TOperator operation, const Variant& left, const Variant& right)
{
    // Must stay ahead of the Null test below, which would otherwise answer for a boolean beside
    // Null.
    if (operation == And || operation == Or || operation == Xor)
        return Logic(operation, left, right);
    if (left.IsNull() || right.IsNull())
        return Null();
    if (operation == IntDivide || operation == Modulo)
        return IntegerDivision(operation, left.ToInt64(), right.ToInt64());
    if (operation == ShiftLeft || operation == ShiftRight)
        return Shift(operation, left.ToInt64(), right.ToInt64());
    if (IsPlainNumber(left) && IsPlainNumber(right))
        return Arithmetic(operation, left, right);
    // Only Add joins: "5" + "3" is "53", while "5" - "3" and "5" + 3 are computed as 2 and 8.
    if (operation == Add && JoinsAsText(left, right)) {
        // Unassigned beside a text is the empty text.
        static const QString none;
        const QString& head = left.IsString() ? left.Text() : none;
        const QString& tail = right.IsString() ? right.Text() : none;
        // Checked before joining, so that an oversized text is never allocated.
        CheckTextLength(head.size() + tail.size());
        return head + tail;
    }
    return Arithmetic(operation, AsNumber(left), AsNumber(right));
}

int CompareAny(const Variant& left, const Variant& right)
{
    // Objects are equal only when they are the same one; 1 merely says that they differ and
    // implies no order.
    if (left.Type() == varUnknown || right.Type() == varUnknown)
        return TfsObject::FromVariant(left) == TfsObject::FromVariant(right) ? 0 : 1;
    const int order = CompareVariants(left, right);
    // NaN on either side overrides the order found, so that Holds can refuse every relation but
    // inequality.
    return IsNaN(left) || IsNaN(right) ? Unordered : order;
}

QString CharacterText(QChar character)
{
    constexpr char16_t shared = 0x500;
    // Filled once, on the first call; a character's code is its index.
    static const std::vector<QString> texts = [] {
        std::vector<QString> all;
        all.reserve(shared);
        for (char16_t code = 0; code < shared; ++code)
            all.emplace_back(QChar(code));
        return all;
    }();
    return character.unicode() < shared ? texts[character.unicode()] : QString(character);
}

Variant Negate(const Variant& value)
{
    // Taking the value from zero brings in the rules above: Null stays Null, the text "5" gives
    // -5, and -2147483648 widens to 64 bits.
    return ApplyToAny(Subtract, 0, value);
}

Variant Not(const Variant& value)
{
    if (value.IsNull())
        return value;
    // Not 5 is -6, as every bit is flipped; a value that is not an integer is read as a boolean.
    return value.IsInteger() ? IntegerValue(~value.ToInt64()) : Variant(!value.ToBool());
}

} // namespace script
