#pragma once

#include <QString>

/// Shared libraries that are kept in the database as system variables. Each is loaded from a private temporary file on
/// its first use; names are compared without regard to case.

/// The module's handle, or null when it is not loaded.
void* FindCachedDll(const QString& name);
/// Does nothing for a library that is loaded. A failure raises, and leaves neither an entry nor a file.
void LoadDllToCache(const QString& name);

/// Unloads them all and deletes their files, so that the next use reads the database again. To be called after every
/// connect and reconnect; the end of the program does it by itself.
void FreeDllCache();
