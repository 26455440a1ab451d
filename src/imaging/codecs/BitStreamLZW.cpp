#include "imaging/codecs/BitStreamLZW.h"

#include "imaging/core/kuvSettings.h"
#include "imaging/pixels/kuvImageSampleUtils.h"
#include "imaging/pixels/kuvRowFilters.h"

#include <numeric>

namespace {

constexpr uint32_t LiteralCount = 256;
/// Strings are copied in whole units, so a copy may reach that far beyond its end.
constexpr uint32_t CopyUnit = 8;
/// Keeps the text of one round small however long a row is.
constexpr int64_t MostBytesAtOnce = 1 << 16;

/// Calls `visit(row)` in the order of the four passes, until it answers false.
template <class Visit>
bool ForEachInterlacedRow(int rowCount, Visit visit)
{
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int row = first; row < rowCount; row += step)
            if (!visit(row))
                return false;
    return true;
}

} // namespace

TBitStreamLZW::TBitStreamLZW(const TkuvImageInfo& info)
    : TBitStreamCustom(info), FGif(info.Flags & tifPngLayout), FPredictor(info.Options & tioPredictor),
      FInterlaced(info.Options & tioInterlaced), FCodes(FGif ? std::clamp(FFileBits, 2, 8) : 8, !FGif)
{
}

bool TBitStreamLZW::IsBitSizeSatisfy(bool forWrite) const
{
    return TBitStreamCustom::IsBitSizeSatisfy(forWrite) && FSimpleCopy && (FGif || FScreenBits == FFileBits) &&
           (!FPredictor || FFileBits == 8) && !(forWrite && FInterlaced);
}

bool TBitStreamLZW::IsAbleReadSequentially() const
{
    return TBitStreamCustom::IsAbleReadSequentially() && !FInterlaced;
}

void TBitStreamLZW::InpPosChanged()
{
    FBlockLeft = 0;
    FPendingCode = -1;
    reinit_table();
}

void TBitStreamLZW::reinit_table()
{
    FCodes.Reset();
    FUnread = FTextEnd = LiteralCount;
    if (FWriting)
        FDictionary.Clear();
}

bool TBitStreamLZW::update_internal_buffer_gif()
{
    if (FBlockLeft == 0 && update_internal_buffer()) {
        const int length = *FCurrent++;
        FBlockLeft = length > 0 ? length : -1;
    }
    return FBlockLeft > 0 && update_internal_buffer();
}

/// Where the data ends `FBitCount` stays below the width, and zeros make up the code.
inline int TBitStreamLZW::PeekCode(int width)
{
    if (FGif) [[unlikely]] {
        for (; FBitCount < width && update_internal_buffer_gif(); FBitCount += 8, --FBlockLeft)
            FBits |= uint64_t(*FCurrent++) << FBitCount;
        return FBits % (1 << width);
    }
    if (FBitCount < width)
        FillBits();
    return PeekBits(width);
}

inline void TBitStreamLZW::DropCode(int width)
{
    if (FBitCount < width)
        error("tifeNotEnoughPackedData");
    FBits = FGif ? FBits >> width : FBits << width;
    FBitCount -= width;
}

void TBitStreamLZW::StartReadPortion(int64_t position)
{
    TBitStreamCustom::StartReadPortion(position);
    if (FStrings.empty()) {
        FText.resize(LiteralCount);
        std::iota(FText.begin(), FText.end(), 0);
        FStrings.resize(FCodes.MostCodes);
        for (uint32_t literal = 0; literal < LiteralCount; ++literal)
            FStrings[literal] = {literal, literal, 1};
    }
    const int first = PeekCode(FCodes.Width);
    DropCode(FCodes.Width);
    if (first != FCodes.Clear)
        error("tifeNoLZWInitCode");
}

/// The accumulator and the input as locals of a decoding loop: a store of bytes may change any member as far as the
/// compiler knows, so members would be stored and loaded again at every code.
struct TBitStreamLZW::CLocalBits {
    uint64_t Bits;
    int Count;
    uint8_t* Current;
    const uint8_t* Limit;

    explicit CLocalBits(const TBitStreamLZW& codec)
        : Bits(codec.FBits), Count(codec.FBitCount), Current(codec.FCurrent), Limit(codec.FLimit)
    {
    }
    void StoreInto(TBitStreamLZW& codec) const
    {
        codec.FBits = Bits;
        codec.FBitCount = Count;
        codec.FCurrent = Current;
    }
};

/// The next code, most significant bit first; the members' accumulator takes over only near the buffer's end.
inline int TBitStreamLZW::PeekTiffCode(CLocalBits& local, int width)
{
    if (local.Count < width) [[unlikely]] {
        if (local.Limit - local.Current >= 8) {
            local.Bits |= qFromBigEndian<uint64_t>(local.Current) >> local.Count;
            local.Current += (63 - local.Count) >> 3;
            local.Count |= 56;
        } else {
            local.StoreInto(*this);
            FillBits();
            local = CLocalBits(*this);
        }
    }
    return local.Bits >> (64 - width);
}

inline int TBitStreamLZW::PeekGifCode(CLocalBits& local, int width)
{
    if (local.Count < width) [[unlikely]] {
        local.StoreInto(*this);
        const int code = PeekCode(width);
        local = CLocalBits(*this);
        return code;
    }
    return local.Bits % (1 << width);
}

/// Appends at least `wanted` bytes to the text, all of which has been read; fewer when a clear code comes first.
template <bool Gif>
void TBitStreamLZW::DecodeCodes(uint32_t wanted)
{
    // A full table takes no more strings, so the text after its last one is of no further use.
    if (FCodes.IsFull())
        FUnread = FTextEnd = FStrings.back().Start + FStrings.back().Length;
    const uint32_t goal = FTextEnd + wanted;
    FText.resize(std::max<size_t>(FText.size(), goal + FCodes.MostCodes + CopyUnit));

    uint8_t* const text = FText.data();
    CString* const strings = FStrings.data();
    const int clear = FCodes.Clear;
    int width = FCodes.Width, next = FCodes.Next, widenAt = FCodes.WidenAt();
    CString previous = FPrevious;
    const uint32_t unread = FUnread;
    uint32_t end = FTextEnd;
    CLocalBits local(*this);
    const auto extended = [](const CString& string, uint64_t byte) -> CString {
        return {string.Length < CopyUnit ? string.Head | byte << 8 * string.Length : string.Head, string.Start,
                string.Length + 1};
    };
    const auto keepState = [&] {
        local.StoreInto(*this);
        FCodes.Width = width;
        FCodes.Next = next;
        FPrevious = previous;
        FTextEnd = end;
    };
    while (end < goal) {
        const int code = Gif ? PeekGifCode(local, width) : PeekTiffCode(local, width);
        CString string;
        uint64_t first;
        // The clear and end codes, a code that the table does not hold yet and the end of the data go the long way.
        if (code >= next || unsigned(code - clear) < 2 || local.Count < width) [[unlikely]] {
            if (code == clear && end > unread)
                break;
            keepState();
            DropCode(width);
            if (code == clear)
                return reinit_table();
            if (code == clear + 1 || code > next)
                error(code == clear + 1 ? "tifeMisplEolCode" : "tifeBadLZWCode");
            local = CLocalBits(*this);
            // A code defined by its own use is the previous string and the previous string's first byte.
            first = previous.Head & 0xFF;
            string = extended(previous, first);
        } else {
            local.Bits = Gif ? local.Bits >> width : local.Bits << width;
            local.Count -= width;
            string = strings[code];
            first = string.Head & 0xFF;
        }

        if (next < CLzwCodeSpace::MostCodes) {
            strings[next] = extended(previous, first);
            if (++next >= widenAt) [[unlikely]] {
                // The code space widens by its own rule, counting this entry.
                FCodes.Width = width;
                FCodes.Next = next - 1;
                FCodes.Advance();
                width = FCodes.Width;
                widenAt = FCodes.WidenAt();
            }
        }
        // The head comes first: a newest string's last byte is its first one, which lands at `end`.
        std::memcpy(text + end, &string.Head, CopyUnit);
        if (string.Length > CopyUnit) [[unlikely]] {
            uint32_t copied = CopyUnit;
            do {
                std::memmove(text + end + copied, text + string.Start + copied, CopyUnit);
            } while ((copied += CopyUnit) < string.Length);
        }
        previous = {string.Head, end, string.Length};
        end += string.Length;
    }
    keepState();
}

/// Drops the bytes when there is no destination.
void TBitStreamLZW::Unpack(uint8_t* dest, int64_t count)
{
    while (count > 0) {
        if (FUnread == FTextEnd) {
            if (FGif)
                DecodeCodes<true>(std::min(count, MostBytesAtOnce));
            else
                DecodeCodes<false>(std::min(count, MostBytesAtOnce));
        }
        const uint32_t piece = std::min<int64_t>(count, FTextEnd - FUnread);
        if (dest)
            dest = std::copy_n(FText.data() + FUnread, piece, dest);
        FUnread += piece;
        count -= piece;
    }
}

void TBitStreamLZW::ReadLine(uint8_t* row, int count, int skip)
{
    const int valueBits = FGif ? 8 : FFileBits;
    const int64_t stored = BytesFor(count, valueBits);
    if (valueBits == FScreenBits) {
        Unpack(row, stored);
    } else {
        FRow.resize(stored);
        Unpack(FRow.data(), stored);
        kuvCopyBytes(row, FScreenBits, 0, FRow.data(), valueBits, 0, count);
    }
    if (FPredictor)
        ReverseSubFilter(row, FSamplesPerPixel, stored);
    Unpack(nullptr, kuvTIFFReadOldSavedLZW ? BytesFor(skip, valueBits) : BytesFor(count + skip, valueBits) - stored);
}

/// Also after a clear code, and one bit short from a writer that did not widen its last code.
bool TBitStreamLZW::TakeEndCode()
{
    if (PeekCode(FCodes.Width) == FCodes.Clear && FBitCount >= FCodes.Width) {
        DropCode(FCodes.Width);
        reinit_table();
    }
    for (int width = FCodes.Width; width >= FCodes.Width - FCodes.HasJustWidened(); --width)
        if (PeekCode(width) == FCodes.End && FBitCount >= width) {
            DropCode(width);
            return true;
        }
    return false;
}

void TBitStreamLZW::FinishReadPortion(bool whole, int64_t)
{
    if (!whole || TakeEndCode())
        return;
    // A writer may have flushed one code that no row needs.
    const bool hasDataCode = PeekCode(FCodes.Width) <= FCodes.Next && FBitCount >= FCodes.Width;
    if (hasDataCode) {
        DropCode(FCodes.Width);
        if (!FCodes.IsFull())
            FCodes.Advance();
    }
    if (!(hasDataCode && TakeEndCode()) && !kuvTIFFSkipNotCriticalErrors)
        error("tifeNoEOBFound");
}

void TBitStreamLZW::ReadPortion(uint8_t* dest, int64_t start, int64_t end, const CPortionRange& range)
{
    if (FInterlaced)
        ReadPortionInterlaced(dest, start, end, range);
    else
        TBitStreamCustom::ReadPortion(dest, start, end, range);
}

void TBitStreamLZW::ReadPortionInterlaced(uint8_t* dest, int64_t start, int64_t end, const CPortionRange& range)
{
    if (!dest)
        error("tifeInternal");
    StartReadPortion(start);
    ForEachInterlacedRow(PortionRows, [&](int y) {
        const int count = range.KeepsRow(y) ? range.KeptSamples : 0;
        ReadLineWithColorTransform(count > 0 ? dest + (y - range.SkippedRows) * LineStep : nullptr, count,
                                   FSamplesPerRow - count);
        return true;
    });
    FinishReadPortion(true, end);
}

bool TBitStreamLZW::ScanPortion(const TkuvScanCallback& callback, int64_t start, const CPortionRange& range,
                                TPoint origin)
{
    return FInterlaced ? ScanPortionInterlaced(callback, start, range, origin)
                       : TBitStreamCustom::ScanPortion(callback, start, range, origin);
}

bool TBitStreamLZW::ScanPortionInterlaced(const TkuvScanCallback& callback, int64_t start, const CPortionRange& range,
                                          TPoint origin)
{
    if (!FSimpleCopy)
        error("tifeSampleInfoNotImpl");
    std::vector<uint8_t> row(BytesFor(FSamplesPerRow, FScreenBits));
    StartReadPortion(start);
    return ForEachInterlacedRow(PortionRows, [&](int y) {
        ReadLine(row.data(), FSamplesPerRow, 0);
        return !range.KeepsRow(y) ||
               ScanPortionLine(callback, row.data(), range.FirstSample, range.KeptSamples, {origin.X, origin.Y + y});
    });
}
