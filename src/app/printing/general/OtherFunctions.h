#pragma once

#include "platform/script/Module.h"

/// The program's general script functions: rounding, numbers, money and dates in words, null tests, formulas, names,
/// lines and lists.
class TfsOtherFunctions : public TfsRTTIModule {
public:
    explicit TfsOtherFunctions(TfsScript& script);
};
