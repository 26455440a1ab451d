#pragma once

#include "platform/graphics/Color.h"
#include "platform/runtime/Set.h"
#include "platform/runtime/Variant.h"

#include <QStringList>
#include <functional>

class TfrxComponent;

/// An enumeration whose members have the values 0, 1, 2...
struct CEnumType {
    QString Name;
    QStringList Members;
};

/// A named value of a report object, as templates and scripts reach it.
struct CProperty {
    enum TKind { Integer, Number, Boolean, Text, Color, Enum, EnumSet };

    /// A name with a point, such as "Font.Size", belongs to a group.
    QString Name;
    TKind Kind;
    /// Enumerations go by ordinal and their sets as bit masks.
    std::function<Variant(const TfrxComponent&)> Get;
    /// Empty when the property is read-only.
    std::function<void(TfrxComponent&, const Variant&)> Set = {};
    const CEnumType* EnumType = nullptr;
    /// Whether `TfrxComponent::Diff` writes it.
    bool Stored = true;

    QString GetTypeName() const;
    /// The value that an attribute's text means; raises `EConvertError` when it means none.
    Variant Parse(const QString& text) const;
    /// The attribute's text for a value.
    QString Format(const Variant& value) const;
};

/// Held to a range in which no layout arithmetic overflows.
double ToReportNumber(const Variant& value);
/// Both raise `EConvertError` for what is no member. A set is a bit mask or an array of ordinals.
int ToOrdinal(const Variant& value, const CEnumType& type);
uint64_t ToSetBits(const Variant& value, const CEnumType& type);

template <class Value>
Variant ToPropertyValue(const Value& value)
{
    if constexpr (std::is_enum_v<Value>)
        return int(value);
    else if constexpr (requires { value.Bits(); })
        return int(value.Bits());
    else
        return value;
}

template <class Value>
Value FromPropertyValue(const Variant& value, const CEnumType* type)
{
    if constexpr (std::is_enum_v<Value>)
        return Value(ToOrdinal(value, *type));
    else if constexpr (requires { Value::FromBits(0); })
        return Value::FromBits(ToSetBits(value, *type));
    else if constexpr (std::is_same_v<Value, bool>)
        return value.ToBool();
    else if constexpr (std::is_same_v<Value, int>)
        return value.ToInt();
    else if constexpr (std::is_same_v<Value, double>)
        return ToReportNumber(value);
    else
        return VarToStr(value);
}

template <class Value>
constexpr CProperty::TKind PropertyKindOf()
{
    if constexpr (std::is_enum_v<Value>)
        return CProperty::Enum;
    else if constexpr (requires { Value::FromBits(0); })
        return CProperty::EnumSet;
    else if constexpr (std::is_arithmetic_v<Value>)
        return std::is_same_v<Value, bool>  ? CProperty::Boolean
               : std::is_same_v<Value, int> ? CProperty::Integer
                                            : CProperty::Number;
    else
        return CProperty::Text;
}

/// Publishes a member: a bool, int, double, `QString`, or with its type an enumeration or a `TSet`.
template <class Owner, class Value>
CProperty Published(const QString& name, Value Owner::*member, const CEnumType* type = nullptr)
{
    return {name, PropertyKindOf<Value>(),
            [=](const TfrxComponent& owner) { return ToPropertyValue(static_cast<const Owner&>(owner).*member); },
            [=](TfrxComponent& owner, const Variant& value) {
                static_cast<Owner&>(owner).*member = FromPropertyValue<Value>(value, type);
            },
            type};
}

/// Publishes a member of a member.
template <class Owner, class Group, class Value>
CProperty Published(const QString& name, Group Owner::*group, Value Group::*member, const CEnumType* type = nullptr)
{
    return {
        name, PropertyKindOf<Value>(),
        [=](const TfrxComponent& owner) { return ToPropertyValue(static_cast<const Owner&>(owner).*group.*member); },
        [=](TfrxComponent& owner, const Variant& value) {
            static_cast<Owner&>(owner).*group.*member = FromPropertyValue<Value>(value, type);
        },
        type};
}

/// A `TColor` is an int to the compiler: `AsColor(Published("ColorTo", &TMyView::ColorTo))`.
CProperty AsColor(CProperty property);
/// Read from templates, but left out by `Diff`.
CProperty NotStored(CProperty property);
