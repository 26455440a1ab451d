#pragma once

#include "imaging/core/kuvSettings.h"
#include "imaging/graphic/kuvMultiImageGraphic.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Stream.h"
#include "support/imaging/Pictures.h"
#include "support/main/Testing.h"

#include <QTemporaryDir>

/// The simplest possible format: any page, as uncompressed strips followed by its description.
class TRawGraphic : public TkuvMultiImageGraphic {
public:
    static const TGraphicClass Class;

    TRawGraphic();
    /// One unpacked page with these pixels, to be stored in strips of that size, or in tiles when they are narrower.
    explicit TRawGraphic(const TBitmapHandle& pixels, QSize portion = {}, bool planar = false);

    const TGraphicClass& ClassType() const override { return Class; }
    TkuvTIFFCompression GetCompression() const override { return tcNone; }
    bool AdjustImageInfo(TkuvImageInfo& info) override;

    /// Makes the format less accommodating.
    std::function<void(TkuvImageInfo&)> Restrict;
    bool FailsAfterWriting = false;

protected:
    void ReadInternal(TStream& stream, int64_t size) override;
    void WriteInternal(TStream& stream, bool bindAfter) override;

private:
    QTemporaryDir FPagefiles;
};

/// One strip of `width` × `height`.
TkuvImageInfo RawInfo(int width, int height, TkuvPhotometricInterpretation photometric, int samples, int bits,
                      uint32_t flags = 0);
/// Gives the graphic one packed page whose strips are these bytes.
void SetStrips(TRawGraphic& graphic, TkuvImageInfo info, const QByteArrayList& strips);
/// The raw values of the active page, wherever it is; the graphic stays as it is.
TSamples SamplesOf(TkuvCustomGraphic& graphic);
