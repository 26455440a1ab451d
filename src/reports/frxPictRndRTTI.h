#pragma once

#include "platform/script/Module.h"

/// The rounded picture's class, enumerations and properties for scripts.
class TFunctionsPictRnd : public TfsRTTIModule {
public:
    explicit TFunctionsPictRnd(TfsScript& script);
};
