#include "platform/script/run/Routine.h"

#include "platform/runtime/Numbers.h"
#include "platform/runtime/ScopeExit.h"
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
    // The slot goes with the call, so its value is moved out.
    Variant& result = frame.Slots[CRoutine::ResultSlot].Value;
    return IsIntegerOrDouble(result) ? CopyOf(result) : std::move(result);
}

/// The slots of one call, on the stack for the usual few. They are made in order, each at once with its value.
class CSlots {
public:
    explicit CSlots(size_t count) : FCount(count), FSlots(count) {}
    /// Every slot with its initial value.
    explicit CSlots(const CRoutine& routine) : CSlots(routine.InitialValues.size()) { AddInitialValues(routine); }

    /// Makes the next slot with the value that `make` gives.
    template <class Make>
    [[gnu::always_inline]] CSlot& Add(Make make, Variant* reference = nullptr)
    {
        return FSlots.Add([&] { return CSlot{make(), reference}; });
    }
    /// The slots still to be made.
    void AddInitialValues(const CRoutine& routine)
    {
        while (FSlots.size() < FCount)
            Add([&] { return CopyOf(routine.InitialValues[FSlots.size()]); });
    }

    CSlot* data() { return FSlots.data(); }
    CSlot& operator[](size_t index) { return FSlots.data()[index]; }

private:
    const size_t FCount;
    CScratch<CSlot, 6> FSlots;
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
            FPassed.push_back({&argument, reference, &param.Type, NumberKindsKept(param.Type)});
            if (param.IsVarParam && !reference)
                FCopiedBack.push_back(i);
        }
        const std::optional<TfsType>& result = FRoutine.Signature->Result;
        FResultKindsKept = result ? NumberKindsKept(*result) : 0;
        // A procedure's integer code is given numbers and variables that computing them changes nothing.
        FMayRunByCode = BuildsFastNodes && !result && FArguments.size() == Params().size() && FCopiedBack.empty() &&
                        std::ranges::all_of(FPassed, [](const CPassed& passed) {
                            return passed.Reference || passed.Argument->HasNumber;
                        });
        // A routine whose body is still to come, in a call inside it or before it, may prove to have a number.
        HasNumber = BuildsFastNodes && (FRoutine.NumberResult || !FRoutine.IsComplete) &&
                    FArguments.size() == Params().size() && Params().size() < CNumberSlots::Count &&
                    std::ranges::all_of(
                        FPassed, [](const CPassed& passed) { return !passed.Reference && passed.Argument->HasNumber; });
    }

    /// The result of a function without local variables that only computes a number from numbers, without running
    /// its body as statements. The slots hold exactly what the general way would give them; any other value leaves
    /// the call to it.
    CNumber Number(CFrame& caller) const override
    {
        CRun& run = caller.Run;
        if (!FRoutine.NumberResult || run.OnRunLine || run.NumberCallsSpent)
            return {};
        if (const CIntegerCode* code = FRoutine.IntegerCode.get(); code && !run.IntegerCodeAside)
            return NumberByCode(*code, caller);
        return NumberByNodes(caller);
    }

    std::optional<int> CodeInteger(CIntegerCoder& coder) const override
    {
        if (!HasNumber)
            return {};
        QVarLengthArray<CIntegerCoder::TOperand, CIntegerCode::MaxParams> arguments;
        for (const CPassed& passed : FPassed)
            arguments.push_back(passed.Argument->CodeInteger(coder));
        return coder.Call(FRoutine, arguments);
    }

    /// `Number`, computed by the routine's integer code; by its nodes where that gives up.
    [[gnu::noinline]] CNumber NumberByCode(const CIntegerCode& code, CFrame& caller) const
    {
        if (const std::optional<int64_t> result = IntegerByCode(code, caller))
            return CNumber::Of(*result);
        CRun& run = caller.Run;
        // Where the code gives up, so would that of the calls inside, each of them again.
        run.IntegerCodeAside = true;
        const CScopeExit restore([&] { run.IntegerCodeAside = false; });
        return NumberByNodes(caller);
    }

    /// `Number`, computed by the nodes of the routine's result.
    [[gnu::noinline]] CNumber NumberByNodes(CFrame& caller) const
    {
        CRun& run = caller.Run;
        CNumberSlots storage;
        CSlot* slot = storage.Slots;
        new (slot++) CSlot{CopyOf(FRoutine.InitialValues[CRoutine::ResultSlot])};
        for (const CPassed& passed : FPassed) {
            // A plain local or a fixed place is read in line; its number is what the argument's would be.
            const CExpression& argument = *passed.Argument;
            const Variant* place = argument.OwnSlot >= 0 ? &caller.Slots[argument.OwnSlot].Value : argument.FixedPlace;
            const CNumber number = place ? NumberIn(*place) : argument.Number(caller);
            if (!(passed.KindsKept >> number.Kind & 1))
                return {};
            new (slot++) CSlot{number.ToVariant()};
        }
        if (StackPointer() < stackLimit) {
            // The general way raises where the statements are, which these calls do not note.
            run.NumberCallsSpent = true;
            return {};
        }
        CFrame frame{run, storage.Slots, FLevelsOut < 0 ? nullptr : &caller.Enclosing(FLevelsOut)};
        const CNumber result = FRoutine.NumberResult->Number(frame);
        return FResultKindsKept >> result.Kind & 1 ? result : CNumber();
    }

    Variant Evaluate(CFrame& caller) const override
    {
        if (HasNumber)
            if (const CNumber number = Number(caller); number.Kind != CNumber::None)
                return number.ToVariant();
        if (FMayRunByCode && RunByCode(caller))
            return CopyOf(FRoutine.InitialValues[CRoutine::ResultSlot]);
        const std::vector<Variant>& initialValues = FRoutine.InitialValues;
        CSlots storage(initialValues.size());
        storage.Add([&] { return CopyOf(initialValues[CRoutine::ResultSlot]); });
        for (const CPassed& passed : FPassed) {
            if (passed.Reference) {
                // The slot's own value is never read.
                const int own = passed.Reference->OwnSlot;
                storage.Add([] { return Variant(); },
                            own >= 0 ? &caller.Slots[own].Value : &passed.Reference->Address(caller));
                continue;
            }
            // A plain local or a fixed place is read in line, and an argument that has a number is computed as
            // one; the value is what evaluating it would give.
            const CExpression& argument = *passed.Argument;
            const Variant* place = argument.OwnSlot >= 0 ? &caller.Slots[argument.OwnSlot].Value : argument.FixedPlace;
            if (!place && argument.HasNumber)
                if (const CNumber number = argument.Number(caller);
                    number.Kind != CNumber::None && KeepsAsItIs(*passed.Type, number)) {
                    storage.Add([&] { return number.ToVariant(); });
                    continue;
                }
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
    /// `Number`, computed by the routine's integer code; nothing where that gives up.
    std::optional<int64_t> IntegerByCode(const CIntegerCode& code, CFrame& caller) const
    {
        CIntegerCode::CArguments params;
        int64_t* param = params.data();
        for (const CPassed& passed : FPassed) {
            const CExpression& argument = *passed.Argument;
            const Variant* place = argument.OwnSlot >= 0 ? &caller.Slots[argument.OwnSlot].Value : argument.FixedPlace;
            const CNumber number = place ? NumberIn(*place) : argument.Number(caller);
            if (number.Kind != CNumber::Integer)
                return {};
            *param++ = number.Int;
        }
        int64_t result = 0;
        return code.Run(params.data(), result) ? std::optional(result) : std::nullopt;
    }

    /// Runs a procedure by its integer code, with its `var` parameters in registers; stores them at the end. False,
    /// and nothing changed, where the general way is to be taken: for a value that is no integer, for two `var`
    /// parameters given one variable, or where the stack has run short, so that the general way raises.
    bool RunByCode(CFrame& caller) const
    {
        const CIntegerCode* code = FRoutine.IntegerCode.get();
        if (!code || caller.Run.OnRunLine || StackPointer() < stackLimit)
            return false;
        CIntegerCode::CArguments params;
        std::array<Variant*, CIntegerCode::MaxParams> references{};
        for (size_t i = 0; i < FPassed.size(); ++i) {
            const CExpression& argument = *FPassed[i].Argument;
            CNumber number;
            if (const CVariable* reference = FPassed[i].Reference) {
                const int own = reference->OwnSlot;
                Variant* place = own >= 0 ? &caller.Slots[own].Value : &reference->Address(caller);
                if (std::find(references.begin(), references.begin() + i, place) != references.begin() + i)
                    return false;
                references[i] = place;
                number = NumberIn(*place);
            } else {
                const Variant* place =
                    argument.OwnSlot >= 0 ? &caller.Slots[argument.OwnSlot].Value : argument.FixedPlace;
                number = place ? NumberIn(*place) : argument.Number(caller);
            }
            if (number.Kind != CNumber::Integer)
                return false;
            params[i] = number.Int;
        }
        int64_t result = 0;
        if (!code->Run(params.data(), result))
            return false;
        for (size_t i = 0; i < FPassed.size(); ++i)
            if (references[i])
                CNumber::Of(params[i]).StoreIn(*references[i]);
        return true;
    }

    /// How one argument reaches its parameter.
    struct CPassed {
        const CExpression* Argument;
        /// Of a `var` parameter given a variable.
        const CVariable* Reference;
        const TfsType* Type;
        /// A bit for each kind of `CNumber` that the parameter keeps as it is.
        uint8_t KindsKept;
    };

    static uint8_t NumberKindsKept(const TfsType& type)
    {
        constexpr uint8_t integer = 1 << CNumber::Integer, real = 1 << CNumber::Real;
        return type.Kind == fvtVariant ? integer | real
               : type.Kind == fvtInt   ? integer
               : type.Kind == fvtFloat ? real
                                       : 0;
    }

    const std::vector<TfsParamItem>& Params() const { return FRoutine.Signature->Params; }

    const CRoutine& FRoutine;
    int FLevelsOut;
    /// The slots of omitted parameters start with their defaults.
    TExpressions FArguments;
    std::vector<CPassed> FPassed;
    /// `var` arguments without an address: array items and properties.
    std::vector<size_t> FCopiedBack;
    uint8_t FResultKindsKept = 0;
    bool FMayRunByCode = false;
};

class CMethodCall final : public CExpression {
public:
    CMethodCall(const TfsMethodVariable& method, TExpressions arguments)
        : FMethod(method), FArguments(std::move(arguments)),
          FLendsArgument(BuildsFastNodes && method.IsSelfContained && FArguments.size() == 1 &&
                         method.GetParams().size() == 1 && !method.GetParams()[0].IsVarParam)
    {
        // A handler that runs no script may read an argument where it lies, once no later argument can change it.
        const std::vector<TfsParamItem>& params = method.GetParams();
        const bool lends = BuildsFastNodes && method.IsSelfContained;
        bool laterArePure = true;
        for (size_t i = std::min<size_t>(FArguments.size(), 64); i-- > 0;) {
            if (lends && !params[i].IsVarParam && laterArePure)
                FLent |= uint64_t{1} << i;
            laterArePure = laterArePure && FArguments[i]->IsPure;
        }
        IsPure = lends && laterArePure &&
                 std::none_of(params.begin(), params.begin() + std::ssize(FArguments),
                              [](const TfsParamItem& param) { return param.IsVarParam; });
        if (BuildsFastNodes && FLendsArgument) {
            const CExpression& argument = *FArguments[0];
            HasNumber = method.InlineAs == TfsMethodVariable::TInline::TextLength &&
                        (argument.OwnSlot >= 0 || argument.FixedPlace || argument.HasPlace);
            HasShortText = method.InlineAs == TfsMethodVariable::TInline::IntegerText && argument.HasNumber;
        }
        if (lends)
            FindTextCall(params);
    }

    /// The part of the text, where `Copy` is computed in place: its text lies in a place and its numbers are
    /// integers.
    std::optional<QStringView> TextView(CFrame& frame) const override
    {
        if (!FMethod.Owner)
            return {};
        const std::optional<QStringView> text = TextIn(*FArguments[0], frame);
        if (!text)
            return {};
        const std::optional<int64_t> from = IntegerArgument(1, frame), count = IntegerArgument(2, frame);
        if (!from || !count)
            return {};
        const qsizetype size = text->size(), offset = std::clamp<int64_t>(*from, 1, size + 1) - 1;
        return text->sliced(offset, std::min<int64_t>(std::clamp<int64_t>(*count, 0, size), size - offset));
    }

    /// `Copy` of a text in a place, or `UpperCase` or `LowerCase` of one whose letters are Latin.
    bool WriteText(CFrame& frame, QString& out) const override
    {
        using enum TfsMethodVariable::TInline;
        if (!FMethod.Owner)
            return false;
        const std::optional<QStringView> text = FTextCall == TextCopy ? TextView(frame) : TextIn(*FArguments[0], frame);
        if (!text || LiesIn(*text, out))
            return false;
        const qsizetype size = text->size();
        if (FTextCall == TextCopy) {
            out.resize(size);
            std::copy_n(text->data(), size, out.data());
            return true;
        }
        // Other letters change case as the text functions change them, by the tables of Unicode.
        if (std::ranges::any_of(*text, [](QChar character) { return character.unicode() >= 0x80; }))
            return false;
        const char16_t from = FTextCall == TextUpper ? u'a' : u'A', shift = u'a' - u'A';
        out.resize(size);
        char16_t* written = reinterpret_cast<char16_t*>(out.data());
        for (const QChar character : *text) {
            const char16_t code = character.unicode();
            *written++ =
                unsigned(code - from) < 26 ? char16_t(FTextCall == TextUpper ? code - shift : code + shift) : code;
        }
        return true;
    }

    /// `Length` of a text in a place, or `Pos` of texts in places from an integer.
    CNumber Number(CFrame& frame) const override
    {
        if (!FMethod.Owner)
            return {};
        if (FTextCall == TfsMethodVariable::TInline::TextPosition)
            return Position(frame);
        const Variant* text = PlaceOf(*FArguments[0], frame);
        return text && text->IsString() ? CNumber::Of(int64_t{text->Text().size()}) : CNumber();
    }

    /// `Pos` of texts in places from an integer.
    [[gnu::noinline]] CNumber Position(CFrame& frame) const
    {
        const std::optional<QStringView> sought = TextIn(*FArguments[0], frame), text = TextIn(*FArguments[1], frame);
        const std::optional<int64_t> from = IntegerArgument(2, frame);
        if (!sought || !text || !from)
            return {};
        if (sought->isEmpty())
            return CNumber::Of(int64_t{0});
        return CNumber::Of(int64_t{text->indexOf(*sought, std::clamp<int64_t>(*from, 1, text->size() + 1) - 1) + 1});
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
        if (FComputesInPlace)
            if (std::optional<Variant> result = ComputedInPlace(frame))
                return std::move(*result);
        if (FMethod.Owner && FLendsArgument) {
            const COperand argument(*FArguments[0], frame);
            TfsMethodHelper caller({const_cast<Variant*>(&*argument), 1});
            return FMethod.Invoke(caller);
        }
        if (FMethod.Owner)
            return CallHandler(FMethod, FArguments, frame, nullptr, FLent);
        auto* successor = dynamic_cast<TfsMethodVariable*>(frame.Run.Script.Find(FMethod.Name));
        if (!successor)
            RaiseScriptError("Function \"%1\" is no longer available", FMethod.Name);
        const auto keepAlive = successor->shared_from_this();
        CheckArgumentCount(*successor->Signature, FArguments.size());
        return CallHandler(*successor, FArguments, frame);
    }

private:
    /// `Copy` or `Pos` computed from texts in places; nothing where the call is to be made.
    [[gnu::noinline]] std::optional<Variant> ComputedInPlace(CFrame& frame) const
    {
        if (FTextCall == TfsMethodVariable::TInline::TextPosition) {
            const CNumber number = Number(frame);
            return number.Kind != CNumber::None ? std::optional(number.ToVariant()) : std::nullopt;
        }
        const std::optional<QStringView> part = TextView(frame);
        if (!part)
            return {};
        const Variant* whole = PlaceOf(*FArguments[0], frame);
        if (whole && part->size() == whole->Text().size())
            return whole->Text(); // shared, as `mid` shares the whole text
        return part->size() == 1 ? CharacterText(part->front()) : part->toString();
    }

    /// Whether `Copy` or `Pos` can be computed from texts in places and integers, without a call.
    void FindTextCall(const std::vector<TfsParamItem>& params)
    {
        using enum TfsMethodVariable::TInline;
        const TfsMethodVariable::TInline kind = FMethod.InlineAs;
        if ((kind == TextUpper || kind == TextLower) && FLendsArgument && HasTextPlace(*FArguments[0])) {
            FTextCall = kind;
            WritesText = true;
            return;
        }
        const size_t texts = kind == TextCopy ? 1 : kind == TextPosition ? 2 : 0;
        if (texts == 0 || params.size() != 3 || FArguments.size() < 2)
            return;
        for (size_t i = 0; i < params.size(); ++i) {
            const bool given = i < FArguments.size();
            if (i < texts ? !(FLent >> i & 1) || !HasTextPlace(*FArguments[i])
                : given   ? !FArguments[i]->HasNumber
                          : params[i].DefValue->Type() != varInteger)
                return;
        }
        FTextCall = kind;
        FComputesInPlace = true;
        HasTextView = WritesText = kind == TextCopy;
        HasNumber = kind == TextPosition;
    }

    static bool HasTextPlace(const CExpression& argument)
    {
        return argument.OwnSlot >= 0 || argument.FixedPlace || argument.HasPlace || argument.HasTextView;
    }

    /// An integer argument, or its default, where its number is one.
    [[gnu::always_inline]] std::optional<int64_t> IntegerArgument(size_t index, CFrame& frame) const
    {
        if (index >= FArguments.size())
            return FMethod.GetParams()[index].DefValue->ToInt64();
        const CExpression& argument = *FArguments[index];
        const Variant* place = PlaceOf(argument, frame);
        const CNumber number = place ? NumberIn(*place) : argument.Number(frame);
        return number.Kind == CNumber::Integer ? std::optional(number.Int) : std::nullopt;
    }

    const TfsMethodVariable& FMethod;
    TExpressions FArguments;
    /// `Copy` or `Pos`, where `FindTextCall` allows; `None` otherwise.
    TfsMethodVariable::TInline FTextCall = TfsMethodVariable::TInline::None;
    bool FComputesInPlace = false;
    bool FLendsArgument;
    /// The arguments that the handler is lent, a bit for each.
    uint64_t FLent = 0;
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
    IsComplete = true;
    const Variant& initialResult = InitialValues[ResultSlot];
    const bool hasNumberSlots = InitialValues.size() == FirstParamSlot + Signature->Params.size() &&
                                InitialValues.size() <= CNumberSlots::Count &&
                                (initialResult.IsNullOrEmpty() || IsIntegerOrDouble(initialResult)) &&
                                std::ranges::none_of(Signature->Params, &TfsParamItem::IsVarParam);
    if (BuildsFastNodes && Signature->Result && Body.size() == 1 && hasNumberSlots) {
        NumberResult = NumberGiven(*Body.front(), ResultSlot, initialResult, NumberNodes);
        IntegerCode = CIntegerCoder::Compile(*this);
    }
    if (BuildsFastNodes && !Signature->Result)
        IntegerCode = CIntegerCoder::CompileProcedure(*this);
}

void CheckArgumentCount(const TfsSignature& signature, size_t count)
{
    if (count > signature.Params.size())
        RaiseScriptError("Too many arguments for \"%1\"", signature.Name);
    if (static_cast<int>(count) < signature.GetNumberOfRequiredParams())
        RaiseScriptError("Not enough arguments for \"%1\"", signature.Name);
}

Variant CallHandler(const TfsMethodVariable& method, const TExpressions& arguments, CFrame& frame,
                    const Variant* object, uint64_t lent)
{
    const std::vector<TfsParamItem>& params = method.GetParams();
    CScratch<Variant, 6> values(params.size());
    CScratch<Variant*, 6> places(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const Variant* place = i < 64 && (lent >> i & 1) ? PlaceOf(*arguments[i], frame) : nullptr;
        if (!place && i >= arguments.size() && lent != 0 && !params[i].IsVarParam)
            place = &*params[i].DefValue;
        if (!place)
            place =
                &values.Add([&] { return i < arguments.size() ? arguments[i]->Evaluate(frame) : *params[i].DefValue; });
        places.Add([&] { return const_cast<Variant*>(place); });
    }
    TfsMethodHelper caller(std::span<Variant* const>(places.data(), places.size()),
                           object ? &LivingObject(*object) : nullptr);
    Variant result = method.Invoke(caller);
    for (size_t i = 0; i < arguments.size(); ++i)
        if (params[i].IsVarParam && arguments[i]->IsAssignable)
            arguments[i]->Assign(frame, std::move(*places.data()[i]));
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
