// Decoding a 12-megapixel picture (for group 4 an A4 page of text at 600 dpi) from its file into memory: ours
// against the format's reference library reading the same file into plain rows. `packbits/grey` loads a smooth grey
// picture as `packbits/load` loads the photograph.

#include "support/Benchmark.h"

#include "imaging/Registration.h"
#include "imaging/formats/kuvJPEG.h"
#include "imaging/formats/kuvPNG.h"
#include "imaging/formats/tiff/kuvTIFF.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <jpeglib.h>
#include <png.h>
#include <spng.h>
#include <tiffio.h>

namespace {

void Run(const QString& program, const QStringList& arguments, const QString& output = {})
{
    QProcess process;
    if (!output.isEmpty())
        process.setStandardOutputFile(output);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error((program + " failed: " + process.readAllStandardError()).toStdString());
}

/// The picture in the benchmark's format; ImageMagick's plasma is smooth enough to compress like a photograph.
QString MakePicture(const QTemporaryDir& folder, const QString& name)
{
    const QString photo = folder.filePath("photo.tif"),
                  file = folder.filePath("picture." + QString(name).replace('/', '.'));
    if (name == "g4") {
        QString text;
        for (int line = 0; line < 75; ++line)
            text += QString("%1. The parties agree that the works are to be done in time and paid within ten days, and "
                            "each party keeps one signed copy.\n")
                        .arg(line + 1);
        Run("convert",
            {"-size", "4960x7016", "xc:white", "-font", "Liberation-Serif", "-pointsize", "60", "-annotate", "+300+400",
             text, "-threshold", "50%", "-type", "bilevel", "-depth", "1", "-compress", "None", photo});
        Run("tiffcp", {"-c", "g4", photo, file});
        return file;
    }
    if (name == "packbits/grey") {
        // Smooth grey packs into many short repeats and literals, where the photograph's three samples make few.
        Run("convert", {"-size", "4001x3000", "-seed", "7", "plasma:fractal", "-colorspace", "Gray", "-blur", "0x9",
                        "-depth", "8", "-compress", "None", photo});
        Run("tiffcp", {"-c", "packbits", photo, file});
        return file;
    }
    Run("convert", {"-size", "4000x3000", "-seed", "7", "plasma:fractal", "-depth", "8", "-compress", "None", photo});
    if (name == "lzw" || name == "packbits")
        Run("tiffcp", {"-c", name, photo, file});
    else if (name == "png")
        Run("convert", {photo, "PNG24:" + file});
    else {
        Run("convert", {photo, folder.filePath("photo.ppm")});
        Run("cjpeg", {"-quality", "85", folder.filePath("photo.ppm")}, file);
    }
    return file;
}

template <class Format>
void DecodeWithOurs(const QString& fileName)
{
    // Bound to its file, the pixels are decoded straight from it, as the reference reads them.
    Format graphic;
    graphic.SetBindToFile(true);
    graphic.LoadFromFile(fileName);
    graphic.SetImageLocation(tilUnpacked);
    Check(graphic.GetWidth() >= 4000, "our picture is too small");
}

/// With the library's defaults, not bound to its file: the strips are copied into memory first, as from any stream, and
/// then the page that is shown is unpacked, as a report does with its pictures.
void LoadWithOurs(const QString& fileName)
{
    TkuvTIFF graphic;
    graphic.LoadFromFile(fileName);
    graphic.SetAllImagesLocation(tialCurrOnlyUnpacked);
    Check(graphic.GetActiveImage()->GetImageLocation() == tilUnpacked && graphic.GetWidth() >= 4000,
          "our picture did not load");
}

void DecodeWithLibtiff(const QString& fileName)
{
    TIFF* tiff = TIFFOpen(fileName.toLocal8Bit().constData(), "r");
    // The whole picture in memory, as ours has it.
    const tmsize_t stripSize = TIFFStripSize(tiff);
    std::vector<uint8_t> pixels(size_t(stripSize) * TIFFNumberOfStrips(tiff));
    for (uint32_t index = 0; index < TIFFNumberOfStrips(tiff); ++index)
        Check(TIFFReadEncodedStrip(tiff, index, pixels.data() + size_t(stripSize) * index, stripSize) >= 0,
              "libtiff failed");
    TIFFClose(tiff);
}

void DecodeWithLibpng(const QString& fileName)
{
    FILE* file = fopen(fileName.toLocal8Bit().constData(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    std::vector<uint8_t> pixels(png_get_rowbytes(png, info) * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels.data() + y * png_get_rowbytes(png, info);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(file);
}

void DecodeWithLibspng(const QString& fileName)
{
    FILE* file = fopen(fileName.toLocal8Bit().constData(), "rb");
    spng_ctx* context = spng_ctx_new(0);
    spng_set_png_file(context, file);
    // The rows as the file holds them, as libpng gives them too.
    size_t size = 0;
    Check(spng_decoded_image_size(context, SPNG_FMT_PNG, &size) == 0, "libspng failed");
    std::vector<uint8_t> pixels(size);
    Check(spng_decode_image(context, pixels.data(), size, SPNG_FMT_PNG, 0) == 0, "libspng failed");
    spng_ctx_free(context);
    fclose(file);
}

void DecodeWithLibjpeg(const QString& fileName)
{
    FILE* file = fopen(fileName.toLocal8Bit().constData(), "rb");
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    std::vector<uint8_t> pixels(size_t(info.output_width) * info.output_components * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + size_t(info.output_scanline) * info.output_width * info.output_components;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    fclose(file);
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QString name = argc > 1 ? argv[1] : "lzw";
    kuvRegisterImaging();
    const QTemporaryDir folder;
    const QString file = MakePicture(folder, name == "packbits/load" ? "packbits" : name);
    KeepToOneProcessor();
    constexpr double limit = 0.90;
    if (name == "png")
        return CompareTimes(
            "png", [&] { DecodeWithOurs<TkuvPNG>(file); },
            {{"", limit, [&] { DecodeWithLibpng(file); }}, {"spng", limit, [&] { DecodeWithLibspng(file); }}});
    if (name == "jpeg")
        return CompareTimes(
            "jpeg", limit, [&] { DecodeWithOurs<TkuvJPEG>(file); }, [&] { DecodeWithLibjpeg(file); });
    if (name == "packbits/load" || name == "packbits/grey")
        return CompareTimes(
            argv[1], limit, [&] { LoadWithOurs(file); }, [&] { DecodeWithLibtiff(file); });
    return CompareTimes(
        argv[1], limit, [&] { DecodeWithOurs<TkuvTIFF>(file); }, [&] { DecodeWithLibtiff(file); });
}
