/*
 * Holds the evaluator's own functions in a table of names and function pointers.
 * CallBuiltinFunction finds the entry and passes it the arguments as one Variant: a single
 * argument arrives as the bare value, several as an array. Functions of one argument therefore use
 * the Variant directly, and those with more unpack it through Exactly. Wrong types, counts or
 * ranges are reported by exceptions.
 */
#include "params/expression/Builtins.h"

#include "Common/VariantRoutines.h"
#include "params/expression/Evaluate.h"
#include "params/expression/Operators.h"

namespace {

using Args = const Variant&;

// Accepts an array whose bounds are exactly 0 and count - 1, so callers can index the result
// without further checks. A bare value, which is what a single argument gives, is refused.
const std::vector<Variant>& Exactly(int count, Args arguments)
{
    if (!arguments.IsArray() || arguments.ArrayLowBound() != 0 || arguments.ArrayHighBound() != count - 1)
        throw EEvaluateError("Incorrect number of arguments");
    return arguments.Items();
}

double Number(Args value)
{
    return RequireClass(value, VC_Number).ToDouble();
}

const QString& Text(Args value)
{
    return RequireClass(value, VC_String).Text();
}

double Positive(Args value, const char* failure)
{
    if (Number(value) <= 0)
        throw EEvaluateError(failure);
    return Number(value);
}

Variant SquareRoot(Args value)
{
    // Zero is answered first because Positive rejects it along with the negative numbers.
    return Number(value) == 0 ? 0.0 : std::sqrt(Positive(value, "Sqrt Domain Error"));
}

Variant Substring(Args arguments)
{
    const auto& items = Exactly(3, arguments);
    const QString text = CastToText(items[0]);
    const int start = RequireClass(items[1], VC_Number).ToInt();
    const int count = RequireClass(items[2], VC_Number).ToInt();
    // Positions count from 1: start 2 and count 3 of "abcdef" give mid(1, 3), "bcd". A start below
    // 1 means the first character. A negative count becomes 0, since mid would take -1 as the
    // whole rest of the text.
    return text.mid(std::max(start, 1) - 1, std::max(count, 0));
}

Variant Element(Args arguments)
{
    const auto& items = Exactly(2, arguments);
    const Variant& list = items[0];
    const int index = items[1].ToInt();
    // A value that is not an array acts as a list of one element, so its sole valid index is 0.
    if (list.IsArray() ? index < list.ArrayLowBound() || index > list.ArrayHighBound() : index != 0)
        throw EEvaluateError("Index is out of bounds.");
    return list.IsArray() ? list.GetElement(index) : list;
}

/// The second of two numbers when it beats the first, else the first.
template <class Beats>
Variant Best(Args arguments)
{
    const auto& items = Exactly(2, arguments);
    // Returns the original Variant rather than the converted number, so the type of the argument
    // is kept. On a tie the first argument wins.
    return Beats()(Number(items[1]), Number(items[0])) ? items[1] : items[0];
}

// Names are matched without regard to case, so two entries must not differ in case alone. The
// evaluator handles "iif" before it looks here, so an entry of that name would not be reached from
// there.
constexpr std::pair<const char*, Variant (*)(Args)> Builtins[] = {
    {"LENGTH", [](Args a) -> Variant { return static_cast<int>(Text(a).size()); }},
    {"SUBSTR", Substring},
    {"UPPER", [](Args a) -> Variant { return Text(a).toUpper(); }},
    {"LOWER", [](Args a) -> Variant { return Text(a).toLower(); }},
    {"isnull", [](Args a) -> Variant { return a.IsNull(); }},
    {"isempty", [](Args a) -> Variant { return IsEmptyValue(a); }},
    {"toint", [](Args a) -> Variant { return a.ToInt(); }},
    {"todouble", [](Args a) -> Variant { return a.ToDouble(); }},
    {"tostring", [](Args a) -> Variant { return CastToText(a); }},
    {"tobool", [](Args a) -> Variant { return a.ToBool(); }},
    {"GetElement", Element},
    {"max", Best<std::greater<>>},
    {"min", Best<std::less<>>},
    {"sin", [](Args a) -> Variant { return std::sin(Number(a)); }},
    {"cos", [](Args a) -> Variant { return std::cos(Number(a)); }},
    {"tan", [](Args a) -> Variant { return std::tan(Number(a)); }},
    {"abs", [](Args a) -> Variant { return std::abs(Number(a)); }},
    {"exp", [](Args a) -> Variant { return std::exp(Number(a)); }},
    {"floor", [](Args a) -> Variant { return std::floor(Number(a)); }},
    {"ceil", [](Args a) -> Variant { return std::ceil(Number(a)); }},
    {"sqrt", SquareRoot},
    {"ln", [](Args a) -> Variant { return std::log(Positive(a, "Ln Domain Error")); }},
    {"lg", [](Args a) -> Variant { return std::log10(Positive(a, "Lg Domain Error")); }},
};

} // namespace

std::optional<Variant> CallBuiltinFunction(const QString& name, const Variant& arguments)
{
    for (const auto& [builtin, function] : Builtins)
        if (name.compare(QLatin1String(builtin), Qt::CaseInsensitive) == 0)
            return function(arguments);
    // Tells the caller that the name is unknown, which differs from a function that returned Null.
    return std::nullopt;
}
