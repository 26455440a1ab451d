#pragma once

#include "platform/runtime/FileStream.h"

/// The file of a page that is bound to it, or a page file. Its type tells such a page from one packed in memory.
class TNamedFileStream : public TFileStream {
public:
    explicit TNamedFileStream(const QString& fileName, TFileMode mode = fmOpenRead)
        : TFileStream(fileName, mode, fmShareDenyWrite)
    {
    }
};
