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

class CExpression {
public:
    virtual ~CExpression() = default;
    virtual Variant Evaluate(CFrame& frame) const = 0;
    virtual bool Test(CFrame& frame) const { return IsTrue(Evaluate(frame)); }
    /// Called only where `IsAssignable`.
    virtual void Assign(CFrame&, Variant) const {}

    /// What is known of the value while compiling.
    TfsType Type;
    bool IsAssignable = false;
    /// Computing it changes no variable.
    bool IsPure = false;
    /// Where a constant, a global or a plain local keeps its value, so that it can be read without a call or a copy.
    const Variant* FixedPlace = nullptr;
    int OwnSlot = -1;
};

/// The value of an expression, lent where it has a place: good only until more of the script runs.
class COperand {
public:
    [[gnu::always_inline]] COperand(const CExpression& expression, CFrame& frame)
        : FValue(expression.OwnSlot >= 0 ? &frame.Slots[expression.OwnSlot].Value : expression.FixedPlace),
          FComputed(FValue ? Variant() : expression.Evaluate(frame))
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

/// How a statement ends.
enum class TFlow { Next, Break, Continue, Exit };

class CStatement {
public:
    virtual ~CStatement() = default;
    TFlow Run(CFrame& frame) const
    {
        frame.Run.Position = Position;
        if (frame.Run.Script.OnRunLine)
            frame.Run.Script.OnRunLine(Position);
        return Execute(frame);
    }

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
