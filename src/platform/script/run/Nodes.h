#pragma once

#include "platform/script/Script.h"
#include "platform/script/run/Operators.h"

/// A compiled script is a tree of these nodes, in which every name has become a slot number or a pointer.
namespace script {

/// One entry into the engine from the program.
struct CRun {
    TfsScript& Script;
    /// Of the statement that runs; after an exception, of the one that raised it.
    TfsPosition& Position;
    QString ExceptionMessage = {};
    /// Set when the stack ran short while a function was computed as a number: from then on calls take the general
    /// way, which raises at the statement that made the call, until a `try` block handles an error.
    bool NumberCallsSpent = false;
    /// Set while a call whose integer code gave up is computed by its nodes, so that the calls inside it are too.
    bool IntegerCodeAside = false;
    /// The engine's, which a handler may set or clear while the script runs.
    const std::function<void(TfsPosition position)>& OnRunLine = Script.OnRunLine;
};

struct CSlot {
    Variant Value;
    /// Of a `var` parameter: the caller's variable.
    Variant* Reference = nullptr;
};

/// The parameters and local variables of one call.
struct CFrame {
    CRun& Run;
    CSlot* Slots = nullptr;
    /// The frame of the routine inside which this one is declared.
    CFrame* Outer = nullptr;

    CFrame& Enclosing(int levels) { return levels == 0 ? *this : Outer->Enclosing(levels - 1); }
};

/// A plain number, held without a `Variant`: an integer in the form that `IntegerValue` gives, or a double. `None`
/// where the value is anything else.
struct CNumber {
    enum TKind : uint8_t { None, Integer, Real };
    TKind Kind = None;
    union {
        int64_t Int = 0;
        double Float;
    };

    static CNumber Of(int64_t value) { return {Integer, {.Int = value}}; }
    static CNumber Of(double value) { return {Real, {.Float = value}}; }
    Variant ToVariant() const { return Kind == Integer ? IntegerValue(Int) : Variant(Float); }
    /// Assigns `ToVariant()` to the place.
    void StoreIn(Variant& place) const
    {
        if (Kind == Real)
            place.SetDouble(Float);
        else if (Int == static_cast<int>(Int))
            place.SetInteger(static_cast<int>(Int));
        else
            place.SetInt64(Int);
    }
};

/// The number that a value is, when `CNumber` holds it exactly as it is.
[[gnu::always_inline]] inline CNumber NumberIn(const Variant& value)
{
    if (value.Type() == varInteger)
        return CNumber::Of(value.ToInt64());
    if (value.Type() == varDouble)
        return CNumber::Of(value.ToDouble());
    if (value.Type() == varInt64 && value.ToInt64() != static_cast<int>(value.ToInt64()))
        return CNumber::Of(value.ToInt64());
    return {};
}

/// `Apply<Operation>` of two numbers, computed alike; `None` where that would raise, or where the plain path is
/// left to work the result out.
template <TOperator Operation>
[[gnu::always_inline]] inline CNumber NumberArithmetic(CNumber left, CNumber right)
{
    using enum TOperator;
    const bool integers = left.Kind == CNumber::Integer && right.Kind == CNumber::Integer;
    const auto real = [](CNumber number) {
        return number.Kind == CNumber::Integer ? double(number.Int) : number.Float;
    };
    if constexpr (Operation == Add || Operation == Subtract || Operation == Multiply) {
        if (integers) {
            int64_t result = 0;
            const bool overflow = Operation == Add        ? __builtin_add_overflow(left.Int, right.Int, &result)
                                  : Operation == Subtract ? __builtin_sub_overflow(left.Int, right.Int, &result)
                                                          : __builtin_mul_overflow(left.Int, right.Int, &result);
            if (!overflow)
                return CNumber::Of(result);
        }
        const double a = real(left), b = real(right);
        return CNumber::Of(Operation == Add ? a + b : Operation == Subtract ? a - b : a * b);
    } else if constexpr (Operation == Divide) {
        const double a = real(left), b = real(right);
        return b != 0 ? CNumber::Of(a / b) : CNumber();
    } else if constexpr (Operation == IntDivide || Operation == Modulo) {
        if (!integers || right.Int == 0)
            return {};
        if (right.Int == -1) // the processor traps on the lowest integer divided by it
            return Operation == Modulo ? CNumber::Of(int64_t{0})
                                       : NumberArithmetic<Subtract>(CNumber::Of(int64_t{0}), left);
        if (left.Int == static_cast<int>(left.Int) && right.Int == static_cast<int>(right.Int)) {
            // The same quotient, which the processor finds sooner in 32 bits.
            const int a = static_cast<int>(left.Int), b = static_cast<int>(right.Int);
            return CNumber::Of(int64_t{Operation == Modulo ? a % b : a / b});
        }
        return CNumber::Of(Operation == Modulo ? left.Int % right.Int : left.Int / right.Int);
    } else if constexpr (Operation == ShiftLeft || Operation == ShiftRight) {
        if (!integers)
            return {};
        if (right.Int < 0 || right.Int > 63)
            return CNumber::Of(int64_t{0});
        return CNumber::Of(Operation == ShiftLeft ? left.Int << right.Int : LogicalShiftRight(left.Int, right.Int));
    } else if constexpr (Operation == Xor) {
        return integers ? CNumber::Of(left.Int ^ right.Int) : CNumber();
    } else {
        return {};
    }
}

/// `Compare` of two numbers, `Unordered` where one is NaN.
[[gnu::always_inline]] inline int CompareNumbers(CNumber left, CNumber right)
{
    if (left.Kind == CNumber::Integer && right.Kind == CNumber::Integer)
        return (left.Int > right.Int) - (left.Int < right.Int);
    // Exact for every 64-bit integer, as the comparison of variants is.
    const auto exact = [](CNumber number) {
        return number.Kind == CNumber::Integer ? static_cast<long double>(number.Int) : number.Float;
    };
    const long double a = exact(left), b = exact(right);
    return a < b ? -1 : b < a ? 1 : a == b ? 0 : Unordered;
}

/// Whether the compiler builds the fast nodes: those that compute integers and doubles, and the texts of integers,
/// without `Variant`s, those that grow a text in place, and those that lend handlers their arguments where they lie.
/// Their results are those of the plain nodes; this is off only to compare the two.
extern bool BuildsFastNodes;

constexpr int MaxShortText = 20;

class CIntegerCoder;

class CExpression {
public:
    virtual ~CExpression() = default;
    virtual Variant Evaluate(CFrame& frame) const = 0;
    /// Called only where `HasNumber`. `None` means that `Evaluate` is to be used; computing it changed nothing and
    /// raised nothing. Otherwise `Evaluate` would have given `ToVariant()` of it, and where this raises, `Evaluate`
    /// raises the same.
    virtual CNumber Number(CFrame&) const { return {}; }
    virtual bool Test(CFrame& frame) const { return IsTrue(Evaluate(frame)); }
    /// Called only where `HasNumberTest`: 1 or 0 where `Test` would give true or false, found from numbers alone; -1
    /// means that `Test` is to be used, and that computing it changed nothing and raised nothing.
    virtual int NumberTest(CFrame&) const { return -1; }
    /// Called only where `HasShortText`. Writes the text that `Evaluate` would give into `out`, which has room for
    /// `MaxShortText` characters, and gives its length; -1 means that `Evaluate` is to be used, and that computing it
    /// changed nothing and raised nothing.
    virtual int ShortText(CFrame&, char16_t* /*out*/) const { return -1; }
    /// Called only where `HasTextView`: the text that `Evaluate` would give, as a view into a text that lies in a
    /// place, good only until more of the script runs; nothing means that `Evaluate` is to be used, and that computing
    /// it changed nothing and raised nothing.
    virtual std::optional<QStringView> TextView(CFrame&) const { return {}; }
    /// Called only where `WritesText`: gives `out`, a text that no other value shares, the text that `Evaluate` would
    /// give, in the room that it has where that suffices; false, with nothing changed, where `Evaluate` is to be used.
    virtual bool WriteText(CFrame&, QString& /*out*/) const { return false; }
    /// Called only where `HasNumber`, while a routine's integer code is built: describes to `coder` how `Number` is
    /// computed, and gives the operand that holds it; nothing where the node has no such form.
    virtual std::optional<int> CodeInteger(CIntegerCoder&) const { return {}; }
    /// The same for `NumberTest`, in an operand that holds 1 or 0.
    virtual std::optional<int> CodeIntegerTest(CIntegerCoder&) const { return {}; }
    /// Of a variable that a routine's integer code may write: the register that stands for it.
    virtual std::optional<int> CodeIntegerTarget(CIntegerCoder&) const { return {}; }
    /// Called only where `IsAssignable`.
    virtual void Assign(CFrame&, Variant) const {}
    /// Called only where `HasPlace`: where the value lies, to be read without a copy until more of the script runs;
    /// null means that `Evaluate` is to be used, and that computing it changed nothing.
    virtual const Variant* Where(CFrame&) const { return nullptr; }

    /// What is known of the value while compiling.
    TfsType Type;
    bool IsAssignable = false;
    /// Computing it changes no variable.
    bool IsPure = false;
    /// `Number` is worth a try: the node is a numeric constant or variable, arithmetic of such, the length of a
    /// variable's text, or a call of a function that only computes a number from such arguments.
    bool HasNumber = false;
    /// `ShortText` is worth a try: the node is the text of such a number.
    bool HasShortText = false;
    /// `TextView` is worth a try: the node is a part of a text that has a place.
    bool HasTextView = false;
    /// `WriteText` is worth a try: the node is such a part of a text, a text in a place in upper or lower case, or a
    /// sum of texts in places and such parts.
    bool WritesText = false;
    /// `NumberTest` is worth a try: the node compares two that have numbers.
    bool HasNumberTest = false;
    /// Where a constant, a global or a plain local keeps its value, so that it can be read without a call or a copy.
    const Variant* FixedPlace = nullptr;
    int OwnSlot = -1;
    /// `Where` is worth a try: the node is a variable, or an item of one that computing changes nothing.
    bool HasPlace = false;
};

/// Where the value of an expression lies, if it lies anywhere: good only until more of the script runs.
[[gnu::always_inline]] inline const Variant* PlaceOf(const CExpression& expression, CFrame& frame)
{
    if (expression.OwnSlot >= 0)
        return &frame.Slots[expression.OwnSlot].Value;
    if (expression.FixedPlace)
        return expression.FixedPlace;
    return expression.HasPlace ? expression.Where(frame) : nullptr;
}

/// Whether a part of a text lies in the room of `text`, which may move as it grows.
inline bool LiesIn(QStringView part, const QString& text)
{
    const std::less<const QChar*> before;
    return !part.isEmpty() && !before(part.data(), text.data()) && before(part.data(), text.data() + text.size());
}

/// The text that an expression gives, where it lies in a place as a text, or where the node can point at it there:
/// good only until more of the script runs. Nothing where the expression is to be evaluated; finding that out changed
/// nothing and raised nothing.
[[gnu::always_inline]] inline std::optional<QStringView> TextIn(const CExpression& expression, CFrame& frame)
{
    if (const Variant* place = PlaceOf(expression, frame))
        return place->IsString() ? std::optional(QStringView(place->Text())) : std::nullopt;
    return expression.HasTextView ? expression.TextView(frame) : std::nullopt;
}

/// The value of an expression, lent where it has a place: good only until more of the script runs.
class COperand {
public:
    [[gnu::always_inline]] COperand(const CExpression& expression, CFrame& frame)
        : FValue(PlaceOf(expression, frame)), FComputed(FValue ? Variant() : expression.Evaluate(frame))
    {
    }
    const Variant& operator*() const { return FValue ? *FValue : FComputed; }

private:
    const Variant* FValue;
    Variant FComputed;
};

/// Calls `use` with the values of two expressions, the left one as it was before the right one was computed.
template <class Use>
[[gnu::always_inline]] inline auto WithOperands(const CExpression& left, const CExpression& right, CFrame& frame,
                                                Use use)
{
    if (right.IsPure) {
        const COperand first(left, frame);
        return use(*first, *COperand(right, frame));
    }
    const Variant first = left.Evaluate(frame);
    return use(first, right.Evaluate(frame));
}

/// A global, a local or a parameter: a value with an address.
class CVariable : public CExpression {
public:
    virtual Variant& Address(CFrame& frame) const = 0;
    virtual bool IsSameAs(const CExpression& other) const = 0;
};

/// Values made one after another, on the stack for the usual few, and destroyed with it.
template <class T, size_t InlineCount>
class CScratch {
public:
    explicit CScratch(size_t capacity)
        : FCapacity(capacity),
          FItems(capacity <= InlineCount ? reinterpret_cast<T*>(FInline) : std::allocator<T>().allocate(capacity))
    {
    }
    ~CScratch()
    {
        std::destroy_n(FItems, FCount);
        if (FCapacity > InlineCount)
            std::allocator<T>().deallocate(FItems, FCapacity);
    }
    CScratch(const CScratch&) = delete;
    CScratch& operator=(const CScratch&) = delete;

    /// Makes the next one with what `make` gives; at most `capacity` of them.
    template <class Make>
    [[gnu::always_inline]] T& Add(Make make)
    {
        T* item = new (FItems + FCount) T(make());
        ++FCount;
        return *item;
    }
    T* data() const { return FItems; }
    size_t size() const { return FCount; }

private:
    const size_t FCapacity;
    size_t FCount = 0;
    T* const FItems;
    alignas(T) std::byte FInline[InlineCount * sizeof(T)];
};

/// How a statement ends.
enum class TFlow { Next, Break, Continue, Exit };

class CStatement {
public:
    virtual ~CStatement() = default;
    TFlow Run(CFrame& frame) const
    {
        frame.Run.Position = Position;
        if (frame.Run.OnRunLine)
            frame.Run.OnRunLine(Position);
        return Execute(frame);
    }

    /// Describes to `coder` what the statement does, where a procedure's integer code can do it; false otherwise.
    virtual bool CodeInteger(CIntegerCoder&) const { return false; }

    TfsPosition Position;

protected:
    virtual TFlow Execute(CFrame& frame) const = 0;
};

using TExpression = std::unique_ptr<CExpression>;
using TExpressions = std::vector<TExpression>;
using TStatement = std::unique_ptr<CStatement>;
using TStatements = std::vector<TStatement>;

/// The values and ranges of a `case` label or of the set after `in`.
class CChoices {
public:
    /// `high` is null for a single value.
    void Add(TExpression low, TExpression high) { FRanges.emplace_back(std::move(low), std::move(high)); }
    bool Contain(const Variant& value, CFrame& frame) const;

private:
    std::vector<std::pair<TExpression, TExpression>> FRanges;
};

} // namespace script
