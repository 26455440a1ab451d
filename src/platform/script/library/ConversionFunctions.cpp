/*
 * Registers the script functions that turn values into text and text into values, under `ctConv`,
 * and those that format by a pattern, under `ctFormat`. Each entry pairs a script declaration with
 * a function that reads its arguments by position and returns the result. Text arguments, except
 * that of `StrToBool`, pass through `VarToStr` first, so a number may stand where a text is
 * declared. `StrToIntDef` and `ValidInt` share one parser, and so do `StrToFloatDef` and
 * `ValidFloat`, so the default is used just for texts that the matching check refuses.
 */
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/script/library/Library.h"
#include "platform/script/run/Operators.h"

namespace script {

namespace {

// A value that is not an array counts as a list of one, so `Format(F, 5)` and `Format(F, [5])`
// pass the same list on. The span borrows the items and copies none.
Variant FormatArguments(TArguments a)
{
    const std::span<const Variant> list = a[1].IsArray() ? std::span(a[1].Items()) : std::span(&a[1], 1);
    return FormatList(VarToStr(a[0]), list);
}

/// A number may be written with a decimal comma or point.
std::optional<double> NumberIn(const Variant& value)
{
    // The default settings go first and win where both could read the text. With a decimal comma
    // set there, `1,5` is read at once, while `1.5` is left to the invariant settings. A text that
    // neither reads gives no value.
    const QString text = VarToStr(value);
    const auto number = TryStrToFloat(text);
    return number ? number : TryStrToFloat(text, InvariantFormatSettings());
}

// The default is returned as it was passed, without a conversion to an integer: `StrToIntDef('x',
// 7)` gives the 7 of the caller.
Variant IntegerOrDefault(TArguments a)
{
    const auto number = TryStrToInt64(VarToStr(a[0]));
    return number ? IntegerValue(*number) : a[1];
}

Variant NumberOrDefault(TArguments a)
{
    // Goes through `NumberIn`, so both decimal signs count as numbers here before the default is
    // considered.
    const auto number = NumberIn(a[0]);
    return number ? *number : a[1];
}

} // namespace

void AddConversionFunctions(TfsScript& engine)
{
    // `IntToHex` keeps its digits within 1 to 32, so a script that asks for 0 gets 1 and one that
    // asks for 100 gets 32.
    AddFunctions(
        engine, "ctConv",
        {
            {"function IntToStr(I: Integer): String", [](TArguments a) -> Variant { return IntToStr(a[0].ToInt64()); },
             TfsMethodVariable::TInline::IntegerText},
            {"function IntToHex(I: Integer; Digits: Integer = 1): String",
             [](TArguments a) -> Variant { return IntToHex(a[0].ToInt64(), std::clamp(a[1].ToInt(), 1, 32)); }},
            {"function FloatToStr(E: Extended): String",
             [](TArguments a) -> Variant { return FloatToStr(a[0].ToDouble()); }},
            {"function BoolToStr(B: Boolean): String",
             [](TArguments a) -> Variant { return Variant(a[0].ToBool()).ToString(); }},
            {"function DateToStr(D: TDateTime): String",
             [](TArguments a) -> Variant { return DateToStr(a[0].ToDateTime()); }},
            {"function TimeToStr(D: TDateTime): String",
             [](TArguments a) -> Variant { return TimeToStr(a[0].ToDateTime()); }},
            {"function DateTimeToStr(D: TDateTime): String",
             [](TArguments a) -> Variant { return DateTimeToStr(a[0].ToDateTime()); }},
            {"function VarToStr(V: Variant): String", [](TArguments a) -> Variant { return VarToStr(a[0]); }},
            {"function StrToInt(S: String): Integer",
             [](TArguments a) -> Variant { return IntegerValue(StrToInt64(VarToStr(a[0]))); }},
            {"function StrToIntDef(S: String; Default: Integer): Integer", IntegerOrDefault},
            {"function StrToFloat(S: String): Extended",
             [](TArguments a) -> Variant { return Variant(VarToStr(a[0])).ToDouble(); }},
            {"function StrToFloatDef(S: String; Default: Extended): Extended", NumberOrDefault},
            {"function StrToBool(S: String): Boolean", [](TArguments a) -> Variant { return a[0].ToBool(); }},
            {"function StrToDate(S: String): TDateTime",
             [](TArguments a) -> Variant { return StrToDate(VarToStr(a[0])); }},
            {"function StrToTime(S: String): TDateTime",
             [](TArguments a) -> Variant { return StrToTime(VarToStr(a[0])); }},
            {"function StrToDateTime(S: String): TDateTime",
             [](TArguments a) -> Variant { return StrToDateTime(VarToStr(a[0])); }},
            {"function ValidInt(S: String): Boolean",
             [](TArguments a) -> Variant { return TryStrToInt64(VarToStr(a[0])).has_value(); }},
            {"function ValidFloat(S: String): Boolean",
             [](TArguments a) -> Variant { return NumberIn(a[0]).has_value(); }},
            {"function ValidDate(S: String): Boolean",
             [](TArguments a) -> Variant { return TryStrToDate(VarToStr(a[0])).has_value(); }},
        });
    AddFunctions(engine, "ctFormat",
                 {
                     {"function Format(Fmt: String; Args: Array): String", FormatArguments},
                     {"function FormatFloat(Fmt: String; Value: Extended): String",
                      [](TArguments a) -> Variant { return FormatFloat(VarToStr(a[0]), a[1].ToDouble()); }},
                     {"function FormatDateTime(Fmt: String; D: TDateTime): String",
                      [](TArguments a) -> Variant { return FormatDateTime(VarToStr(a[0]), a[1].ToDateTime()); }},
                 });
}

} // namespace script
