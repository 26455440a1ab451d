#pragma once

#include <cstdio>

#include <jpeglib.h>

/// The functions of libjpeg that the codecs call, from the library as it is loaded when the first JPEG picture is
/// coded (SharedLibrary.h): only some pictures need it, and every start would otherwise load and bind it.
struct CJpegLibrary {
    decltype(&jpeg_std_error) std_error;
    decltype(&jpeg_CreateDecompress) CreateDecompress;
    decltype(&jpeg_destroy_decompress) destroy_decompress;
    decltype(&jpeg_read_header) read_header;
    decltype(&jpeg_abort_decompress) abort_decompress;
    decltype(&jpeg_start_decompress) start_decompress;
    decltype(&jpeg_read_scanlines) read_scanlines;
    decltype(&jpeg_finish_decompress) finish_decompress;
    decltype(&jpeg_CreateCompress) CreateCompress;
    decltype(&jpeg_destroy_compress) destroy_compress;
    decltype(&jpeg_set_defaults) set_defaults;
    decltype(&jpeg_set_colorspace) set_colorspace;
    decltype(&jpeg_set_quality) set_quality;
    decltype(&jpeg_suppress_tables) suppress_tables;
    decltype(&jpeg_write_tables) write_tables;
    decltype(&jpeg_start_compress) start_compress;
    decltype(&jpeg_write_scanlines) write_scanlines;
    decltype(&jpeg_finish_compress) finish_compress;
};

/// Loads the library the first time; a library that cannot be loaded raises `EkuvInvalidGraphic` with the reason, and
/// the next call tries again. Safe from any thread.
const CJpegLibrary& Jpeg();
