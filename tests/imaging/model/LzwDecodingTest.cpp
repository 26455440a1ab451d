/*
 * Checks TBitStreamLZW, for TIFF and GIF streams, against a second decoder that is slow but simple
 * enough to follow by eye. A CLzwCase becomes image parameters, MakeRows fills rows for them and
 * Encode packs these. The packed bytes then go both to Decode, which runs the codec, and to
 * PlainDecode with PlainRows, which build the expected rows. One test uses intact streams with
 * whole and partial ranges, the other streams that were cut or had a bit flipped. The random
 * generators have fixed seeds, so a failing case can be repeated.
 */
#include "imaging/codecs/BitStreamLZW.h"
#include "imaging/core/kuvErrors.h"
#include "platform/runtime/Stream.h"
#include "support/main/Testing.h"

#include <random>

namespace {

using TBytes = std::vector<uint8_t>;

// FileBits is the depth in the stream and ScreenBits the depth in the rows. They differ only for
// GIF with 2 bits, which is widened to 4.
struct CLzwCase {
    const char* Name;
    bool Gif;
    int Samples, FileBits, ScreenBits;
    bool Predictor;
};

TkuvImageInfo InfoOf(const CLzwCase& kind, int width, int height)
{
    TkuvImageInfo info;
    info.SetSingleStripSize(width, height);
    info.Compression = tcLZW;
    info.Photometric = kind.Samples == 3 ? tpiRGB : tpiBlackIsZero;
    info.SamplesPerPixel = info.ScreenSamplesPerPixel = kind.Samples;
    info.BitsPerSample = kind.FileBits;
    info.ScreenBitsPerSample = kind.ScreenBits;
    info.Options = kind.Predictor ? tioPredictor : 0;
    // This flag alone tells the codec that the stream is GIF and not TIFF.
    info.Flags = kind.Gif ? tifPngLayout : 0;
    return info;
}

// Rows are measured in the depth of the decoded data and rounded up to whole bytes: 301 samples of
// 4 bits are 1204 bits and take 151 bytes.
int64_t RowBytes(const TkuvImageInfo& info)
{
    return (int64_t(info.StripWidth) * info.SamplesPerPixel * info.ScreenBitsPerSample + 7) / 8;
}

/// Rows of noise, of long runs and of a repeated pattern, so that strings of every length, codes defined by their
/// own use and clear codes all occur.
TBytes MakeRows(const TkuvImageInfo& info, int seed)
{
    std::mt19937 random(seed);
    const int64_t rowBytes = RowBytes(info);
    TBytes rows(rowBytes * info.StripHeight);
    for (uint32_t y = 0; y < info.StripHeight; ++y) {
        uint8_t* row = rows.data() + y * rowBytes;
        // Noise fills the string table quickly, runs of 37 equal bytes build long strings, and a 1
        // in every fifth byte repeats a short pattern.
        for (int64_t x = 0; x < rowBytes; ++x)
            row[x] = y % 3 == 0 ? uint8_t(random()) : y % 3 == 1 ? uint8_t(x / 37 * 11) : uint8_t(x % 5 == 0);
        // The values of the screen's bits only, beyond the row's last sample nothing.
        const int64_t bits = int64_t(info.StripWidth) * info.SamplesPerPixel * info.ScreenBitsPerSample;
        // The mask keeps the low two bits of each 4-bit sample. Higher bits would be lost in the
        // 2-bit stream, and the rows could not come back equal.
        if (info.ScreenBitsPerSample != info.BitsPerSample)
            for (int64_t x = 0; x < rowBytes; ++x)
                row[x] &= 0x33; // 2-bit values widened to 4 bits
        // Seven 1-bit samples leave one spare bit, and the mask 0xFE clears it. The plain reading
        // of a GIF leaves spare bits 0, so noise there would look like an error.
        if (bits % 8)
            row[rowBytes - 1] &= uint8_t(0xFF << (8 - bits % 8));
    }
    return rows;
}

QByteArray Encode(const TkuvImageInfo& info, const TBytes& rows)
{
    TMemoryStream stream;
    TBitStreamLZW codec(info);
    codec.SetStream(&stream);
    codec.LineStep = RowBytes(info);
    codec.PortionRows = info.StripHeight;
    const int samples = codec.GetSamplesPerRow();
    codec.WritePortion(rows.data(), 0, {0, 0, samples, int(info.StripHeight)}, {});
    QByteArray bytes(stream.GetSize(), 0);
    // Writing left the stream at its end, so it goes back to the start before the bytes are read.
    stream.SetPosition(0);
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

/// The decoder's rows, and its refusal if any.
std::pair<TBytes, QString> Decode(const TkuvImageInfo& info, const QByteArray& bytes, const CPortionRange& range)
{
    TMemoryStream stream(bytes);
    TBitStreamLZW codec(info);
    codec.SetStream(&stream);
    codec.LineStep = RowBytes(info);
    codec.PortionRows = info.StripHeight;
    // There is room only for the kept rows. Skipped rows are decoded but not stored.
    TBytes rows(RowBytes(info) * (range.RowCount - range.SkippedRows));
    // Only the codec's own refusal is caught. The rows come back with it, because a missing end
    // code can be reported after they are complete.
    try {
        codec.ReadPortion(rows.data(), 0, bytes.size(), range);
    } catch (const EkuvInvalidGraphic& error) {
        return {rows, error.Message};
    }
    return {rows, {}};
}

/// The plainest reading of a code stream: every code's string spelled out through its prefixes, until the end code,
/// a code that cannot be, or the end of the data.
TBytes PlainDecode(const QByteArray& packed, bool gif, int literalBits)
{
    TBytes data;
    // A GIF stream comes in blocks, each led by its length and ended by a length of 0: 02 AA BB 01
    // CC 00 gives AA BB CC. The second bound stops at the end of a cut stream.
    if (gif) {
        for (int at = 0; at < packed.size() && uint8_t(packed[at]) != 0; at += 1 + uint8_t(packed[at]))
            for (int i = 1; i <= uint8_t(packed[at]) && at + i < packed.size(); ++i)
                data.push_back(packed[at + i]);
    } else {
        data.assign(packed.begin(), packed.end());
    }
    // With 8 literal bits the clear code is 256, the end code 257 and the first free code 258.
    const int clear = 1 << literalBits;
    std::vector<std::pair<int, uint8_t>> table(4096); // prefix and last byte
    // Following the prefixes gives the string from its last byte to its first, so it is turned
    // round at the end.
    const auto spell = [&](int code) {
        TBytes string;
        for (; code >= clear; code = table[code].first)
            string.push_back(table[code].second);
        string.push_back(code);
        return TBytes(string.rbegin(), string.rend());
    };
    TBytes out;
    int64_t bitAt = 0;
    int width = literalBits + 1, next = clear + 2, previous = -1;
    while (bitAt + width <= int64_t(data.size()) * 8) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bitAt) {
            // GIF fills each byte from its lowest bit, TIFF from its highest, and the code is put
            // together in the same order.
            const int bit = gif ? data[bitAt / 8] >> bitAt % 8 & 1 : data[bitAt / 8] >> (7 - bitAt % 8) & 1;
            code = gif ? code | bit << i : code << 1 | bit;
        }
        if (code == clear) {
            width = literalBits + 1, next = clear + 2, previous = -1;
            continue;
        }
        // After a clear code only a literal can follow, as there is no previous string to build
        // on. A code above next has not been defined yet.
        if (code == clear + 1 || code > next || (previous < 0 && code > clear))
            break;
        // A code equal to next is the string being defined at this moment: the previous string
        // followed by its own first byte. For three equal bytes a, code a is followed by 258,
        // which means aa.
        TBytes string = code < next ? spell(code) : spell(previous);
        if (code == next)
            string.push_back(string[0]);
        // A full table of 4096 strings takes no more until a clear code empties it.
        if (previous >= 0 && next < 4096) {
            table[next++] = {previous, string[0]};
            // TIFF widens one code earlier than GIF: from 9 to 10 bits when next reaches 511,
            // against 512 for GIF. Codes never grow beyond 12 bits.
            if (next + !gif >= 1 << width && width < 12)
                ++width;
        }
        out.insert(out.end(), string.begin(), string.end());
        previous = code;
    }
    return out;
}

/// What the plain reading's bytes make of the kept rows; false when it has too few.
bool PlainRows(const TkuvImageInfo& info, const CLzwCase& kind, const TBytes& decoded, const CPortionRange& range,
               TBytes& rows)
{
    const int64_t rowBytes = RowBytes(info);
    const int samples = info.StripWidth * info.SamplesPerPixel;
    // In a GIF each sample takes a whole decoded byte at any depth, while TIFF rows are packed in
    // bits.
    const int64_t fileRowBytes = kind.Gif ? samples : (int64_t(samples) * kind.FileBits + 7) / 8;
    // Rows before the kept ones count as well, since the codec has to decode through them.
    if (int64_t(decoded.size()) < fileRowBytes * range.RowCount)
        return false;
    rows.assign(rowBytes * (range.RowCount - range.SkippedRows), 0);
    for (int y = range.SkippedRows; y < range.RowCount; ++y) {
        const uint8_t* from = decoded.data() + y * fileRowBytes;
        uint8_t* to = rows.data() + (y - range.SkippedRows) * rowBytes;
        if (kind.Gif) {
            for (int x = 0; x < range.KeptSamples; ++x) {
                // Samples are packed from the high end: at 4 bits, sample 0 is shifted by 4 and
                // sample 1 by 0.
                const int bit = x * kind.ScreenBits;
                to[bit / 8] |= from[x] << (8 - kind.ScreenBits - bit % 8);
            }
        } else {
            // Whole bytes are copied, so 150 kept samples of 1 bit take 19 bytes and bring two
            // bits of the next samples along. The codec is expected to do the same.
            std::copy_n(from, (int64_t(range.KeptSamples) * kind.FileBits + 7) / 8, to);
        }
        // The predictor stores differences from the pixel before, so this runs left to right and
        // adds values already restored, wrapping at 256. The first pixel of a row is stored as it
        // is.
        if (kind.Predictor)
            for (int x = kind.Samples; x < range.KeptSamples; ++x)
                to[x] += to[x - kind.Samples];
    }
    return true;
}

const CLzwCase LzwCases[] = {
    {"tiff rgb", false, 3, 8, 8, false},   {"tiff rgb predictor", false, 3, 8, 8, true},
    {"tiff grey", false, 1, 8, 8, false},  {"tiff 4 bits", false, 1, 4, 4, false},
    {"tiff 1 bit", false, 1, 1, 1, false}, {"gif 8 bits", true, 1, 8, 8, false},
    {"gif 4 bits", true, 1, 4, 4, false},  {"gif 2 bits", true, 1, 2, 4, false},
    {"gif 1 bit", true, 1, 1, 1, false},
};

} // namespace

TEST(LzwDecoding, GivesWhatThePlainReadingGivesAtOddWidthsAndEveryDepth)
{
    for (const CLzwCase& kind : LzwCases)
        for (const int width : {1, 7, 301, 1203}) {
            SCOPED_TRACE(std::string(kind.Name) + " width " + std::to_string(width));
            const TkuvImageInfo info = InfoOf(kind, width, 41);
            const TBytes rows = MakeRows(info, width);
            const QByteArray packed = Encode(info, rows);
            const int samples = width * kind.Samples;
            // GIF uses at least 2 literal bits, even for an image of 1 bit. TIFF packs bytes
            // whatever the sample depth.
            const int literalBits = kind.Gif ? std::clamp<int>(kind.FileBits, 2, 8) : 8;
            const TBytes plain = PlainDecode(packed, kind.Gif, literalBits);
            // The second range skips two rows, stops before row 30 and keeps half the samples,
            // which leaves 28 rows to compare. At width 1 with one sample it keeps no samples at
            // all.
            for (const CPortionRange range : {CPortionRange{0, 0, samples, 41}, CPortionRange{0, 2, samples / 2, 30}}) {
                TBytes expected;
                ASSERT_TRUE(PlainRows(info, kind, plain, range, expected));
                const auto [ours, refusal] = Decode(info, packed, range);
                EXPECT_EQ(refusal, "");
                EXPECT_TRUE(ours == expected) << "rows " << range.SkippedRows << " to " << range.RowCount;
            }
            // Compares with the rows that were encoded, since two decoders that agree could still
            // both be reading a faulty stream.
            EXPECT_TRUE(Decode(info, packed, {0, 0, samples, 41}).first == rows);
        }
}

// A damaged stream reads as far as the plain reading gets, and is refused where that falls short.
TEST(LzwDecoding, DamagedStreamsReadAsFarAsThePlainReadingGoes)
{
    std::mt19937 random(5);
    for (const CLzwCase& kind : LzwCases) {
        if (kind.Predictor)
            continue;
        const TkuvImageInfo info = InfoOf(kind, 301, 41);
        const QByteArray packed = Encode(info, MakeRows(info, 3));
        const int samples = 301 * kind.Samples;
        const int literalBits = kind.Gif ? std::clamp<int>(kind.FileBits, 2, 8) : 8;
        const CPortionRange range{0, 0, samples, 41};
        for (int trial = 0; trial < 60; ++trial) {
            QByteArray damaged = packed;
            // Every third trial cuts the stream by at least one byte, possibly down to nothing.
            // The others flip a single bit, which can hit a code, a block length or the end code.
            if (trial % 3 == 0)
                damaged.truncate(random() % packed.size());
            else
                damaged[random() % packed.size()] ^= char(1 << random() % 8);
            SCOPED_TRACE(std::string(kind.Name) + " trial " + std::to_string(trial));
            TBytes expected;
            const bool complete = PlainRows(info, kind, PlainDecode(damaged, kind.Gif, literalBits), range, expected);
            const auto [ours, refusal] = Decode(info, damaged, range);
            // When even the plain reading falls short, the codec must refuse. The rows it managed
            // to fill are not compared.
            if (!complete) {
                EXPECT_NE(refusal, "");
                continue;
            }
            // The rows are all there; only the end of the stream may be missing.
            EXPECT_TRUE(refusal == "" || refusal == "tifeNoEOBFound") << refusal.toStdString();
            EXPECT_TRUE(ours == expected);
        }
    }
}
