#pragma once

#include "platform/runtime/FileStream.h"

/// Collects small writes for a file that takes the place of `fileName` at `Commit`, and leaves no trace without it.
class CBufferedFile {
public:
    explicit CBufferedFile(const QString& fileName) : FFile(fileName) {}

    void Write(QByteArrayView bytes)
    {
        FBuffer.append(bytes);
        if (FBuffer.size() >= BufferSize)
            Flush();
    }
    void Flush()
    {
        FFile.WriteBytes(FBuffer);
        FBuffer.resize(0);
    }
    /// Replaces the first bytes with a header that is known only at the end.
    void RewriteStart(QByteArrayView bytes)
    {
        Flush();
        FFile.SetPosition(0);
        FFile.WriteBytes(bytes);
        FFile.Seek(0, soEnd);
    }
    void Commit()
    {
        Flush();
        FFile.Commit();
    }

private:
    static constexpr qsizetype BufferSize = 256 * 1024;

    TReplacingFileStream FFile;
    QByteArray FBuffer;
};
