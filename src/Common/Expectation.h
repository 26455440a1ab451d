#pragma once

#include "platform/runtime/Exception.h"

/// A condition that must hold did not. The message names it and its place in the source.
class EExpectationFail : public Exception {
public:
    EExpectationFail(const QString& condition, const QString& message, const QString& file, const QString& function,
                     int line);
};

/// `signature` is the compiler's description of the enclosing function.
[[noreturn]] void FailExpectation(const char* condition, const QString& message, const char* file,
                                  const char* signature, int line);

/// Raises EExpectationFail unless the condition holds; the message, when given, is shown in its place.
#define EXPECTATION_MSG(condition, message)                                                                            \
    ((condition) ? void() : FailExpectation(#condition, message, __FILE__, Q_FUNC_INFO, __LINE__))
#define EXPECTATION(condition)                                                                                         \
    ((condition) ? void() : FailExpectation(#condition, QString(), __FILE__, Q_FUNC_INFO, __LINE__))
