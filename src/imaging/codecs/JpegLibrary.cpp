/*
 * Fills a table of function pointers from the shared libjpeg on the first call of Jpeg() and hands
 * out the same table from then on.
 */
#include "imaging/codecs/JpegLibrary.h"

#include "imaging/core/kuvErrors.h"
#include "platform/runtime/SharedLibrary.h"

namespace {

// The library's structures must be those of the header compiled here.
static_assert(JPEG_LIB_VERSION == 62);

CJpegLibrary Load()
{
    CJpegLibrary jpeg{};
    try {
        // The number in the name goes with the version asserted above; the two have to change
        // together.
        const CSharedLibrary library("libjpeg.so.62");
        library.Resolve("jpeg_std_error", jpeg.std_error);
        library.Resolve("jpeg_CreateDecompress", jpeg.CreateDecompress);
        library.Resolve("jpeg_destroy_decompress", jpeg.destroy_decompress);
        library.Resolve("jpeg_read_header", jpeg.read_header);
        library.Resolve("jpeg_abort_decompress", jpeg.abort_decompress);
        library.Resolve("jpeg_start_decompress", jpeg.start_decompress);
        library.Resolve("jpeg_read_scanlines", jpeg.read_scanlines);
        library.Resolve("jpeg_finish_decompress", jpeg.finish_decompress);
        library.Resolve("jpeg_CreateCompress", jpeg.CreateCompress);
        library.Resolve("jpeg_destroy_compress", jpeg.destroy_compress);
        library.Resolve("jpeg_set_defaults", jpeg.set_defaults);
        library.Resolve("jpeg_set_colorspace", jpeg.set_colorspace);
        library.Resolve("jpeg_set_quality", jpeg.set_quality);
        library.Resolve("jpeg_suppress_tables", jpeg.suppress_tables);
        library.Resolve("jpeg_write_tables", jpeg.write_tables);
        library.Resolve("jpeg_start_compress", jpeg.start_compress);
        library.Resolve("jpeg_write_scanlines", jpeg.write_scanlines);
        library.Resolve("jpeg_finish_compress", jpeg.finish_compress);
    } catch (const Exception& error) {
        // Callers get the same exception type as for a bad picture. The partly filled table is
        // dropped, so none of its pointers gets out.
        throw EkuvInvalidGraphic(error.Message, false);
    }
    return jpeg;
}

} // namespace

const CJpegLibrary& Jpeg()
{
    // If Load throws, the static stays uninitialised, which is why a later call loads again.
    // Threads that arrive during the first load wait for it.
    static const CJpegLibrary jpeg = Load();
    return jpeg;
}
