#pragma once

#include <QByteArrayView>
#include <QString>

/// File rights. Nothing here raises.

enum class FileRight {
    Read,
    Write, ///< for a folder: create and remove its entries
    Execute,
    Delete,
    ChangeAttributes,
};

/// Whether this process has the right on an existing file or folder.
bool HasFileRight(const QString& path, FileRight right);

/// Creates one folder with exactly these mode bits, whatever the umask.
bool MakeFolderWithMode(const QString& path, unsigned mode);
/// Puts a file with exactly these mode bits in place of `path`. A link there is replaced, not followed, and after a
/// failure the old file is still whole.
bool ReplaceFileWithMode(const QString& path, QByteArrayView content, unsigned mode);
