#pragma once

#include "imaging/core/kuvErrors.h"
#include "imaging/storage/kuvSharedImage.h"

/// Held while a codec works on a storage, which a progress handler might otherwise draw or change meanwhile.
class TkuvSharedImage::CLock {
public:
    explicit CLock(TkuvSharedImage& image) : FImage(image)
    {
        kuvRequire(!image.IsLocked(), "Cannot read or write packed portion: image is locked");
        ++image.FLockCount;
    }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;
    ~CLock() { --FImage.FLockCount; }

private:
    TkuvSharedImage& FImage;
};
