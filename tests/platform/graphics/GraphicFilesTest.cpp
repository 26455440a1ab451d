/*
 * Loads, saves, converts and draws bitmaps, icons and metafiles, and checks the pixels that come
 * out. Bitmap and icon files are made by ImageMagick's convert, whereas the small metafiles are
 * put together here record by record. Reading is compared with what convert and Qt make of the
 * same bytes, so an error shared by this reader and its writer cannot hide. Damaged files may
 * either draw or raise EInvalidGraphic, and nothing else.
 */
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Clipboard.h"
#include "platform/graphics/DibFormat.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Picture.h"
#include "platform/runtime/Stream.h"
#include "support/imaging/Pictures.h"
#include "support/main/Testing.h"

#include <QTemporaryDir>

namespace {

void Load(TGraphic& graphic, const QByteArray& bytes)
{
    TMemoryStream stream(bytes);
    graphic.LoadFromStream(stream);
}

// The leading "-" makes convert read the file from its input; the last argument names the output
// format and sends the result to its output.
QByteArray Converted(const QByteArray& file, const QStringList& arguments)
{
    return OutputOf("convert", QStringList("-") + arguments, file);
}

// An odd width at 4 bits leaves half a byte and padding at the end of each row, which a reader has
// to skip.
QByteArray SampleBmp()
{
    return EncodeBmpFile(*NoiseDib(19, 7, 4), false);
}

// Copies the values as they lie in memory, so T sets the width of the fields and the byte order is
// that of the machine. The formats built from it are little-endian.
template <class T>
QByteArray Fields(std::initializer_list<T> values)
{
    return {reinterpret_cast<const char*>(values.begin()), qsizetype(values.size() * sizeof(T))};
}

// The length in front counts 16-bit words and includes itself and the function number, 3 words in
// all: 4 bytes of parameters give 4 / 2 + 3 = 5. The parameters must therefore have an even
// length.
QByteArray WmfRecord(int16_t function, const QByteArray& parameters)
{
    return Fields<int32_t>({int32_t(parameters.size() / 2 + 3)}) + Fields<int16_t>({function}) + parameters;
}

/// 4 × 2 pixels, in a window of 40 × 20 units; the bitmap of 2 × 2 fills its right half.
QByteArray Wmf(const QByteArray& dib, const QByteArray& extraRecord = {})
{
    return Fields<uint32_t>({0x9AC6CDD7}) +
           Fields<int16_t>({0, 0, 0, 4, 2, 96, 0, 0, 0, 1, 9, 0x300, 0, 0, 0, 0, 0, 0}) +
           WmfRecord(0x020C, Fields<int16_t>({20, 40})) + WmfRecord(0x0107, Fields<int16_t>({3})) + extraRecord +
           WmfRecord(0x0F43, Fields<int16_t>({0x20, 0xCC, 0, 2, 2, 0, 0, 20, 20, 0, 20}) + dib) + WmfRecord(0, {});
}

/// The same picture.
QByteArray Emf(const QByteArray& dib, const QByteArray& extraRecord = {})
{
    // Without its header of 40 bytes the rest of the bitmap counts as pixels. The record has 20
    // fields, or 80 bytes, then the header and the pixels, hence 120 + pixels; a 24-bit bitmap of
    // 2 × 2 has two rows of 8 bytes, which makes 136.
    const int32_t pixels = dib.size() - 40;
    return Fields<int32_t>(
               {1, 88, 0, 0, 3, 1, 0, 0, 100, 50, 0x464D4520, 0x10000, 0, 0, 0, 0, 0, 0, 1000, 1000, 250, 250}) +
           extraRecord +
           Fields<int32_t>({81, 120 + pixels, 0, 0, 0, 0, 2, 0, 0, 0, 2, 2, 80, 40, 120, pixels, 0, 0xCC0020, 2, 2}) +
           dib + Fields<int32_t>({14, 20, 0, 0, 20});
}

} // namespace

TEST(BitmapFiles, AreReadAsOtherProgramsReadThem)
{
    const QStringList kinds[] = {{"-monochrome", "BMP3:-"},
                                 {"-compress", "none", "BMP3:-"},
                                 {"-resize", "200%", "-colors", "100", "-compress", "RLE", "BMP3:-"},
                                 {"-type", "TrueColor", "BMP2:-"},
                                 {"-type", "TrueColor", "BMP:-"}};
    for (const QStringList& kind : kinds) {
        const QByteArray file = Converted(SampleBmp(), kind);
        TBitmap bitmap;
        Load(bitmap, file);
        // The expected colors come from convert reading the same file, not from the sample, since
        // reducing colors or resizing has already changed the picture.
        EXPECT_EQ(ColorsOf(*bitmap.GetHandle()), ColorsOf(QImage::fromData(Converted(file, {"PNG24:-"}))))
            << kind.join(' ');
    }

    // Full and zero channels survive the cut to 5 or 6 bits exactly, so the colors can be compared
    // without a tolerance.
    TBitmap packed;
    Load(packed, Converted(EncodeBmpFile(*DibOf(3, 24, {0xFF0000, 0x00FF00, 0x0000FF}), false),
                           {"-type", "TrueColor", "-define", "bmp:subtype=RGB565", "BMP:-"}));
    EXPECT_EQ(ColorsOf(*packed.GetHandle()), TSamples({0xFF0000, 0x00FF00, 0x0000FF}));
}

TEST(BitmapFiles, AreWrittenAtEveryDepthAndKeepAlpha)
{
    for (const int bits : {1, 4, 8, 24, 32}) {
        TBitmap bitmap, again;
        bitmap.SetHandle(NoiseDib(13, 6, bits));
        // Alpha is declared only at 32 bits. The reloaded bitmap is not told so and has to find it
        // from the file.
        bitmap.AlphaFormat = bits == 32 ? afDefined : afIgnored;
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        EXPECT_EQ(QImage::fromData(stream.Bytes()).convertToFormat(QImage::Format_ARGB32),
                  bitmap.ToImage().convertToFormat(QImage::Format_ARGB32))
            << bits;
        Load(again, stream.Bytes());
        // Raw samples are compared here, so a file that keeps the colors but renumbers the color
        // table would fail.
        EXPECT_EQ(SamplesOf(*again.GetHandle()), SamplesOf(*bitmap.GetHandle()));
        EXPECT_EQ(again.AlphaFormat, bitmap.AlphaFormat);
    }
}

TEST(Bitmap, KeepsItsPixelsWhenResizedOrConverted)
{
    TBitmap bitmap;
    bitmap.SetHandle(DibOf(2, 24, {0xF00000, 0x0000F0}));
    bitmap.GetCanvas().Brush.Color = clLime;
    // The added column takes the brush color, which is why the brush is set first.
    bitmap.SetWidth(3);
    bitmap.SetPixelFormat(pf4bit);
    // At 4 bits the two colors move to the nearest in the table, so 0xF00000 becomes 0xFF0000.
    EXPECT_EQ(ColorsOf(*bitmap.GetHandle()), TSamples({0xFF0000, 0x0000FF, 0x00FF00}));
    // Such a size must be refused before anything is changed, as the next check still draws the
    // old picture.
    EXPECT_THROW(bitmap.SetSize(1 << 30, 1 << 30), EOutOfResources);
    bitmap.SetTransparent(true);
    // The first pixel gives the transparent color, so the white ground shows in its place.
    EXPECT_EQ(ColorsOf(*Drawn(bitmap)), TSamples({0xFFFFFF, 0x0000FF, 0x00FF00}));
}

TEST(Icon, ShowsItsLargestPictureThroughMaskOrAlpha)
{
    const TBitmapHandle source = FilledDib(16, 16, 32, 0xFFFF0000);
    // The top four rows become fully transparent, so rows 3 and 4 lie on either side of the edge.
    source->Fill({0, 0, 16, 4}, 0);
    for (const char* type : {"TrueColorAlpha", "PaletteAlpha"}) {
        TIcon icon;
        // The swap puts the 8 × 8 copy first, so an icon that simply took the first picture would
        // report a width of 8.
        Load(icon, Converted(EncodeBmpFile(*source, true),
                             {"(", "+clone", "-sample", "8x8", ")", "+swap", "-type", type, "ICO:-"}));
        const TBitmapHandle drawn = Drawn(icon, clBlue);
        EXPECT_EQ(std::tuple(icon.GetWidth(), drawn->GetPixel(5, 3), drawn->GetPixel(5, 4)),
                  std::tuple(16, clBlue, clRed))
            << type;
    }
}

TEST(Metafile, PlaysBitmapsAndRefusesVectorDrawing)
{
    // Metafile records hold a bitmap without the file header, so that is cut off.
    const QByteArray dib = EncodeBmpFile(*DibOf(2, 24, {1, 2, 3, 4}), false).mid(BmpFileHeaderSize);
    const std::pair<QByteArray, QByteArray> files[] = {{Wmf(dib), Wmf(dib, WmfRecord(0x0213, Fields<int16_t>({1, 1})))},
                                                       {Emf(dib), Emf(dib, Fields<int32_t>({54, 16, 1, 1}))}};
    for (const auto& [plain, withLine] : files) {
        TMetafile metafile;
        Load(metafile, plain);
        // The left half is not covered by the picture and keeps the black ground.
        EXPECT_EQ(ColorsOf(*Drawn(metafile, clBlack)), TSamples({0, 0, 1, 2, 0, 0, 3, 4}));
        TMemoryStream saved;
        metafile.SaveToStream(saved);
        // Saving gives back the loaded bytes unchanged, not records written anew.
        EXPECT_EQ(saved.Bytes(), plain);
        Load(metafile, withLine);
        // Loading the file with the extra record succeeds; the refusal comes when it is drawn.
        EXPECT_THROW(Drawn(metafile), EInvalidGraphic);
    }
}

TEST(GraphicFiles, DamageIsRefusedOrHarmless)
{
    const QByteArray dib = SampleBmp().mid(BmpFileHeaderSize);
    const std::pair<const TGraphicClass*, QByteArray> files[] = {
        {&TBitmap::Class, SampleBmp()},
        {&TBitmap::Class, Converted(SampleBmp(), {"-resize", "200%", "-colors", "20", "-compress", "RLE", "BMP3:-"})},
        {&TIcon::Class, Converted(SampleBmp(), {"ICO:-"})},
        {&TMetafile::Class, Wmf(dib)},
        {&TMetafile::Class, Emf(dib)}};
    for (const auto& [graphicClass, file] : files) {
        // Draws as well as loads, because some damage is met only while playing. The size 9 × 9
        // forces stretching.
        const auto show = [&](const QByteArray& bytes) {
            const auto graphic = graphicClass->Create();
            Load(*graphic, bytes);
            Drawn(*graphic, clWhite, {9, 9});
        };
        EXPECT_THROW(show(file.left(60)), EInvalidGraphic) << graphicClass->Name;
        // Up to 220 bytes from the start are replaced one at a time by three values. Each try
        // works on its own copy, so the damage does not add up. Another kind of exception would
        // escape the handler and fail the test.
        for (int at = 0; at < std::min<int>(file.size(), 220); ++at)
            for (const char byte : {'\0', '\x7F', '\xFF'}) {
                try {
                    show(QByteArray(file).replace(at, 1, &byte, 1));
                } catch (const EInvalidGraphic&) {
                }
            }
    }
}

TEST(Picture, LoadsByExtensionAndFromTheClipboard)
{
    const QTemporaryDir folder;
    WriteFileBytes(folder.filePath("a.BMP"), SampleBmp());
    WriteFileBytes(folder.filePath("broken.bmp"), "BM");
    TPicture picture, pasted;
    picture.LoadFromFile(folder.filePath("a.BMP"));
    // An unknown extension is reported as a bad graphic, the same as a file that ends after its
    // first two bytes.
    EXPECT_THROW(picture.LoadFromFile(folder.filePath("a.xyz")), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(folder.filePath("broken.bmp")), EInvalidGraphic);

    TClipboard clipboard;
    // Still the picture from a.BMP, since the two failed loads must not have replaced it.
    clipboard.Assign(*picture.GetGraphic());
    pasted.LoadFromClipboard(clipboard);
    EXPECT_EQ(ColorsOf(*Drawn(*pasted.GetGraphic())), ColorsOf(*NoiseDib(19, 7, 4)));
}

// Large pictures take their memory from the system whole; small ones from the heap.
TEST(Bitmap, StartsClearAtEverySizeAndKeepsWhatIsWritten)
{
    // The sizes run from 12 bytes to 48 million, so both sources of memory are used.
    for (const auto& [width, height, bitCount] :
         {std::tuple{5, 3, 1}, {300, 7, 24}, {3001, 1001, 24}, {4000, 3000, 32}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const TBitmapHandle dib = CDib::Create(width, height, bitCount);
        const size_t size = dib->GetByteCount();
        const uint8_t* bits = dib->GetBits();
        EXPECT_EQ(std::count(bits, bits + size, 0), ptrdiff_t(size));
        // The step of 7 passes through all 256 byte values before repeating, so most shifts of the
        // data would show.
        for (size_t i = 0; i < size; ++i)
            dib->GetBits()[i] = uint8_t(i * 7 + 1);
        const TBitmapHandle copy = dib->Clone();
        EXPECT_TRUE(std::equal(bits, bits + size, copy->GetBits()));
        // The last row in memory starts one row length before the end: at 5 × 3 and 1 bit that is
        // byte 12 - 4 = 8, holding 8 * 7 + 1 = 57.
        EXPECT_EQ(dib->MemoryRow(height - 1)[0], uint8_t((size - dib->GetRowSize()) * 7 + 1));
    }
}
