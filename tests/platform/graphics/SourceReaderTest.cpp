/*
 * Reads the same spans of a noisy 32-bit picture through two readers, one without a transparent
 * colour and one with a colour that no pixel has. Both must give the same pixels, and these must
 * equal what ReadDibSample takes straight from the row.
 */
#include "platform/graphics/TransferSampler.h"
#include "support/imaging/Pictures.h"

#include <gtest/gtest.h>

TEST(SourceReader, ReadsRowsWithAlphaAsTheyAreStored)
{
    const TBitmapHandle source = NoiseDib(37, 3, 32);
    const TSamples samples = SamplesOf(*source);
    // A transparent colour that no pixel has sends every pixel through the colour checks, which change none.
    TColor absent = 0x123456;
    while (std::any_of(samples.begin(), samples.end(),
                       [&](uint32_t pixel) { return (pixel & 0xFFFFFF) == TRGBQuad::FromColor(absent).Rgb(); }))
        ++absent;
    const CSourceReader asStored({.Source = source.get(), .BlendAlpha = true}),
        checked({.Source = source.get(), .TransparentColor = absent, .BlendAlpha = true});
    // The right end is exclusive: {36, 37} is the last pixel alone, and {4, 4} asks for no pixel
    // and leaves both vectors empty.
    for (const auto& [left, right] : {std::pair{0, 37}, {5, 6}, {13, 30}, {36, 37}, {4, 4}})
        for (int y = 0; y < 3; ++y) {
            std::vector<uint32_t> read(right - left), expected(right - left);
            asStored.ReadRow(y, left, right, read.data());
            checked.ReadRow(y, left, right, expected.data());
            EXPECT_EQ(read, expected) << left << ".." << right << " of row " << y;
            for (int x = left; x < right; ++x)
                EXPECT_EQ(read[x - left], ReadDibSample(source->Row(y), x, 32)) << x << ", " << y;
        }
}
