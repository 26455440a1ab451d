#pragma once

#include "platform/script/Module.h"

/// The QR code's class and its `Text` for scripts.
class TFunctionsQRCode : public TfsRTTIModule {
public:
    explicit TFunctionsQRCode(TfsScript& script);
};
