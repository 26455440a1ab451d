#pragma once

#include "platform/runtime/FileStream.h"

#include <memory>

struct z_stream_s;

/// Unpacks what is read from it or packs what is written to it, over a stream that holds one zlib stream.
/// With `ownsStream` the underlying stream is deleted with this one.
class TPackedFileStream : public TStream {
public:
    static constexpr int streamcompress_buffer_size = 4096;
    static constexpr int streamcompress_compression_level = 9;

    /// For reading: `mode` must be fmOpenRead. A packed size of 0 or less and a negative unpacked size are unknown.
    TPackedFileStream(TStream* stream, bool ownsStream, TFileMode mode, int64_t startPosition, int64_t packedSize,
                      int64_t unpackedSize);
    /// For writing: `mode` must be fmCreate. Finishing puts both sizes at `headerPosition` + 4, unless it is negative.
    TPackedFileStream(TStream* stream, bool ownsStream, TFileMode mode, int64_t startPosition, int64_t headerPosition);
    /// Finishes a write stream, but cannot report a failure: call Finish() where that matters.
    ~TPackedFileStream() override;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    /// An offset from soEnd counts backwards. A write stream stays at 0.
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t GetSize() override { return GetUnpackedDataSize(); }

    /// An unknown size is found by unpacking everything once.
    int64_t GetUnpackedDataSize();
    /// The size of the whole underlying stream.
    int64_t GetPackedSize() { return FStream->GetSize(); }

    /// Both copy the whole content, from position 0 to position 0.
    void DecompressTo(TStream& dest);
    void CompressFrom(TStream& source);
    /// Ends the zlib stream.
    void FlushBuffers();
    /// Ends the zlib stream and records the sizes.
    void Finish();

    /// Lets a read stream go back further than its window holds, which means unpacking from the start again.
    bool AllowSeekBack = false;

private:
    TPackedFileStream(TStream* stream, bool ownsStream, TFileMode mode, int64_t startPosition);

    bool IsWriting() const { return FMode == fmCreate; }
    void SeekStart(bool init);
    QByteArrayView ReadIntoInternalBuff(int64_t count);
    bool BringWindowToPosition(int64_t count);
    bool UnpackMore(int64_t wanted);
    void RefillInput();
    void CheckReadError(int result, int64_t unpacked);
    void Deflate(int flush);

    TStream* FStream;
    std::unique_ptr<TStream> FOwnedStream;
    TFileMode FMode;
    int64_t FStartPosition;
    int64_t FPackedSize = 0;
    int64_t FUnpackedDataSize = 0;
    int64_t FHeaderPosition = 0;
    int64_t FPosition = 0;
    bool FEnded = false; ///< zlib has reached the end of its stream
    bool FFinished = false;

    std::unique_ptr<z_stream_s> FZlib;
    QByteArray FInput;
    QByteArray FWindow;       ///< the latest unpacked bytes, or the packed output of a write stream
    int64_t FWindowStart = 0; ///< the offset of the window's first byte in the unpacked data
    int FWindowFill = 0;
    int64_t FUnpackedPos = 0; ///< the window's read point: where the latest read or skip ended
};

/// Creates the file for fmCreate, opens it for fmOpenRead.
std::unique_ptr<TPackedFileStream> CreatePackedFileStream(const QString& fileName, TFileMode mode);
/// The last argument is the packed size when reading and the header position when writing.
std::unique_ptr<TPackedFileStream> CreatePackedFileStream(TStream* stream, bool ownsStream, TFileMode mode,
                                                          int64_t startPosition = 0, int64_t sizeOrHeader = -1);
