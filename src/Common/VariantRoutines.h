#pragma once

#include <QString>

class Variant;

bool IsStringVarType(int typeCode);
bool IsStringVariant(const Variant& value);
/// Unassigned, Null, an empty text, or the data model's null integer, number or date.
bool IsEmptyValue(const Variant& value);

/// Null and Unassigned give the default, as does a text that is no number. Other failed conversions raise.
double VariantToDoubleDef(const Variant& value, double def);
int VariantToIntDef(const Variant& value, int def);
bool VariantToBoolDef(const Variant& value, bool def);
QString VariantToStrDef(const Variant& value, const QString& def);
QString VariantToStr(const Variant& value);
