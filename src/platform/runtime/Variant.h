#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"

#include <memory>
#include <vector>

/// Type codes. Scripts, stored libraries and exporters know them by number.
enum TVarType : int {
    varEmpty = 0,
    varNull = 1,
    varSmallint = 2,
    varInteger = 3,
    varSingle = 4,
    varDouble = 5,
    varCurrency = 6,
    varDate = 7,
    varOleStr = 8,
    varBoolean = 11,
    varVariant = 12,
    varUnknown = 13, ///< an object
    varDecimal = 14,
    varShortInt = 16,
    varByte = 17,
    varWord = 18,
    varLongWord = 19,
    varInt64 = 20,
    varUInt64 = 21,
    varStrArg = 0x48,
    varUStrArg = 0x4A,
    varString = 0x100,
    varUString = 0x102,
    varArray = 0x2000, ///< a flag; every array is `varArray | varVariant`
};

/// What a `Variant` of type `varUnknown` points at.
class CVariantObject {
public:
    virtual ~CVariantObject() = default;
};

/// A value that keeps its type. Unassigned (the default) is no value at all; Null is the empty value of SQL.
/// The conversions raise `EVariantError` for Null, an array, an object, a bad text or an overflow; Unassigned
/// converts to 0, false or the empty text.
class Variant {
public:
    Variant() {}
    Variant(bool value) : FType(varBoolean), FScalar{.Integer = value ? -1 : 0} {}
    Variant(int value) : FType(varInteger), FScalar{.Integer = value} {}
    Variant(unsigned value) : FType(varLongWord), FScalar{.Integer = value} {}
    Variant(long value) : FType(varInt64), FScalar{.Integer = value} {}
    Variant(long long value) : FType(varInt64), FScalar{.Integer = value} {}
    Variant(unsigned long value) : FType(varUInt64), FScalar{.Integer = static_cast<int64_t>(value)} {}
    Variant(unsigned long long value) : FType(varUInt64), FScalar{.Integer = static_cast<int64_t>(value)} {}
    Variant(double value) : FType(varDouble), FScalar{.Real = value} {}
    Variant(TDateTime value) : FType(varDate), FScalar{.Real = value.Val} {}
    Variant(TDecimal value);
    Variant(QString value) : FType(varUString) { new (&FText) QString(std::move(value)); }
    Variant(const char* utf8) : Variant(QString::fromUtf8(utf8)) {}
    Variant(std::shared_ptr<CVariantObject> object);
    Variant(const void*) = delete; // would silently become a boolean

    Variant(const Variant& other) { CopyFrom(other); }
    Variant(Variant&& other) noexcept { MoveFrom(other); }
    Variant& operator=(Variant other) noexcept
    {
        Release();
        MoveFrom(other);
        return *this;
    }
    ~Variant() { Release(); }

    static Variant MakeNull();
    /// A value of one of the narrow types: `Typed(varSmallint, 5)`, `Typed(varCurrency, 1.5)`, `Typed(varOleStr, "a")`.
    static Variant Typed(TVarType type, const Variant& value);
    static Variant MakeArray(std::vector<Variant> items, int lowBound = 0);

    /// Give the value a number in place, as assigning `Variant(value)` would, without making one first.
    void SetInteger(int value)
    {
        Release();
        FType = varInteger;
        FScalar = CScalar{.Integer = value};
    }
    void SetInt64(int64_t value)
    {
        Release();
        FType = varInt64;
        FScalar = CScalar{.Integer = value};
    }
    void SetDouble(double value)
    {
        Release();
        FType = varDouble;
        FScalar = CScalar{.Real = value};
    }

    TVarType Type() const { return FType; }
    bool IsEmpty() const { return FType == varEmpty; }
    bool IsNull() const { return FType == varNull; }
    bool IsNullOrEmpty() const { return FType <= varNull; }
    bool IsString() const { return IsAnyOf(1 << varOleStr) || (FType >= varStrArg && FType <= varUString); }
    /// An integer of any width; not a boolean.
    bool IsInteger() const { return IsAnyOf(1 << varSmallint | 1 << varInteger | 0x3F << varShortInt); }
    /// Single, double, currency or decimal; not a date.
    bool IsFloat() const { return IsAnyOf(1 << varSingle | 1 << varDouble | 1 << varCurrency | 1 << varDecimal); }
    bool IsNumber() const { return IsInteger() || IsFloat(); }
    bool IsArray() const { return (FType & varArray) != 0; }

    /// True is -1; a fraction rounds half to even.
    int ToInt() const;
    [[gnu::always_inline]] int64_t ToInt64() const
    {
        return FType == varInteger || FType == varInt64 ? FScalar.Integer : ConvertToInt64();
    }
    /// A text may have a decimal comma or point.
    [[gnu::always_inline]] double ToDouble() const { return FType == varDouble ? FScalar.Real : ConvertToDouble(); }
    /// A text is "true", "false" (in any case) or a number.
    [[gnu::always_inline]] bool ToBool() const { return FType == varBoolean ? FScalar.Integer != 0 : ConvertToBool(); }
    TDateTime ToDateTime() const;
    TDecimal ToDecimal() const;
    /// Numbers and dates as `FormatSettings` show them, a double with 15 digits; a boolean is "True" or "False".
    QString ToString() const;
    /// Null unless the value is an object.
    std::shared_ptr<CVariantObject> ToObject() const;
    /// The text itself, to read or change without a copy; the value must be a string.
    const QString& Text() const { return FText; }
    QString& Text() { return FText; }

    /// Arrays have one dimension and are values: copies share their items until one is changed. These raise
    /// `EVariantError` when the value is no array or the index is out of bounds.
    int ArrayLowBound() const;
    int ArrayHighBound() const;
    const std::vector<Variant>& Items() const;
    const Variant& GetElement(int index) const;
    void SetElement(int index, Variant value);
    void ArrayRedim(int highBound);

    /// Equality of `CompareVariants`, but false where that would raise.
    bool operator==(const Variant& other) const;

private:
    struct CArray;
    struct CScalar {
        union {
            int64_t Integer = 0;
            double Real;
        };
        uint8_t Scale = 0;
        bool Negative = false;
    };

    bool IsAnyOf(unsigned types) const { return FType < 32 && (types >> FType & 1); }
    bool IsScalar() const { return IsAnyOf(~(1u << varOleStr | 1u << varUnknown)); }
    void CopyFrom(const Variant& other)
    {
        FType = other.FType;
        IsScalar() ? void(FScalar = other.FScalar) : CopyOwned(other);
    }
    void MoveFrom(Variant& other) noexcept
    {
        FType = other.FType;
        IsScalar() ? void(FScalar = other.FScalar) : MoveOwned(other);
    }
    [[gnu::always_inline]] void Release() noexcept
    {
        if (!IsScalar())
            ReleaseOwned();
    }
    void CopyOwned(const Variant& other);
    void MoveOwned(Variant& other) noexcept;
    void ReleaseOwned() noexcept;
    int64_t ConvertToInt64() const;
    double ConvertToDouble() const;
    bool ConvertToBool() const;
    const CArray& Array() const;
    CArray& OwnArray();

    TVarType FType = varEmpty;
    union {
        CScalar FScalar{};
        QString FText;
        std::shared_ptr<CVariantObject> FShared; ///< an object or an array
    };
};

inline Variant Null()
{
    return Variant::MakeNull();
}

inline Variant Unassigned()
{
    return {};
}

/// `ToString`, but Null gives the empty text.
QString VarToStr(const Variant& value);

/// Below, at or above zero. Unassigned < Null < every value. Two texts compare by code units; a text beside a number,
/// boolean or date is converted to it, which may raise `EVariantError`.
int CompareVariants(const Variant& left, const Variant& right);
