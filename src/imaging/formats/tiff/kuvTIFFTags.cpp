/*
 * Keeps the entries of one directory in a plain list, looks them up by identifier, and reads and
 * writes them as a block. Lookups go through the const FindByTagId, which scans from the front, so
 * where a tolerant load has let duplicates in, the first one counts for reading, replacing and
 * saving alike. LoadFromStream and SaveToStream both note in FPosition where the directory begins,
 * relative to the header's Base, and TagPosInStream builds on that. Saving works on a sorted
 * selection of pointers into the list and leaves the list's own order alone.
 */
#include "imaging/formats/tiff/kuvTIFFTags.h"

#include "imaging/core/kuvSettings.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Stream.h"

namespace {

// Tested before the count is multiplied by an entry size, which keeps those products far from
// overflowing.
constexpr uint64_t MostEntries = 2048;

bool IsSavedByDefault(EkuvTIFFTagId id)
{
    // A described tag follows its description; one without a description is kept only if it is
    // listed among kuvTIFFStripMeaningTags.
    const CkuvTIFFTagDescr* description = FindTiffTagDescr(id);
    return description ? description->Saved
                       : std::count(std::begin(kuvTIFFStripMeaningTags), std::end(kuvTIFFStripMeaningTags), id) > 0;
}

} // namespace

TkuvTIFFTag& TkuvTIFFTags::GetItem(int index)
{
    CheckListIndex(index, GetCount());
    return FItems[index];
}

const TkuvTIFFTag* TkuvTIFFTags::FindByTagId(EkuvTIFFTagId id) const
{
    for (const TkuvTIFFTag& tag : FItems)
        if (tag.GetId() == id)
            return &tag;
    return nullptr;
}

TkuvTIFFTag* TkuvTIFFTags::FindByTagId(EkuvTIFFTagId id)
{
    return const_cast<TkuvTIFFTag*>(std::as_const(*this).FindByTagId(id));
}

const TkuvTIFFTagValue& TkuvTIFFTags::GetRequiredValue(EkuvTIFFTagId id) const
{
    if (const TkuvTIFFTag* tag = FindByTagId(id))
        return *tag;
    throw EkuvTIFFInvalidTag(id);
}

uint32_t TkuvTIFFTags::GetRequiredNumber(EkuvTIFFTagId id) const
{
    const TkuvTIFFTagValue& value = GetRequiredValue(id);
    // The type is tested here so that a wrong one is reported as an invalid tag with its
    // identifier, not as a conversion error.
    if (!value.IsIntegerElem() || value.GetCount() != 1)
        throw EkuvTIFFInvalidTag(id);
    return value.GetAsInteger();
}

uint32_t TkuvTIFFTags::GetNumber(EkuvTIFFTagId id, uint32_t absent) const
{
    // The fallback is for a missing entry only. One that is there but has the wrong type or count
    // still raises.
    return FindByTagId(id) ? GetRequiredNumber(id) : absent;
}

int64_t TkuvTIFFTags::GetAllocatedMemorySize() const
{
    int64_t size = 0;
    // Values count rounded up to whole groups of four bytes: three shorts take 6 bytes, counted as
    // 8, which gives 36 with the fixed 28. A single element that is not a rational adds nothing.
    for (const TkuvTIFFTag& tag : FItems)
        size += 28 + (tag.GetCount() > 1 || tag.GetType() == tdtRational ? (tag.TotalSize() + 3) / 4 * 4 : 0);
    return size;
}

TkuvTIFFTag& TkuvTIFFTags::AddTag(EkuvTIFFTagId id, const TkuvTIFFTagValue& value)
{
    // A tolerant reader appends the duplicate behind the first, where FindByTagId does not reach
    // it.
    if (FindByTagId(id) && !kuvTIFFSkipNotCriticalErrors)
        throw EkuvInvalidGraphic("tifeTagAddDuplicate");
    return FItems.emplace_back(id, value);
}

void TkuvTIFFTags::SetValue(EkuvTIFFTagId id, const TkuvTIFFTagValue& value)
{
    if (TkuvTIFFTag* tag = FindByTagId(id))
        tag->Assign(value);
    else
        AddTag(id, value);
}

TkuvTIFFTag& TkuvTIFFTags::ForceTag(EkuvTIFFTagId id, EkuvTIFFTagDataType type, uint32_t count)
{
    // A fitting entry comes back with its old values, so callers that need fresh ones must
    // overwrite them.
    if (TkuvTIFFTag* tag = FindByTagId(id); tag && tag->GetType() == type && tag->GetCount() == count)
        return *tag;
    // Takes out duplicates too, without which AddTag could raise.
    RemoveTag(id);
    return AddTag(id, {type, count});
}

bool TkuvTIFFTags::RemoveTag(EkuvTIFFTagId id)
{
    return std::erase_if(FItems, [id](const TkuvTIFFTag& tag) { return tag.GetId() == id; }) > 0;
}

void TkuvTIFFTags::RemoveTags(std::span<const EkuvTIFFTagId> ids)
{
    for (const EkuvTIFFTagId id : ids)
        RemoveTag(id);
}

void TkuvTIFFTags::ValidateTags(bool dropEmpty)
{
    if (dropEmpty && kuvTIFFSkipNotCriticalErrors)
        std::erase_if(FItems, [](const TkuvTIFFTag& tag) { return tag.GetId() == ttNone || tag.GetCount() == 0; });
    for (TkuvTIFFTag& tag : FItems)
        if (!tag.ValidateTag())
            throw EkuvTIFFInvalidTag(tag.GetId());
}

void TkuvTIFFTags::LoadFromStream(TStream& stream, const TkuvTIFFHeader& header, CTiffReadLimit& limit)
{
    Clear();
    FPosition = stream.GetPosition() - header.Base;
    const int countSize = header.GetEntryCountSize();
    // A count that cannot be read becomes UINT64_MAX and so fails the first test below.
    const uint64_t count = limit.Holds(FPosition, countSize) ? header.ReadNumber(stream, countSize) : UINT64_MAX;
    if (count > MostEntries || !limit.Holds(FPosition + countSize, count * header.GetEntrySize()) ||
        !limit.Spend(count * sizeof(TkuvTIFFTag))) {
        // Without a usable count the place of the next directory's offset is unknown, so the
        // stream goes to its end.
        stream.Seek(0, soEnd);
        throw EkuvTIFFInvalidTag("kuvTIFF: Tag count too big");
    }

    // The end is worked out now, while the stream stands at the first entry. Reading values may
    // move it elsewhere, and an exception may cut the loop short; the guard puts it behind the
    // last entry in both cases.
    const CScopeExit leaveAtEnd(
        [&, end = stream.GetPosition() + count * header.GetEntrySize()] { stream.SetPosition(end); });
    for (uint64_t i = 0; i < count; ++i)
        if (TkuvTIFFTag tag; tag.LoadFromStream(stream, header, limit, *this))
            FItems.push_back(std::move(tag));
    ValidateTags(false);
}

/// In the order of their identifiers, and only the first of each.
std::vector<const TkuvTIFFTag*> TkuvTIFFTags::SelectForSaving(bool saveAll) const
{
    std::vector<const TkuvTIFFTag*> tags;
    for (const TkuvTIFFTag& tag : FItems) {
        const EkuvTIFFTagId id = tag.GetId();
        // Comparing addresses drops later duplicates, as the lookup gives the first entry with
        // that identifier.
        if (tag.ElemSize() > 0 && id != ttNone && id != UINT16_MAX && (saveAll || IsSavedByDefault(id)) &&
            FindByTagId(id) == &tag)
            tags.push_back(&tag);
    }
    std::sort(tags.begin(), tags.end(), [](auto* left, auto* right) { return left->GetId() < right->GetId(); });
    return tags;
}

void TkuvTIFFTags::SaveToStream(TStream& stream, const TkuvTIFFHeader& header, bool saveAll, bool isLast)
{
    const std::vector<const TkuvTIFFTag*> tags = SelectForSaving(saveAll);
    FPosition = stream.GetPosition() - header.Base;
    header.WriteNumber(stream, tags.size(), header.GetEntryCountSize());
    const int64_t firstEntry = stream.GetPosition();
    // Reserves the entries and the next directory's offset as zeros, so that values can be placed
    // behind them. Three classic entries take 3 * 12 + 4 = 40 bytes.
    stream.WriteBytes(QByteArray(tags.size() * header.GetEntrySize() + header.GetOffsetSize(), 0));
    int64_t dataPosition = stream.GetPosition();

    stream.SetPosition(firstEntry);
    for (const TkuvTIFFTag* tag : tags)
        tag->SaveToStream(stream, header, dataPosition);
    // The next directory is expected right behind this one's values, which is where the stream is
    // left.
    header.WriteOffset(stream, isLast ? 0 : dataPosition - header.Base);
    stream.SetPosition(dataPosition);
}

int64_t TkuvTIFFTags::TagPosInStream(EkuvTIFFTagId id) const
{
    const TkuvTIFFHeader classic;
    const TkuvTIFFTag* tag = FindByTagId(id);
    // The entry's index in the list gives its place: with the directory at 8, the third classic
    // entry is at 8 + 2 + 2 * 12 = 34.
    return tag ? FPosition + classic.GetEntryCountSize() + (tag - FItems.data()) * classic.GetEntrySize() : -1;
}
