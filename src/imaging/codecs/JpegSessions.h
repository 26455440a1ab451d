#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <span>

#include "imaging/codecs/JpegLibrary.h"

/// An object of libjpeg whose failures become exceptions. None may pass through the library's own frames, so they are
/// left by a long jump first.
class CJpegSession {
public:
    CJpegSession(const CJpegSession&) = delete;
    CJpegSession& operator=(const CJpegSession&) = delete;

    /// Runs calls of the library; `calls` must own nothing that has a destructor. The library's errors raise
    /// `EkuvInvalidGraphic` with its own text.
    template <class Calls>
    auto Run(Calls calls)
    {
        if (setjmp(FExit) != 0)
            Raise();
        return calls();
    }

protected:
    CJpegSession();
    ~CJpegSession() = default;

    /// Runs our own code from inside the library; what it throws comes out of `Run`.
    void CallBack(const std::function<void()>& code);
    [[noreturn]] void Leave();

    jpeg_error_mgr FErrors;

private:
    [[noreturn]] void Raise();

    std::jmp_buf FExit;
    std::exception_ptr FFailure;
    char FMessage[JMSG_LENGTH_MAX] = {};
};

class CJpegDecompressor : public CJpegSession {
public:
    /// Passes over `skip` bytes and gives the next ones, which count as consumed; none at the end of the data.
    using TSupply = std::function<std::span<const uint8_t>(int64_t skip)>;

    CJpegDecompressor();
    ~CJpegDecompressor();

    /// Takes in a datastream that holds only tables.
    void ReadTables(std::span<const uint8_t> tables);
    /// False when the data ends inside the header.
    bool ReadHeader(TSupply supply);

    jpeg_decompress_struct Info = {};

private:
    bool Fill();
    void Skip(int64_t count);

    jpeg_source_mgr FSource = {};
    jpeg_progress_mgr FProgress = {};
    TSupply FSupply;
    int64_t FToSkip = 0;
};

class CJpegCompressor : public CJpegSession {
public:
    using TSink = std::function<void(std::span<const uint8_t> bytes)>;

    /// With the library's defaults for grey or RGB input.
    CJpegCompressor(int components, TSink sink);
    ~CJpegCompressor();

    /// Adopts the quantisation tables that the decompressor has read. They, and those of the standard Huffman tables
    /// that it has too, are marked as sent.
    void AdoptTables(const jpeg_decompress_struct& source);
    /// False has all tables written into the datastream.
    void set_tables_sent(bool sent);

    jpeg_compress_struct Info = {};

private:
    void Empty(size_t count);

    jpeg_destination_mgr FDestination = {};
    TSink FSink;
    uint8_t FOutput[4096];
};
