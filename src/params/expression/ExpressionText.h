#pragma once

#include "params/expression/Operators.h"

#include <vector>

/// The text without the blanks outside its literals. Raises for a character that no expression may hold, and for
/// blanks inside a word or number.
QString PrepareExpression(const QString& text);

/// "<name>", which asks for an identifier even when it is spelt like a keyword.
bool IsAngleIdentifier(QStringView text);

/// The top level of a prepared expression: what stands outside literals and brackets.
struct CExpressionOutline {
    /// The operator that is applied last, and where it stands.
    TOperator Operator = TOperator::None;
    qsizetype OperatorStart = 0, OperatorEnd = 0;
    /// From right to left.
    std::vector<qsizetype> Commas;
    /// Where the last pair of brackets and the last literal open; -1 for none.
    qsizetype LastBracket = -1, LastLiteral = -1;
};

/// Raises for a malformed operator and for a bracket that is not closed.
CExpressionOutline OutlineOf(QStringView text, bool angleIdentifiers);

/// The length of the run of identifier and number characters that the text begins with.
qsizetype WordLength(QStringView text);
