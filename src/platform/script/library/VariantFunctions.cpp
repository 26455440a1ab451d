/*
 * Registers the script functions that examine values and that make and measure arrays, under
 * `ctOther`, together with the `var` type constants. A script can compare the result of `VarType`
 * with those constants. Arrays of several dimensions are arrays whose elements are arrays:
 * `CreateArray` builds them from the outside in, and `Dimension` walks down the same nesting to
 * find the bounds of an inner one.
 */
#include "platform/script/library/Library.h"
#include "platform/script/run/Operators.h"

namespace script {

namespace {

/// `bounds` holds a low and a high bound for each dimension.
Variant CreateArray(std::span<const Variant> bounds)
{
    // Ends the recursion: behind the last dimension the elements are empty values. A script that
    // passes no bounds gets an empty value, not an array.
    if (bounds.empty())
        return {};
    // Checked before the bounds are read in pairs, so `bounds[1]` exists below. Each level passes
    // on two bounds fewer, which keeps the count even.
    if (bounds.size() % 2 != 0 || bounds.size() > 2 * MaxArrayDimensions)
        RaiseScriptError("Invalid array length");
    const int low = bounds[0].ToInt();
    // Computed in 64 bits, because bounds such as -1 and 2147483647 give a length that does not
    // fit in an `int`.
    const int64_t length = int64_t{bounds[1].ToInt()} - low + 1;
    CheckArrayLength(length);
    // The bounds 1, 3, 0, 1 give three elements numbered from 1, each an array of two empty values
    // numbered from 0. The length must have passed its check before the vector is made.
    return Variant::MakeArray(std::vector<Variant>(length, CreateArray(bounds.subspan(2))), low);
}

/// The array that has the wanted dimension as its first.
const Variant& Dimension(TArguments a)
{
    // Points into the first argument, so the result is valid only while the arguments are.
    const Variant* array = &a[0];
    // Steps into the first element once for each further dimension, which stands for its siblings,
    // as `CreateArray` gives them equal bounds. For the bounds 1, 3, 0, 1 and dimension 2 it takes
    // element 1, whose bounds are 0 and 1. A dimension of 1 or less gives the outer array.
    for (int dimension = a[1].ToInt(); dimension > 1; --dimension)
        array = &array->GetElement(array->ArrayLowBound());
    return *array;
}

void AddTypeCodes(TfsScript& engine)
{
    const std::pair<const char*, int> codes[] = {
        {"varEmpty", varEmpty},       {"varNull", varNull},         {"varSmallint", varSmallint},
        {"varInteger", varInteger},   {"varSingle", varSingle},     {"varDouble", varDouble},
        {"varCurrency", varCurrency}, {"varDate", varDate},         {"varOleStr", varOleStr},
        {"varBoolean", varBoolean},   {"varVariant", varVariant},   {"varDecimal", varDecimal},
        {"varByte", varByte},         {"varLongWord", varLongWord}, {"varInt64", varInt64},
        {"varString", varString},     {"varUString", varUString},   {"varArray", varArray},
    };
    for (const auto& [name, code] : codes)
        engine.AddConst(name, "Integer", code);
}

} // namespace

void AddVariantFunctions(TfsScript& engine)
{
    AddTypeCodes(engine);
    // `Low` and `High` measure the outer array, as `VarArrayLowBound` and `VarArrayHighBound` do
    // for dimension 1. `IIF` uses the truth of its condition to pick argument 1 or 2.
    AddFunctions(
        engine, "ctOther",
        {
            {"function VarType(V: Variant): Integer", [](TArguments a) -> Variant { return int(a[0].Type()); }},
            {"function VarIsNull(V: Variant): Boolean", [](TArguments a) -> Variant { return a[0].IsNull(); }},
            {"function VarIsEmpty(V: Variant): Boolean", [](TArguments a) -> Variant { return a[0].IsEmpty(); }},
            {"function VarIsStr(V: Variant): Boolean", [](TArguments a) -> Variant { return a[0].IsString(); }},
            {"function VarIsNumeric(V: Variant): Boolean", [](TArguments a) -> Variant { return a[0].IsNumber(); }},
            {"function VarIsArray(V: Variant): Boolean", [](TArguments a) -> Variant { return a[0].IsArray(); }},
            {"function Assigned(V: Variant): Boolean",
             [](TArguments a) -> Variant { return TfsObject::FromVariant(a[0]) != nullptr; }},
            {"function VarArrayOf(Values: Array): Variant",
             [](TArguments a) -> Variant { return Variant::MakeArray(a[0].Items()); }},
            {"function VarArrayCreate(Bounds: Array; Typ: Integer = 12): Variant",
             [](TArguments a) -> Variant { return CreateArray(a[0].Items()); }},
            {"function VarArrayLowBound(V: Variant; Dim: Integer = 1): Integer",
             [](TArguments a) -> Variant { return Dimension(a).ArrayLowBound(); }},
            {"function VarArrayHighBound(V: Variant; Dim: Integer = 1): Integer",
             [](TArguments a) -> Variant { return Dimension(a).ArrayHighBound(); }},
            {"function Low(V: Variant): Integer", [](TArguments a) -> Variant { return a[0].ArrayLowBound(); }},
            {"function High(V: Variant): Integer", [](TArguments a) -> Variant { return a[0].ArrayHighBound(); }},
            {"function IIF(Condition: Boolean; WhenTrue, WhenFalse: Variant): Variant",
             [](TArguments a) -> Variant { return a[IsTrue(a[0]) ? 1 : 2]; }},
        });
}

} // namespace script
