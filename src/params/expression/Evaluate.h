#pragma once

#include "platform/runtime/Exception.h"
#include "platform/runtime/Variant.h"

#include <functional>

DECLARE_EXCEPTION(EEvaluateError, Exception);

/// Gets the identifier in lower case.
using IdentifierResolver = std::function<Variant(const QString& identifier)>;
/// Gets the name as written, and one argument as it is, several as an array, none as Unassigned.
using FunctionResolver = std::function<Variant(const QString& name, const Variant& arguments)>;

/// The value of an expression; docs/parameters.md has the language. Either resolver may be empty, and may evaluate
/// further expressions. Conversion errors and the resolvers' exceptions pass through.
Variant EvaluateExpr(const QString& text, const IdentifierResolver& identifiers = {},
                     const FunctionResolver& functions = {});

/// Counts one level of nested evaluation on this thread, and raises `EEvaluateError` long before the stack runs out.
class CNestingGuard {
public:
    CNestingGuard();
    CNestingGuard(const CNestingGuard&) = delete;
    CNestingGuard& operator=(const CNestingGuard&) = delete;
    ~CNestingGuard();
};
