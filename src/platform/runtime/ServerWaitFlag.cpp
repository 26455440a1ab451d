/*
 * Counts waits in progress, so nested ones keep the flag raised until the outermost ends.
 */
#include "platform/runtime/ServerWaitFlag.h"

namespace {

int g_Waits = 0;

} // namespace

bool IsWaitingForServer()
{
    return g_Waits > 0;
}

CWaitingForServer::CWaitingForServer()
{
    ++g_Waits;
}

CWaitingForServer::~CWaitingForServer()
{
    --g_Waits;
}
