#pragma once

#include <QString>
#include <cstdint>

/// The processor's time-stamp counter, or a steady clock's ticks where there is none. Never 0.
std::uint64_t ReadProcessorTicks();

/// Milliseconds since the computer started, the time it slept included. No change of its clock moves them.
std::int64_t MillisecondsSinceBoot();

/// The version of the running system as major * 10 + minor, a minor above 9 counting as 9; 0 when unknown.
unsigned SystemVersion();

/// The mount point of the removable disk that `path` lies on; empty for any other path.
QString RemovableDriveOf(const QString& path);
bool IsDriveReadable(const QString& mountPoint);
