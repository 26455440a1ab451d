#pragma once

#include "imaging/graphic/kuvMultiImageGraphic.h"

/// PNG files of up to 8 bits a sample. The frames of an animation are read as pages; only the first page is written.
class TkuvPNG : public TkuvMultiImageGraphic {
public:
    static const TGraphicClass Class;
    const TGraphicClass& ClassType() const override { return Class; }

    TkuvTIFFCompression GetCompression() const override { return tcZIP; }
    bool AdjustImageInfo(TkuvImageInfo& info) override;

protected:
    void ReadInternal(TStream& stream, int64_t size) override;
    void WriteInternal(TStream& stream, bool bindAfter) override;
};
