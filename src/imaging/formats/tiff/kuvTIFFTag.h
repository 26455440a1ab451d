#pragma once

#include "imaging/formats/tiff/kuvTIFFHeader.h"
#include "imaging/formats/tiff/kuvTIFFTagValue.h"

class TkuvTIFFTags;

/// How far the reading of one file may go.
class CTiffReadLimit {
public:
    /// Stream positions.
    CTiffReadLimit(int64_t start, int64_t end);

    /// Whether `size` bytes at a file's offset end inside it.
    bool Holds(uint64_t offset, uint64_t size) const { return offset <= FSize && size <= FSize - offset; }
    /// Counts memory that the file makes us use; false once that is out of all proportion. Entries and pages may share
    /// bytes, so without this a small file could multiply itself.
    bool Spend(uint64_t bytes);

private:
    uint64_t FSize, FAllowance;
};

/// One entry of a directory.
class TkuvTIFFTag : public TkuvTIFFTagValue {
public:
    explicit TkuvTIFFTag(EkuvTIFFTagId id = ttNone, const TkuvTIFFTagValue& value = {})
        : TkuvTIFFTagValue(value), FId(id)
    {
    }

    EkuvTIFFTagId GetId() const { return FId; }
    /// The first also takes the identifier, and raises "tifeTagInternal" when each has another.
    void Assign(const TkuvTIFFTag& source);
    void Assign(const TkuvTIFFTagValue& source) { TkuvTIFFTagValue::operator=(source); }
    /// Whether the tag can have such a value. Two longs in place of a rational become one.
    bool ValidateTag();

    /// The entry at the stream's position, as one more of `directory`. False for one that is passed over.
    bool LoadFromStream(TStream& stream, const TkuvTIFFHeader& header, CTiffReadLimit& limit,
                        const TkuvTIFFTags& directory);
    /// A value that does not fit the entry goes to the stream position `dataPosition`, which moves on.
    void SaveToStream(TStream& stream, const TkuvTIFFHeader& header, int64_t& dataPosition) const;
    /// The form in which a tag is kept inside other data.
    void ReadData(TStream& stream, const TkuvTIFFTags& directory);
    void WriteData(TStream& stream) const;

private:
    EkuvTIFFTagId FId;
};
