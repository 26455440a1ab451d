/*
 * Moves single directory entries between a stream and memory, in two forms. In the file form a
 * value too big for the entry's field lies elsewhere, at an offset; in the other form the value
 * directly follows its head. Sizes claimed by the data are checked before a buffer is made for
 * them. The file methods return the stream to the end of the entry, so a directory can be gone
 * through entry by entry.
 */
#include "imaging/formats/tiff/kuvTIFFTag.h"

#include "imaging/core/kuvSettings.h"
#include "imaging/formats/tiff/kuvTIFFTags.h"
#include "platform/runtime/Stream.h"

namespace {

const char* const TooManyValues = "Tag values count too big to fit in file";

void CheckIsNew(EkuvTIFFTagId id, const TkuvTIFFTags& directory)
{
    if (id == ttNone)
        throw EkuvTIFFInvalidTag(id, "Bad tag Id ");
    if (directory.FindByTagId(id))
        throw EkuvTIFFInvalidTag(id, "Duplicate Tag ");
}

/// What precedes an entry's value.
struct CEntryHead {
    CEntryHead(TStream& stream, const TkuvTIFFHeader& header)
        : Id(EkuvTIFFTagId(header.ReadNumber(stream, 2))), Type(EkuvTIFFTagDataType(header.ReadNumber(stream, 2))),
          Count(header.ReadNumber(stream, header.GetOffsetSize())),
          Size(Count <= UINT32_MAX ? Count * TiffElementSize(Type) : UINT64_MAX)
    {
    }

    // The order of these members matters: they are initialised as declared, and the reads must
    // follow the order in the stream.
    EkuvTIFFTagId Id;
    EkuvTIFFTagDataType Type;
    // A count beyond 32 bits gets the largest size, which the bounds checks refuse, so the
    // multiplication cannot overflow and an accepted count fits `ChangeSize`.
    uint64_t Count, Size;
};

void WriteEntryHead(TStream& stream, const TkuvTIFFHeader& header, const TkuvTIFFTag& tag)
{
    header.WriteNumber(stream, tag.GetId(), 2);
    header.WriteNumber(stream, tag.GetType(), 2);
    header.WriteNumber(stream, tag.GetCount(), header.GetOffsetSize());
}

} // namespace

// A file of 1 MiB gets 64 + 16 = 80 MiB.
CTiffReadLimit::CTiffReadLimit(int64_t start, int64_t end) : FSize(end - start), FAllowance((64 << 20) + 16 * FSize) {}

bool CTiffReadLimit::Spend(uint64_t bytes)
{
    // The subtraction stops at zero instead of wrapping round, and from then on further calls
    // return false too.
    FAllowance -= std::min(bytes, FAllowance);
    return FAllowance > 0;
}

void TkuvTIFFTag::Assign(const TkuvTIFFTag& source)
{
    kuvRequire(FId == ttNone || source.FId == ttNone || FId == source.FId, "tifeTagInternal");
    *this = TkuvTIFFTag(FId != ttNone ? FId : source.FId, source);
}

bool TkuvTIFFTag::ValidateTag()
{
    if ((FId == ttNone || GetCount() == 0) && !kuvTIFFSkipNotCriticalErrors)
        return false;
    const CkuvTIFFTagDescr* description = FindTiffTagDescr(FId);
    if (!description)
        return true;
    // The eight bytes are the same either way: an XResolution of the longs 300 and 1 becomes the
    // rational 300/1.
    if (!description->Allows(GetType()) && GetType() == tdtLong && GetCount() == 2 && description->Allows(tdtRational))
        Reinterpret(tdtRational);
    return description->Allows(GetType()) && (!description->EqualValues || IsAllEqual());
}

bool TkuvTIFFTag::LoadFromStream(TStream& stream, const TkuvTIFFHeader& header, CTiffReadLimit& limit,
                                 const TkuvTIFFTags& directory)
{
    const CEntryHead entry(stream, header);
    if (!kuvTIFFSkipNotCriticalErrors)
        CheckIsNew(entry.Id, directory);
    const int fieldSize = header.GetOffsetSize();
    const int64_t field = stream.GetPosition();
    // A value inside the entry gets the offset of its own field, so both cases share the check and
    // the read below. In a classic file two shorts fit the 4-byte field, three do not.
    const uint64_t offset =
        entry.Size > uint64_t(fieldSize) ? header.ReadNumber(stream, fieldSize) : field - header.Base;
    const bool fits = limit.Holds(offset, entry.Size) && limit.Spend(entry.Size);
    if (fits) {
        FId = entry.Id;
        ChangeSize(entry.Type, entry.Count);
        stream.SetPosition(header.Base + offset);
        stream.ReadBuffer(ArrayPtr(), entry.Size);
        header.ValidData(ArrayPtr(), entry.Size, entry.Type);
    } else if (!kuvTIFFSkipNotCriticalErrors) {
        throw EkuvTIFFInvalidTag(entry.Id, TooManyValues);
    }
    stream.SetPosition(field + fieldSize);
    return fits;
}

void TkuvTIFFTag::SaveToStream(TStream& stream, const TkuvTIFFHeader& header, int64_t& dataPosition) const
{
    // A copy, because the swap works in place and the tag must keep the machine's order.
    QByteArray data(ArrayPtr(), TotalSize());
    header.ValidData(data.data(), data.size(), GetType());
    WriteEntryHead(stream, header, *this);
    if (data.size() <= header.GetOffsetSize())
        return stream.WriteBytes(data.leftJustified(header.GetOffsetSize(), 0));

    header.WriteOffset(stream, dataPosition - header.Base);
    const int64_t nextEntry = stream.GetPosition();
    stream.SetPosition(dataPosition);
    stream.WriteBytes(data);
    dataPosition += data.size();
    stream.SetPosition(nextEntry);
}

void TkuvTIFFTag::ReadData(TStream& stream, const TkuvTIFFTags& directory)
{
    // A default header fixes this form as little-endian with 4-byte counts, as in `WriteData`.
    const CEntryHead entry(stream, {});
    CheckIsNew(entry.Id, directory);
    if (entry.Size > uint64_t(stream.GetSize() - stream.GetPosition()))
        throw EkuvTIFFInvalidTag(entry.Id, TooManyValues);
    FId = entry.Id;
    ChangeSize(entry.Type, entry.Count);
    stream.ReadBuffer(ArrayPtr(), entry.Size);
}

void TkuvTIFFTag::WriteData(TStream& stream) const
{
    WriteEntryHead(stream, {}, *this);
    stream.WriteBuffer(ArrayPtr(), TotalSize());
}
