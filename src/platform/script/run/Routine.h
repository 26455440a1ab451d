#pragma once

#include "platform/script/run/IntegerCode.h"

#include <deque>

namespace script {

/// A function or procedure of a script, or its main block.
struct CRoutine {
    static constexpr int ResultSlot = 0;
    static constexpr int FirstParamSlot = 1;

    /// For a routine that is declared at the top level; `arguments` are complete.
    Variant Call(CRun& run, std::span<Variant> arguments) const;
    /// Runs the body in a frame whose parameters are set.
    Variant Run(CFrame& frame) const;

    /// Called once the body is complete.
    void FindNumberResult();

    std::shared_ptr<const TfsSignature> Signature = std::make_shared<TfsSignature>();
    /// One for every slot: the result, the parameters, the local variables.
    std::vector<Variant> InitialValues = {Variant()};
    TStatements Body;
    /// Of a function without local variables whose body only gives `Result` a value that has a number, perhaps
    /// chosen by `if` tests of such values: what a call may compute as a number in place of running the body. Null
    /// for any other routine.
    const CExpression* NumberResult = nullptr;
    TExpressions NumberNodes;
    /// What computes `NumberResult` without its nodes, where all of them have such a form.
    std::shared_ptr<const CIntegerCode> IntegerCode;
    /// Set once the body is.
    bool IsComplete = false;
};

struct CProgram {
    /// Gives the global variables their initial values.
    CRoutine Initializer;
    CRoutine Main;
    std::deque<CRoutine> Routines;
    /// What the program has added to its engine.
    std::vector<std::shared_ptr<TfsCustomVariable>> Declared;
    /// The items and other programs that its nodes point at.
    std::vector<std::shared_ptr<const void>> Kept;
};

/// Allows the scripts running on this thread, however they call each other, a fixed share of its stack.
class CStackBudget {
public:
    CStackBudget();
    ~CStackBudget();
    /// Raises `EScriptError` once the share is used up.
    static void Check();

private:
    bool FIsOutermost;
};

void CheckArgumentCount(const TfsSignature& signature, size_t count);

/// `levelsOut` leads to the frame of the routine that declares this one; negative for one at the top level.
TExpression MakeRoutineCall(const CRoutine& routine, int levelsOut, TExpressions arguments);
TExpression MakeMethodCall(const TfsMethodVariable& method, TExpressions arguments);
/// Calls a handler of the program, adding the defaults and passing `var` parameters back.
/// A handler that runs no script is lent the arguments whose bits `lent` sets, where they lie.
Variant CallHandler(const TfsMethodVariable& method, const TExpressions& arguments, CFrame& frame,
                    const Variant* object = nullptr, uint64_t lent = 0);

} // namespace script
