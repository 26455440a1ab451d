#pragma once

#include "platform/runtime/Variant.h"

#include <functional>
#include <limits>

namespace script {

/// A runaway script meets these before it exhausts the machine's memory.
constexpr qsizetype MaxTextLength = 1 << 25;
constexpr int MaxArrayLength = 1 << 22;
constexpr int MaxArrayDimensions = 32;
void CheckTextLength(qsizetype length);
void CheckArrayLength(int64_t length);

enum class TOperator {
    Add,
    Subtract,
    Multiply,
    Divide,
    IntDivide,
    Modulo,
    ShiftLeft,
    ShiftRight,
    And,
    Or,
    Xor,
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
};

/// A 32-bit integer where that holds the number.
inline Variant IntegerValue(int64_t value)
{
    return value == static_cast<int>(value) ? Variant(static_cast<int>(value)) : Variant(value);
}

/// Numbers are copied by value: a block copy of one just written stalls the processor.
[[gnu::always_inline]] inline Variant CopyOf(const Variant& value)
{
    if (value.Type() == varInteger)
        return static_cast<int>(value.ToInt64());
    return value.Type() == varDouble ? Variant(value.ToDouble()) : value;
}

[[gnu::always_inline]] inline void MoveInto(Variant& place, Variant& value)
{
    if (value.Type() == varInteger)
        place.SetInteger(static_cast<int>(value.ToInt64()));
    else if (value.Type() == varDouble)
        place.SetDouble(value.ToDouble());
    else
        place = std::move(value);
}

/// Null is not true.
inline bool IsTrue(const Variant& value)
{
    return !value.IsNull() && value.ToBool();
}

/// Any operator but the comparisons, for operands of any types.
Variant ApplyToAny(TOperator operation, const Variant& left, const Variant& right);

/// What a comparison gives where a side is NaN, which is neither below, equal to nor above any number.
constexpr int Unordered = std::numeric_limits<int>::min();

/// Whether the relation holds for the outcome of a comparison: where it is `Unordered`, only `<>` does.
template <class Relation>
[[gnu::always_inline]] inline bool Holds(int order)
{
    if (order == Unordered)
        return std::is_same_v<Relation, std::not_equal_to<>>;
    return Relation()(order, 0);
}

/// Below, at or above zero, or `Unordered`.
int CompareAny(const Variant& left, const Variant& right);

[[gnu::always_inline]] inline bool IsIntegerOrDouble(const Variant& value)
{
    return value.Type() == varInteger || value.Type() == varDouble;
}

[[gnu::always_inline]] inline double AsDouble(const Variant& value)
{
    return value.Type() == varInteger ? value.ToInt64() : value.ToDouble();
}

/// `ApplyToAny`, with the commonest operands served in line.
template <TOperator Operation>
[[gnu::always_inline]] inline Variant Apply(const Variant& left, const Variant& right)
{
    using enum TOperator;
    if (left.Type() == varInteger && right.Type() == varInteger) {
        const int64_t a = left.ToInt64(), b = right.ToInt64();
        if constexpr (Operation == Add)
            return IntegerValue(a + b);
        if constexpr (Operation == Subtract)
            return IntegerValue(a - b);
        if constexpr (Operation == Multiply)
            return IntegerValue(a * b);
        if constexpr (Operation == IntDivide || Operation == Modulo)
            if (b > 0)
                return Operation == Modulo ? static_cast<int>(a) % static_cast<int>(b)
                                           : static_cast<int>(a) / static_cast<int>(b);
    }
    if constexpr (Operation == Add || Operation == Subtract || Operation == Multiply || Operation == Divide) {
        if (IsIntegerOrDouble(left) && IsIntegerOrDouble(right)) {
            const double a = AsDouble(left), b = AsDouble(right);
            if (Operation != Divide || b != 0)
                return Operation == Add ? a + b : Operation == Subtract ? a - b : Operation == Multiply ? a * b : a / b;
        }
    }
    return ApplyToAny(Operation, left, right);
}

/// `shr` shifts zeros in, whatever the sign.
[[gnu::always_inline]] inline int64_t LogicalShiftRight(int64_t value, int64_t count)
{
    return static_cast<int64_t>(static_cast<uint64_t>(value) >> count);
}

inline int Compare(const Variant& left, const Variant& right)
{
    if (left.Type() == varInteger && right.Type() == varInteger)
        return (left.ToInt64() > right.ToInt64()) - (left.ToInt64() < right.ToInt64());
    return CompareAny(left, right);
}

/// A text of one character; those of Latin and Cyrillic letters and the signs among them are shared, not made anew.
QString CharacterText(QChar character);

Variant Negate(const Variant& value);
/// Logical for a boolean, bitwise for an integer.
Variant Not(const Variant& value);

} // namespace script
