#pragma once

#include <QString>

/// The nearest existing folder at or above an absolute path, else `fallback` (the program's folder when empty).
/// Offers to retry while a removable disk cannot be read.
QString CheckDiskReadyWithRetry(const QString& path, const QString& fallback = {});
