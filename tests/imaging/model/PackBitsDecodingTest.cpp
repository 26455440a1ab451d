#include "Common/streams/BlockMemStream.h"
#include "imaging/codecs/BitStreamPackBits.h"
#include "platform/runtime/Stream.h"
#include "support/main/Testing.h"

#include <random>

namespace {

using TBytes = std::vector<uint8_t>;

struct CStripShape {
    const char* Name;
    int Width, Height, Bits, Samples;
    int LongestRun;       ///< repeats and literals are 1 to this long, most of them short
    int NoOperationShare; ///< the chance in percent of one more no-operation before a packet
    double Kept;          ///< the share of the strip's bytes that remain; less is a truncated strip
};

TkuvImageInfo InfoOf(const CStripShape& shape)
{
    TkuvImageInfo info;
    info.SetSingleStripSize(shape.Width, shape.Height);
    info.Compression = tcPackBits;
    info.Photometric = shape.Samples == 3 ? tpiRGB : tpiBlackIsZero;
    info.SamplesPerPixel = info.ScreenSamplesPerPixel = shape.Samples;
    info.BitsPerSample = info.ScreenBitsPerSample = shape.Bits;
    return info;
}

int64_t RowBytes(const CStripShape& shape, int samples)
{
    return (int64_t(samples) * shape.Bits + 7) / 8;
}

/// Packets row by row, each row's last packet often running past its end, with no-operation headers between them.
TBytes MakeStrip(const CStripShape& shape, int seed)
{
    std::mt19937 random(seed);
    const auto length = [&] {
        const int share = random() % 100;
        return share < 70   ? 1 + int(random() % 6)
               : share < 85 ? 1 + int(random() % shape.LongestRun)
                            : shape.LongestRun;
    };
    TBytes strip;
    const int64_t rowBytes = RowBytes(shape, shape.Width * shape.Samples);
    for (int y = 0; y < shape.Height; ++y)
        for (int64_t done = 0; done < rowBytes;) {
            while (int(random() % 100) < shape.NoOperationShare)
                strip.push_back(128);
            const int count = length();
            if (random() % 2 && count > 1) {
                strip.push_back(uint8_t(257 - count));
                strip.push_back(uint8_t(random()));
            } else {
                strip.push_back(uint8_t(count - 1));
                for (int i = 0; i < count; ++i)
                    strip.push_back(uint8_t(random()));
            }
            done += count;
        }
    strip.resize(size_t(double(strip.size()) * shape.Kept));
    return strip;
}

/// Decodes packet by packet as the format describes it: the rows, and how many bytes of the strip were taken.
std::pair<TBytes, int64_t> DecodePlainly(const CStripShape& shape, const TBytes& strip, const CPortionRange& range)
{
    const int samples = shape.Width * shape.Samples;
    const int64_t lineStep = RowBytes(shape, samples);
    TBytes rows(lineStep * (range.RowCount - range.SkippedRows));
    size_t in = 0;
    for (int y = 0; y < range.RowCount; ++y) {
        const int count = y < range.SkippedRows ? 0 : range.KeptSamples;
        const int64_t stored = RowBytes(shape, count), total = RowBytes(shape, samples);
        uint8_t* row = y < range.SkippedRows ? nullptr : rows.data() + (y - range.SkippedRows) * lineStep;
        for (int64_t done = 0; done < total && in < strip.size();) {
            const int header = strip[in++];
            if (header == 128)
                continue;
            const int length = header < 128 ? header + 1 : 257 - header;
            const size_t present = header < 128 ? std::min<size_t>(length, strip.size() - in) : in < strip.size();
            for (int64_t i = 0; i < length && done + i < stored && (header > 128 ? present : i < int64_t(present)); ++i)
                row[done + i] = strip[in + (header < 128 ? i : 0)];
            in += present;
            done += length;
        }
    }
    return {rows, int64_t(in)};
}

template <class Stream>
std::pair<TBytes, int64_t> DecodeWithCodec(const CStripShape& shape, const TBytes& strip, const CPortionRange& range)
{
    Stream stream;
    stream.WriteBuffer(strip.data(), strip.size());
    TBitStreamPackBits codec(InfoOf(shape));
    codec.SetStream(&stream);
    codec.LineStep = RowBytes(shape, codec.GetSamplesPerRow());
    codec.PortionRows = shape.Height;
    TBytes rows(codec.LineStep * (range.RowCount - range.SkippedRows));
    codec.ReadPortion(rows.data(), 0, strip.size(), range);
    return {rows, codec.GetInputPosition()};
}

} // namespace

// Whole units of bytes are moved while the row and the buffered data have room for the longest packet, and the data
// is read where it lies when the stream holds it in memory: neither may change a byte of what the packets say.
TEST(PackBits, DecodesAsThePacketsSayOverRowsBuffersAndDamage)
{
    const CStripShape shapes[] = {
        {"short packets", 4001, 24, 8, 1, 9, 0, 1},
        {"long packets", 4001, 24, 8, 1, 128, 0, 1},
        {"mixed with no-operations", 1501, 30, 8, 3, 40, 20, 1},
        {"many no-operations between long runs", 700, 8, 8, 1, 128, 90, 1},
        {"bilevel of an odd width", 4961, 40, 1, 1, 128, 2, 1},
        {"four bits of an odd width", 333, 50, 4, 1, 20, 2, 1},
        {"rows narrower than a packet", 97, 200, 8, 1, 128, 5, 1},
        {"one row", 4001, 1, 8, 1, 16, 5, 1},
        {"larger than several blocks", 4001, 400, 8, 1, 12, 1, 1},
        {"truncated", 4001, 24, 8, 1, 30, 3, 0.6},
        {"truncated far beyond a buffer", 4001, 400, 8, 1, 30, 3, 0.83},
        {"truncated among no-operations", 2000, 6, 8, 1, 128, 99, 0.5},
    };
    for (const CStripShape& shape : shapes)
        for (const int seed : {1, 2}) {
            const TBytes strip = MakeStrip(shape, seed);
            const int samples = shape.Width * shape.Samples;
            // The whole strip, and rows cut short after rows passed over.
            for (const CPortionRange range : {CPortionRange{0, 0, samples, shape.Height},
                                              CPortionRange{0, shape.Height / 3, samples * 2 / 3, shape.Height}}) {
                SCOPED_TRACE(std::string(shape.Name) + " seed " + std::to_string(seed) + " rows from " +
                             std::to_string(range.SkippedRows));
                const auto plain = DecodePlainly(shape, strip, range);
                EXPECT_EQ(DecodeWithCodec<TMemoryStream>(shape, strip, range), plain);
                EXPECT_EQ(DecodeWithCodec<TBlockMemStream>(shape, strip, range), plain);
            }
        }
}
