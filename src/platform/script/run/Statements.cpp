#include "platform/script/run/Statements.h"

#include "platform/script/run/Expressions.h"
#include "platform/script/run/IntegerCode.h"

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

/// `x := x + a + b`. The addends are computed and added in turn, with the errors and effects of the plain sum, but a
/// text grows in place, so that building one in a loop takes linear time.
class CAccumulation final : public CStatement {
public:
    CAccumulation(TExpression variable, TExpressions addends)
        : FVariable(static_cast<CVariable*>(variable.release())), FAddends(std::move(addends)),
          FAddendsArePure(std::ranges::all_of(FAddends, &CExpression::IsPure))
    {
        // An addend's place may be lent once no later addend can change it.
        bool laterArePure = true;
        for (size_t i = FAddends.size(); i-- > 0;) {
            FLendable.push_back(laterArePure);
            laterArePure = laterArePure && FAddends[i]->IsPure;
        }
        std::ranges::reverse(FLendable);
    }

protected:
    TFlow Execute(CFrame& frame) const override
    {
        Variant& variable = FVariable->OwnSlot >= 0 ? frame.Slots[FVariable->OwnSlot].Value : FVariable->Address(frame);
        if (variable.Type() != varUString)
            AddFrom(CopyOf(variable), 0, frame);
        else if (FAddends.size() != 1 || !AppendText(variable.Text(), frame))
            GrowText(variable, frame);
        return TFlow::Next;
    }

private:
    /// The texts of numbers that one step writes without a value of their own; any further ones are computed.
    static constexpr int MaxWrittenTexts = 4;

    /// `s := s + x`, where the text of x can be had without a value of its own: written, or read where it lies in
    /// another text. False, with nothing changed, where `GrowText` is to compute it.
    [[gnu::always_inline]] bool AppendText(QString& grown, CFrame& frame) const
    {
        const CExpression& addend = *FAddends.front();
        char16_t written[MaxShortText];
        std::optional<QStringView> text;
        if (addend.HasShortText) {
            if (const int size = addend.ShortText(frame, written); size >= 0)
                text = QStringView(written, size);
        } else {
            text = TextIn(addend, frame);
        }
        if (!text || LiesIn(*text, grown))
            return false;
        const qsizetype oldSize = grown.size(), size = text->size();
        CheckTextLength(oldSize + size);
        if (size != 0) {
            grown.resize(oldSize + size);
            std::copy_n(text->data(), size, grown.data() + oldSize);
        }
        return true;
    }

    /// While the sum is a text and each addend a text, the texts are gathered and appended to the variable at the
    /// end: lent from their places where nothing can change them meanwhile, and the text of a number written
    /// without a value of its own. Addends that change variables see the variable as it was; the sum starts from a
    /// copy of it, which takes the variable's place at the end.
    void GrowText(Variant& variable, CFrame& frame) const
    {
        Variant before = FAddendsArePure ? Variant() : variable;
        const QString& start = FAddendsArePure ? variable.Text() : before.Text();
        qsizetype length = start.size();
        char16_t written[MaxWrittenTexts][MaxShortText];
        int writtenCount = 0;
        CScratch<Variant, 4> computed(FAddends.size());
        CScratch<QStringView, 4> texts(FAddends.size());
        for (size_t i = 0; i < FAddends.size(); ++i) {
            const CExpression& addend = *FAddends[i];
            std::optional<QStringView> text;
            if (addend.HasShortText && writtenCount < MaxWrittenTexts) {
                char16_t* out = written[writtenCount++];
                if (const int size = addend.ShortText(frame, out); size >= 0)
                    text = QStringView(out, size);
            }
            // A part of another text is read where it lies; one of the variable's own is made, since the variable
            // may move as it grows.
            if (!text && addend.HasTextView && FLendable[i])
                if (const std::optional<QStringView> part = addend.TextView(frame);
                    part && !LiesIn(*part, variable.Text()) && !LiesIn(*part, start))
                    text = part;
            if (!text) {
                const Variant* place = FLendable[i] ? PlaceOf(addend, frame) : nullptr;
                if (!place || place == &variable)
                    place = &computed.Add([&] { return addend.Evaluate(frame); });
                if (!place->IsString() && !place->IsEmpty()) {
                    // From here on the sum is no text of texts, and goes as the plain one does.
                    Variant sum = Joined(start, {texts.data(), texts.size()}, length);
                    return AddFrom(Apply<TOperator::Add>(sum, *place), i + 1, frame);
                }
                text = place->IsString() ? QStringView(place->Text()) : QStringView(u"");
            }
            CheckTextLength(length + text->size());
            length += text->size();
            texts.Add([&] { return *text; });
        }
        if (!FAddendsArePure)
            variable = std::move(before);
        QString& grown = variable.Text();
        const qsizetype oldSize = grown.size();
        if (length == oldSize)
            return; // nothing to write, and the text may stay shared
        grown.resize(length);
        QChar* end = grown.data() + oldSize;
        for (const QStringView& text : std::span(texts.data(), texts.size()))
            end = std::copy_n(text.data(), text.size(), end);
    }

    static QString Joined(const QString& start, std::span<const QStringView> texts, qsizetype length)
    {
        QString joined;
        joined.reserve(length);
        joined += start;
        for (const QStringView text : texts)
            joined += text;
        return joined;
    }

    /// Adds the addends from `first` on, each computed in turn, to the sum so far, and stores the result.
    void AddFrom(Variant sum, size_t first, CFrame& frame) const
    {
        for (size_t i = first; i < FAddends.size(); ++i)
            sum = Apply<TOperator::Add>(sum, FAddends[i]->Evaluate(frame));
        FVariable->Assign(frame, std::move(sum));
    }

    std::unique_ptr<CVariable> FVariable;
    TExpressions FAddends;
    bool FAddendsArePure;
    std::vector<char> FLendable;
};

class CBlock final : public CStatement {
public:
    explicit CBlock(TStatements statements) : Statements(std::move(statements)) {}

    const TStatements Statements;

    bool CodeInteger(CIntegerCoder& coder) const override
    {
        return std::ranges::all_of(Statements,
                                   [&](const TStatement& statement) { return statement->CodeInteger(coder); });
    }

protected:
    TFlow Execute(CFrame& frame) const override { return RunEach(Statements, frame); }
};

/// The statement that a block of one statement runs, or the statement itself.
const CStatement& Unwrapped(const CStatement& statement)
{
    const auto* block = dynamic_cast<const CBlock*>(&statement);
    return block && block->Statements.size() == 1 ? Unwrapped(*block->Statements.front()) : statement;
}

class CIf final : public CStatement {
public:
    CIf(TExpression condition, TStatement then, TStatement otherwise)
        : Condition(std::move(condition)), Then(std::move(then)), Otherwise(std::move(otherwise))
    {
    }

    const TExpression Condition;
    const TStatement Then, Otherwise;

    bool CodeInteger(CIntegerCoder& coder) const override
    {
        return Condition->HasNumberTest && coder.If(*Condition, *Then, Otherwise.get());
    }

protected:
    TFlow Execute(CFrame& frame) const override
    {
        const TStatement& chosen = Condition->Test(frame) ? Then : Otherwise;
        return chosen ? chosen->Run(frame) : TFlow::Next;
    }
};

/// The number that a statement gives a variable, found without running it: the value of the first case whose test
/// holds, where an `if` without `else` leaves the variable's initial value. Its other members are never used. Only
/// a call may raise while a number is computed, and it gives up instead (see `CRun::NumberCallsSpent`), so no place
/// is noted for errors.
class CNumberCases final : public CExpression {
public:
    Variant Evaluate(CFrame& frame) const override { return Number(frame).ToVariant(); }
    CNumber Number(CFrame& frame) const override
    {
        for (const CCase& option : Cases) {
            if (option.Test)
                if (const int test = option.Test->NumberTest(frame); test <= 0) {
                    if (test < 0)
                        return {};
                    continue;
                }
            return option.Value->Number(frame);
        }
        return {}; // not reached: the last case has no test
    }
    std::optional<int> CodeInteger(CIntegerCoder& coder) const override
    {
        std::vector<CIntegerCoder::CCase> cases;
        for (const CCase& option : Cases)
            cases.push_back({option.Test, option.Value});
        return coder.Cases(cases);
    }

    struct CCase {
        /// Null for the last one.
        const CExpression* Test;
        const CExpression* Value;
    };
    std::vector<CCase> Cases;
    /// The values that are no expressions of the statement: inner cases and initial values.
    TExpressions Owned;
};

/// `x := y` of a value that has a number.
class CNumberAssignment final : public CStatement {
public:
    CNumberAssignment(TExpression target, TExpression value) : Target(std::move(target)), Value(std::move(value)) {}

    const TExpression Target, Value;

    bool CodeInteger(CIntegerCoder& coder) const override
    {
        const std::optional<int> target = Target->CodeIntegerTarget(coder);
        return target && coder.Store(*target, Value->CodeInteger(coder));
    }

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

/// `x := y` of a local that holds a text of its own, where y is a part of a text or a text in another case: the new
/// text is written into the room of the old one, where the plain assignment makes one and frees the other.
class CTextAssignment final : public CStatement {
public:
    CTextAssignment(TExpression target, TExpression value) : FTarget(std::move(target)), FValue(std::move(value)) {}

protected:
    TFlow Execute(CFrame& frame) const override
    {
        Variant& variable = frame.Slots[FTarget->OwnSlot].Value;
        if (variable.Type() != varUString || !variable.Text().isDetached() ||
            !FValue->WriteText(frame, variable.Text()))
            Store(*FTarget, frame, FValue->Evaluate(frame));
        return TFlow::Next;
    }

private:
    const TExpression FTarget, FValue;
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

const CExpression* NumberGiven(const CStatement& statement, int slot, const Variant& initial, TExpressions& owned)
{
    const CStatement& bare = Unwrapped(statement);
    const auto assigned = [&](const CStatement& leaf) -> const CExpression* {
        const auto* assignment = dynamic_cast<const CNumberAssignment*>(&leaf);
        return assignment && assignment->Target->OwnSlot == slot ? assignment->Value.get() : nullptr;
    };
    if (!dynamic_cast<const CIf*>(&bare))
        return assigned(bare);
    auto cases = std::make_unique<CNumberCases>();
    // An `else if` chain is one list of cases.
    for (const CStatement* next = &bare; next;) {
        const auto* choice = dynamic_cast<const CIf*>(next);
        if (!choice) {
            const CExpression* value = assigned(*next);
            if (!value)
                return nullptr;
            cases->Cases.push_back({nullptr, value});
            break;
        }
        if (!choice->Condition->HasNumberTest)
            return nullptr;
        const CExpression* then = NumberGiven(*choice->Then, slot, initial, owned);
        if (!then)
            return nullptr;
        cases->Cases.push_back({choice->Condition.get(), then});
        next = choice->Otherwise ? &Unwrapped(*choice->Otherwise) : nullptr;
        if (!next) {
            // Without `else` the variable keeps the value that it starts with.
            if (NumberIn(initial).Kind == CNumber::None)
                return nullptr;
            cases->Cases.push_back({nullptr, owned.emplace_back(MakeConstant(initial)).get()});
        }
    }
    return owned.emplace_back(std::move(cases)).get();
}

TStatement MakeBlock(TStatements statements)
{
    return std::make_unique<CBlock>(std::move(statements));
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
    const bool mayHoldText = BuildsFastNodes && (target->Type.Kind == fvtString || target->Type.Kind == fvtVariant);
    if (const auto* variable = dynamic_cast<const CVariable*>(target.get()); variable && mayHoldText)
        if (TExpressions addends = TakeAddends(*value, *variable); !addends.empty())
            return std::make_unique<CAccumulation>(std::move(target), std::move(addends));
    if (value->HasNumber)
        return std::make_unique<CNumberAssignment>(std::move(target), std::move(value));
    if (mayHoldText && target->OwnSlot >= 0 && value->WritesText)
        return std::make_unique<CTextAssignment>(std::move(target), std::move(value));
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
    return std::make_unique<CIf>(std::move(condition), std::move(then), std::move(otherwise));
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
            frame.Run.NumberCallsSpent = false;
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
