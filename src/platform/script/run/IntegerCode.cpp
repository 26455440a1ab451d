/*
 * Turns integer expressions and statements into steps on numbered registers, and runs those steps
 * in one loop that jumps from label to label. Compile and CompileProcedure make a CIntegerCoder
 * and pass it to the routine's nodes, whose CodeInteger calls back into it. Those calls add steps
 * to FCode and hand on an operand: a register number or, when negative, a constant not yet loaded.
 * An empty operand or a false on the way ends in no code at all. Jumps are added before their goal
 * is known, and Land fills it in later. Run gives false for what integers cannot express, and the
 * caller must then compute the routine another way.
 */
#include "platform/script/run/IntegerCode.h"

#include "platform/script/run/Routine.h"

// The steps. Each binary one comes in two forms, the second of which (`K`) takes the constant in `K` on the right.
// clang-format off
#define INTEGER_BINARY_STEPS(X)                                                                                        \
    X(Add) X(Subtract) X(Multiply) X(IntDivide) X(Modulo) X(ShiftLeft) X(ShiftRight) X(Xor)                           \
    X(Equal) X(NotEqual) X(Less) X(LessOrEqual) X(Greater) X(GreaterOrEqual)                                           \
    X(UnlessEqual) X(UnlessNotEqual) X(UnlessLess) X(UnlessLessOrEqual) X(UnlessGreater) X(UnlessGreaterOrEqual)
// These have no `K` form, but Set keeps its value in `K`, and Load, SetWide and Call keep an index
// there into the places, the wide constants and the calls of the code.
#define INTEGER_OTHER_STEPS(X)                                                                                         \
    X(Negate) X(Not) X(Load) X(Set) X(SetWide) X(Move) X(JumpUnless) X(JumpIf) X(Jump) X(Call) X(Return)
// clang-format on

namespace script {

// The order carries meaning. Run's label table follows it, WithConstant relies on each `K` form
// coming right after its plain form, and JumpUnless relies on the Unless steps repeating the order
// of the comparisons.
enum class CIntegerCode::TOp : uint8_t {
#define INTEGER_STEP(name) name, name##K,
    INTEGER_BINARY_STEPS(INTEGER_STEP)
#undef INTEGER_STEP
#define INTEGER_STEP(name) name,
        INTEGER_OTHER_STEPS(INTEGER_STEP)
#undef INTEGER_STEP
};

namespace {

using TOp = CIntegerCode::TOp;

/// Registers are numbered in a byte.
constexpr int MaxRegisters = 256;

/// `NumberArithmetic` or the comparison of two integers where that gives an integer; false where it gives a double
/// or nothing.
template <TOperator Operation>
[[gnu::always_inline]] inline bool Computed(int64_t left, int64_t right, int64_t& result)
{
    using enum TOperator;
    if constexpr (Operation == Add)
        return !__builtin_add_overflow(left, right, &result);
    else if constexpr (Operation == Subtract)
        return !__builtin_sub_overflow(left, right, &result);
    else if constexpr (Operation == Multiply)
        return !__builtin_mul_overflow(left, right, &result);
    else if constexpr (Operation == IntDivide || Operation == Modulo) {
        // Gives up on a zero divisor before the processor can trap on it.
        if (right == 0)
            return false;
        // The lowest int64_t divided by -1 does not fit, and the plain division would trap, so the
        // quotient is computed as 0 - left with an overflow check. The remainder is 0 for any
        // left.
        if (right == -1) {
            result = 0;
            return Operation == Modulo || !__builtin_sub_overflow(int64_t{0}, left, &result);
        }
        // The 32-bit division cannot overflow, since -1 has been dealt with above. Both widths
        // round toward zero: -7 and 2 give the quotient -3 and the remainder -1.
        if (left == static_cast<int>(left) && right == static_cast<int>(right)) {
            // The same quotient, which the processor finds sooner in 32 bits.
            const int a = static_cast<int>(left), b = static_cast<int>(right);
            result = Operation == Modulo ? a % b : a / b;
        } else {
            result = Operation == Modulo ? left % right : left / right;
        }
        return true;
    } else if constexpr (Operation == ShiftLeft || Operation == ShiftRight) {
        // C++ leaves shifts by a negative count or by 64 and more undefined, so these are settled
        // as 0 first: 1 shifted by 64 gives 0.
        result = right < 0 || right > 63 ? 0 : Operation == ShiftLeft ? left << right : LogicalShiftRight(left, right);
        return true;
    } else if constexpr (Operation == Xor) {
        result = left ^ right;
        return true;
    } else {
        // The truth value is stored as 0 or 1, which the Not step depends on.
        result = Operation == Equal         ? left == right
                 : Operation == NotEqual    ? left != right
                 : Operation == Less        ? left < right
                 : Operation == LessOrEqual ? left <= right
                 : Operation == Greater     ? left > right
                                            : left >= right;
        return true;
    }
}

/// The step of an operator, in its form with two registers.
std::optional<TOp> StepOf(TOperator operation)
{
    using enum TOperator;
    static const std::map<TOperator, TOp> steps = {
        {Add, TOp::Add},
        {Subtract, TOp::Subtract},
        {Multiply, TOp::Multiply},
        {IntDivide, TOp::IntDivide},
        {Modulo, TOp::Modulo},
        {ShiftLeft, TOp::ShiftLeft},
        {ShiftRight, TOp::ShiftRight},
        {Xor, TOp::Xor},
        {Equal, TOp::Equal},
        {NotEqual, TOp::NotEqual},
        {Less, TOp::Less},
        {LessOrEqual, TOp::LessOrEqual},
        {Greater, TOp::Greater},
        {GreaterOrEqual, TOp::GreaterOrEqual},
    };
    // An operator missing from the table, such as And or Or, has no single step; Binary then gives
    // no operand. Logical codes those two with jumps.
    const auto step = steps.find(operation);
    return step == steps.end() ? std::nullopt : std::optional(step->second);
}

TOp WithConstant(TOp op)
{
    // Holds just for the binary steps, which come in pairs: Add is 0 and AddK is 1. For a step
    // such as Move the next value would be an unrelated step.
    return TOp(static_cast<uint8_t>(op) + 1);
}

} // namespace

/// Where a call returns to.
struct CIntegerCode::CReturn {
    const CIntegerCode* Code;
    // The call step itself, not the one after it: its Target names the caller's register for the
    // value, and the run goes on at the step that follows.
    const CStep* Call;
    int64_t* Registers;
};

/// The registers of the calls that run on this thread, one call's after its caller's, and where each returns to.
/// Integer code calls nothing but integer code, so only one run at a time uses them.
struct CIntegerCode::CStack {
    // Deep recursion ends at whichever runs out first: 65536 registers or 8192 pending returns.
    // With 20 registers per call the registers give out after roughly 3,270 calls.
    static constexpr size_t RegisterCount = size_t{1} << 16, ReturnCount = size_t{1} << 13;
    // Left uninitialized, and runs leave their values behind, so code must write a register before
    // it reads it.
    std::unique_ptr<int64_t[]> Registers = std::make_unique_for_overwrite<int64_t[]>(RegisterCount);
    std::unique_ptr<CReturn[]> Returns = std::make_unique_for_overwrite<CReturn[]>(ReturnCount);
};

// Until the outermost Return, steps write to nothing but the thread's registers and returns. A run
// that gives false therefore leaves `params` and `result` as they were, and the routine can be
// computed afresh from the same arguments.
bool CIntegerCode::Run(int64_t* params, int64_t& result) const
{
    // Label addresses, indexed by the value of TOp. Both are made from the same two lists, so a
    // step added to a list also needs its label here.
    static const void* const steps[] = {
#define INTEGER_STEP(name) &&Do##name, &&Do##name##K,
        INTEGER_BINARY_STEPS(INTEGER_STEP)
#undef INTEGER_STEP
#define INTEGER_STEP(name) &&Do##name,
            INTEGER_OTHER_STEPS(INTEGER_STEP)
#undef INTEGER_STEP
    };
    thread_local CStack stack;
    // A call whose registers or return would not fit gives up, and its nodes compute it.
    int64_t* const registersEnd = stack.Registers.get() + CStack::RegisterCount - MaxParams - 1;
    CReturn* const outermost = stack.Returns.get();
    CReturn* const returnsEnd = outermost + CStack::ReturnCount;
    const CIntegerCode* code = this;
    int64_t* r = stack.Registers.get();
    if (r + FRegisterCount > registersEnd)
        return false;
    CReturn* returns = outermost;
    r[CRoutine::ResultSlot] = FInitialResult;
    // The registers have room for every parameter that there may be, so that they are copied without a loop.
    __builtin_memcpy(r + CRoutine::FirstParamSlot, params, sizeof(CArguments));
    const CStep* first = FSteps.data();
    const CStep* step = first;
    // Each step goes straight on to the next, or to the one it jumps to.
#define INTEGER_NEXT goto* steps[static_cast<uint8_t>((++step)->Op)]
// Next counts from the first step of the running code, so `first` has to change together with
// `code` on every call and return.
#define INTEGER_JUMP_UNLESS(holds)                                                                                     \
    do {                                                                                                               \
        step = (holds) ? step + 1 : first + step->Next;                                                                \
        goto* steps[static_cast<uint8_t>(step->Op)];                                                                   \
    } while (false)
    goto* steps[static_cast<uint8_t>(step->Op)];
// The operands are passed by value, so Target may be the same register as A or B. An overflow
// leaves a wrapped number in Target, which does no harm because the run ends there.
#define INTEGER_STEP(name)                                                                                             \
    Do##name : if (!Computed<TOperator::name>(r[step->A], r[step->B], r[step->Target])) return false;                  \
    INTEGER_NEXT;                                                                                                      \
    Do##name##K : if (!Computed<TOperator::name>(r[step->A], step->K, r[step->Target])) return false;                  \
    INTEGER_NEXT;
    INTEGER_STEP(Add)
    INTEGER_STEP(Subtract)
    INTEGER_STEP(Multiply)
    INTEGER_STEP(IntDivide)
    INTEGER_STEP(Modulo)
    INTEGER_STEP(ShiftLeft)
    INTEGER_STEP(ShiftRight)
    INTEGER_STEP(Xor)
    INTEGER_STEP(Equal)
    INTEGER_STEP(NotEqual)
    INTEGER_STEP(Less)
    INTEGER_STEP(LessOrEqual)
    INTEGER_STEP(Greater)
    INTEGER_STEP(GreaterOrEqual)
#undef INTEGER_STEP
#define INTEGER_STEP(name, relation)                                                                                   \
    DoUnless##name : INTEGER_JUMP_UNLESS(r[step->A] relation r[step->B]);                                              \
    DoUnless##name##K : INTEGER_JUMP_UNLESS(r[step->A] relation step->K);
    INTEGER_STEP(Equal, ==)
    INTEGER_STEP(NotEqual, !=)
    INTEGER_STEP(Less, <)
    INTEGER_STEP(LessOrEqual, <=)
    INTEGER_STEP(Greater, >)
    INTEGER_STEP(GreaterOrEqual, >=)
#undef INTEGER_STEP
DoNegate:
    // Negating the lowest int64_t overflows, so that gives up too.
    if (!Computed<TOperator::Subtract>(0, r[step->A], r[step->Target]))
        return false;
    INTEGER_NEXT;
DoNot:
    // Right for 0 and 1 only: 1 becomes 0, whereas 5 would become -4, which the jumps still take
    // as true.
    r[step->Target] = 1 - r[step->A];
    INTEGER_NEXT;
DoLoad : {
    // The place is read anew each time, as its Variant may hold another value, or no integer any
    // more, since the code was made. It is looked up in `code`, which inside a call is the
    // callee's and not `this`.
    const CNumber number = NumberIn(*code->FPlaces[step->K]);
    if (number.Kind != CNumber::Integer)
        return false;
    r[step->Target] = number.Int;
    INTEGER_NEXT;
}
DoSet:
    r[step->Target] = step->K;
    INTEGER_NEXT;
DoSetWide:
    r[step->Target] = code->FWideConstants[step->K];
    INTEGER_NEXT;
DoMove:
    r[step->Target] = r[step->A];
    INTEGER_NEXT;
DoJumpUnless:
    INTEGER_JUMP_UNLESS(r[step->A] != 0);
DoJumpIf:
    // The condition is reversed, because the macro jumps where it does not hold: a register other
    // than 0 jumps.
    INTEGER_JUMP_UNLESS(r[step->A] == 0);
DoJump:
    INTEGER_JUMP_UNLESS(false);
DoCall : {
    // The callee's registers follow the caller's, and it runs in this loop.
    const CCall& call = code->FCalls[step->K];
    // The callee's code is looked up at run time, since a routine that calls itself has none yet
    // while it is being compiled. Without code the whole run gives up, including the callers' work
    // so far.
    const CIntegerCode* callee = call.Routine->IntegerCode.get();
    int64_t* const calleeRegisters = r + code->FRegisterCount;
    if (!callee || calleeRegisters + callee->FRegisterCount > registersEnd || returns == returnsEnd)
        return false;
    calleeRegisters[CRoutine::ResultSlot] = callee->FInitialResult;
    // Arguments are gathered from scattered registers of the caller into the callee's parameter
    // slots. If the caller has 6 registers, the callee's register 0 is the caller's `r[6]`, so
    // neither overwrites the other.
    for (size_t i = 0; i < call.Count; ++i)
        calleeRegisters[CRoutine::FirstParamSlot + i] = r[code->FArguments[call.First + i]];
    *returns++ = {code, step, r};
    code = callee;
    r = calleeRegisters;
    first = step = code->FSteps.data();
    goto* steps[static_cast<uint8_t>(step->Op)];
}
DoReturn : {
    // Read before `r` goes back to the caller's registers.
    const int64_t value = r[step->A];
    if (returns == outermost) {
        result = value;
        // Hands back the parameters as the code left them, which is how a procedure's var
        // parameters reach the caller. The whole array is copied, so entries past the routine's
        // own parameters come back with whatever those registers hold.
        __builtin_memcpy(params, r + CRoutine::FirstParamSlot, sizeof(CArguments));
        return true;
    }
    const CReturn& back = *--returns;
    code = back.Code;
    // INTEGER_NEXT then moves past the call step, so the call is not made again.
    step = back.Call;
    r = back.Registers;
    first = code->FSteps.data();
    r[step->Target] = value;
    INTEGER_NEXT;
}
#undef INTEGER_NEXT
#undef INTEGER_JUMP_UNLESS
}

CIntegerCoder::CIntegerCoder(const CRoutine& routine, bool isProcedure) : FRoutine(routine), FIsProcedure(isProcedure)
{
    FCode->FParamCount = static_cast<int>(routine.Signature->Params.size());
    // The first registers mirror the routine's slots: result and parameters, and for a procedure
    // its locals as well. Registers for intermediate values are numbered after them.
    FCode->FRegisterCount =
        isProcedure ? static_cast<int>(routine.InitialValues.size()) : CRoutine::FirstParamSlot + FCode->FParamCount;
    const CNumber initial = NumberIn(routine.InitialValues[CRoutine::ResultSlot]);
    // The 0 for a result that is no integer is never read as a variable, because Slot refuses that
    // slot.
    FCode->FInitialResult = initial.Kind == CNumber::Integer ? initial.Int : 0;
}

bool CIntegerCoder::HasIntegerSignature(const CRoutine& routine)
{
    const TfsSignature& signature = *routine.Signature;
    // Var parameters are ruled out because a call copies arguments into the callee's registers and
    // brings back nothing but the result.
    return signature.Result && signature.Result->Kind == fvtInt && signature.Params.size() <= CIntegerCode::MaxParams &&
           std::ranges::all_of(signature.Params, [](const TfsParamItem& param) {
               return !param.IsVarParam && param.Type.Kind == fvtInt;
           });
}

std::shared_ptr<const CIntegerCode> CIntegerCoder::Compile(const CRoutine& routine)
{
    if (!routine.NumberResult || !HasIntegerSignature(routine))
        return nullptr;
    CIntegerCoder coder(routine, false);
    // Coding stops at the first node that gives no operand. The steps added by then are dropped
    // together with the coder.
    const TOperand result = routine.NumberResult->CodeInteger(coder);
    const std::optional<int> held = result ? coder.InRegister(*result) : std::nullopt;
    if (!held || !coder.Add(TOp::Return, *held, 0, 0, false) || coder.FFailed)
        return nullptr;
    return coder.FCode;
}

std::shared_ptr<const CIntegerCode> CIntegerCoder::CompileProcedure(const CRoutine& routine)
{
    const TfsSignature& signature = *routine.Signature;
    // Unlike in a function, var parameters are allowed, since Run copies the parameters back at
    // the end.
    if (signature.Result || signature.Params.size() > CIntegerCode::MaxParams ||
        std::ranges::any_of(signature.Params, [](const TfsParamItem& param) { return param.Type.Kind != fvtInt; }))
        return nullptr;
    // The locals are set by steps at the head of the code. They run after Run's fixed-size copy of
    // the parameters, which may have written over the locals' registers.
    CIntegerCoder coder(routine, true);
    // The locals start with their initial values; the code reads only those that are integers.
    for (size_t slot = CRoutine::FirstParamSlot + signature.Params.size(); slot < routine.InitialValues.size(); ++slot)
        if (const CNumber initial = NumberIn(routine.InitialValues[slot]); initial.Kind == CNumber::Integer)
            coder.Store(static_cast<int>(slot), coder.Constant(initial));
    const bool coded =
        std::ranges::all_of(routine.Body, [&](const TStatement& statement) { return statement->CodeInteger(coder); });
    // A procedure has no value, but Run needs a Return to end, so it returns the result slot.
    if (!coded || !coder.Add(TOp::Return, CRoutine::ResultSlot, 0, 0, false) || coder.FFailed)
        return nullptr;
    return coder.FCode;
}

CIntegerCoder::TOperand CIntegerCoder::Slot(int slot, const TfsType& type) const
{
    // A slot that starts with no integer has no register to read: the result of a function of no number, or a
    // local of a procedure that holds no integer.
    const bool isParam = slot >= CRoutine::FirstParamSlot && slot < CRoutine::FirstParamSlot + FCode->FParamCount;
    const bool isLocal = FIsProcedure && slot >= CRoutine::FirstParamSlot + FCode->FParamCount &&
                         slot < static_cast<int>(FRoutine.InitialValues.size());
    const bool isResult = !FIsProcedure && slot == CRoutine::ResultSlot;
    if (type.Kind != fvtInt || !(isParam || isLocal || isResult))
        return {};
    if (!isParam && NumberIn(FRoutine.InitialValues[slot]).Kind != CNumber::Integer)
        return {};
    // A variable's register has the number of its slot. The operand is that register itself and
    // not a copy, so whoever needs to write must use another one.
    return slot;
}

CIntegerCoder::TOperand CIntegerCoder::Constant(CNumber number)
{
    if (number.Kind != CNumber::Integer)
        return {};
    FConstants.push_back(number.Int);
    // The complement of the index keeps constants apart from registers: the first constant is -1,
    // the second -2, and `~` turns them back into 0 and 1. No step is added yet, so that the value
    // can still go into a `K`.
    return ~static_cast<TIntegerOperand>(FConstants.size() - 1);
}

CIntegerCoder::TOperand CIntegerCoder::Place(const Variant& place, const TfsType& type)
{
    if (type.Kind != fvtInt || FIsProcedure)
        return {};
    // The code keeps the address, so the Variant must stay where it is for as long as the code is
    // used.
    FCode->FPlaces.push_back(&place);
    return Add(TOp::Load, 0, 0, static_cast<int64_t>(FCode->FPlaces.size() - 1));
}

CIntegerCoder::TOperand CIntegerCoder::Arithmetic(TOperator operation, TOperand left, TOperand right)
{
    if (!left || !right)
        return {};
    return Binary(operation, *left, *right);
}

CIntegerCoder::TOperand CIntegerCoder::Binary(TOperator operation, TIntegerOperand a, TIntegerOperand b)
{
    // For example, `5 < x` becomes `x > 5` and needs the single step GreaterK. `10 - x` has no
    // such twin, so 10 is first set in a register.
    if (a < 0 && b >= 0) {
        // A constant on the left changes places with the right operand where the result stays the same.
        using enum TOperator;
        static const std::map<TOperator, TOperator> swapped = {
            {Add, Add},      {Multiply, Multiply},          {Xor, Xor},
            {Equal, Equal},  {NotEqual, NotEqual},          {Less, Greater},
            {Greater, Less}, {LessOrEqual, GreaterOrEqual}, {GreaterOrEqual, LessOrEqual},
        };
        if (const auto other = swapped.find(operation); other != swapped.end()) {
            operation = other->second;
            std::swap(a, b);
        }
    }
    const std::optional<TOp> op = StepOf(operation);
    const std::optional<int> left = op ? InRegister(a) : std::nullopt;
    if (!left)
        return {};
    // A constant that fits in 32 bits goes into the step; a larger one takes a register of its
    // own. With two constants, as in `2 + 3`, the left one is set in a register and the right one
    // becomes `K`.
    if (b < 0 && FConstants[~b] == static_cast<int32_t>(FConstants[~b]))
        return Add(WithConstant(*op), *left, 0, FConstants[~b]);
    const std::optional<int> right = InRegister(b);
    return right ? Add(*op, *left, *right) : TOperand();
}

std::optional<int> CIntegerCoder::InRegister(TIntegerOperand operand)
{
    if (operand >= 0)
        return operand;
    // Each use of a constant this way adds a step and takes a new register.
    const int64_t value = FConstants[~operand];
    if (value == static_cast<int32_t>(value))
        return Add(TOp::Set, 0, 0, value);
    FCode->FWideConstants.push_back(value);
    return Add(TOp::SetWide, 0, 0, static_cast<int64_t>(FCode->FWideConstants.size() - 1));
}

CIntegerCoder::TOperand CIntegerCoder::Negation(TOperand operand)
{
    const std::optional<int> held = operand ? InRegister(*operand) : std::nullopt;
    return held ? Add(TOp::Negate, *held) : TOperand();
}

CIntegerCoder::TOperand CIntegerCoder::Comparison(TOperator relation, TOperand left, TOperand right)
{
    return Arithmetic(relation, left, right);
}

CIntegerCoder::TOperand CIntegerCoder::Not(TOperand test)
{
    const std::optional<int> held = test ? InRegister(*test) : std::nullopt;
    return held ? Add(TOp::Not, *held) : TOperand();
}

CIntegerCoder::TOperand CIntegerCoder::Logical(TOperator operation, const CExpression& left, const CExpression& right)
{
    if (operation != TOperator::And && operation != TOperator::Or)
        return {};
    const TOperand first = left.CodeIntegerTest(*this);
    const std::optional<int> firstHeld = first ? InRegister(*first) : std::nullopt;
    if (!firstHeld)
        return {};
    // Both tests write this one register, so the value is in the same place whichever way the run
    // came. The first test is copied, because its own register may be that of a variable.
    const int result = FCode->FRegisterCount++;
    Add(TOp::Move, *firstHeld, 0, 0, false, result);
    // The left test settles `and` where it is false and `or` where it is true.
    const size_t settled = Jump(operation == TOperator::And ? TOp::JumpUnless : TOp::JumpIf, result);
    const TOperand second = right.CodeIntegerTest(*this);
    const std::optional<int> secondHeld = second ? InRegister(*second) : std::nullopt;
    if (!secondHeld)
        return {};
    Add(TOp::Move, *secondHeld, 0, 0, false, result);
    // Lands behind the second Move, so a settled result stays. For `a and b` with `a` at 0, the
    // result is 0 and the steps of `b` do not run, so they cannot make the run give up.
    Land(settled);
    return result;
}

CIntegerCoder::TOperand CIntegerCoder::Call(const CRoutine& routine, std::span<const TOperand> arguments)
{
    // A routine that is complete without code would only make this code give up; this one keeps to its nodes then.
    if (FIsProcedure || !HasIntegerSignature(routine) ||
        (routine.IsComplete && !routine.IntegerCode && &routine != &FRoutine))
        return {};
    std::vector<uint8_t> held;
    for (const TOperand& argument : arguments) {
        const std::optional<int> inRegister = argument ? InRegister(*argument) : std::nullopt;
        if (!inRegister)
            return {};
        // Register numbers fit in a byte: once there are more than 256 registers Add fails, and
        // the code is dropped.
        held.push_back(static_cast<uint8_t>(*inRegister));
    }
    // The start of the list is noted before the arguments are appended. After a call with 2
    // arguments, the next call's list starts at 2. Inner calls have been added by now, so each
    // list stays in one piece.
    FCode->FCalls.push_back({&routine, FCode->FArguments.size(), held.size()});
    FCode->FArguments.insert(FCode->FArguments.end(), held.begin(), held.end());
    return Add(TOp::Call, 0, 0, static_cast<int64_t>(FCode->FCalls.size() - 1));
}

CIntegerCoder::TOperand CIntegerCoder::Cases(std::span<const CCase> cases)
{
    const int result = FCode->FRegisterCount++;
    std::vector<size_t> ends;
    for (const CCase& option : cases) {
        std::optional<size_t> next;
        if (option.Test) {
            const TOperand test = option.Test->CodeIntegerTest(*this);
            const std::optional<int> held = test ? InRegister(*test) : std::nullopt;
            if (!held)
                return {};
            // Skips this case's value when the test fails; Land below points it at the test of the
            // next case.
            next = JumpUnless(*held);
        }
        const TOperand value = option.Value->CodeInteger(*this);
        if (!value)
            return {};
        if (!Store(result, value))
            return {};
        // A case without a test is taken whenever it is reached, so it ends the chain, and each
        // earlier case's closing jump lands here.
        if (!next) {
            for (const size_t end : ends)
                Land(end);
            return result;
        }
        ends.push_back(Jump(TOp::Jump));
        Land(*next);
    }
    return {}; // the last case has no test
}

bool CIntegerCoder::Store(int target, TOperand value)
{
    if (!value)
        return false;
    if (*value >= 0)
        return Add(TOp::Move, *value, 0, 0, false, target).has_value();
    // A small constant is set straight in the target, which saves a register and a Move.
    if (const int64_t constant = FConstants[~*value]; constant == static_cast<int32_t>(constant))
        return Add(TOp::Set, 0, 0, constant, false, target).has_value();
    const std::optional<int> held = InRegister(*value);
    return held && Add(TOp::Move, *held, 0, 0, false, target);
}

bool CIntegerCoder::If(const CExpression& condition, const CStatement& then, const CStatement* otherwise)
{
    const TOperand test = condition.CodeIntegerTest(*this);
    const std::optional<int> held = test ? InRegister(*test) : std::nullopt;
    if (!held)
        return false;
    const size_t skip = JumpUnless(*held);
    if (!then.CodeInteger(*this))
        return false;
    if (!otherwise) {
        Land(skip);
        return true;
    }
    // The jump over the second branch has to come before `Land(skip)`, or a failed test would land
    // on it and skip that branch. With JumpUnless at 4 and this jump at 7, step 4 goes to 8, and
    // this one to the end of the second branch.
    const size_t end = Jump(TOp::Jump);
    Land(skip);
    if (!otherwise->CodeInteger(*this))
        return false;
    Land(end);
    return true;
}

CIntegerCoder::TOperand CIntegerCoder::Add(TOp op, int a, int b, int64_t k, bool writes, int target)
{
    // Every written value gets a new register and none is used again, so long expressions can run
    // out of them.
    if (writes)
        target = FCode->FRegisterCount++;
    // Failure is final: later calls add nothing, so callers such as Jump may ignore the result and
    // leave it to Compile or CompileProcedure to notice.
    if (FCode->FRegisterCount > MaxRegisters || k != static_cast<int32_t>(k))
        FFailed = true;
    if (FFailed)
        return {};
    FCode->FSteps.push_back(
        {op, static_cast<uint8_t>(target), static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<int32_t>(k)});
    return target;
}

size_t CIntegerCoder::Jump(TOp op, int test)
{
    Add(op, test, 0, 0, false);
    // After a failure this index does not belong to the jump, which is why Land does nothing then.
    return FCode->FSteps.size() - 1;
}

size_t CIntegerCoder::JumpUnless(int test)
{
    std::vector<CIntegerCode::CStep>& steps = FCode->FSteps;
    const auto op = steps.empty() ? 0 : static_cast<int>(steps.back().Op);
    const int equal = static_cast<int>(TOp::Equal), greaterOrEqualK = static_cast<int>(TOp::GreaterOrEqualK);
    // A result of `and` or `or` ends in a Move, so it falls outside this range and gets a
    // JumpUnless of its own.
    if (!steps.empty() && steps.back().Target == test && op >= equal && op <= greaterOrEqualK) {
        // The comparison's register is read by nothing else: the comparison becomes the jump.
        steps.back().Op = TOp(op - equal + static_cast<int>(TOp::UnlessEqual));
        return steps.size() - 1;
    }
    return Jump(TOp::JumpUnless, test);
}

void CIntegerCoder::Land(size_t step)
{
    // The goal is the step that will be added next. It exists in the end, because a Return closes
    // all finished code.
    if (!FFailed)
        FCode->FSteps[step].Next = static_cast<uint32_t>(FCode->FSteps.size());
}

} // namespace script
