/*
 * Manages what a value owns beyond a plain scalar: text, objects and arrays. The type code decides
 * which union member is alive, so a copy or move sets it before building that member, and it is
 * read again before the member is destroyed. Arrays sit behind the same shared pointer as objects.
 * Readers reach them through a checked accessor, and writers first take a private copy if the
 * items are shared.
 */
#include "platform/runtime/Variant.h"

#include "platform/runtime/Exception.h"

struct Variant::CArray : CVariantObject {
    std::vector<Variant> Items;
    int LowBound = 0;

    CArray() = default;
    CArray(const CArray&) = default;
    /// Takes inner arrays apart in a loop: a script can nest them deeper than the stack would bear.
    ~CArray() override
    {
        while (!Items.empty()) {
            const Variant item = std::move(Items.back());
            Items.pop_back();
            // An array with another holder must keep its items. From the last holder they move
            // into this list, so item dies with an empty array and destructors do not nest.
            if (item.IsArray() && item.FShared.use_count() == 1)
                for (Variant& inner : std::exchange(static_cast<CArray&>(*item.FShared).Items, {}))
                    Items.push_back(std::move(inner));
        }
    }

    size_t PlaceOf(int index) const
    {
        // Done in 64 bits, as the difference of two ints can overflow an int. With low bound 1,
        // index 3 gives place 2.
        const int64_t place = int64_t{index} - LowBound;
        if (place < 0 || place >= std::ssize(Items))
            RaiseOutOfBounds();
        return static_cast<size_t>(place);
    }

    [[noreturn]] static void RaiseOutOfBounds()
    {
        throw EVariantError(TranslateMessage("Variant array index out of bounds"));
    }
};

// The mantissa is kept bit for bit, so one of 2^63 or more reads as a negative Integer; the sign
// lives in Negative.
Variant::Variant(TDecimal value)
    : FType(varDecimal), FScalar{.Integer = static_cast<int64_t>(value.Mantissa),
                                 .Scale = value.Scale,
                                 .Negative = value.Negative}
{
}

Variant::Variant(std::shared_ptr<CVariantObject> object) : FType(varUnknown)
{
    std::construct_at(&FShared, std::move(object));
}

Variant Variant::MakeNull()
{
    Variant value;
    value.FType = varNull;
    return value;
}

Variant Variant::MakeArray(std::vector<Variant> items, int lowBound)
{
    auto array = std::make_shared<CArray>();
    array->Items = std::move(items);
    array->LowBound = lowBound;
    Variant value(std::shared_ptr<CVariantObject>(std::move(array)));
    value.FType = static_cast<TVarType>(varArray | varVariant);
    return value;
}

void Variant::CopyOwned(const Variant& other)
{
    if (IsString())
        std::construct_at(&FText, other.FText);
    else
        std::construct_at(&FShared, other.FShared);
}

void Variant::MoveOwned(Variant& other) noexcept
{
    if (IsString())
        std::construct_at(&FText, std::move(other.FText));
    else
        std::construct_at(&FShared, std::move(other.FShared));
    // Destroys the emptied member and leaves the source Unassigned; a moved scalar, by contrast,
    // keeps its value.
    other.ReleaseOwned();
}

void Variant::ReleaseOwned() noexcept
{
    if (IsString())
        std::destroy_at(&FText);
    else
        std::destroy_at(&FShared);
    // Back to a scalar type, so that a later Release does not destroy the member twice.
    FType = varEmpty;
    std::construct_at(&FScalar);
}

std::shared_ptr<CVariantObject> Variant::ToObject() const
{
    return FType == varUnknown ? FShared : nullptr;
}

const Variant::CArray& Variant::Array() const
{
    if (!IsArray())
        throw EVariantError(TranslateMessage("Variant is not an array"));
    return static_cast<const CArray&>(*FShared);
}

Variant::CArray& Variant::OwnArray()
{
    // Copies one level only: nested arrays stay shared until they are changed themselves.
    if (const CArray& array = Array(); FShared.use_count() > 1)
        FShared = std::make_shared<CArray>(array);
    return static_cast<CArray&>(*FShared);
}

int Variant::ArrayLowBound() const
{
    return Array().LowBound;
}

int Variant::ArrayHighBound() const
{
    // An empty array gives one less than its low bound: -1 for low bound 0.
    return static_cast<int>(Array().LowBound + std::ssize(Array().Items) - 1);
}

const std::vector<Variant>& Variant::Items() const
{
    return Array().Items;
}

const Variant& Variant::GetElement(int index) const
{
    return Array().Items[Array().PlaceOf(index)];
}

void Variant::SetElement(int index, Variant value)
{
    // The parameter holds its own reference, so an array put into itself counts as shared and is
    // copied here; no cycle arises.
    CArray& array = OwnArray();
    array.Items[array.PlaceOf(index)] = std::move(value);
}

void Variant::ArrayRedim(int highBound)
{
    // A high bound one below the low bound gives count 0, an empty array; anything lower raises
    // before the items are copied. Added places are Unassigned.
    const int64_t count = int64_t{highBound} - Array().LowBound + 1;
    if (count < 0)
        CArray::RaiseOutOfBounds();
    OwnArray().Items.resize(static_cast<size_t>(count));
}

bool Variant::operator==(const Variant& other) const
{
    if (IsArray() && other.IsArray())
        return ArrayLowBound() == other.ArrayLowBound() && Items() == other.Items();
    if (FType == varUnknown && other.FType == varUnknown)
        return FShared == other.FShared;
    // Values of different types can be equal, such as the text "1" and the number 1; "abc" beside
    // 1 raises inside and so gives false.
    try {
        return CompareVariants(*this, other) == 0;
    } catch (const EVariantError&) {
        return false;
    }
}
