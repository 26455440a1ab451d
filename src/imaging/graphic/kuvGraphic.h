#pragma once

#include "imaging/core/kuvTypes.h"
#include "platform/graphics/Graphic.h"

class CDeviceContext;

/// Bits of a `geotie_source`: a file beside the image, and data inside it.
constexpr uint32_t gtsSideFile = 1, gtsEmbedded = 2;
constexpr size_t kuvGeoTieMatrixSize = 16;

/// What every image class of the library offers. Unless said otherwise an operation concerns the active page.
class TkuvGraphic : public TGraphic {
public:
    static const TGraphicClass Class;

    /// Starts with the values of `TkuvImageDefaults`.
    TkuvGraphic();

    /// The file that the image was loaded from or saved to; empty when there is none.
    const QString& GetImageFileName() const { return FImageFileName; }

    TPaletteHandle GetPalette() override = 0;
    void SetPalette(TPaletteHandle palette) override = 0;

    virtual int GetPagesCount() const = 0;
    virtual void SetPagesCount(int count) = 0;
    /// -1 for no active page.
    virtual int GetPageIndex() const = 0;
    virtual void SetPageIndex(int index) = 0;
    /// The pages are one picture in several sizes: drawing picks the best, and the largest gives the graphic's size.
    virtual bool GetAutoChooseImage() const = 0;
    virtual void SetAutoChooseImage(bool value) = 0;

    virtual TkuvImageLocation GetImageLocation() const = 0;
    virtual void SetImageLocation(TkuvImageLocation location) = 0;
    virtual TkuvAllImagesLocation GetAllImagesLocation() const = 0;
    virtual void SetAllImagesLocation(TkuvAllImagesLocation policy) = 0;
    /// Packed pages may stay in the file, which must then not change.
    virtual bool GetBindToFile() const = 0;
    virtual void SetBindToFile(bool value) = 0;
    virtual bool IsBindedToFile() const = 0;
    virtual bool GetImageModified() const = 0;

    virtual TPixelFormat GetPixelFormat() const = 0;
    virtual void SetPixelFormat(TPixelFormat format) = 0;
    virtual TkuvPhotometricInterpretation GetPhotometricInterpretation() const = 0;
    virtual void SetPhotometricInterpretation(TkuvPhotometricInterpretation photometric) = 0;
    /// `tpiUndefined` leaves the interpretation to the format.
    virtual void SetPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric) = 0;
    virtual bool CanSetPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric) = 0;
    /// Converts to the nearest that the format can store; false when there is none.
    virtual bool SetClosestPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric) = 0;
    virtual bool GetHasAlphaChannel() const = 0;
    /// Both convert every page.
    virtual void SwitchToPaletteHandle(int bitsPerPixel, const TPaletteHandle& palette) = 0;
    virtual void SwitchToPalette(int bitsPerPixel, TColorSpan palette) = 0;
    virtual void SetMinMaxLevelsInfo(int samplesPerPixel, const uint32_t* minimums, const uint32_t* maximums,
                                     const float* gammas) = 0;

    /// The colour that grey pages show for their lowest (index 0) and highest (index 1) value; `clNone` for their own.
    virtual TColor GetGrayscaleOverride(int index) const = 0;
    virtual void SetGrayscaleOverride(int index, TColor color) = 0;
    /// The palette entry left out when the graphic is transparent; -1 for none.
    virtual int GetTransparentColorIndex() const = 0;
    virtual void SetTransparentColorIndex(int index) = 0;
    virtual TColor GetTransparentColor() const = 0;

    virtual TkuvTIFFCompression GetCompression() const = 0;
    virtual void SetCompression(TkuvTIFFCompression compression) = 0;
    virtual int GetCompressionQuality() const = 0;
    virtual void SetCompressionQuality(int quality) = 0;
    virtual bool GetIsDataEncrypted() const = 0;
    virtual void SetIsDataEncrypted(bool value) = 0;

    /// These three need an unpacked page. The last two give null without a page.
    virtual TCanvas& GetCanvas() = 0;
    virtual uint8_t* GetScanLine(int row) = 0;
    virtual TBitmapHandle GetHandle() = 0;
    /// Alpha is blended only into a 24- or 32-bit bitmap, whose row order `edoUnknown` leaves to the bitmap to tell.
    virtual void DrawOnDC(CDeviceContext& context, const TRect& rect, TkuvDIBOrientation dib_orientation = edoUnknown,
                          double gamma = 1, bool dest_has_alpha_channel = false) = 0;

    virtual void Clear(const QString& imageFileName) = 0;
    /// Deletes the file, and keeps the pages' parameters but not their pixels.
    virtual void NewImage(const QString& imageFileName) = 0;
    /// From the stream's position; `size` is the number of bytes that belong to the image, or -1 for all.
    virtual void LoadFromStreamEx(TStream& stream, int64_t size) = 0;

    /// The geo-tie matrix takes column i and row j to X = m[0]·i + m[1]·j + m[3] and Y = m[4]·i + m[5]·j + m[7]. The
    /// clip is polygons in pixels: x and y of all points, and the number of points of each shape. This class keeps both
    /// in files beside the image. The result is the source that served, or 0.
    virtual int GetGeoTieMatrix(std::span<double> aMatr, uint16_t& coord_units_id, uint32_t geotie_source,
                                bool* b_pixel_is_point);
    virtual int SetGeoTieMatrix(std::span<const double> aMatr, uint16_t coord_units_id, uint32_t geotie_source,
                                bool b_pixel_is_point);
    virtual void ClearGeoTieMatrix(bool b_clear_all);
    virtual int GetGeoTieClpPtsCount(int& aTotalPtsCount, int& aShpCount, uint32_t geotie_source);
    virtual int GetGeoTieClipCoords(std::span<double> aCoordArray, std::span<int> aShpLenArray, uint32_t geotie_source);
    virtual int SetGeoTieClipCoords(std::span<const double> aCoordArray, std::span<const int> aShpLenArray,
                                    uint32_t geotie_source);
    virtual void ClearGeoTieClip(bool b_clear_all);

    int StretchMode;  ///< a `TStretchMode`
    int32_t Password; ///< of a scrambled image; 0 for none
    bool HighQualityStretch;
    bool DrawWithAlphaTransparency;

protected:
    QString FImageFileName;
};
