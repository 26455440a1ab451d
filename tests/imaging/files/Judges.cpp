/*
 * Decodes pictures with libtiff, libpng and libjpeg and with the program's own image-dump, brings
 * all of them to the same 8-bit RGBA form, and describes how two results differ. Failures travel
 * as text in the picture's Error instead of as exceptions, so a comparison can report them like
 * any other difference. For our side, image-dump writes a PAM file into a temporary folder and
 * that is read back. Expected refusals are translated with the program's own language file before
 * they are compared.
 */
#include "imaging/files/Judges.h"

#include "Common/localization/LocalizationManager.h"
#include "support/main/Testing.h"

#include <QFile>
#include <QTemporaryDir>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace {

// The size stays 0 × 0 and there are no samples; a text in Error is what marks a failure.
CRgbaPicture Failed(const QString& error)
{
    CRgbaPicture picture;
    picture.Error = error;
    return picture;
}

struct CTiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

struct CFileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using CFile = std::unique_ptr<FILE, CFileCloser>;

// libpng does not allow its error handler to return, so this jumps back to the setjmp in JudgePng.
// The library's message is dropped.
void JudgePngError(png_structp png, png_const_charp)
{
    longjmp(png_jmpbuf(png), 1);
}

// Manager must stay the first member: libjpeg knows only the pointer to it, and the handler below
// casts that pointer back to the whole structure to reach Exit.
struct CJpegError {
    jpeg_error_mgr Manager;
    jmp_buf Exit;
};

void JudgeJpegError(j_common_ptr info)
{
    longjmp(reinterpret_cast<CJpegError*>(info->err)->Exit, 1);
}

} // namespace

CRgbaPicture JudgeTiff(const QString& fileName)
{
    // These handlers apply to the whole process; null keeps libtiff from printing about files that
    // are broken on purpose.
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    const std::unique_ptr<TIFF, CTiffCloser> tiff(TIFFOpen(fileName.toLocal8Bit().constData(), "r"));
    if (!tiff)
        return Failed("libtiff cannot open it");
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    std::vector<uint32_t> raster(size_t(width) * height);
    // The orientation is given because libtiff otherwise puts the bottom row first. The final 0
    // lets it go on after an error in the data, so a damaged file can still yield a picture.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 0))
        return Failed("libtiff cannot decode it");
    CRgbaPicture picture{int(width), int(height), {}, {}};
    picture.Samples.reserve(raster.size() * 4);
    // Each pixel is one packed 32-bit number; the macros take out the channels in the right order
    // whatever the byte order of the machine.
    for (const uint32_t pixel : raster)
        for (const uint32_t sample : {TIFFGetR(pixel), TIFFGetG(pixel), TIFFGetB(pixel), TIFFGetA(pixel)})
            picture.Samples.push_back(uint8_t(sample));
    return picture;
}

CRgbaPicture JudgePng(const QString& fileName)
{
    const CFile file(fopen(fileName.toLocal8Bit().constData(), "rb"));
    if (!file)
        return Failed("cannot open it");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JudgePngError, nullptr);
    png_infop info = png_create_info_struct(png);
    CRgbaPicture picture;
    // Returns 0 at first and 1 when the error handler jumps back here. Both pointers were set
    // before this and do not change while decoding, so they can still be destroyed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Failed("libpng cannot decode it");
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Together these steps turn every PNG kind into four 8-bit channels: palettes and low depths
    // are expanded, 16 bits cut to 8, grey spread to three channels, and opaque alpha added where
    // there is none. The row size of Width * 4 below depends on all of them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    picture.Width = int(png_get_image_width(png, info));
    picture.Height = int(png_get_image_height(png, info));
    picture.Samples.resize(size_t(picture.Width) * picture.Height * 4);
    // libpng writes straight into Samples through these pointers, so the vector must not be
    // resized from here on.
    std::vector<png_bytep> rows(picture.Height);
    for (int y = 0; y < picture.Height; ++y)
        rows[y] = picture.Samples.data() + size_t(y) * picture.Width * 4;
    png_read_image(png, rows.data());
    // Reads what follows the pixels too, so an error there also counts as a failure to decode.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

CRgbaPicture JudgeJpeg(const QString& fileName)
{
    const CFile file(fopen(fileName.toLocal8Bit().constData(), "rb"));
    if (!file)
        return Failed("cannot open it");
    jpeg_decompress_struct info{};
    CJpegError error{};
    // This fills in all the default handlers, so our own must be set after it; the default one
    // would end the process.
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = JudgeJpegError;
    CRgbaPicture picture;
    // Set before the decompressor is created, so that errors during creation land here as well.
    // The structure starts zeroed, which lets it be destroyed even then.
    if (setjmp(error.Exit)) {
        jpeg_destroy_decompress(&info);
        return Failed("libjpeg cannot decode it");
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    // Reading the header chooses a default output space, so the choice has to come after it and
    // before decompression starts. Grey files come out with three equal channels; CMYK ones end in
    // the error branch.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.Width = int(info.output_width);
    picture.Height = int(info.output_height);
    std::vector<uint8_t> row(size_t(picture.Width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < picture.Width; ++x)
            picture.Samples.insert(picture.Samples.end(), {row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255});
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

CRgbaPicture ReadPam(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Failed("no PAM file");
    CRgbaPicture picture;
    for (QByteArray line; (line = file.readLine().trimmed()) != "ENDHDR";) {
        // At the end of the file reading gives empty lines for ever, so without this check a
        // header that is cut off would never end the loop. A blank line inside the header is let
        // through.
        if (line.isEmpty() && file.atEnd())
            return Failed("PAM header without its end");
        const QList<QByteArray> words = line.split(' ');
        if (words[0] == "WIDTH")
            picture.Width = words.value(1).toInt();
        else if (words[0] == "HEIGHT")
            picture.Height = words.value(1).toInt();
        else if ((words[0] == "DEPTH" && words.value(1) != "4") || (words[0] == "MAXVAL" && words.value(1) != "255"))
            return Failed("PAM of another kind: " + line);
    }
    const QByteArray samples = file.readAll();
    // The product is computed in the wider type so that large sides do not overflow an int. Too
    // few and too many bytes are both refused: 2 × 1 pixels need exactly 8.
    if (samples.size() != qsizetype(picture.Width) * picture.Height * 4)
        return Failed(QString("PAM with %1 bytes of samples").arg(samples.size()));
    picture.Samples.assign(samples.begin(), samples.end());
    return picture;
}

CRgbaPicture DumpWithOurs(const QString& fileName)
{
    // The folder is deleted on return, so the PAM file must be read completely before that.
    const QTemporaryDir folder;
    const QString pam = folder.filePath("ours.pam");
    const CProgramResult result = RunProgram(BuiltPath("image-dump"), {fileName, pam});
    if (result.ExitCode != 0)
        return Failed(QString::fromUtf8(result.Errors).trimmed() + QString(" (exit %1)").arg(result.ExitCode));
    return ReadPam(pam);
}

QString InProgramLanguage(const QString& message)
{
    // The language file is loaded once, at the first call, and kept until the program ends.
    static const std::unique_ptr<TLocalizationManager> languages = [] {
        auto manager = std::make_unique<TLocalizationManager>();
        manager->ReadLocalizationFilesListFromPack(BuiltPath("Morvek.dtpz"), 0);
        manager->SetLocalizationFromFile(UkrainianLcid, false);
        return manager;
    }();
    return languages->Localize(message);
}

QString RefusalOfOurs(const QString& message)
{
    return InProgramLanguage(message) + " (exit 1)";
}

QString VerdictOnOurs(const QString& fileName, const char* refusal, const std::function<CRgbaPicture()>& judge)
{
    const CRgbaPicture ours = DumpWithOurs(fileName);
    // With an expected refusal the judge is not asked at all. If our side decodes such a file
    // after all, the verdict is "refused otherwise: " with nothing after it, which still fails the
    // test.
    if (refusal)
        return ours.Error == RefusalOfOurs(refusal) ? QString() : "refused otherwise: " + ours.Error;
    return DifferenceOf(ours, judge());
}

QString DifferenceOf(const CRgbaPicture& ours, const CRgbaPicture& theirs, int tolerance)
{
    // Two failures do not count as agreement: a file that neither side can read is reported as a
    // difference.
    if (!ours.Error.isEmpty() || !theirs.Error.isEmpty())
        return QString("ours: \"%1\", theirs: \"%2\"").arg(ours.Error, theirs.Error);
    if (ours.Width != theirs.Width || ours.Height != theirs.Height)
        return QString("ours %1 x %2, theirs %3 x %4")
            .arg(ours.Width)
            .arg(ours.Height)
            .arg(theirs.Width)
            .arg(theirs.Height);
    // Samples are counted, not pixels, so a pixel wrong in red, green and blue adds three. The
    // loop relies on the equal sizes checked above.
    int differing = 0, first = -1;
    for (size_t i = 0; i < ours.Samples.size(); ++i)
        if (std::abs(int(ours.Samples[i]) - int(theirs.Samples[i])) > tolerance) {
            differing++;
            if (first < 0)
                first = int(i);
        }
    if (!differing)
        return {};
    // With a width of 97, sample 1234 belongs to pixel 308, which is reported as (17, 3).
    const int pixel = first / 4;
    const auto rgba = [&](const CRgbaPicture& picture) {
        const uint8_t* p = &picture.Samples[size_t(pixel) * 4];
        return QString("%1,%2,%3,%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
    };
    return QString("%1 samples differ; first at (%2, %3): ours %4, theirs %5")
        .arg(differing)
        .arg(pixel % ours.Width)
        .arg(pixel / ours.Width)
        .arg(rgba(ours), rgba(theirs));
}
