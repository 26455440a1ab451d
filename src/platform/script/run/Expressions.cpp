/*
 * Builds the nodes of script expressions and computes them against a frame. The `Make` functions
 * take ownership of their operands and choose a node class by what the operands promise: a slot or
 * fixed place that is read directly, or a number that can be had without a `Variant`. Nodes for
 * numbers try the numbers first and fall back to the general operators when a value is no plain
 * number. The choice is made once, while the tree is built, so the hints of an operand must be set
 * before it is passed on. Evaluation keeps the order of the script, left before right, wherever
 * the difference could show.
 */
#include "platform/script/run/Expressions.h"

#include "platform/script/run/IntegerCode.h"

#include <QVarLengthArray>

namespace script {

namespace {

using enum TOperator;

// One shared object, made at the first call, which the nodes copy into their `Type`.
const TfsType& BooleanType()
{
    static const TfsType type{fvtBool, "Boolean"};
    return type;
}

/// An expression that a function of the frame computes.
template <class Function>
TExpression Computed(Function function, const TfsType& type = {})
{
    // Keeps the function in its own type, because the lambdas passed here own `TExpression`
    // operands and can be moved but not copied, which `std::function` does not accept. The node
    // sets no hint besides `Type`.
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

/// How a binary node reaches an operand: in a slot of its own frame or in a fixed place, where it is read without a
/// call or a copy, or by computing it.
struct CSlotOperand {
    static constexpr bool IsPlace = true;
    explicit CSlotOperand(const CExpression& operand) : Slot(operand.OwnSlot) {}
    // Returns a reference to the live slot, so a later assignment shows through it. Whoever runs
    // other code before using the value must copy it first, as `CombineValues` does.
    const Variant& In(CFrame& frame) const { return frame.Slots[Slot].Value; }
    int Slot;
};

struct CFixedOperand {
    static constexpr bool IsPlace = true;
    explicit CFixedOperand(const CExpression& operand) : Place(operand.FixedPlace) {}
    const Variant& In(CFrame&) const { return *Place; }
    // Points into the operand node or what it refers to, so that node must live as long as this
    // one; the binary node that owns it sees to that.
    const Variant* Place;
};

struct CComputedOperand {
    static constexpr bool IsPlace = false;
    explicit CComputedOperand(const CExpression& operand) : Node(&operand) {}
    Variant Compute(CFrame& frame) const { return Node->Evaluate(frame); }
    // Not owned. Moving the `TExpression` into the binary node leaves the node itself where it is,
    // so the pointer stays valid.
    const CExpression* Node;
};

/// Calls `make` with the way to reach `operand`.
template <class Make>
TExpression WithOperand(const CExpression& operand, Make make)
{
    // The ways are tried from the cheapest on, and each call of `make` gets its own operand type,
    // so the choice costs nothing during evaluation.
    if (operand.OwnSlot >= 0)
        return make(CSlotOperand(operand));
    if (operand.FixedPlace)
        return make(CFixedOperand(operand));
    return make(CComputedOperand(operand));
}

/// Combines the values of two operands, the left one as it was before the right one was computed.
template <class Combine, class Left, class Right>
[[gnu::always_inline]] inline auto CombineValues(const Left& left, const Right& right, bool rightIsPure, CFrame& frame)
{
    if constexpr (Left::IsPlace && Right::IsPlace) {
        // No code of the script runs between the two reads, so both references can be used without
        // a copy.
        return Combine::Values(left.In(frame), right.In(frame));
    } else if constexpr (Left::IsPlace) {
        // A pure right side cannot change the slot on the left, so the left value may be read
        // after it and needs no copy.
        if (rightIsPure) {
            const Variant second = right.Compute(frame);
            return Combine::Values(left.In(frame), second);
        }
        // The right side may assign to the variable on the left. If `X` is 1 and `F` sets it to 5
        // and returns 2, `X + F` must give 3; reading `X` afterwards would give 7.
        const Variant first = CopyOf(left.In(frame));
        return Combine::Values(first, right.Compute(frame));
    } else if constexpr (Right::IsPlace) {
        // The left side runs first, so the place on the right is read with any change that the
        // left side made to it.
        const Variant first = left.Compute(frame);
        return Combine::Values(first, right.In(frame));
    } else {
        // Stored in a statement of its own, because C++ leaves the order of arguments in one call
        // open.
        const Variant first = left.Compute(frame);
        return Combine::Values(first, right.Compute(frame));
    }
}

/// The operands of a binary node, which owns them.
struct CBinary : CExpression {
    CBinary(TExpression left, TExpression right) : Left(std::move(left)), Right(std::move(right)) {}

    // The operands of derived nodes refer to these nodes, so neither may be replaced or moved out
    // while the node is still evaluated.
    TExpression Left, Right;
};

template <TOperator Operation>
struct CArithmetic : CBinary {
    CArithmetic(TExpression left, TExpression right) : CBinary(std::move(left), std::move(right))
    {
        // A sum, a product and the like change nothing themselves, so purity depends on the
        // operands alone.
        IsPure = Left->IsPure && Right->IsPure;
        if constexpr (Operation == Add)
            FindTextTerms();
    }

    /// A sum of texts that lie in places, joined at once in place of a text made for each `+`.
    bool WriteText(CFrame& frame, QString& out) const override
    {
        // The texts are gathered as views and measured before `out` is touched. Each `false` below
        // therefore leaves `out` as it was, and the caller can compute the sum in the plain way.
        QVarLengthArray<QStringView, 8> texts;
        qsizetype length = 0;
        bool inOut = false;
        for (const CExpression* term : TextTerms) {
            const std::optional<QStringView> text = TextIn(*term, frame);
            // `WritesText` rests on where the terms lie and not on their types, so a term may turn
            // out to hold a number here.
            if (!text)
                return false;
            texts.push_back(*text);
            length += text->size();
            inOut = inOut || LiesIn(*text, out);
        }
        if (length > MaxTextLength)
            return false; // raised where the plain sum raises
        // For `S := S + 'x'` the first term lies in `out` itself. Resizing `out` could move or
        // overwrite that text while the view still needs it, so the sum is built aside and moved
        // in at the end. Otherwise `out` is filled directly.
        QString joined;
        QString& target = inOut ? joined : out;
        target.resize(length);
        QChar* end = target.data();
        for (const QStringView text : texts)
            end = std::copy_n(text.data(), text.size(), end);
        if (inOut)
            out = std::move(joined);
        return true;
    }

    /// The terms of a sum of texts, left to right, where each lies in a place or is a part of one.
    std::vector<const CExpression*> TextTerms;

private:
    void FindTextTerms()
    {
        const auto inPlace = [](const CExpression& term) {
            return term.OwnSlot >= 0 || term.FixedPlace || term.HasPlace || term.HasTextView;
        };
        if (!BuildsFastNodes || !inPlace(*Right))
            return;
        // `A + B + C` is the sum `A + B` plus `C`, so the left node already lists `A` and `B` and
        // just `C` is added. In `A + (B + C)` the right side is a sum without a place, and the
        // node stays a plain one.
        if (const auto* left = dynamic_cast<const CArithmetic<Add>*>(Left.get()); left && left->WritesText)
            TextTerms = left->TextTerms;
        else if (inPlace(*Left))
            TextTerms = {Left.get()};
        else
            return;
        TextTerms.push_back(Right.get());
        // Set last, when the list is complete, since an enclosing sum trusts it to take over
        // `TextTerms`.
        WritesText = true;
    }
};

/// A binary node of the kind `Base` with the ways in which its operands are reached.
template <class Base, class LeftOperand, class RightOperand>
struct CReached : Base {
    CReached(TExpression left, TExpression right, LeftOperand leftOperand, RightOperand rightOperand)
        : Base(std::move(left), std::move(right)), FLeft(leftOperand), FRight(rightOperand)
    {
    }

    const LeftOperand FLeft;
    const RightOperand FRight;
};

template <TOperator Operation, class LeftOperand, class RightOperand>
struct CArithmeticOf final : CReached<CArithmetic<Operation>, LeftOperand, RightOperand> {
    using CReached<CArithmetic<Operation>, LeftOperand, RightOperand>::CReached;
    Variant Evaluate(CFrame& frame) const override
    {
        // Passes its own class as `Combine`, so `Values` is bound at compile time and can be
        // inlined.
        return CombineValues<CArithmeticOf>(this->FLeft, this->FRight, this->Right->IsPure, frame);
    }
    [[gnu::always_inline]] static Variant Values(const Variant& left, const Variant& right)
    {
        return Apply<Operation>(left, right);
    }
};

/// Makes a node of the template `Node<LeftOperand, RightOperand>` for the ways in which its operands are reached.
template <template <class, class> class Node>
TExpression MakeBinaryNode(TExpression left, TExpression right)
{
    // The references are taken before the pointers are moved. The move happens in the inner
    // lambda, once both operands have been examined. With three ways for each side there are nine
    // node classes for each operation.
    const CExpression &leftNode = *left, &rightNode = *right;
    return WithOperand(leftNode, [&]<class LeftOperand>(LeftOperand leftOperand) {
        return WithOperand(rightNode, [&]<class RightOperand>(RightOperand rightOperand) -> TExpression {
            return std::make_unique<Node<LeftOperand, RightOperand>>(std::move(left), std::move(right), leftOperand,
                                                                     rightOperand);
        });
    });
}

template <TOperator Operation>
struct CArithmeticNode {
    template <class LeftOperand, class RightOperand>
    using Of = CArithmeticOf<Operation, LeftOperand, RightOperand>;
};

/// The number of an operand that `HasNumber`.
template <class Operand>
[[gnu::always_inline]] inline CNumber NumberOf(const Operand& operand, CFrame& frame)
{
    // A place is read directly, without the virtual call that a computed operand needs.
    if constexpr (Operand::IsPlace)
        return NumberIn(operand.In(frame));
    else
        return operand.Node->Number(frame);
}

/// The value of an operand that `HasNumber`, as the plain nodes compute it.
template <class Operand>
[[gnu::always_inline]] inline Variant ValueOf(const Operand& operand, CFrame& frame)
{
    if constexpr (Operand::IsPlace)
        return operand.In(frame);
    else
        return operand.Compute(frame);
}

/// Arithmetic of two operands that have numbers, which it computes as numbers while they are plain ones.
template <TOperator Operation, class LeftOperand, class RightOperand>
struct CNumberArithmeticOf final : CReached<CArithmetic<Operation>, LeftOperand, RightOperand> {
    CNumberArithmeticOf(TExpression left, TExpression right, LeftOperand leftOperand, RightOperand rightOperand)
        : CReached<CArithmetic<Operation>, LeftOperand, RightOperand>(std::move(left), std::move(right), leftOperand,
                                                                      rightOperand)
    {
        // Promises that `Number` may be asked, not that it finds one: a variable may hold a text
        // at the time, and `Number` then gives `None`.
        this->HasNumber = true;
    }
    CNumber Number(CFrame& frame) const override
    {
        const CNumber left = NumberOf(this->FLeft, frame);
        // With no number on the left the right side is not asked, since the caller has to compute
        // both again anyway.
        if (left.Kind == CNumber::None)
            return {};
        const CNumber right = NumberOf(this->FRight, frame);
        if (right.Kind == CNumber::None)
            return {};
        return NumberArithmetic<Operation>(left, right);
    }
    std::optional<int> CodeInteger(CIntegerCoder& coder) const override
    {
        // The left side is coded in its own statement, so that the coder meets the operands in a
        // fixed order.
        const auto left = this->Left->CodeInteger(coder);
        return coder.Arithmetic(Operation, left, this->Right->CodeInteger(coder));
    }
    Variant Evaluate(CFrame& frame) const override
    {
        // After a failed attempt the operands are read a second time, so an operand with
        // `HasNumber` must bear being asked twice. This path also takes over when both sides are
        // numbers but `NumberArithmetic` gives none for them.
        if (const CNumber number = Number(frame); number.Kind != CNumber::None)
            return number.ToVariant();
        // The left operand is copied before the right one is computed.
        const Variant first = ValueOf(this->FLeft, frame);
        return Apply<Operation>(first, ValueOf(this->FRight, frame));
    }
};

template <TOperator Operation>
struct CNumberArithmeticNode {
    template <class LeftOperand, class RightOperand>
    using Of = CNumberArithmeticOf<Operation, LeftOperand, RightOperand>;
};

bool BothHaveNumbers(const TExpression& left, const TExpression& right)
{
    // `BuildsFastNodes` is read while nodes are built, so changing it affects just the nodes made
    // afterwards.
    return BuildsFastNodes && left->HasNumber && right->HasNumber;
}

template <TOperator Operation>
TExpression Arithmetic(TExpression left, TExpression right)
{
    // Both kinds derive from `CArithmetic`, so a sum is recognised by `dynamic_cast` whichever one
    // is made.
    if (BothHaveNumbers(left, right))
        return MakeBinaryNode<CNumberArithmeticNode<Operation>::template Of>(std::move(left), std::move(right));
    return MakeBinaryNode<CArithmeticNode<Operation>::template Of>(std::move(left), std::move(right));
}

/// A comparison, whose value is its truth.
struct CComparison : CBinary {
    CComparison(TExpression left, TExpression right) : CBinary(std::move(left), std::move(right))
    {
        Type = BooleanType();
    }
    // Derived nodes supply just `Test`, and the value follows from it, so the two cannot disagree.
    Variant Evaluate(CFrame& frame) const override { return Test(frame); }
};

template <class Relation, class LeftOperand, class RightOperand>
struct CComparisonOf final : CReached<CComparison, LeftOperand, RightOperand> {
    using CReached<CComparison, LeftOperand, RightOperand>::CReached;
    bool Test(CFrame& frame) const override
    {
        return CombineValues<CComparisonOf>(this->FLeft, this->FRight, this->Right->IsPure, frame);
    }
    [[gnu::always_inline]] static bool Values(const Variant& left, const Variant& right)
    {
        // `Compare` gives the order of the two values, and `Relation` decides which orders count
        // as true.
        return Holds<Relation>(Compare(left, right));
    }
};

template <class Relation>
struct CComparisonNode {
    template <class LeftOperand, class RightOperand>
    using Of = CComparisonOf<Relation, LeftOperand, RightOperand>;
};

/// The operator of a relation.
template <class Relation>
constexpr TOperator RelationOperator()
{
    // The last branch takes whatever is left for `GreaterOrEqual`, so a further relation needs a
    // branch of its own before it.
    if constexpr (std::is_same_v<Relation, std::equal_to<>>)
        return Equal;
    else if constexpr (std::is_same_v<Relation, std::not_equal_to<>>)
        return NotEqual;
    else if constexpr (std::is_same_v<Relation, std::less<>>)
        return Less;
    else if constexpr (std::is_same_v<Relation, std::less_equal<>>)
        return LessOrEqual;
    else if constexpr (std::is_same_v<Relation, std::greater<>>)
        return Greater;
    else
        return GreaterOrEqual;
}

/// A comparison of two operands that have numbers.
template <class Relation, class LeftOperand, class RightOperand>
struct CNumberComparisonOf final : CReached<CComparison, LeftOperand, RightOperand> {
    CNumberComparisonOf(TExpression left, TExpression right, LeftOperand leftOperand, RightOperand rightOperand)
        : CReached<CComparison, LeftOperand, RightOperand>(std::move(left), std::move(right), leftOperand, rightOperand)
    {
        this->HasNumberTest = true;
    }
    // Gives 1 or 0 for the truth and -1 when either side has no plain number. The caller must
    // treat -1 as undecided and not as true.
    int NumberTest(CFrame& frame) const override
    {
        if (const CNumber left = NumberOf(this->FLeft, frame); left.Kind != CNumber::None)
            if (const CNumber right = NumberOf(this->FRight, frame); right.Kind != CNumber::None)
                return Holds<Relation>(CompareNumbers(left, right));
        return -1;
    }
    std::optional<int> CodeIntegerTest(CIntegerCoder& coder) const override
    {
        const auto left = this->Left->CodeInteger(coder);
        return coder.Comparison(RelationOperator<Relation>(), left, this->Right->CodeInteger(coder));
    }
    bool Test(CFrame& frame) const override
    {
        // The same attempt as in `NumberTest`, but when it fails the values are compared as
        // `Variant`s, so this method always decides or raises. The left value is copied before the
        // right one is read.
        if (const CNumber left = NumberOf(this->FLeft, frame); left.Kind != CNumber::None)
            if (const CNumber right = NumberOf(this->FRight, frame); right.Kind != CNumber::None)
                return Holds<Relation>(CompareNumbers(left, right));
        const Variant first = ValueOf(this->FLeft, frame);
        return Holds<Relation>(Compare(first, ValueOf(this->FRight, frame)));
    }
};

template <class Relation>
struct CNumberComparisonNode {
    template <class LeftOperand, class RightOperand>
    using Of = CNumberComparisonOf<Relation, LeftOperand, RightOperand>;
};

template <class Relation>
TExpression Comparison(TExpression left, TExpression right)
{
    if (BothHaveNumbers(left, right))
        return MakeBinaryNode<CNumberComparisonNode<Relation>::template Of>(std::move(left), std::move(right));
    return MakeBinaryNode<CComparisonNode<Relation>::template Of>(std::move(left), std::move(right));
}

/// `-x` of an operand that has a number.
struct CNumberNegation final : CExpression {
    explicit CNumberNegation(TExpression operand) : Operand(std::move(operand))
    {
        IsPure = Operand->IsPure;
        HasNumber = true;
    }
    CNumber Number(CFrame& frame) const override
    {
        const CNumber value = Operand->Number(frame);
        // Computed as 0 minus the value, so 5 gives -5 by the same rules as any subtraction of
        // numbers. A missing number is passed on unchanged.
        return value.Kind == CNumber::None ? value : NumberArithmetic<Subtract>(CNumber::Of(int64_t{0}), value);
    }
    std::optional<int> CodeInteger(CIntegerCoder& coder) const override
    {
        return coder.Negation(Operand->CodeInteger(coder));
    }
    Variant Evaluate(CFrame& frame) const override
    {
        if (const CNumber number = Number(frame); number.Kind != CNumber::None)
            return number.ToVariant();
        // Reached when the operand has no plain number or the subtraction gives none; `Negate`
        // then settles the result.
        return Negate(Operand->Evaluate(frame));
    }

    TExpression Operand;
};

/// `and` or `or` of two tests that have number tests, which give booleans. Its test is found from numbers alone
/// while theirs are.
template <TOperator Operation>
struct CNumberLogical final : CBinary {
    CNumberLogical(TExpression left, TExpression right) : CBinary(std::move(left), std::move(right))
    {
        Type = BooleanType();
        IsPure = Left->IsPure && Right->IsPure;
        HasNumberTest = true;
    }
    int NumberTest(CFrame& frame) const override
    {
        const int left = Left->NumberTest(frame);
        // An undecided -1 is passed up, as the right side must not settle what the left side left
        // open. For `or`, a left 1 is the result and a left 0 hands over to the right side; for
        // `and` it is the other way round. The right side may still answer -1.
        return left < 0 || left == (Operation == Or) ? left : Right->NumberTest(frame);
    }
    std::optional<int> CodeIntegerTest(CIntegerCoder& coder) const override
    {
        // Hands over the nodes uncoded, unlike the arithmetic nodes, so the coder decides itself
        // when each side is coded.
        return coder.Logical(Operation, *Left, *Right);
    }
    bool Test(CFrame& frame) const override
    {
        const bool left = Left->Test(frame);
        // The same rule on real booleans: the right side runs just when the left one has not
        // settled the result.
        return left == (Operation == Or) ? left : Right->Test(frame);
    }
    Variant Evaluate(CFrame& frame) const override { return Test(frame); }
};

/// `not` of a test that has a number test.
struct CNumberNot final : CExpression {
    explicit CNumberNot(TExpression operand) : Operand(std::move(operand))
    {
        Type = BooleanType();
        IsPure = Operand->IsPure;
        HasNumberTest = true;
    }
    int NumberTest(CFrame& frame) const override
    {
        const int test = Operand->NumberTest(frame);
        // Swaps 1 and 0 but keeps -1, which 1 - test would turn into 2.
        return test < 0 ? test : 1 - test;
    }
    std::optional<int> CodeIntegerTest(CIntegerCoder& coder) const override
    {
        return coder.Not(Operand->CodeIntegerTest(coder));
    }
    bool Test(CFrame& frame) const override { return !Operand->Test(frame); }
    Variant Evaluate(CFrame& frame) const override { return Test(frame); }

    TExpression Operand;
};

/// A boolean on the left that settles the result spares the right side.
TExpression ShortCircuit(TOperator operation, TExpression left, TExpression right)
{
    if (BuildsFastNodes && left->HasNumberTest && right->HasNumberTest) {
        // The operation is a template argument here, so the choice between `and` and `or` is made
        // once and not at each test.
        if (operation == And)
            return std::make_unique<CNumberLogical<And>>(std::move(left), std::move(right));
        return std::make_unique<CNumberLogical<Or>>(std::move(left), std::move(right));
    }
    // No type is given, because the result depends on the values: a boolean on the left gives a
    // boolean, while other values give whatever `ApplyToAny` makes of them.
    return Computed([operation, left = std::move(left), right = std::move(right)](CFrame& frame) -> Variant {
        const Variant first = left->Evaluate(frame);
        // Just a boolean can settle the result early. With any other value on the left, both sides
        // are computed and combined. `False and F` gives `False` without calling `F`.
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
    // A value of another kind, such as an empty one, gets no type.
    return value.Type() == varBoolean ? BooleanType() : TfsType();
}

struct CConstant final : CExpression {
    explicit CConstant(Variant value) : Value(std::move(value))
    {
        Type = TypeOfLiteral(Value);
        IsPure = true;
        // Points to the member of this very node, so the node must stay where it was made;
        // `MakeConstant` puts it on the heap and hands out just the pointer.
        FixedPlace = &Value;
        // Decided once, as the value is constant. A text constant thus never leads to a number
        // node.
        HasNumber = BuildsFastNodes && NumberIn(Value).Kind != CNumber::None;
    }
    Variant Evaluate(CFrame&) const override { return Value; }
    CNumber Number(CFrame&) const override { return NumberIn(Value); }
    std::optional<int> CodeInteger(CIntegerCoder& coder) const override { return coder.Constant(NumberIn(Value)); }

    const Variant Value;
};

} // namespace

bool CChoices::Contain(const Variant& value, CFrame& frame) const
{
    // The choices are computed in order and the search stops at the first match, so later ones are
    // not evaluated. For `1..3, 7` and the value 2, the first range matches and 7 is not looked
    // at.
    return std::ranges::any_of(FRanges, [&](const auto& range) {
        const int order = Compare(value, range.first->Evaluate(frame));
        // A choice without a second expression is a single value and must be equal.
        if (!range.second)
            return Holds<std::equal_to<>>(order);
        // The upper bound is computed just when the value is not below the lower one.
        return Holds<std::greater_equal<>>(order) &&
               Holds<std::less_equal<>>(Compare(value, range.second->Evaluate(frame)));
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
            // Each evaluation makes a new list, with the items computed from left to right.
            std::vector<Variant> values;
            values.reserve(items.size());
            for (const TExpression& item : items)
                values.push_back(item->Evaluate(frame));
            return Variant::MakeArray(std::move(values));
        },
        {fvtArray, "Array"});
}

bool BuildsFastNodes = true;

TExpression MakeUnary(Variant (*operation)(const Variant&), TExpression operand)
{
    // The operation is known by its function pointer. Without the matching promise of the operand,
    // or for another function, the general node below calls the pointer.
    if (operation == Negate && BuildsFastNodes && operand->HasNumber)
        return std::make_unique<CNumberNegation>(std::move(operand));
    if (operation == Not && BuildsFastNodes && operand->HasNumberTest)
        return std::make_unique<CNumberNot>(std::move(operand));
    return Computed(
        [operation, operand = std::move(operand)](CFrame& frame) { return operation(operand->Evaluate(frame)); });
}

TExpression MakeBinary(TOperator operation, TExpression left, TExpression right)
{
    // These two must be taken out first: the makers below build nodes that compute both sides,
    // while here the right side may have to be spared.
    if (operation == And || operation == Or)
        return ShortCircuit(operation, std::move(left), std::move(right));
    // Built at the first call and shared by later ones. An operator without an entry makes `at`
    // throw `std::out_of_range`, so a new binary operator needs its line here.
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
        // Just the chosen branch is evaluated, so the other one has no effect and cannot raise.
        return (condition->Test(frame) ? whenTrue : whenFalse)->Evaluate(frame);
    });
}

TExpression MakeInChoices(TExpression value, CChoices choices)
{
    // The value is computed once, before the choices, however many of them are compared with it.
    return Computed([value = std::move(value), choices = std::move(choices)](
                        CFrame& frame) { return choices.Contain(value->Evaluate(frame), frame); },
                    BooleanType());
}

TExpression MakeInArray(TExpression value, TExpression array)
{
    return Computed(
        [value = std::move(value), array = std::move(array)](CFrame& frame) {
            // Both are computed in full before the search, the value first. An empty array gives
            // false.
            const Variant sought = value->Evaluate(frame), list = array->Evaluate(frame);
            return std::ranges::any_of(
                list.Items(), [&](const Variant& item) { return Holds<std::equal_to<>>(Compare(sought, item)); });
        },
        BooleanType());
}

TExpression MakeConversion(TExpression value, const TfsType& type)
{
    // Keeps its own copy of the type, so the caller's may go away. `Coerce` changes the fresh
    // result in place, and a variable that the value came from is not touched.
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
    // Read at each evaluation, so the node gives the message that the run holds at that moment.
    return Computed([](CFrame& frame) { return frame.Run.ExceptionMessage; });
}

TExpressions TakeAddends(CExpression& sum, const CVariable& variable)
{
    std::vector<CArithmetic<Add>*> chain;
    CExpression* first = &sum;
    // Walks down the left sides to the first term and collects the additions on the way, outermost
    // first. For `S + A + B` the chain holds the addition of `B`, then that of `A`, and `first`
    // ends at `S`.
    while (auto* addition = dynamic_cast<CArithmetic<Add>*>(first)) {
        chain.push_back(addition);
        first = addition->Left.get();
    }
    TExpressions addends;
    // Just a sum that starts with the variable is taken apart; otherwise the list is empty and
    // `sum` stays usable. The chain is read backwards, which gives `A`, then `B`. Their nodes are
    // moved out of `sum`, so it must not be evaluated once the list holds anything.
    if (variable.IsSameAs(*first))
        for (auto addition = chain.rbegin(); addition != chain.rend(); ++addition)
            addends.push_back(std::move((*addition)->Right));
    return addends;
}

} // namespace script
