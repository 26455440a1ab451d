/*
 * Converts values between types and puts them in order. Each conversion first picks out the types
 * whose stored bits need special reading, then the plain scalars, then text, and raises for what
 * is left. Text goes through one parser that yields a number or boolean, which is then converted
 * in turn. Comparison chooses a common type for both sides and relies on the same conversions, so
 * their errors pass through it.
 */
#include "platform/runtime/Exception.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/Variant.h"

#include <cmath>

namespace {

// A coarse name for error messages: Unassigned, booleans and dates count as "Number" too.
QString TypeNameOf(const Variant& value)
{
    if (value.IsNull())
        return "Null";
    if (value.IsString())
        return "String";
    return value.IsArray() ? "Array" : value.Type() == varUnknown ? "Object" : "Number";
}

[[noreturn]] void RaiseCastError(const Variant& value, const char* target)
{
    throw EVariantError(
        TranslateMessage("Could not convert variant of type (%1) into type (%2)").arg(TypeNameOf(value), target));
}

[[noreturn]] void RaiseOverflow(const char* target)
{
    throw EVariantError(TranslateMessage("Overflow while converting variant into type (%1)").arg(target));
}

/// The number that a text spells; "true" and "false" count too.
Variant NumberIn(const Variant& text, const char* target)
{
    const QString trimmed = Trim(text.Text());
    // Integers come first because a double would lose digits above 2^53: 9007199254740993 stays
    // exact.
    if (const auto integer = TryStrToInt64(trimmed))
        return *integer;
    // The current settings take precedence; the invariant ones are a second chance for a text they
    // do not accept.
    for (const TFormatSettings* settings : {&FormatSettings(), &InvariantFormatSettings()})
        if (const auto real = TryStrToFloat(trimmed, *settings))
            return *real;
    // The result is a boolean, so a caller that wants a number gets -1 for "true" and 0 for
    // "false".
    if (SameText(trimmed, u"true") || SameText(trimmed, u"false"))
        return SameText(trimmed, u"true");
    RaiseCastError(text, target);
}

template <class Integer>
Integer Narrowed(int64_t value)
{
    // Compares by value whatever the signedness, so -1 for an unsigned type raises instead of
    // wrapping round.
    if (!std::in_range<Integer>(value))
        RaiseOverflow("Integer");
    return static_cast<Integer>(value);
}

template <class T>
int Compare(T left, T right)
{
    return left < right ? -1 : right < left;
}

/// Exact for every 64-bit integer, which a double is not.
long double ExactValue(const Variant& value)
{
    // ToInt64 raises for unsigned values from 2^63 on, so these are read through the mantissa.
    if (value.Type() == varUInt64)
        return value.ToDecimal().Mantissa;
    return value.IsInteger() ? static_cast<long double>(value.ToInt64()) : value.ToDouble();
}

} // namespace

Variant Variant::Typed(TVarType type, const Variant& value)
{
    // Changes the type code alone. That works only between types with the same storage: narrow
    // integers share Integer, the floating types and dates share Real, and all text types share
    // FText.
    const auto labelled = [type](Variant converted) {
        converted.FType = type;
        return converted;
    };
    switch (type) {
    case varEmpty:
    case varNull:
        return labelled({});
    case varShortInt:
        return labelled(int{Narrowed<int8_t>(value.ToInt64())});
    case varByte:
        return labelled(int{Narrowed<uint8_t>(value.ToInt64())});
    case varSmallint:
        return labelled(int{Narrowed<int16_t>(value.ToInt64())});
    case varWord:
        return labelled(int{Narrowed<uint16_t>(value.ToInt64())});
    case varInteger:
        // No label is needed where the constructor already sets the wanted type, as for the other
        // unlabelled cases below.
        return value.ToInt();
    case varLongWord:
        return Narrowed<uint32_t>(value.ToInt64());
    case varInt64:
        return value.ToInt64();
    case varUInt64:
        // An unsigned value passes unchanged, since ToInt64 would refuse its upper half; a
        // negative one of another type raises.
        return value.FType == varUInt64 ? value : Variant(Narrowed<uint64_t>(value.ToInt64()));
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
        return labelled(type == varDate ? value.ToDateTime().Val : value.ToDouble());
    case varBoolean:
        return value.ToBool();
    case varDecimal:
        return value.ToDecimal();
    case varOleStr:
    case varStrArg:
    case varUStrArg:
    case varString:
    case varUString:
        return labelled(value.ToString());
    default:
        // An array or object can only keep the type it has; the error names the requested type by
        // its number.
        if (type != varVariant && type != value.FType)
            RaiseCastError(value, qPrintable(IntToStr(type)));
        return value;
    }
}

int Variant::ToInt() const
{
    return Narrowed<int>(ToInt64());
}

int64_t Variant::ConvertToInt64() const
{
    // A negative Integer here is an unsigned value of 2^63 or more. This must precede the integer
    // branch, which would return it as negative.
    if (FType == varUInt64 && FScalar.Integer < 0)
        RaiseOverflow("Integer");
    // Unassigned needs no case of its own, as its scalar holds 0.
    if (IsInteger() || FType == varBoolean || IsEmpty())
        return FScalar.Integer;
    if (IsString())
        return NumberIn(*this, "Integer").ToInt64();
    if (!IsFloat() && FType != varDate)
        RaiseCastError(*this, "Integer");
    // A whole decimal below 2^63 skips the double, which would round digits above 2^53. Larger
    // mantissas and those with a scale go on below.
    if (FType == varDecimal && FScalar.Scale == 0 && FScalar.Integer >= 0)
        return FScalar.Negative ? -FScalar.Integer : FScalar.Integer;
    const double real = ToDouble();
    // Written as a negation so that NaN, for which every comparison is false, raises as well.
    if (!(std::abs(real) < 0x1p63))
        RaiseOverflow("Integer");
    return RoundHalfEven(real);
}

double Variant::ConvertToDouble() const
{
    // Must come before the tests below: IsFloat includes decimals, whose Integer would be misread
    // as Real, and a large unsigned value would turn negative as a signed one.
    if (FType == varDecimal || FType == varUInt64)
        return ToDecimal().ToDouble();
    if (IsFloat() || FType == varDate)
        return FScalar.Real;
    if (IsInteger() || FType == varBoolean || IsEmpty())
        return static_cast<double>(FScalar.Integer);
    if (!IsString())
        RaiseCastError(*this, "Double");
    return NumberIn(*this, "Double").ToDouble();
}

bool Variant::ConvertToBool() const
{
    if (IsString())
        return NumberIn(*this, "Boolean").ToBool();
    // Null counts as a scalar, so it has to be refused by name.
    if (IsNull() || !IsScalar())
        RaiseCastError(*this, "Boolean");
    return ToDouble() != 0;
}

TDateTime Variant::ToDateTime() const
{
    if (IsString()) {
        // A date is tried first; a text that is none may still be a plain number.
        const auto date = TryStrToDateTime(FText);
        return date ? *date : TDateTime(NumberIn(*this, "Date").ToDouble());
    }
    if (IsNull() || !IsScalar())
        RaiseCastError(*this, "Date");
    return TDateTime(ToDouble());
}

TDecimal Variant::ToDecimal() const
{
    const auto bits = [this] { return static_cast<uint64_t>(FScalar.Integer); };
    // An unsigned value has scale 0 and no sign, so both types can be returned alike.
    if (FType == varDecimal || FType == varUInt64)
        return {bits(), FScalar.Scale, FScalar.Negative};
    // Negating in unsigned arithmetic also works for the lowest int64_t, whose magnitude 2^63 has
    // no signed form; -5 gives mantissa 5 and Negative.
    if (IsInteger())
        return {FScalar.Integer < 0 ? 0 - bits() : bits(), 0, FScalar.Integer < 0};
    const QString text = FloatToStrF(ToDouble(), ffFixed, 18, 18, InvariantFormatSettings());
    const auto decimal = TDecimal::Parse(text.toStdString());
    if (!decimal)
        RaiseOverflow("Decimal");
    // Once more through its text, which sheds the trailing zeros.
    return *TDecimal::Parse(decimal->ToString(u'.').toStdString());
}

QString Variant::ToString() const
{
    if (IsString())
        return FText;
    if (IsEmpty())
        return {};
    // Ahead of the integer branch, where an unsigned value of 2^63 or more would print with a
    // minus sign.
    if (FType == varDecimal || FType == varUInt64)
        return ToDecimal().ToString(FormatSettings().DecimalSeparator);
    if (IsInteger())
        return IntToStr(FScalar.Integer);
    if (IsFloat())
        return FloatToStr(FScalar.Real);
    if (FType == varBoolean)
        return ToBool() ? "True" : "False";
    if (FType != varDate)
        RaiseCastError(*this, "String");
    const TDateTime date(FScalar.Real);
    // A value strictly between 0 and 1, such as 0.5, shows as a time alone; 0 and 1.5 go through
    // the full form.
    return date > 0 && date < 1 ? TimeToStr(date) : DateTimeToStr(date);
}

QString VarToStr(const Variant& value)
{
    return value.IsNull() ? QString() : value.ToString();
}

int CompareVariants(const Variant& left, const Variant& right)
{
    // The type codes give the order themselves: 0 for Unassigned, 1 for Null, more for the rest.
    // Two Nulls are equal.
    if (left.IsNullOrEmpty() || right.IsNullOrEmpty())
        return Compare<int>(left.Type(), right.Type());
    if (left.IsString() && right.IsString())
        return left.Text().compare(right.Text());
    // A date on either side decides before booleans do, so a text beside it is read as a date.
    if (left.Type() == varDate || right.Type() == varDate)
        return Compare(left.ToDateTime().Val, right.ToDateTime().Val);
    // A boolean beside a number is left to the last line, where True counts as -1: it equals -1
    // and is below 1.
    if (left.Type() == varBoolean && (right.Type() == varBoolean || right.IsString()))
        return Compare(left.ToBool(), right.ToBool());
    if (right.Type() == varBoolean && left.IsString())
        return Compare(left.ToBool(), right.ToBool());
    return Compare(ExactValue(left), ExactValue(right));
}
