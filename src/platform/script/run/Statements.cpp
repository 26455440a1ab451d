#include "platform/script/run/Statements.h"

#include "platform/script/run/Expressions.h"

#include <QVarLengthArray>

namespace script {

namespace {

/// A statement that a function of the frame carries out. The function may return nothing for `TFlow::Next`.
template <class Function>
TStatement Statement(Function function)
{
    struct CAction final : CStatement {
        explicit CAction(Function function) : Action(std::move(function)) {}
        TFlow Execute(CFrame& frame) const override
        {
            if constexpr (std::is_void_v<decltype(Action(frame))>)
                return Action(frame), TFlow::Next;
            else
                return Action(frame);
        }
        Function Action;
    };
    return std::make_unique<CAction>(std::move(function));
}

/// `RunAll`, in line.
[[gnu::always_inline]] inline TFlow RunEach(const TStatements& statements, CFrame& frame)
{
    for (const TStatement& statement : statements)
        if (const TFlow flow = statement->Run(frame); flow != TFlow::Next)
            return flow;
    return TFlow::Next;
}

/// `Assign`, with a plain local served in line.
[[gnu::always_inline]] inline void Store(const CExpression& target, CFrame& frame, Variant&& value)
{
    if (target.OwnSlot < 0)
        return target.Assign(frame, std::move(value));
    target.Type.Coerce(value);
    MoveInto(frame.Slots[target.OwnSlot].Value, value);
}

bool EndsLoop(TFlow flow)
{
    return flow == TFlow::Break || flow == TFlow::Exit;
}

TFlow AfterLoop(TFlow flow)
{
    return flow == TFlow::Exit ? TFlow::Exit : TFlow::Next;
}

/// Appends the texts one by one, each after its length is checked; in one step when none is too long.
void AppendTexts(QString& text, std::span<const QStringView> addends)
{
    qsizetype added = 0;
    for (const QStringView addend : addends)
        added += addend.size();
    if (added > 0 && text.size() + added <= MaxTextLength) {
        text.resize(text.size() + added);
        QChar* end = text.data() + text.size() - added;
        for (const QStringView addend : addends)
            end = std::copy_n(addend.data(), addend.size(), end);
        return;
    }
    for (const QStringView addend : addends) {
        CheckTextLength(text.size() + addend.size());
        text += addend;
    }
}

/// `x := x + a + b`. A text grows in place, so that building one in a loop takes linear time.
class CAccumulation final : public CStatement {
public:
    CAccumulation(TExpression variable, TExpressions addends)
        : FVariable(static_cast<CVariable*>(variable.release())), FAddends(std::move(addends)),
          FAddendsArePure(std::ranges::all_of(FAddends, &CExpression::IsPure))
    {
    }

protected:
    TFlow Execute(CFrame& frame) const override
    {
        Variant& variable = FVariable->OwnSlot >= 0 ? frame.Slots[FVariable->OwnSlot].Value : FVariable->Address(frame);
        if (!FAddendsArePure || !variable.IsString() || !AppendPureTexts(variable, frame))
            AddAll(variable, frame);
        return TFlow::Next;
    }

private:
    /// The texts of numbers that one step writes without a value of their own; any further ones are computed.
    static constexpr int MaxWrittenTexts = 4;

    /// Appends addends that change nothing to a text: they are lent from their places, all but the variable itself,
    /// and the text of a number is written without a value of its own. False, with nothing changed, where an addend
    /// is no text.
    bool AppendPureTexts(Variant& variable, CFrame& frame) const
    {
        char16_t written[MaxWrittenTexts][MaxShortText];
        int writtenCount = 0;
        QVarLengthArray<Variant, 4> computed;
        computed.reserve(std::ssize(FAddends));
        QVarLengthArray<QStringView, 4> texts;
        for (const TExpression& addend : FAddends) {
            if (addend->HasShortText && writtenCount < MaxWrittenTexts) {
                char16_t* out = written[writtenCount++];
                if (const int length = addend->ShortText(frame, out); length >= 0) {
                    texts.push_back(QStringView(out, length));
                    continue;
                }
            }
            const Variant* place = addend->OwnSlot >= 0 ? &frame.Slots[addend->OwnSlot].Value : addend->FixedPlace;
            if (!place || place == &variable)
                place = &computed.emplace_back(addend->Evaluate(frame));
            if (!place->IsString())
                return false;
            texts.push_back(place->Text());
        }
        AppendTexts(variable.Text(), texts);
        return true;
    }

    /// Adds the addends one by one, each computed in turn, to the value that the variable had before.
    void AddAll(Variant& variable, CFrame& frame) const
    {
        Variant before = variable;
        QVarLengthArray<Variant, 4> addends;
        addends.reserve(std::ssize(FAddends));
        for (const TExpression& addend : FAddends)
            addends.push_back(addend->Evaluate(frame));
        if (before.IsString() &&
            std::ranges::all_of(addends, [](const Variant& addend) { return addend.IsString(); })) {
            variable = std::move(before); // whatever the addends did to it, and with its text not shared
            QVarLengthArray<QStringView, 4> texts;
            for (const Variant& addend : addends)
                texts.push_back(addend.Text());
            AppendTexts(variable.Text(), texts);
            return;
        }
        Variant sum = before;
        for (const Variant& addend : addends)
            sum = Apply<TOperator::Add>(sum, addend);
        FVariable->Assign(frame, std::move(sum));
    }

    std::unique_ptr<CVariable> FVariable;
    TExpressions FAddends;
    bool FAddendsArePure;
};

/// `x := y` of a value that has a number.
class CNumberAssignment final : public CStatement {
public:
    CNumberAssignment(TExpression target, TExpression value) : Target(std::move(target)), Value(std::move(value)) {}

    const TExpression Target, Value;

protected:
    TFlow Execute(CFrame& frame) const override
    {
        const CNumber number = Value->Number(frame);
        if (number.Kind == CNumber::None)
            Store(*Target, frame, Value->Evaluate(frame));
        else if (Target->OwnSlot >= 0 && KeepsAsItIs(Target->Type, number))
            number.StoreIn(frame.Slots[Target->OwnSlot].Value);
        else
            Store(*Target, frame, number.ToVariant());
        return TFlow::Next;
    }
};

void Resize(Variant& value, int length, const TfsType& type)
{
    if (value.IsString() || type.Kind == fvtString) {
        CheckTextLength(length);
        if (!value.IsString())
            value = QString();
        value.Text().resize(std::max(length, 0), u' ');
        return;
    }
    if (value.IsNullOrEmpty())
        value = Variant::MakeArray({});
    const int low = value.ArrayLowBound(), oldLength = static_cast<int>(value.Items().size());
    CheckArrayLength(length);
    value.ArrayRedim(low + length - 1);
    const Variant initial = type.Element ? type.Element->InitialValue() : Variant();
    for (int offset = oldLength; offset < length; ++offset)
        value.SetElement(low + offset, initial);
}

} // namespace

TFlow RunAll(const TStatements& statements, CFrame& frame)
{
    return RunEach(statements, frame);
}

const CExpression* NumberAssigned(const CStatement& statement, int slot)
{
    const auto* assignment = dynamic_cast<const CNumberAssignment*>(&statement);
    return assignment && assignment->Target->OwnSlot == slot ? assignment->Value.get() : nullptr;
}

TStatement MakeBlock(TStatements statements)
{
    return Statement([statements = std::move(statements)](CFrame& frame) { return RunEach(statements, frame); });
}

TStatement MakeJump(TFlow flow)
{
    return Statement([flow](CFrame&) { return flow; });
}

TStatement MakeCallStatement(TExpression call)
{
    return Statement([call = std::move(call)](CFrame& frame) { call->Evaluate(frame); });
}

TStatement MakeAssignment(TExpression target, TExpression value)
{
    const bool mayHoldText = target->Type.Kind == fvtString || target->Type.Kind == fvtVariant;
    if (const auto* variable = dynamic_cast<const CVariable*>(target.get()); variable && mayHoldText)
        if (TExpressions addends = TakeAddends(*value, *variable); !addends.empty())
            return std::make_unique<CAccumulation>(std::move(target), std::move(addends));
    if (value->HasNumber)
        return std::make_unique<CNumberAssignment>(std::move(target), std::move(value));
    return Statement([target = std::move(target), value = std::move(value)](CFrame& frame) {
        Store(*target, frame, value->Evaluate(frame));
    });
}

TStatement MakeIncrement(TExpression target, TOperator operation, TExpression step)
{
    return Statement([target = std::move(target), operation, step = std::move(step)](CFrame& frame) {
        const Variant value = target->Evaluate(frame);
        target->Assign(frame, ApplyToAny(operation, value, step->Evaluate(frame)));
    });
}

TStatement MakeSetLength(TExpression target, TExpression length)
{
    const auto* variable = dynamic_cast<const CVariable*>(target.get());
    return Statement([target = std::move(target), variable, length = std::move(length)](CFrame& frame) {
        const int newLength = length->Evaluate(frame).ToInt();
        if (variable)
            return Resize(variable->Address(frame), newLength, target->Type);
        Variant value = target->Evaluate(frame);
        Resize(value, newLength, target->Type);
        target->Assign(frame, std::move(value));
    });
}

TStatement MakeIf(TExpression condition, TStatement then, TStatement otherwise)
{
    return Statement(
        [condition = std::move(condition), then = std::move(then), otherwise = std::move(otherwise)](CFrame& frame) {
            const TStatement& chosen = condition->Test(frame) ? then : otherwise;
            return chosen ? chosen->Run(frame) : TFlow::Next;
        });
}

TStatement MakeCase(TExpression selector, std::vector<CCaseBranch> branches, TStatements otherwise)
{
    return Statement([selector = std::move(selector), branches = std::move(branches),
                      otherwise = std::move(otherwise)](CFrame& frame) {
        const Variant value = selector->Evaluate(frame);
        for (const CCaseBranch& branch : branches)
            if (branch.Labels.Contain(value, frame))
                return branch.Body->Run(frame);
        return RunAll(otherwise, frame);
    });
}

TStatement MakeWhile(TExpression condition, TStatement body)
{
    return Statement([condition = std::move(condition), body = std::move(body)](CFrame& frame) {
        for (const TfsPosition heading = frame.Run.Position; condition->Test(frame); frame.Run.Position = heading)
            if (const TFlow flow = body->Run(frame); EndsLoop(flow))
                return AfterLoop(flow);
        return TFlow::Next;
    });
}

TStatement MakeRepeat(TStatements body, TExpression condition, TfsPosition conditionPosition)
{
    return Statement([body = std::move(body), condition = std::move(condition), conditionPosition](CFrame& frame) {
        do {
            if (const TFlow flow = RunAll(body, frame); EndsLoop(flow))
                return AfterLoop(flow);
            frame.Run.Position = conditionPosition;
        } while (!condition->Test(frame));
        return TFlow::Next;
    });
}

TStatement MakeFor(TExpression counter, TExpression first, TExpression last, int step, TStatement body)
{
    return Statement([counter = std::move(counter), first = std::move(first), last = std::move(last), step,
                      body = std::move(body)](CFrame& frame) {
        const int64_t from = first->Evaluate(frame).ToInt64(), to = last->Evaluate(frame).ToInt64();
        if (step > 0 ? from > to : from < to)
            return TFlow::Next;
        const bool inOwnSlot = counter->OwnSlot >= 0 && KeepsAsItIs(counter->Type, CNumber::Of(from));
        for (int64_t value = from;; value += step) {
            if (inOwnSlot)
                CNumber::Of(value).StoreIn(frame.Slots[counter->OwnSlot].Value);
            else
                Store(*counter, frame, IntegerValue(value));
            if (const TFlow flow = body->Run(frame); EndsLoop(flow) || value == to)
                return AfterLoop(flow);
        }
    });
}

TStatement MakeTryExcept(TStatements body, TStatements handler)
{
    return Statement([body = std::move(body), handler = std::move(handler)](CFrame& frame) {
        try {
            return RunAll(body, frame);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& error) {
            frame.Run.ExceptionMessage = MessageOf(error);
        }
        return RunAll(handler, frame);
    });
}

TStatement MakeTryFinally(TStatements body, TStatements cleanup)
{
    return Statement([body = std::move(body), cleanup = std::move(cleanup)](CFrame& frame) {
        TFlow flow = TFlow::Next;
        std::exception_ptr failure;
        try {
            flow = RunAll(body, frame);
        } catch (...) {
            failure = std::current_exception();
        }
        const TfsPosition reached = frame.Run.Position;
        const TFlow cleanupFlow = RunAll(cleanup, frame);
        frame.Run.Position = reached;
        if (failure)
            std::rethrow_exception(failure);
        return cleanupFlow == TFlow::Next ? flow : cleanupFlow;
    });
}

} // namespace script
