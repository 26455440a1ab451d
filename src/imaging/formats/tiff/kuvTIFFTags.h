#pragma once

#include "imaging/core/kuvImageInfo.h"
#include "imaging/core/kuvLevelsInfo.h"
#include "imaging/core/kuvStripsInfo.h"
#include "imaging/formats/tiff/kuvTIFFTag.h"

/// Which of a page's tags are meant.
enum TTiffTagGroups { tgDimensions = 1, tgColor = 2, tgCompression = 4, tgAll = 7 };

/// The bits of a `geotie_source` that name tags.
constexpr uint32_t gtsModelTransformation = 2, gtsModelTiepoint = 4, gtsIngrPacket = 8;

/// The entries of one directory. A reference to an entry lasts until another is added or removed. Whatever cannot be
/// used raises `EkuvTIFFInvalidTag`.
class TkuvTIFFTags {
public:
    int GetCount() const { return int(FItems.size()); }
    TkuvTIFFTag& GetItem(int index);
    void SetItem(int index, const TkuvTIFFTag& tag) { GetItem(index).Assign(tag); }
    /// Null when there is none.
    const TkuvTIFFTag* FindByTagId(EkuvTIFFTagId id) const;
    TkuvTIFFTag* FindByTagId(EkuvTIFFTagId id);
    const TkuvTIFFTagValue& GetRequiredValue(EkuvTIFFTagId id) const;
    /// The one number of an entry; `absent` without the entry.
    uint32_t GetNumber(EkuvTIFFTagId id, uint32_t absent) const;
    uint32_t GetRequiredNumber(EkuvTIFFTagId id) const;
    int64_t GetAllocatedMemorySize() const;

    void Clear() { FItems.clear(); }
    /// Both raise "tifeTagAddDuplicate" for an identifier that is there.
    TkuvTIFFTag& Add() { return AddTag(ttNone, {}); }
    TkuvTIFFTag& AddTag(EkuvTIFFTagId id, const TkuvTIFFTagValue& value);
    void SetValue(EkuvTIFFTagId id, const TkuvTIFFTagValue& value);
    /// The entry if it has that type and count, else a new one of zeros in its place.
    TkuvTIFFTag& ForceTag(EkuvTIFFTagId id, EkuvTIFFTagDataType type, uint32_t count = 1);
    bool RemoveTag(EkuvTIFFTagId id);
    void RemoveTags(std::span<const EkuvTIFFTagId> ids);
    /// Empty entries are dropped only while the readers are tolerant.
    void ValidateTags(bool dropEmpty);

    /// Leaves the stream at the offset of the next directory, also after a failure.
    void LoadFromStream(TStream& stream, const TkuvTIFFHeader& header, CTiffReadLimit& limit);
    /// Without `saveAll` only the tags that the library knows how to keep.
    int CountWillBeSaved(bool saveAll) const { return int(SelectForSaving(saveAll).size()); }
    /// The directory and its values; unless it is the last, the next one must follow at once.
    void SaveToStream(TStream& stream, const TkuvTIFFHeader& header, bool saveAll, bool isLast);
    /// The offset of an entry in the classic file that was last read or written; -1 without the entry.
    int64_t TagPosInStream(EkuvTIFFTagId id) const;

    // The page that the entries describe

    TkuvImageInfo GetPageImageInfo(bool bigEndian) const;
    void SetPageImageInfo(const TkuvImageInfo& info, TColorSpan palette, int groups);
    TkuvImageStripsInfo GetStripsInfo(const TkuvImageInfo& info) const;
    void SetStripsInfo(const TkuvImageStripsInfo& strips, bool tiled);
    TkuvMinMaxLevelsInfo GetMinMaxLevelsInfo() const;

    /// Gives the source that served, or 0. Unless the caller asks whether pixels are points, a matrix of points is
    /// moved to the pixels' corners.
    int GetGeoTieMatrix(std::span<double> matrix, uint16_t& linearUnits, uint32_t sources, bool* pixelIsPoint) const;
    /// Gives the sources written.
    int SetGeoTieMatrix(std::span<const double> matrix, uint16_t linearUnits, uint32_t sources, bool pixelIsPoint);
    void ClearGeoTieMatrix();

private:
    std::vector<const TkuvTIFFTag*> SelectForSaving(bool saveAll) const;

    std::vector<TkuvTIFFTag> FItems;
    int64_t FPosition = 0;
};
