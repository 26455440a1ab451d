#pragma once

#include <QString>

/// A free path in the user's private temporary folder. With `wantedName` it is that name and the extension, an older
/// file there being deleted; without it, or when that file stays, the name is a new GUID.
QString GetUniqueTempFileName(const QString& extension, const QString& wantedName = {});
