/*
 * Packs and unpacks rows as packets of a header byte and its data: headers below 128 announce
 * header + 1 literal bytes, those above it one byte to be repeated 257 - header times. ReadLine
 * alternates between a fast path, for when input and row have ample room, and UnpackPacket, which
 * checks its bounds. WriteLine gathers runs into a pending stretch and hands it to PutPacket once
 * the next run does not fit in.
 */
#include "imaging/codecs/BitStreamPackBits.h"

namespace {

constexpr int LongestPacket = 128;
constexpr int NoOperation = 128;
constexpr int CopyUnit = 16;

int RunLength(const uint8_t* bytes, int available)
{
    int length = 1;
    while (length < std::min(available, LongestPacket) && bytes[length] == bytes[0])
        ++length;
    return length;
}

} // namespace

bool TBitStreamPackBits::IsBitSizeSatisfy(bool forWrite) const
{
    return TBitStreamCustom::IsBitSizeSatisfy(forWrite) && FScreenBits == FFileBits;
}

void TBitStreamPackBits::ReadLine(uint8_t* row, int count, int skip)
{
    const int stored = BytesFor(count, FFileBits), total = BytesFor(count + skip, FFileBits);
    for (int done = 0; done < total && update_internal_buffer();) {
        // Beyond the kept samples the room is zero, but packets are still walked through, so that
        // the input ends up behind the row.
        const int room = std::max(stored - done, 0);
        uint8_t* dest = room > 0 ? row + done : nullptr;
        const int unpacked = UnpackBufferedPackets(dest, room);
        done += unpacked > 0 ? unpacked : UnpackPacket(dest, room);
    }
}

/// While both sides have room for the longest packet, bytes move in whole units and nothing needs checking.
int TBitStreamPackBits::UnpackBufferedPackets(uint8_t* dest, int room)
{
    uint8_t* in = FCurrent;
    const uint8_t* const limit = FLimit;
    int done = 0;
    while (room - done >= LongestPacket && limit - in > LongestPacket) {
        const int header = *in++;
        if (header < NoOperation) {
            // A packet of 5 bytes still moves 16. The surplus is overwritten by the next packet or
            // cleared below, and it stays within the room because 128 is a multiple of 16.
            for (int i = 0; i <= header; i += CopyUnit)
                std::memcpy(dest + done + i, in + i, CopyUnit);
            in += header + 1;
            done += header + 1;
        } else if (header > NoOperation) {
            const uint8_t value = *in++;
            for (int i = 0; i < 257 - header; i += CopyUnit)
                std::memset(dest + done + i, value, CopyUnit);
            done += 257 - header;
        }
    }
    // Should the data end here, the rest of the row must be as clear as it came.
    if (done > 0)
        std::memset(dest + done, 0, std::min(room - done, CopyUnit));
    FCurrent = in;
    return done;
}

/// Stores at most `room` bytes, and returns how many the packet stands for.
int TBitStreamPackBits::UnpackPacket(uint8_t* dest, int room)
{
    if (!update_internal_buffer())
        return 0;
    const int header = *FCurrent++;
    if (header == NoOperation)
        return 0;
    if (header > NoOperation) {
        if (update_internal_buffer())
            std::fill_n(dest, std::min(257 - header, room), *FCurrent++);
        return 257 - header;
    }
    update_internal_buffer(header + 1);
    // The data may end inside the packet. What is there is stored, yet the full length is
    // returned, so the row is counted on as if it had come.
    const int present = std::min<int>(header + 1, FLimit - FCurrent);
    std::copy_n(FCurrent, std::min(present, room), dest);
    FCurrent += present;
    return header + 1;
}

void TBitStreamPackBits::WriteLine(const uint8_t* row, int count, int pad)
{
    const int size = BytesFor(count, FFileBits);
    int start = 0, pending = 0;
    bool literal = false;
    while (start + pending < size) {
        const int run = RunLength(row + start + pending, size - start - pending);
        // A short run joins what waits if its own packet would save nothing: A B B C becomes one
        // literal of 4 bytes. A A B B stays two runs, since 4 is past the first limit and what
        // waits is not literal.
        const bool joins = pending > 0 && pending + run <= LongestPacket && (pending + run < 4 || (run < 3 && literal));
        if (!joins) {
            PutPacket(row + start, pending, literal);
            start += std::exchange(pending, 0);
        }
        pending += run;
        literal = joins || run == 1;
    }
    PutPacket(row + start, pending, literal);

    const uint8_t zero = 0;
    // A single filler byte must go as a literal, because the header of a run of one would be 256,
    // too much for a byte.
    for (int filler = BytesFor(count + pad, FFileBits) - size; filler > 0; filler -= LongestPacket)
        PutPacket(&zero, std::min(filler, LongestPacket), filler == 1);
}

void TBitStreamPackBits::PutPacket(const uint8_t* bytes, int length, bool literal)
{
    // The first run of a row comes here with nothing waiting yet, and so does an empty row.
    if (length == 0)
        return;
    ReserveOutput(1 + LongestPacket);
    *FCurrent++ = literal ? length - 1 : 257 - length;
    FCurrent = std::copy_n(bytes, literal ? length : 1, FCurrent);
}
