#pragma once

#include "imaging/core/kuvImageInfo.h"
#include "imaging/core/kuvLevelsInfo.h"
#include "imaging/core/kuvProgress.h"
#include "imaging/core/kuvStripsInfo.h"

class TBitStreamCustom;
struct CPortionRange;

enum EDIBPortionOperations { dpoRead, dpoWrite };

/// Stands for all portions where a portion's index is asked for.
constexpr int kuvWholePage = -1;
/// Stands for the row size of a bitmap as wide as the portion or page; rows to be read into are then cleared first.
constexpr ptrdiff_t kuvDefaultRowStep = -1;

/// The packed form of a page: its description, its strips in a stream, and the levels that apply when they are decoded.
/// Rows on the other side are those of a top-down bitmap. A copy shares the stream.
class TkuvPackedImageData {
public:
    bool HasStream() const { return FStream != nullptr; }
    TStream* GetStream() const { return FStream.get(); }
    void AttachStream(std::unique_ptr<TStream> stream);
    /// A copy that works on a stream of the caller's.
    TkuvPackedImageData BoundTo(TStream& stream) const;
    /// Clears the strip table too.
    void DeleteStream();
    void CreateMemoryStream();
    /// Takes a copy of the strips, one after another in table order. A failure changes nothing.
    void CreateMemoryStream(TStream& source, const TkuvImageStripsInfo& strips);
    /// Copies the strips as they are to the stream's position, and tells where they went.
    TkuvImageStripsInfo SaveDataToStream(TStream& stream) const;

    const TkuvImageStripsInfo& GetStripsInfo() const { return FStripsInfo; }
    void SetStripsInfo(const TkuvImageStripsInfo& strips) { FStripsInfo = strips; }
    void SetStripsInfo(const TkuvImageStripsInfo& strips, bool tiled);
    TPoint GetPortionPos(int index) const;

    /// The codec for one operation, bound to the stream.
    std::unique_ptr<TBitStreamCustom> create_bit_stream(bool write);
    /// Refuses a page that its few bytes cannot possibly hold, before memory and time are spent on it.
    void CheckPlausibleSize() const;

    /// Reads or writes the page rows [firstRow, endRow) of one portion, in all planes; `rows` is the first of them.
    void DIBitmapOperPortionEx(int portion, EDIBPortionOperations operation, uint8_t* rows, ptrdiff_t rowStep,
                               int firstRow, int endRow, const TkuvGraphicProgress& progress = {});
    /// The same from the portion's top row up to a page row, with the default row step.
    void DIBitmapOperPortion(int portion, EDIBPortionOperations operation, uint8_t* rows, int rowLimit,
                             const TkuvGraphicProgress& progress = {});
    /// The same for all portions that meet an area whose sides are sides of portions. Rows to be read into must be
    /// clear.
    void OperateOnArea(const TRect& area, EDIBPortionOperations operation, uint8_t* rows, ptrdiff_t rowStep,
                       const TkuvGraphicProgress& progress = {});

    const TkuvMinMaxLevelsInfo& GetMinMaxLevelsInfo() const { return FMinMaxLevels; }
    bool CanSetMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels) const { return !ObjectionTo(levels); }
    void SetMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels);
    void ClearMinMaxInfo();

    /// One value for each sample, red first: the file's own, or with `screenOnly` those that are shown. False outside
    /// the page and where the codec cannot tell.
    bool GetPointInfoEx(uint32_t* values, int x, int y, bool screenOnly);
    /// Portion by portion, and plane by plane. False when the codec cannot scan or the callback has stopped it.
    bool ScanSamples(const TkuvScanCallback& callback, const TRect& area);

    /// Raises when the portion is missing from the table or reaches beyond a stream of that size.
    void CheckPortionExists(int index, int64_t streamSize) const;
    /// The portion's first byte and the byte after its last.
    std::pair<int64_t, int64_t> GetPortionBytes(int index) const;

    TkuvImageInfo ImageInfo;
    /// The strips were encoded from pixels, not taken from a file.
    bool HasOwnEncoding = false;

private:
    template <class Visit>
    bool ForEachPortion(TBitStreamCustom& codec, const TRect& area, Visit visit) const;
    void ReadPortion(TBitStreamCustom& codec, uint8_t* rows, const CPortionRange& range, int64_t streamSize) const;
    void WritePortion(TBitStreamCustom& codec, const uint8_t* rows, const CPortionRange& range,
                      const TkuvGraphicProgress& progress);
    bool ReadScreenSamples(uint32_t* values, int x, int y);
    const char* ObjectionTo(const TkuvMinMaxLevelsInfo& levels) const;
    TkuvMinMaxLevelsInfo GetEffectiveLevels() const;
    void UpdateColorMapData();

    TkuvMinMaxLevelsInfo FMinMaxLevels;
    TkuvSharedBuffer FColorMap; ///< made from the levels when first needed
    TkuvImageStripsInfo FStripsInfo;
    std::shared_ptr<TStream> FStream;
};
