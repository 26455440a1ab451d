/*
 * Classifies variants and converts them with a default from the caller. The converters return the
 * default for Null and Unassigned; the numeric ones then parse text with the same default, while
 * other types go through the variant's own conversion.
 */
#include "Common/VariantRoutines.h"

#include "Common/DBNull.h"
#include "Common/numbers/NumberText.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Variant.h"

bool IsStringVarType(int typeCode)
{
    return typeCode == varOleStr || typeCode == varStrArg || typeCode == varUStrArg || typeCode == varString ||
           typeCode == varUString;
}

bool IsStringVariant(const Variant& value)
{
    return IsStringVarType(value.Type());
}

bool IsEmptyValue(const Variant& value)
{
    // Integers are tested as int, numbers and dates as double. The remaining types are empty only
    // when Null, Unassigned or an empty text.
    switch (value.Type()) {
    case varInteger:
        return IS_DB_NULL(value.ToInt());
    case varDouble:
    case varDate:
        return IS_DB_NULL(value.ToDouble());
    default:
        return value.IsNullOrEmpty() || (value.IsString() && value.Text().isEmpty());
    }
}

double VariantToDoubleDef(const Variant& value, double def)
{
    if (value.IsNullOrEmpty())
        return def;
    return IsStringVariant(value) ? str_ToDoubleDef(value.Text(), def) : value.ToDouble();
}

int VariantToIntDef(const Variant& value, int def)
{
    if (value.IsNullOrEmpty())
        return def;
    return IsStringVariant(value) ? StrToIntDef(value.Text(), def) : value.ToInt();
}

bool VariantToBoolDef(const Variant& value, bool def)
{
    // Unlike in the numeric forms, text goes straight to ToBool, so the default does not cover a
    // text that cannot be converted.
    return value.IsNullOrEmpty() ? def : value.ToBool();
}

QString VariantToStrDef(const Variant& value, const QString& def)
{
    return value.IsNullOrEmpty() ? def : value.ToString();
}

QString VariantToStr(const Variant& value)
{
    return VariantToStrDef(value, {});
}
