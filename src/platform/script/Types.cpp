/*
 * Gives script types their behaviour: finding built-in names, the value a variable starts with,
 * conversion of a value about to be stored, and the test of which kinds mix. Convert is reached
 * through Coerce, which skips it for values that already fit.
 */
#include "platform/script/Types.h"

#include "platform/script/Object.h"
#include "platform/script/run/Operators.h"

void RaiseScriptError(const char* message, const QString& detail)
{
    // The text is translated with "%1" still in it, so a translation may put the detail elsewhere
    // in the sentence.
    throw EScriptError(TranslateMessage(message).replace("%1", detail));
}

std::optional<TfsType> TfsType::BuiltIn(const QString& name)
{
    static const std::pair<const char*, TfsVarType> types[] = {
        {"Integer", fvtInt},    {"String", fvtString},  {"Variant", fvtVariant}, {"Boolean", fvtBool},
        {"Extended", fvtFloat}, {"TDateTime", fvtDate}, {"Double", fvtFloat},    {"Char", fvtChar},
        {"Byte", fvtInt},       {"Word", fvtInt},       {"Smallint", fvtInt},    {"Longint", fvtInt},
        {"Cardinal", fvtInt},   {"Int64", fvtInt},      {"TColor", fvtInt},      {"Real", fvtFloat},
        {"Single", fvtFloat},   {"Currency", fvtFloat}, {"TDate", fvtDate},      {"TTime", fvtDate},
    };
    // The result takes its name from the table, so "byte" gives kind fvtInt with the name "Byte".
    for (const auto& [typeName, kind] : types)
        if (name.compare(QLatin1String(typeName), Qt::CaseInsensitive) == 0)
            return TfsType{kind, typeName};
    return std::nullopt;
}

Variant TfsType::InitialValue() const
{
    switch (Kind) {
    case fvtInt:
    case fvtEnum:
        return 0;
    case fvtBool:
        return false;
    case fvtFloat:
        return 0.0;
    case fvtDate:
        return TDateTime();
    case fvtChar:
    case fvtString:
        return QString();
    case fvtArray:
        // Bounds 1 to 3 give 3 - 1 + 1 = 3 items, each with the element type's own initial value.
        // The default bounds 0 and -1 give none.
        return Variant::MakeArray(std::vector<Variant>(High - Low + 1, Element ? Element->InitialValue() : Variant()),
                                  Low);
    default:
        return {};
    }
}

void TfsType::Convert(Variant& value) const
{
    // Leaving here also spares Null the object and array checks below, so it can be stored in a
    // variable of those types.
    if (value.IsNullOrEmpty())
        return;
    switch (Kind) {
    case fvtInt:
    case fvtEnum:
        value = script::IntegerValue(value.ToInt64());
        break;
    case fvtBool:
        value = value.ToBool();
        break;
    case fvtFloat:
        value = value.ToDouble();
        break;
    case fvtDate:
        value = value.ToDateTime();
        break;
    case fvtChar:
        // "abc" becomes "a"; an empty string stays empty.
        value = value.ToString().left(1);
        break;
    case fvtString:
        if (!value.IsString())
            value = value.ToString();
        break;
    case fvtClass:
        if (value.Type() != varUnknown)
            RaiseScriptError("The value is not an object");
        break;
    case fvtArray:
        if (!value.IsArray())
            RaiseScriptError("The value is not an array");
        break;
    case fvtVariant:
        break;
    }
}

bool TypesCompatible(TfsVarType declared, TfsVarType value)
{
    // True when both kinds are in the group; a group of two repeats one of them. Only kinds count,
    // so two different enumerations mix, and so do an Integer and a date, but not an Integer and a
    // String.
    const auto both = [&](TfsVarType first, TfsVarType second, TfsVarType third) {
        const auto among = [&](TfsVarType type) { return type == first || type == second || type == third; };
        return among(declared) && among(value);
    };
    return declared == fvtVariant || value == fvtVariant || declared == value || both(fvtInt, fvtFloat, fvtDate) ||
           both(fvtChar, fvtString, fvtString) || both(fvtEnum, fvtInt, fvtInt);
}

int TfsSignature::GetNumberOfRequiredParams() const
{
    // Looks from the end for the last parameter without a default; its distance from the front is
    // the count. For (A; B = 1) that is A, giving 1. When all have defaults the search ends at
    // rend, giving 0.
    const auto lastRequired =
        std::find_if(Params.rbegin(), Params.rend(), [](const TfsParamItem& param) { return !param.DefValue; });
    return static_cast<int>(Params.rend() - lastRequired);
}
