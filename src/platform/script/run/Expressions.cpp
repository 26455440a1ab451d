#include "platform/script/run/Expressions.h"

namespace script {

namespace {

using enum TOperator;

const TfsType& BooleanType()
{
    static const TfsType type{fvtBool, "Boolean"};
    return type;
}

/// An expression that a function of the frame computes.
template <class Function>
TExpression Computed(Function function, const TfsType& type = {})
{
    struct CComputed final : CExpression {
        explicit CComputed(Function function) : Compute(std::move(function)) {}
        Variant Evaluate(CFrame& frame) const override { return Compute(frame); }
        bool Test(CFrame& frame) const override { return IsTrue(Compute(frame)); }
        Function Compute;
    };
    auto node = std::make_unique<CComputed>(std::move(function));
    node->Type = type;
    return node;
}

template <TOperator Operation>
struct CArithmetic final : CExpression {
    CArithmetic(TExpression left, TExpression right) : Left(std::move(left)), Right(std::move(right))
    {
        IsPure = Left->IsPure && Right->IsPure;
    }
    Variant Evaluate(CFrame& frame) const override
    {
        return WithOperands(*Left, *Right, frame,
                            [](const Variant& left, const Variant& right) { return Apply<Operation>(left, right); });
    }

    TExpression Left, Right;
};

template <TOperator Operation>
TExpression Arithmetic(TExpression left, TExpression right)
{
    return std::make_unique<CArithmetic<Operation>>(std::move(left), std::move(right));
}

template <class Relation>
TExpression Comparison(TExpression left, TExpression right)
{
    return Computed(
        [left = std::move(left), right = std::move(right)](CFrame& frame) {
            return WithOperands(*left, *right, frame, [](const Variant& first, const Variant& second) {
                return Relation()(Compare(first, second), 0);
            });
        },
        BooleanType());
}

/// A boolean on the left that settles the result spares the right side.
TExpression ShortCircuit(TOperator operation, TExpression left, TExpression right)
{
    return Computed([operation, left = std::move(left), right = std::move(right)](CFrame& frame) -> Variant {
        const Variant first = left->Evaluate(frame);
        if (first.Type() != varBoolean)
            return ApplyToAny(operation, first, right->Evaluate(frame));
        return first.ToBool() == (operation == Or) ? first.ToBool() : right->Test(frame);
    });
}

TfsType TypeOfLiteral(const Variant& value)
{
    static const TfsType text{fvtString, "String"}, integer{fvtInt, "Integer"}, real{fvtFloat, "Extended"};
    if (value.IsString())
        return text;
    if (value.IsNumber())
        return value.IsInteger() ? integer : real;
    return value.Type() == varBoolean ? BooleanType() : TfsType();
}

struct CConstant final : CExpression {
    explicit CConstant(Variant value) : Value(std::move(value))
    {
        Type = TypeOfLiteral(Value);
        IsPure = true;
        FixedPlace = &Value;
    }
    Variant Evaluate(CFrame&) const override { return Value; }

    const Variant Value;
};

} // namespace

bool CChoices::Contain(const Variant& value, CFrame& frame) const
{
    return std::ranges::any_of(FRanges, [&](const auto& range) {
        const int order = Compare(value, range.first->Evaluate(frame));
        return range.second ? order >= 0 && Compare(value, range.second->Evaluate(frame)) <= 0 : order == 0;
    });
}

TExpression MakeConstant(Variant value)
{
    return std::make_unique<CConstant>(std::move(value));
}

TExpression MakeArray(TExpressions items)
{
    return Computed(
        [items = std::move(items)](CFrame& frame) {
            std::vector<Variant> values;
            values.reserve(items.size());
            for (const TExpression& item : items)
                values.push_back(item->Evaluate(frame));
            return Variant::MakeArray(std::move(values));
        },
        {fvtArray, "Array"});
}

TExpression MakeUnary(Variant (*operation)(const Variant&), TExpression operand)
{
    return Computed(
        [operation, operand = std::move(operand)](CFrame& frame) { return operation(operand->Evaluate(frame)); });
}

TExpression MakeBinary(TOperator operation, TExpression left, TExpression right)
{
    if (operation == And || operation == Or)
        return ShortCircuit(operation, std::move(left), std::move(right));
    static const std::map<TOperator, TExpression (*)(TExpression, TExpression)> makers = {
        {Add, Arithmetic<Add>},
        {Subtract, Arithmetic<Subtract>},
        {Multiply, Arithmetic<Multiply>},
        {Divide, Arithmetic<Divide>},
        {IntDivide, Arithmetic<IntDivide>},
        {Modulo, Arithmetic<Modulo>},
        {ShiftLeft, Arithmetic<ShiftLeft>},
        {ShiftRight, Arithmetic<ShiftRight>},
        {Xor, Arithmetic<Xor>},
        {Equal, Comparison<std::equal_to<>>},
        {NotEqual, Comparison<std::not_equal_to<>>},
        {Less, Comparison<std::less<>>},
        {LessOrEqual, Comparison<std::less_equal<>>},
        {Greater, Comparison<std::greater<>>},
        {GreaterOrEqual, Comparison<std::greater_equal<>>},
    };
    return makers.at(operation)(std::move(left), std::move(right));
}

TExpression MakeConditional(TExpression condition, TExpression whenTrue, TExpression whenFalse)
{
    return Computed([condition = std::move(condition), whenTrue = std::move(whenTrue),
                     whenFalse = std::move(whenFalse)](CFrame& frame) {
        return (condition->Test(frame) ? whenTrue : whenFalse)->Evaluate(frame);
    });
}

TExpression MakeInChoices(TExpression value, CChoices choices)
{
    return Computed([value = std::move(value), choices = std::move(choices)](
                        CFrame& frame) { return choices.Contain(value->Evaluate(frame), frame); },
                    BooleanType());
}

TExpression MakeInArray(TExpression value, TExpression array)
{
    return Computed(
        [value = std::move(value), array = std::move(array)](CFrame& frame) {
            const Variant sought = value->Evaluate(frame), list = array->Evaluate(frame);
            return std::ranges::any_of(list.Items(), [&](const Variant& item) { return Compare(sought, item) == 0; });
        },
        BooleanType());
}

TExpression MakeConversion(TExpression value, const TfsType& type)
{
    return Computed(
        [value = std::move(value), type](CFrame& frame) {
            Variant result = value->Evaluate(frame);
            type.Coerce(result);
            return result;
        },
        type);
}

TExpression MakeExceptionMessage()
{
    return Computed([](CFrame& frame) { return frame.Run.ExceptionMessage; });
}

TExpressions TakeAddends(CExpression& sum, const CVariable& variable)
{
    std::vector<CArithmetic<Add>*> chain;
    CExpression* first = &sum;
    while (auto* addition = dynamic_cast<CArithmetic<Add>*>(first)) {
        chain.push_back(addition);
        first = addition->Left.get();
    }
    TExpressions addends;
    if (variable.IsSameAs(*first))
        for (auto addition = chain.rbegin(); addition != chain.rend(); ++addition)
            addends.push_back(std::move((*addition)->Right));
    return addends;
}

} // namespace script
