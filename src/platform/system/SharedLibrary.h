#pragma once

#include <QByteArray>
#include <QString>

/// The module's handle; null when the system refuses the file. Its symbols stay private to it.
void* LoadSharedLibrary(const QString& fileName);
void FreeSharedLibrary(void* module);
/// A function that lies in that very module, not in one it links to; null when there is none.
void* FindLibraryFunction(void* module, const QByteArray& name);
