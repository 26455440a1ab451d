#pragma once

#include "imaging/formats/tiff/kuvTIFFPage.h"
#include "imaging/graphic/kuvMultiImageGraphic.h"

/// TIFF and BigTIFF files of any number of pages. They are written as all strips, then all directories.
class TkuvTIFF : public TkuvMultiImageGraphic {
public:
    static const TGraphicClass Class;
    const TGraphicClass& ClassType() const override { return Class; }

    TkuvTIFFPage* GetPages(int index) const override;
    TkuvTIFFPage* GetActivePage() override;
    /// Of the active page; null without one.
    TkuvTIFFTags* GetPageTags();
    /// Rewrites every page's tags from its description.
    void UpdateTags();
    /// Converts every page to what its tags say.
    void ApplyAllTags();

    /// The setters raise "tifeNoImageSelected" without an active page.
    TkuvTIFFCompression GetCompression() const override;
    void SetCompression(TkuvTIFFCompression compression) override;
    int GetCompressionQuality() const override;
    void SetCompressionQuality(int quality) override;
    /// Whether the page's strip table is scrambled with the password.
    bool GetIsDataEncrypted() const override;
    void SetIsDataEncrypted(bool value) override;
    bool AdjustImageInfo(TkuvImageInfo& info) override;

    /// With `AutoChooseImage` every page gets the matrix, scaled to its size.
    int SetGeoTieMatrix(std::span<const double> aMatr, uint16_t coord_units_id, uint32_t geotie_source,
                        bool b_pixel_is_point) override;
    int GetGeoTieMatrix(std::span<double> aMatr, uint16_t& coord_units_id, uint32_t geotie_source,
                        bool* b_pixel_is_point) override;
    void ClearGeoTieMatrix(bool b_clear_all) override;

    void CreatePyramid(const CPyramidOptions& options) override;
    void LoadFromDfm(TStream& stream) { ReadData(stream); }
    void SaveToDfm(TStream& stream) { WriteData(stream); }

    bool InvertByteOrder = false; ///< the file is big-endian
    bool IsBigTIFF = false;
    bool AutoBigTIFF = true; ///< each write sets `IsBigTIFF` by the size of the pixels

protected:
    void ClearInternal() override;
    void ReadInternal(TStream& stream, int64_t size) override;
    void WriteInternal(TStream& stream, bool bindAfter) override;
    std::unique_ptr<TkuvGraphicPage> CreatePage() override { return std::make_unique<TkuvTIFFPage>(*this); }

private:
    const TkuvTIFFPage* FindActivePage() const { return static_cast<const TkuvTIFFPage*>(GetActivePageC()); }
    TkuvTIFFPage& SelectedPage();
    TkuvTIFFHeader MakeHeader() const;
    QString ReadDirectories(TStream& stream, const TkuvTIFFHeader& header, CTiffReadLimit limit);
    QString ReadPage(TStream& stream, const TkuvTIFFHeader& header, CTiffReadLimit& limit);
    void WriteStrips(TStream& stream, int64_t base, bool bindAfter);
};
