#pragma once

#include "imaging/graphic/kuvSingleImageGraphic.h"

#pragma pack(push, 1)
/// The two blocks with which a CIT file begins. The bytes without a name are kept as they were read.
struct CCitHeader {
    static constexpr uint16_t ValidTypeCode = 0x0908, LeastWordsToFollow = 510;
    static constexpr uint8_t RowsFromTopLeft = 4;

    /// With any blocks after these two.
    int GetSize() const { return 2 * (WordsToFollow + 2); }

    uint16_t TypeCode = ValidTypeCode;
    uint16_t WordsToFollow = LeastWordsToFollow;
    uint16_t DataType = 24;
    uint8_t At6[2] = {};
    double OriginX = 0, OriginY = 0, OriginZ = 0;
    double ScaleX = 0, ScaleY = 0;
    uint8_t At48[8] = {};
    double Matrix[kuvGeoTieMatrixSize] = {};
    uint32_t PixelsPerLine = 0, NumberOfLines = 0;
    uint8_t At192[2] = {};
    uint8_t Orientation = RowsFromTopLeft;
    uint8_t HasScanlineHeaders = 0;
    double Rotation = 0, Skew = 0; ///< in radians
    uint8_t At212[299] = {};
    uint8_t Version = 0;
    uint8_t SecondBlock[512] = {};
};
#pragma pack(pop)

/// CIT rasters: a bilevel drawing in one group 4 strip, after a header that places it in model coordinates.
class TkuvCIT : public TkuvSingleImageGraphic {
public:
    static const TGraphicClass Class;
    const TGraphicClass& ClassType() const override { return Class; }

    TkuvCIT() { TkuvCIT::ClearInternal(); }

    using TkuvSingleImageGraphic::Assign;
    void Assign(TGraphic* source) override;
    TkuvTIFFCompression GetCompression() const override { return tcCCITT4; }
    bool AdjustImageInfo(TkuvImageInfo& info) override;

    /// `gtsEmbedded` is the header.
    int GetGeoTieMatrix(std::span<double> aMatr, uint16_t& coord_units_id, uint32_t geotie_source,
                        bool* b_pixel_is_point) override;
    int SetGeoTieMatrix(std::span<const double> aMatr, uint16_t coord_units_id, uint32_t geotie_source,
                        bool b_pixel_is_point) override;
    void ClearGeoTieMatrix(bool b_clear_all) override;

protected:
    void ClearInternal() override;
    void ReadInternal(TStream& stream, int64_t size) override;
    void WriteInternal(TStream& stream, bool bindAfter) override;

private:
    CCitHeader FHeader;
};
