#pragma once

#include "platform/script/run/Nodes.h"

namespace script {

/// Runs the statements until one leaves the straight path.
TFlow RunAll(const TStatements& statements, CFrame& frame);

/// Whether storing the number in a variable of the type would leave it as it is.
inline bool KeepsAsItIs(const TfsType& type, CNumber number)
{
    return type.Kind == fvtVariant || type.Kind == (number.Kind == CNumber::Integer ? fvtInt : fvtFloat);
}
/// When the statement only gives a plain local in `slot`, which starts as `initial`, a value that has a number, perhaps
/// chosen by `if` tests of such values, in blocks or not: what computes that number without running the statement,
/// as `Number` does, but without noting places for errors. Null for any other statement. The nodes that it makes
/// are added to `owned`.
const CExpression* NumberGiven(const CStatement& statement, int slot, const Variant& initial, TExpressions& owned);

struct CCaseBranch {
    CChoices Labels;
    TStatement Body;
};

TStatement MakeBlock(TStatements statements);
TStatement MakeJump(TFlow flow);
TStatement MakeCallStatement(TExpression call);
TStatement MakeAssignment(TExpression target, TExpression value);
/// `Inc` and `Dec`
TStatement MakeIncrement(TExpression target, TOperator operation, TExpression step);
TStatement MakeSetLength(TExpression target, TExpression length);
/// `otherwise` may be null.
TStatement MakeIf(TExpression condition, TStatement then, TStatement otherwise);
TStatement MakeCase(TExpression selector, std::vector<CCaseBranch> branches, TStatements otherwise);
TStatement MakeWhile(TExpression condition, TStatement body);
TStatement MakeRepeat(TStatements body, TExpression condition, TfsPosition conditionPosition);
TStatement MakeFor(TExpression counter, TExpression first, TExpression last, int step, TStatement body);
TStatement MakeTryExcept(TStatements body, TStatements handler);
TStatement MakeTryFinally(TStatements body, TStatements cleanup);

} // namespace script
