/*
 * Codes each portion through a JPEG library session that lives from the portion's start call to
 * its finish call. Both directions begin with the tables kept in the page's additional data: the
 * decompressor loads them before the portion's own header, and the compressor adopts them from
 * such a decompressor. Compressed bytes pass through the base class's buffer, pulled by a callback
 * while reading and pushed by one while writing. `FRow` serves both directions, so one object
 * handles one portion at a time.
 */
#include "imaging/codecs/BitStreamJPEG.h"

#include "imaging/codecs/JpegSessions.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/pixels/kuvColorMaps.h"
#include "platform/runtime/Stream.h"

namespace {

struct CColorSpace {
    J_COLOR_SPACE Stored;
    TkuvPhotometricInterpretation Photometric;
    int Samples;
};

/// A file is described by the first row that has its colour space.
constexpr CColorSpace ColorSpaces[] = {{JCS_GRAYSCALE, tpiBlackIsZero, 1}, {JCS_GRAYSCALE, tpiWhiteIsZero, 1},
                                       {JCS_GRAYSCALE, tpiPalette, 1},     {JCS_RGB, tpiRGB, 3},
                                       {JCS_YCbCr, tpiYCbCr, 3},           {JCS_CMYK, tpiCMYK, 4}};

// The first match wins, so a greyscale file is described as `tpiBlackIsZero`. Null means the value
// is not listed, and the callers that set up a session then keep the library's own choice.
template <class Value>
const CColorSpace* FindColorSpace(Value CColorSpace::*field, Value value)
{
    for (const CColorSpace& space : ColorSpaces)
        if (space.*field == value)
            return &space;
    return nullptr;
}

constexpr uint8_t MidGray = 128;

/// A progressive picture is held as coefficients, 128 bytes a block, and a block takes at least a bit of the data.
int64_t MemoryAllowedFor(int64_t dataSize)
{
    // A block has 64 coefficients of 2 bytes, and a byte of data can stand for 8 blocks, so the
    // limit is 2048 times the data size. The floor of 256 MiB holds up to 128 KiB of data; 1 MiB
    // of data allows 2 GiB.
    return std::max<int64_t>(256 << 20, 2 * 128 * 8 * dataSize);
}

} // namespace

TBitStreamJPEG::TBitStreamJPEG(const TkuvImageInfo& info)
    : TBitStreamCustom(info), FAdditionalData(info.AdditionalData), FPhotometric(info.Photometric),
      FStripWidth(info.StripWidth)
{
}

// Defined here because the header only declares the session classes, and `unique_ptr` needs them
// complete to delete them.
TBitStreamJPEG::~TBitStreamJPEG() = default;

bool TBitStreamJPEG::IsBitSizeSatisfy(bool forWrite) const
{
    const bool fits = FCmyk ? !forWrite && !FPlanar && FSamplesPerPixel == 4
                            : TBitStreamCustom::IsBitSizeSatisfy(forWrite) && FSamplesPerPixel != 4;
    return fits && FFileBits == 8 && FScreenBits == 8;
}

bool TBitStreamJPEG::SwitchToBitmapOrder()
{
    // Takes effect when the next portion starts, since the output order is handed to the library
    // before decompression begins.
    return FBitmapOrder = FSamplesPerPixel == 3;
}

std::unique_ptr<CJpegDecompressor> TBitStreamJPEG::create_decompress() const
{
    auto reader = std::make_unique<CJpegDecompressor>();
    if (!FAdditionalData.IsEmpty())
        reader->ReadTables({FAdditionalData.GetPtr(), size_t(FAdditionalData.Length())});
    return reader;
}

bool TBitStreamJPEG::ReadHeader(CJpegDecompressor& reader)
{
    return reader.ReadHeader([this](int64_t skip) {
        SeekInput(GetInputPosition() + skip);
        update_internal_buffer();
        // The whole buffer counts as consumed once handed out, so at the next call the input
        // position lies just behind it and `skip` is counted from there.
        const uint8_t* first = std::exchange(FCurrent, FLimit);
        return std::span<const uint8_t>(first, FLimit);
    });
}

void TBitStreamJPEG::StartReadPortion(int64_t position)
{
    TBitStreamCustom::StartReadPortion(position);
    FReader = create_decompress();
    if (!ReadHeader(*FReader) || !StartDecompressing())
        FReader.reset();
}

bool TBitStreamJPEG::StartDecompressing()
{
    jpeg_decompress_struct& jpeg = FReader->Info;
    // Rows are sized by the page, so a datastream of another width or component count must not
    // reach `ReadLine`.
    if (jpeg.image_width != FStripWidth || jpeg.num_components != FSamplesPerPixel)
        error("tifeIncorrectStripLength");
    // The page's photometric value overrides what the library concluded from the header. This has
    // to come after the header is read and before `start_decompress`, which fixes the conversion.
    if (const CColorSpace* space = FindColorSpace(&CColorSpace::Photometric, FPhotometric))
        jpeg.jpeg_color_space = space->Stored;
    if (FBitmapOrder)
        jpeg.out_color_space = JCS_EXT_BGR;
    jpeg.mem->max_memory_to_use = MemoryAllowedFor(FStream->GetSize());
    FRow.resize(FSamplesPerRow);
    return FReader->Run([&] { return Jpeg().start_decompress(&jpeg); });
}

void TBitStreamJPEG::ReadLine(uint8_t* row, int count, int)
{
    if (!FReader)
        return;
    // The library writes complete rows, so a shorter request would overrun the caller's row, and
    // CMYK needs four bytes where that row has three.
    const bool direct = count == FSamplesPerRow && !FCmyk;
    JSAMPROW target = direct ? row : FRow.data();
    // No row comes back when the data runs out or the picture has fewer rows than the portion.
    if (FReader->Run([&] { return Jpeg().read_scanlines(&FReader->Info, &target, 1); }) == 0)
        FReader.reset();
    else if (FCmyk)
        ConvertCmyk(row, count);
    else if (!direct)
        std::copy_n(FRow.data(), count, row);
}

void TBitStreamJPEG::ConvertCmyk(uint8_t* row, int count)
{
    if (FColorMap.IsEmpty())
        error("tifeInternal");
    // Files with an APP14 marker store no ink as 255.
    if (FReader->Info.saw_Adobe_marker)
        for (uint8_t& sample : FRow)
            sample = ~sample;
    // `count` is in file samples: 400 of them are 100 pixels and fill 300 bytes of `row`.
    kuvMapColorsCmyk8ToRgb8(row, FRow.data(), count / 4, 3, FColorMap.GetPtr());
}

void TBitStreamJPEG::FinishReadPortion(bool whole, int64_t end)
{
    // The datastream of a page's last strip may have more rows than the page needs.
    if (whole && FReader && FReader->Info.output_scanline == FReader->Info.output_height)
        FReader->Run([&] { Jpeg().finish_decompress(&FReader->Info); });
    FReader.reset();
    // The library was given whole buffers, so the input position may lie well past the datastream.
    SeekInput(end);
}

bool TBitStreamJPEG::GetImageInfo(TkuvImageInfo& info)
{
    // The base version is called by name, because the override would also start decoding and check
    // the picture against this page's size.
    TBitStreamCustom::StartReadPortion(FStream ? FStream->GetPosition() : 0);
    CJpegDecompressor reader;
    if (!ReadHeader(reader))
        return false;
    const CColorSpace* space = FindColorSpace(&CColorSpace::Stored, reader.Info.jpeg_color_space);
    info.SetSingleStripSize(reader.Info.image_width, reader.Info.image_height);
    info.Compression = tcJPEG;
    info.Photometric = space ? space->Photometric : tpiUndefined;
    info.SamplesPerPixel = space ? space->Samples : 0;
    info.BitsPerSample = space ? 8 : 0;
    info.SetScreenByFileColorSpace();
    info.Options = 0;
    info.Flags = tifStripped | tifNoRowsPerStrip;
    info.AdditionalData = GetAdditionalData(TkuvImageDefaults.CompressionQuality, &reader);
    return true;
}

void TBitStreamJPEG::PrepareAdditionalData(TkuvSharedBufferRW& data, bool forWrite, int quality)
{
    if (forWrite)
        data = GetAdditionalData(quality, nullptr);
}

TkuvSharedBufferRW TBitStreamJPEG::GetAdditionalData(int quality, const CJpegDecompressor* model)
{
    std::vector<uint8_t> tables;
    CJpegCompressor writer(
        3, [&](std::span<const uint8_t> bytes) { tables.insert(tables.end(), bytes.begin(), bytes.end()); });
    // TRUE keeps the table entries within 8 bits, as baseline JPEG requires, even at low
    // qualities.
    writer.Run([&] { Jpeg().set_quality(&writer.Info, quality, TRUE); });
    if (model)
        writer.AdoptTables(model->Info);
    // `write_tables` leaves out tables marked as sent, so the marks are cleared first.
    writer.set_tables_sent(false);
    writer.Run([&] { Jpeg().write_tables(&writer.Info); });
    return {tables.data(), int(tables.size())};
}

void TBitStreamJPEG::StartWritePortion(int64_t position)
{
    TBitStreamCustom::StartWritePortion(position);
    FWriter = std::make_unique<CJpegCompressor>(
        FSamplesPerPixel, [this](std::span<const uint8_t> bytes) { PutBytes(bytes.data(), bytes.size()); });
    jpeg_compress_struct& jpeg = FWriter->Info;
    jpeg.image_width = FStripWidth;
    jpeg.image_height = PortionRows;
    if (const CColorSpace* space = FindColorSpace(&CColorSpace::Photometric, FPhotometric))
        FWriter->Run([&] { Jpeg().set_colorspace(&jpeg, space->Stored); });
    FWriter->AdoptTables(create_decompress()->Info);
    if (FFlags & tifPngLayout)
        FWriter->set_tables_sent(false);
    FRow.resize(FSamplesPerRow);
    FRowKept = false;
    // FALSE leaves out the tables marked as sent; TRUE would write them all into every portion.
    FWriter->Run([&] { Jpeg().start_compress(&jpeg, FALSE); });
}

void TBitStreamJPEG::WriteLine(const uint8_t* row, int count, int)
{
    // An edge that goes on does not ring into the pixels that count: a short row repeats its last pixel, and the rows
    // that fill a tile below the page repeat its last row, as the library itself extends a short picture. Otherwise
    // the blocks and the shared chroma samples of the page's last rows would take in the filler's colour. Filler
    // before any row of the page is mid grey.
    if (count > 0 || !FRowKept) {
        std::copy_n(row, count, FRow.data());
        std::fill(FRow.begin() + count, FRow.end(), MidGray);
        // Copying from one pixel back carries the last pixel along: with 3 samples a pixel and
        // `count` 6, samples 6 to 8 repeat 3 to 5, then 9 to 11 repeat 6 to 8.
        for (int i = count; count >= FSamplesPerPixel && i < FSamplesPerRow; ++i)
            FRow[i] = FRow[i - FSamplesPerPixel];
        FRowKept = count > 0;
    }
    JSAMPROW source = FRow.data();
    FWriter->Run([&] { Jpeg().write_scanlines(&FWriter->Info, &source, 1); });
}

void TBitStreamJPEG::FinishWritePortion(bool b_all_writed)
{
    // The library raises an error if fewer than `PortionRows` rows were written, so an abandoned
    // portion skips this. It still emits bytes through `PutBytes`, so it must precede the base
    // class's finish.
    if (b_all_writed)
        FWriter->Run([&] { Jpeg().finish_compress(&FWriter->Info); });
    FWriter.reset();
    TBitStreamCustom::FinishWritePortion(b_all_writed);
}
