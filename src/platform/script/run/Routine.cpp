#include "platform/script/run/Routine.h"

#include "platform/runtime/Numbers.h"
#include "platform/script/Script.h"
#include "platform/script/run/Members.h"
#include "platform/script/run/Statements.h"

#include <QVarLengthArray>

namespace script {

static_assert(MaxShortText >= MaxIntegerDigits);

namespace {

constexpr uintptr_t StackShare = 3 << 20;

/// The stack grows down to this address; 0 while no script runs.
thread_local uintptr_t stackLimit = 0;

[[gnu::always_inline]] inline uintptr_t StackPointer()
{
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

[[gnu::always_inline]] inline void CheckStack()
{
    if (StackPointer() < stackLimit)
        RaiseScriptError("Too many nested calls");
}

/// `CRoutine::Run`, in line where a script calls a routine.
[[gnu::always_inline]] inline Variant RunRoutine(const CRoutine& routine, CFrame& frame)
{
    CheckStack();
    const TfsPosition callSite = frame.Run.Position;
    RunAll(routine.Body, frame);
    frame.Run.Position = callSite;
    return CopyOf(frame.Slots[CRoutine::ResultSlot].Value);
}

/// The slots of one call, on the stack for the usual few. They are made in order, each at once with its value.
class CSlots {
public:
    explicit CSlots(size_t count)
        : FCount(count),
          FSlots(FCount <= InlineCount ? reinterpret_cast<CSlot*>(FInline) : std::allocator<CSlot>().allocate(FCount))
    {
    }
    /// Every slot with its initial value.
    explicit CSlots(const CRoutine& routine) : CSlots(routine.InitialValues.size()) { AddInitialValues(routine); }
    ~CSlots()
    {
        std::destroy_n(FSlots, FMade);
        if (FCount > InlineCount)
            std::allocator<CSlot>().deallocate(FSlots, FCount);
    }
    CSlots(const CSlots&) = delete;
    CSlots& operator=(const CSlots&) = delete;

    /// Makes the next slot with the value that `make` gives.
    template <class Make>
    [[gnu::always_inline]] CSlot& Add(Make make, Variant* reference = nullptr)
    {
        CSlot* slot = new (FSlots + FMade) CSlot{make(), reference};
        ++FMade;
        return *slot;
    }
    /// The slots still to be made.
    void AddInitialValues(const CRoutine& routine)
    {
        while (FMade < FCount)
            Add([&] { return CopyOf(routine.InitialValues[FMade]); });
    }

    CSlot* data() { return FSlots; }
    CSlot& operator[](size_t index) { return FSlots[index]; }

private:
    static constexpr size_t InlineCount = 6;
    const size_t FCount;
    size_t FMade = 0;
    CSlot* const FSlots;
    alignas(CSlot) std::byte FInline[InlineCount * sizeof(CSlot)];
};

/// The slots of a call that hold numbers, or nothing, alone, so that they need not be destroyed.
struct CNumberSlots {
    static constexpr size_t Count = 6;
    CNumberSlots() {}
    ~CNumberSlots() {}
    union {
        CSlot Slots[Count];
    };
};

class CRoutineCall final : public CExpression {
public:
    CRoutineCall(const CRoutine& routine, int levelsOut, TExpressions arguments)
        : FRoutine(routine), FLevelsOut(levelsOut), FArguments(std::move(arguments))
    {
        for (size_t i = 0; i < FArguments.size(); ++i) {
            const TfsParamItem& param = Params()[i];
            const CExpression& argument = *FArguments[i];
            const auto* reference = param.IsVarParam ? dynamic_cast<const CVariable*>(&argument) : nullptr;
            FPassed.push_back({&argument, reference, &param.Type});
            if (param.IsVarParam && !reference)
                FCopiedBack.push_back(i);
        }
        const Variant& initialResult = FRoutine.InitialValues[CRoutine::ResultSlot];
        HasNumber = BuildsFastNodes && FRoutine.NumberResult && FArguments.size() == Params().size() &&
                    FRoutine.InitialValues.size() == CRoutine::FirstParamSlot + Params().size() &&
                    FRoutine.InitialValues.size() <= CNumberSlots::Count &&
                    (initialResult.IsNullOrEmpty() || IsIntegerOrDouble(initialResult)) &&
                    std::ranges::all_of(
                        FPassed, [](const CPassed& passed) { return !passed.Reference && passed.Argument->HasNumber; });
    }

    /// The result of a function without local variables that only computes a number from numbers, without running
    /// its body as statements. The slots hold exactly what the general way would give them; any other value leaves
    /// the call to it.
    CNumber Number(CFrame& caller) const override
    {
        if (caller.Run.OnRunLine)
            return {};
        CNumberSlots storage;
        CSlot* slot = storage.Slots;
        new (slot++) CSlot{CopyOf(FRoutine.InitialValues[CRoutine::ResultSlot])};
        for (const CPassed& passed : FPassed) {
            // A plain local or a fixed place is read in line; its number is what the argument's would be.
            const CExpression& argument = *passed.Argument;
            const Variant* place = argument.OwnSlot >= 0 ? &caller.Slots[argument.OwnSlot].Value : argument.FixedPlace;
            const CNumber number = place ? NumberIn(*place) : argument.Number(caller);
            if (number.Kind == CNumber::None || !KeepsAsItIs(*passed.Type, number))
                return {};
            new (slot++) CSlot{number.ToVariant()};
        }
        CheckStack();
        CFrame frame{caller.Run, storage.Slots, FLevelsOut < 0 ? nullptr : &caller.Enclosing(FLevelsOut)};
        const CNumber result = FRoutine.NumberResult->Number(frame);
        return result.Kind != CNumber::None && KeepsAsItIs(*FRoutine.Signature->Result, result) ? result : CNumber();
    }

    Variant Evaluate(CFrame& caller) const override
    {
        if (HasNumber)
            if (const CNumber number = Number(caller); number.Kind != CNumber::None)
                return number.ToVariant();
        const std::vector<Variant>& initialValues = FRoutine.InitialValues;
        CSlots storage(initialValues.size());
        storage.Add([&] { return CopyOf(initialValues[CRoutine::ResultSlot]); });
        for (const CPassed& passed : FPassed) {
            if (passed.Reference) {
                Variant* reference = &passed.Reference->Address(caller);
                storage.Add([&] { return initialValues[CRoutine::FirstParamSlot + (&passed - FPassed.data())]; },
                            reference);
                continue;
            }
            // A plain local or a fixed place is read in line; its value is what evaluating it would give.
            const CExpression& argument = *passed.Argument;
            const Variant* place = argument.OwnSlot >= 0 ? &caller.Slots[argument.OwnSlot].Value : argument.FixedPlace;
            CSlot& slot = storage.Add([&] { return place ? CopyOf(*place) : argument.Evaluate(caller); });
            passed.Type->Coerce(slot.Value);
        }
        storage.AddInitialValues(FRoutine);
        CFrame frame{caller.Run, storage.data(), FLevelsOut < 0 ? nullptr : &caller.Enclosing(FLevelsOut)};
        Variant result = RunRoutine(FRoutine, frame);
        for (const size_t i : FCopiedBack)
            FArguments[i]->Assign(caller, std::move(storage[CRoutine::FirstParamSlot + i].Value));
        return result;
    }

private:
    /// How one argument reaches its parameter.
    struct CPassed {
        const CExpression* Argument;
        /// Of a `var` parameter given a variable.
        const CVariable* Reference;
        const TfsType* Type;
    };

    const std::vector<TfsParamItem>& Params() const { return FRoutine.Signature->Params; }

    const CRoutine& FRoutine;
    int FLevelsOut;
    /// The slots of omitted parameters start with their defaults.
    TExpressions FArguments;
    std::vector<CPassed> FPassed;
    /// `var` arguments without an address: array items and properties.
    std::vector<size_t> FCopiedBack;
};

class CMethodCall final : public CExpression {
public:
    CMethodCall(const TfsMethodVariable& method, TExpressions arguments)
        : FMethod(method), FArguments(std::move(arguments)),
          FLendsArgument(method.IsSelfContained && FArguments.size() == 1 && method.GetParams().size() == 1 &&
                         !method.GetParams()[0].IsVarParam)
    {
        IsPure = FLendsArgument && FArguments[0]->IsPure;
        if (BuildsFastNodes && FLendsArgument) {
            const CExpression& argument = *FArguments[0];
            HasNumber = method.InlineAs == TfsMethodVariable::TInline::TextLength &&
                        (argument.OwnSlot >= 0 || argument.FixedPlace);
            HasShortText = method.InlineAs == TfsMethodVariable::TInline::IntegerText && argument.HasNumber;
        }
    }

    /// The length of the text in the argument's place.
    CNumber Number(CFrame& frame) const override
    {
        const CExpression& argument = *FArguments[0];
        const Variant& text = argument.OwnSlot >= 0 ? frame.Slots[argument.OwnSlot].Value : *argument.FixedPlace;
        return FMethod.Owner && text.IsString() ? CNumber::Of(int64_t{text.Text().size()}) : CNumber();
    }

    /// The digits of an integer argument.
    int ShortText(CFrame& frame, char16_t* out) const override
    {
        if (!FMethod.Owner)
            return -1;
        const CNumber number = FArguments[0]->Number(frame);
        return number.Kind == CNumber::Integer ? WriteIntDigits(number.Int, out) : -1;
    }

    Variant Evaluate(CFrame& frame) const override
    {
        if (FMethod.Owner && FLendsArgument) {
            const COperand argument(*FArguments[0], frame);
            TfsMethodHelper caller({const_cast<Variant*>(&*argument), 1});
            return FMethod.Invoke(caller);
        }
        if (FMethod.Owner)
            return CallHandler(FMethod, FArguments, frame);
        auto* successor = dynamic_cast<TfsMethodVariable*>(frame.Run.Script.Find(FMethod.Name));
        if (!successor)
            RaiseScriptError("Function \"%1\" is no longer available", FMethod.Name);
        const auto keepAlive = successor->shared_from_this();
        CheckArgumentCount(*successor->Signature, FArguments.size());
        return CallHandler(*successor, FArguments, frame);
    }

private:
    const TfsMethodVariable& FMethod;
    TExpressions FArguments;
    bool FLendsArgument;
};

} // namespace

CStackBudget::CStackBudget() : FIsOutermost(stackLimit == 0)
{
    if (FIsOutermost)
        stackLimit = StackPointer() - StackShare;
    Check();
}

CStackBudget::~CStackBudget()
{
    if (FIsOutermost)
        stackLimit = 0;
}

void CStackBudget::Check()
{
    CheckStack();
}

Variant CRoutine::Call(CRun& run, std::span<Variant> arguments) const
{
    CSlots storage(*this);
    for (size_t i = 0; i < arguments.size(); ++i) {
        Signature->Params[i].Type.Coerce(arguments[i]);
        storage[FirstParamSlot + i].Value = arguments[i];
    }
    CFrame frame{run, storage.data()};
    return Run(frame);
}

Variant CRoutine::Run(CFrame& frame) const
{
    return RunRoutine(*this, frame);
}

void CRoutine::FindNumberResult()
{
    if (BuildsFastNodes && Signature->Result && Body.size() == 1)
        NumberResult = NumberAssigned(*Body.front(), ResultSlot);
}

void CheckArgumentCount(const TfsSignature& signature, size_t count)
{
    if (count > signature.Params.size())
        RaiseScriptError("Too many arguments for \"%1\"", signature.Name);
    if (static_cast<int>(count) < signature.GetNumberOfRequiredParams())
        RaiseScriptError("Not enough arguments for \"%1\"", signature.Name);
}

Variant CallHandler(const TfsMethodVariable& method, const TExpressions& arguments, CFrame& frame,
                    const Variant* object)
{
    const std::vector<TfsParamItem>& params = method.GetParams();
    QVarLengthArray<Variant, 4> values;
    for (size_t i = 0; i < params.size(); ++i)
        values.push_back(i < arguments.size() ? arguments[i]->Evaluate(frame) : *params[i].DefValue);
    TfsMethodHelper caller(values, object ? &LivingObject(*object) : nullptr);
    Variant result = method.Invoke(caller);
    for (size_t i = 0; i < arguments.size(); ++i)
        if (params[i].IsVarParam && arguments[i]->IsAssignable)
            arguments[i]->Assign(frame, std::move(values[i]));
    return result;
}

TExpression MakeRoutineCall(const CRoutine& routine, int levelsOut, TExpressions arguments)
{
    return std::make_unique<CRoutineCall>(routine, levelsOut, std::move(arguments));
}

TExpression MakeMethodCall(const TfsMethodVariable& method, TExpressions arguments)
{
    return std::make_unique<CMethodCall>(method, std::move(arguments));
}

} // namespace script
