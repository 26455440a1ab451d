#include "imaging/codecs/BitStreamCCITT3.h"
#include "imaging/core/kuvErrors.h"
#include "platform/runtime/Stream.h"
#include "support/main/Testing.h"

namespace {

/// The refusal of a group 3 strip of rows of 8 pixels; empty when it reads.
QString Group3Refusal(const QByteArray& strip, int rows, uint32_t options = 0)
{
    TkuvImageInfo info;
    info.SetSingleStripSize(8, rows);
    info.Compression = tcCCITT3;
    info.Photometric = tpiWhiteIsZero;
    info.SamplesPerPixel = info.ScreenSamplesPerPixel = 1;
    info.BitsPerSample = info.ScreenBitsPerSample = 1;
    info.Options = options;
    TMemoryStream stream(strip);
    TBitStreamCCITT3 codec(info);
    codec.SetStream(&stream);
    codec.LineStep = 1;
    codec.PortionRows = rows;
    std::vector<uint8_t> pixels(rows);
    try {
        codec.ReadPortion(pixels.data(), 0, strip.size(), {0, 0, codec.GetSamplesPerRow(), rows});
    } catch (const EkuvInvalidGraphic& error) {
        return error.Message;
    }
    return {};
}

} // namespace

// A row is its end-of-line code (000000000001) and its runs; a white run of 8 is 10011, of 4 is 1011.
TEST(CcittDecoding, AGroup3RowWithoutItsEndOfLineCodeIsRefusedAsSuch)
{
    const struct {
        const char* Name;
        const char* Hex;
        int Rows;
        uint32_t Options;
        const char* Refusal;
    } cases[] = {
        {"one white row", "001980", 1, 0, ""},
        {"aligned end of line", "0001980000", 1, tioFillBits, ""},
        {"no end of line", "ff00ff", 1, 0, "tifeCCITT3EolNotFound"},
        {"end of line not aligned", "001980", 1, tioFillBits, "tifeCCITT3EolNotFound"},
        // Where the data ends, the end of line is missing as well.
        {"too short for an end of line", "ff", 1, 0, "tifeCCITT3EolNotFound"},
        {"empty strip", "", 1, 0, "tifeCCITT3EolNotFound"},
        {"second row missing", "001980", 2, 0, "tifeCCITT3EolNotFound"},
        {"row cut within its runs", "001b", 1, 0, "tifeNotEnoughPackedData"},
    };
    for (const auto& [name, hex, rows, options, refusal] : cases)
        EXPECT_EQ(Group3Refusal(QByteArray::fromHex(hex), rows, options), refusal) << name;
}
