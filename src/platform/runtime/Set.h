/*
 * Keeps a set of enumeration members as one 64-bit mask, so that copying, comparing and combining
 * sets are plain integer operations. `BitOf` maps a member to its bit; "+", "-" and "*" give
 * union, difference and intersection as new sets.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

/// A set of the members of an enumeration whose values lie in 0..63: `TSet<TFontStyle>{fsBold, fsItalic}`.
template <class Enum>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<Enum> members)
    {
        for (Enum member : members)
            Include(member);
    }
    /// Bit n stands for the member whose value is n.
    static constexpr TSet FromBits(uint64_t bits)
    {
        // The bits are taken unchecked, so ones that match no member stay in the mask and count in
        // `Empty` and `==`.
        TSet set;
        set.FBits = bits;
        return set;
    }

    constexpr uint64_t Bits() const { return FBits; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr bool Contains(Enum member) const { return (FBits & BitOf(member)) != 0; }
    constexpr void Include(Enum member, bool on = true) { FBits = on ? FBits | BitOf(member) : FBits & ~BitOf(member); }
    constexpr void Exclude(Enum member) { Include(member, false); }

    constexpr TSet operator+(TSet other) const { return FromBits(FBits | other.FBits); }
    constexpr TSet operator-(TSet other) const { return FromBits(FBits & ~other.FBits); }
    constexpr TSet operator*(TSet other) const { return FromBits(FBits & other.FBits); }
    constexpr TSet operator+(Enum member) const { return *this + TSet{member}; }
    constexpr TSet operator-(Enum member) const { return *this - TSet{member}; }
    constexpr bool operator==(const TSet&) const = default;

private:
    // The shifted one must be 64 bits wide to reach members above 31. Value 3 gives mask 8; a
    // value outside 0..63 would make the shift undefined.
    static constexpr uint64_t BitOf(Enum member) { return uint64_t{1} << static_cast<int>(member); }

    uint64_t FBits = 0;
};
