#pragma once

#include "platform/runtime/Exception.h"

/// Carries a message meant for the operator, such as the reason why a check inside a transaction refused to save.
DECLARE_EXCEPTION(CMessException, Exception);
