#pragma once

/// Compares the running system's version, as major * 10 + minor. It has no server edition, so the first number counts.
bool IsWindowsVersionEqOrLater(unsigned workstationVersion, unsigned serverVersion);
