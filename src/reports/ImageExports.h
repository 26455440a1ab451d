#pragma once

#include "platform/report/output/ImageExport.h"

class TkuvGraphic;

/// Writes the pages through the imaging library's class for the extension: colour pages as 24-bit RGB, monochrome ones
/// at one bit with black as zero, JPEG at `JPEGQuality`.
class TkuvImageExport : public TfrxCustomImageExport {
public:
    /// Raises when the library has no class for the extension; ".bmp" is the engine's own.
    explicit TkuvImageExport(const QString& extension);

protected:
    CPageBitmap CreatePageBitmap(QSize size) override;
    void SaveBitmap(TGraphic& bitmap, TStream& target) override;

    /// A library graphic for the extension that holds the bitmap in the export's pixel format and compression.
    std::unique_ptr<TkuvGraphic> Convert(TGraphic& bitmap) const;
    /// Puts the pixel format, the compression and the quality on the active page.
    void SetUpPage(TkuvGraphic& graphic) const;
};

class TfrxJPEGExport : public TkuvImageExport {
public:
    TfrxJPEGExport();
    QString GetDescription() const override;
};

/// The library writes no GIF pictures, so this one cannot be made.
class TfrxGIFExport : public TkuvImageExport {
public:
    TfrxGIFExport() : TkuvImageExport(".gif") {}
};

/// LZW pages, or CCITT group 4 when monochrome. A file that cannot be written is reported as the report's
/// `SilentMode` says, and the export stops without leaving it behind.
class TfrxTIFFExport : public TkuvImageExport {
public:
    TfrxTIFFExport();
    QString GetDescription() const override;

    /// Without separate files, the pages of the report become the pages of one TIFF file.
    bool MultiImage = false;

protected:
    void Start(TfrxReport& report) override;
    void SaveBitmap(TGraphic& bitmap, TStream& target) override;

private:
    void SaveTiff(TGraphic& bitmap, TStream& target);

    TfrxReport* FReport = nullptr;
    std::vector<QSize> FPageSizes;
};
