#pragma once

#include "platform/runtime/Exception.h"

/// A dataset, field or parameter was misused, or the server refused something.
DECLARE_EXCEPTION(EDatabaseError, Exception);

[[noreturn]] inline void DatabaseError(const QString& message)
{
    throw EDatabaseError(message);
}
