#pragma once

#include "platform/script/run/Nodes.h"

namespace script {

TExpression MakeConstant(Variant value);
TExpression MakeArray(TExpressions items);
TExpression MakeUnary(Variant (*operation)(const Variant&), TExpression operand);
TExpression MakeBinary(TOperator operation, TExpression left, TExpression right);
TExpression MakeConditional(TExpression condition, TExpression whenTrue, TExpression whenFalse);
TExpression MakeInChoices(TExpression value, CChoices choices);
TExpression MakeInArray(TExpression value, TExpression array);
TExpression MakeConversion(TExpression value, const TfsType& type);
TExpression MakeExceptionMessage();

/// When `sum` is `variable + a + b...`, takes a, b... out of it, which leaves it unusable. Otherwise gives nothing.
TExpressions TakeAddends(CExpression& sum, const CVariable& variable);

/// Gives a variable its declared type. One of integers or doubles reads as a number where it holds one.
void SetType(CExpression& variable, const TfsType& type);
TExpression MakeGlobal(TfsVariable& variable);
/// A slot of the frame `levelsOut` routines further out.
TExpression MakeLocal(int levelsOut, int slot, bool isReference);
/// An item of an array or a character of a text.
TExpression MakeIndexed(TExpression container, TExpression index);

} // namespace script
