/*
 * Registers the constant `Pi` and the mathematical script functions, under `ctMath`. Arguments are
 * read as doubles, but `Min`, `Max` and `Abs` hand back values of the script itself. Results of
 * the functions from `Power` on pass through `Defined`, which turns a result that is no finite
 * number into a script error.
 */
#include "platform/runtime/Numbers.h"
#include "platform/script/library/Library.h"
#include "platform/script/run/Operators.h"

#include <numbers>

namespace script {

namespace {

// Lets a finite result through and raises for the rest, so that no infinity or NaN travels on into
// a script. `Sqrt(-1)` gives NaN, `Ln(0)` gives minus infinity and `Exp(1000)` overflows to
// infinity; all three raise here.
double Defined(double result)
{
    if (!std::isfinite(result))
        RaiseScriptError("The function has no value for this argument");
    return result;
}

} // namespace

void AddMathFunctions(TfsScript& engine)
{
    engine.AddConst("Pi", "Extended", std::numbers::pi);
    // `Round` takes a half to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. `Int` and `Frac`
    // cut towards zero, so -2.75 splits into -2 and -0.75. `Min` and `Max` use the truth of a
    // comparison as the index of the argument: for 3 and 7, `3 > 7` is false and `Min` takes
    // argument 0, while `3 < 7` is true and `Max` takes argument 1. Equal values give the first
    // argument.
    AddFunctions(engine, "ctMath",
                 {
                     {"function Round(E: Extended): Integer",
                      [](TArguments a) -> Variant { return IntegerValue(RoundHalfEven(a[0].ToDouble())); }},
                     {"function Trunc(E: Extended): Integer",
                      [](TArguments a) -> Variant { return IntegerValue(Trunc(a[0].ToDouble())); }},
                     {"function Int(E: Extended): Extended",
                      [](TArguments a) -> Variant { return std::trunc(a[0].ToDouble()); }},
                     {"function Frac(E: Extended): Extended",
                      [](TArguments a) -> Variant { return a[0].ToDouble() - std::trunc(a[0].ToDouble()); }},
                     {"function Abs(E: Extended): Extended",
                      [](TArguments a) -> Variant { return a[0].ToDouble() < 0 ? Negate(a[0]) : a[0]; }},
                     {"function Min(A, B: Variant): Variant",
                      [](TArguments a) -> Variant { return a[Holds<std::greater<>>(Compare(a[0], a[1]))]; }},
                     {"function Max(A, B: Variant): Variant",
                      [](TArguments a) -> Variant { return a[Holds<std::less<>>(Compare(a[0], a[1]))]; }},
                     {"function Power(Base, Exponent: Extended): Extended",
                      [](TArguments a) -> Variant { return Defined(std::pow(a[0].ToDouble(), a[1].ToDouble())); }},
                     {"function Sqrt(E: Extended): Extended",
                      [](TArguments a) -> Variant { return Defined(std::sqrt(a[0].ToDouble())); }},
                     {"function Exp(E: Extended): Extended",
                      [](TArguments a) -> Variant { return Defined(std::exp(a[0].ToDouble())); }},
                     {"function Ln(E: Extended): Extended",
                      [](TArguments a) -> Variant { return Defined(std::log(a[0].ToDouble())); }},
                     {"function Sin(E: Extended): Extended",
                      [](TArguments a) -> Variant { return Defined(std::sin(a[0].ToDouble())); }},
                     {"function Cos(E: Extended): Extended",
                      [](TArguments a) -> Variant { return Defined(std::cos(a[0].ToDouble())); }},
                     {"function Tan(E: Extended): Extended",
                      [](TArguments a) -> Variant { return Defined(std::tan(a[0].ToDouble())); }},
                     {"function ArcTan(E: Extended): Extended",
                      [](TArguments a) -> Variant { return Defined(std::atan(a[0].ToDouble())); }},
                 });
}

} // namespace script
