#pragma once

#include "platform/script/run/Nodes.h"

namespace script {

struct CRoutine;

/// A register where it is not negative, otherwise the constant `~operand`.
using TIntegerOperand = int;

/// A function of `Integer` parameters and result that only computes a number from them (see
/// `CRoutine::NumberResult`), compiled into steps over registers of 64-bit integers: a call of it makes no
/// `Variant`s, checks no kinds and takes no virtual call for each node. Wherever a value would be no 64-bit integer
/// (an overflow to a double, a global that holds something else) or an operation would raise, it gives up, and the
/// call is computed by the nodes, as before.
class CIntegerCode {
public:
    static constexpr int MaxParams = 5;

    /// The parameters of a call, the first `Params.size()` of them set.
    using CArguments = std::array<int64_t, MaxParams>;

    /// Gives false where the nodes are to compute the call. Calls inside run in the same loop, without the
    /// processor's stack, down to a depth of some thousands, below which the code gives up. `params` are given the
    /// parameters' last values, for `var` parameters.
    bool Run(int64_t* params, int64_t& result) const;

    /// What a step does.
    enum class TOp : uint8_t;

private:
    friend class CIntegerCoder;

    /// Registers are numbered below 256. `K` is the constant of a step whose right operand is one, and the index of
    /// what `Load` reads and what `Call` calls.
    struct CStep {
        TOp Op;
        uint8_t Target = 0, A = 0, B = 0;
        int32_t K = 0;
        /// Of a jump: the step that it leads to.
        uint32_t Next = 0;
    };

    struct CReturn;
    struct CStack;

    struct CCall {
        const CRoutine* Routine;
        /// In `FArguments`, registers.
        size_t First, Count;
    };

    std::vector<CStep> FSteps;
    std::vector<CCall> FCalls;
    std::vector<uint8_t> FArguments;
    /// The places that `Load` steps read, and the constants too wide for `K`.
    std::vector<const Variant*> FPlaces;
    std::vector<int64_t> FWideConstants;
    int64_t FInitialResult = 0;
    int FParamCount = 0;
    /// The routine's slots, the result and then the parameters, and after them those of the values computed.
    int FRegisterCount = 0;
};

/// Builds the integer code of a routine from the nodes of its result, which describe themselves to it (see
/// `CExpression::CodeInteger`). Nothing is given for a node that has no such form, and then no code for the routine.
class CIntegerCoder {
public:
    using TOperand = std::optional<TIntegerOperand>;

    /// The code of the routine's `NumberResult`, or null.
    static std::shared_ptr<const CIntegerCode> Compile(const CRoutine& routine);
    /// The code of a procedure of `Integer` parameters, `var` or not, whose statements only give its parameters and
    /// `Integer` locals integers computed from them, perhaps chosen by `if` tests of them; or null. It reads no
    /// global and calls nothing, so that it may hold its `var` parameters in registers, to be stored at the end.
    static std::shared_ptr<const CIntegerCode> CompileProcedure(const CRoutine& routine);
    /// Whether a call of the routine may be coded: one of `Integer` parameters and result.
    static bool HasIntegerSignature(const CRoutine& routine);

    /// The register of a slot of the routine's own frame, holding a value of the type.
    TOperand Slot(int slot, const TfsType& type) const;
    TOperand Constant(CNumber number);
    TOperand Place(const Variant& place, const TfsType& type);
    TOperand Arithmetic(TOperator operation, TOperand left, TOperand right);
    TOperand Negation(TOperand operand);
    /// A test of 1 or 0.
    TOperand Comparison(TOperator relation, TOperand left, TOperand right);
    TOperand Not(TOperand test);
    /// `and` or `or` of two tests, of which the right one is computed only where the left one leaves it open.
    TOperand Logical(TOperator operation, const CExpression& left, const CExpression& right);
    TOperand Call(const CRoutine& routine, std::span<const TOperand> arguments);
    /// The value of the first case whose test holds; the last one has no test.
    struct CCase {
        const CExpression* Test;
        const CExpression* Value;
    };
    TOperand Cases(std::span<const CCase> cases);
    /// Of a procedure's statements.
    bool Store(int target, TOperand value);
    bool If(const CExpression& condition, const CStatement& then, const CStatement* otherwise);

private:
    CIntegerCoder(const CRoutine& routine, bool isProcedure);
    /// A step that writes a new register from `a` and `b`, a constant `a` moved into a register first.
    TOperand Binary(TOperator operation, TIntegerOperand a, TIntegerOperand b);
    std::optional<int> InRegister(TIntegerOperand operand);
    /// Adds the step, writing a new register where `writes`; gives the register written.
    TOperand Add(CIntegerCode::TOp op, int a = 0, int b = 0, int64_t k = 0, bool writes = true, int target = 0);
    /// A jump to be led on by `Land`.
    size_t Jump(CIntegerCode::TOp op, int test = 0);
    /// A jump where the test in a register fails, fused with the comparison that computes it where that is the last
    /// step.
    size_t JumpUnless(int test);
    /// Makes the jump at `step` lead to the next step.
    void Land(size_t step);

    const CRoutine& FRoutine;
    const bool FIsProcedure;
    std::vector<int64_t> FConstants;
    /// Set once the registers are used up.
    bool FFailed = false;
    std::shared_ptr<CIntegerCode> FCode = std::make_shared<CIntegerCode>();
};

} // namespace script
