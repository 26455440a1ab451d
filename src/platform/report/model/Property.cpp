/*
 * Converts property values between attribute text, variants and the ranges that report objects
 * accept. Parsing and storing are separate steps: `Parse` turns text into a variant, and the
 * setters made by `Published` then pass it through `ToReportNumber`, `ToOrdinal` or `ToSetBits`. A
 * number that parses can therefore still be refused or held to a range when it is set.
 */
#include "platform/report/model/Property.h"

#include "platform/graphics/ColorNames.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Numbers.h"

#include <QLocale>

namespace {

constexpr double LargestNumber = 1e6;

[[noreturn]] void RefuseMember(const QString& text, const CEnumType& type)
{
    throw EConvertError(TranslateMessage("\"%1\" is none of: %2").arg(text, type.Members.join(", ")));
}

int ParseMember(const QString& text, const CEnumType& type)
{
    // Names are tried before numbers, without regard to case. A number is returned unchecked here;
    // `ToOrdinal` refuses it later if no member has that ordinal.
    for (int ordinal = 0; ordinal < type.Members.size(); ++ordinal)
        if (type.Members[ordinal].compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return ordinal;
    if (const auto ordinal = TryStrToInt(text))
        return *ordinal;
    RefuseMember(text, type);
}

/// A bit mask, or members parted by commas, with or without brackets.
Variant ParseSet(QString text, const CEnumType& type)
{
    // A bare number is a mask, but a number in brackets is an ordinal: "5" means members 0 and 2,
    // "[5]" means member 5. "[]" gives an empty array, hence an empty set.
    if (const auto bits = TryStrToInt(text))
        return *bits;
    std::vector<Variant> members;
    for (const QString& member : text.remove('[').remove(']').split(',', Qt::SkipEmptyParts))
        members.push_back(ParseMember(member, type));
    return Variant::MakeArray(std::move(members));
}

} // namespace

QString CProperty::GetTypeName() const
{
    static const std::map<TKind, QString> names = {{Integer, "Integer"}, {Number, "Extended"}, {Boolean, "Boolean"},
                                                   {Text, "String"},     {Color, "TColor"},    {EnumSet, "Variant"}};
    // `names` has no entry for `Enum`, so that kind must be handled before the lookup, which
    // throws for a missing key.
    return Kind == Enum ? EnumType->Name : names.at(Kind);
}

Variant CProperty::Parse(const QString& text) const
{
    switch (Kind) {
    case Integer:
        return StrToInt(text);
    case Number:
        return Variant(text).ToDouble();
    case Boolean:
        return Variant(text).ToBool();
    case Color:
        return StringToColor(text);
    case Enum:
        return ParseMember(text, *EnumType);
    case EnumSet:
        return ParseSet(text, *EnumType);
    default:
        return text;
    }
}

QString CProperty::Format(const Variant& value) const
{
    if (Kind == Boolean)
        return value.ToBool() ? "1" : "0";
    // Fixed notation keeps exponents out of the text, with the fewest digits that still read back
    // as the same number.
    if (Kind == Number)
        return QString::number(value.ToDouble(), 'f', QLocale::FloatingPointShortest);
    return value.ToString();
}

double ToReportNumber(const Variant& value)
{
    const double number = value.ToDouble();
    // NaN is tested first because `clamp` would let it through.
    return std::isnan(number) ? 0 : std::clamp(number, -LargestNumber, LargestNumber);
}

int ToOrdinal(const Variant& value, const CEnumType& type)
{
    const int ordinal = value.ToInt();
    if (ordinal < 0 || ordinal >= type.Members.size())
        RefuseMember(IntToStr(ordinal), type);
    return ordinal;
}

uint64_t ToSetBits(const Variant& value, const CEnumType& type)
{
    // Bits beyond the last member are dropped silently: with four members the mask is 15, so 19
    // becomes 3. An array with an unknown ordinal raises an error instead.
    if (!value.IsArray())
        return value.ToInt64() & ((uint64_t{1} << type.Members.size()) - 1);
    uint64_t bits = 0;
    for (const Variant& member : value.Items())
        bits |= uint64_t{1} << ToOrdinal(member, type);
    return bits;
}

CProperty AsColor(CProperty property)
{
    property.Kind = CProperty::Color;
    return property;
}

CProperty NotStored(CProperty property)
{
    property.Stored = false;
    return property;
}
