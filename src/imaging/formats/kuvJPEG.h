#pragma once

#include "imaging/graphic/kuvSingleImageGraphic.h"

/// JPEG files: one page whose one strip is the whole file.
class TkuvJPEG : public TkuvSingleImageGraphic {
public:
    static const TGraphicClass Class;
    const TGraphicClass& ClassType() const override { return Class; }

    TkuvJPEG() { ClearInternal(); }

    TkuvTIFFCompression GetCompression() const override { return tcJPEG; }
    /// 0 until one is set, and again after reading a file, which keeps the tables that it came with.
    int GetCompressionQuality() const override { return FQuality; }
    /// For the next write, whatever picture the graphic has by then.
    void SetCompressionQuality(int quality) override;
    bool AdjustImageInfo(TkuvImageInfo& info) override;

protected:
    void ReadInternal(TStream& stream, int64_t size) override;
    void WriteInternal(TStream& stream, bool bindAfter) override;

private:
    void UseTablesOf(int quality);

    int FQuality = 0;
};
