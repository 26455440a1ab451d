/*
 * Checks the system version; a version of 0 never qualifies, whatever is asked.
 */
#include "Common/SystemVersion.h"

#include "platform/system/Machine.h"

bool IsWindowsVersionEqOrLater(unsigned workstationVersion, unsigned)
{
    return SystemVersion() != 0 && SystemVersion() >= workstationVersion;
}
