/*
 * Makes bitmaps for tests and reads them back as flat lists, one number per pixel, row by row from
 * the top. The builders write raw samples; ColorsOf resolves them to colours, so that bitmaps of
 * different depths and a QImage can be compared.
 */
#include "support/imaging/Pictures.h"

#include <random>

TBitmapHandle NoiseDib(int width, int height, int bitCount)
{
    TColorTable colors;
    // The multiplier is odd, so the 256 products stay distinct after the cut to 24 bits: entry 0
    // is 0x3D5B17, entry 1 is 0x7AB62E.
    for (uint32_t i = 0; i < 256; ++i)
        colors.push_back(TRGBQuad::FromValue((i + 1) * 0x3D5B17 & 0xFFFFFF));
    TBitmapHandle dib = CDib::Create(width, height, bitCount, colors);
    std::mt19937 random(width * 31 + height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            WriteDibSample(dib->Row(y), x, bitCount, random());
    return dib;
}

TBitmapHandle DibOf(int width, int bitCount, const TSamples& samples, bool topDown)
{
    // Six samples at width 3 make two rows, and sample 4 lands in row 1, column 1. The count must
    // be a multiple of the width, or the rest would fall past the last row.
    TBitmapHandle dib = FilledDib(width, samples.size() / width, bitCount, 0, topDown);
    for (size_t i = 0; i < samples.size(); ++i)
        WriteDibSample(dib->Row(i / width), i % width, bitCount, samples[i]);
    return dib;
}

TBitmapHandle FilledDib(int width, int height, int bitCount, uint32_t sample, bool topDown)
{
    TBitmapHandle dib = CDib::Create(width, height, bitCount, StandardColors(bitCount), topDown);
    dib->Fill(dib->GetBounds(), sample);
    return dib;
}

TSamples SamplesOf(const CDib& dib)
{
    TSamples samples;
    for (int y = 0; y < dib.GetHeight(); ++y)
        for (int x = 0; x < dib.GetWidth(); ++x)
            samples.push_back(ReadDibSample(dib.Row(y), x, dib.GetBitCount()));
    return samples;
}

TSamples ColorsOf(const CDib& dib)
{
    TSamples colors = SamplesOf(dib);
    for (uint32_t& color : colors)
        color = dib.GetBitCount() > 8 ? color & 0xFFFFFF : dib.GetColors()[color].Rgb();
    return colors;
}

TSamples ColorsOf(const QImage& image)
{
    TSamples colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colors.push_back(image.pixel(x, y) & 0xFFFFFF);
    return colors;
}

TBitmapHandle Drawn(TGraphic& graphic, TColor ground, QSize size)
{
    // A default QSize is -1 by -1 and so not valid.
    if (!size.isValid())
        size = {graphic.GetWidth(), graphic.GetHeight()};
    TBitmapHandle dib = FilledDib(size.width(), size.height(), 24, TRGBQuad::FromColor(ground).Value());
    TCanvas(dib).StretchDraw(dib->GetBounds(), graphic);
    return dib;
}
