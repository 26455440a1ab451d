#include "Common/pack/PackedFileStream.h"

#include "Common/localization/Localization.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScopeExit.h"

#include <QtEndian>
#include <zlib.h>

namespace {

constexpr int BufferSize = TPackedFileStream::streamcompress_buffer_size;
constexpr int WindowSize = 2 * BufferSize;
/// The sizes in an entry's record follow its magic.
constexpr int SizesOffset = 4;

Bytef* BytesOf(QByteArray& buffer)
{
    return reinterpret_cast<Bytef*>(buffer.data());
}

[[noreturn]] void Raise(const char* message)
{
    throw Exception(Localize(message));
}

void CheckWriteError(int result)
{
    if (result == Z_STREAM_ERROR)
        Raise("CompressStream: stream state error.");
    if (result == Z_DATA_ERROR)
        Raise("CompressStream: corrupt data.");
    if (result != Z_OK && result != Z_STREAM_END)
        Raise("CompressStream: unknown error.");
}

} // namespace

TPackedFileStream::TPackedFileStream(TStream* stream, bool ownsStream, TFileMode mode, int64_t startPosition)
    : FStream(stream), FOwnedStream(ownsStream ? stream : nullptr), FMode(mode), FStartPosition(startPosition),
      FFinished(true), FZlib(std::make_unique<z_stream>()), FInput(BufferSize, 0), FWindow(WindowSize, 0)
{
}

TPackedFileStream::TPackedFileStream(TStream* stream, bool ownsStream, TFileMode mode, int64_t startPosition,
                                     int64_t packedSize, int64_t unpackedSize)
    : TPackedFileStream(stream, ownsStream, mode, startPosition)
{
    if (mode != fmOpenRead)
        throw EFOpenError();
    FPackedSize = packedSize;
    FUnpackedDataSize = unpackedSize;
    SeekStart(true);
}

TPackedFileStream::TPackedFileStream(TStream* stream, bool ownsStream, TFileMode mode, int64_t startPosition,
                                     int64_t headerPosition)
    : TPackedFileStream(stream, ownsStream, mode, startPosition)
{
    if (mode != fmCreate)
        throw EFOpenError();
    FHeaderPosition = headerPosition;
    SeekStart(true);
    FFinished = false;
}

TPackedFileStream::~TPackedFileStream()
{
    try {
        Finish();
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
    IsWriting() ? deflateEnd(FZlib.get()) : inflateEnd(FZlib.get());
}

void TPackedFileStream::SeekStart(bool init)
{
    FStream->SetPosition(FStartPosition);
    FWindowStart = FUnpackedPos = FWindowFill = 0;
    FEnded = false;
    FZlib->avail_in = 0;

    if (IsWriting()) {
        if (deflateInit(FZlib.get(), streamcompress_compression_level) != Z_OK)
            Raise("CompressStream: deflateInit error.");
    } else if ((init ? inflateInit(FZlib.get()) : inflateReset(FZlib.get())) != Z_OK) {
        Raise(init ? "DecompressStream: inflateInit error." : "DecompressStream: inflateReset error.");
    }
}

int64_t TPackedFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    if (origin != soBeginning && origin != soCurrent && origin != soEnd)
        throw EStreamError("PackedStream: Unknown seek origin");
    const int64_t target = origin == soBeginning ? offset
                           : origin == soCurrent ? FPosition + offset
                                                 : GetSize() - offset;

    if (IsWriting() && target != FPosition)
        throw EStreamError("PackedStream: Seek allowed only in ReadOnly mode");
    const bool behindWindow = target > 0 && target < FPosition && FUnpackedPos - target > FWindowFill;
    if (target < 0 || (behindWindow && !AllowSeekBack))
        throw EStreamError("PackedStream: Seek back is denied by flag");
    return FPosition = target;
}

int64_t TPackedFileStream::GetUnpackedDataSize()
{
    if (FUnpackedDataSize < 0) {
        const CScopedValue position(FPosition, std::numeric_limits<int64_t>::max());
        BringWindowToPosition(BufferSize);
    }
    return FUnpackedDataSize;
}

int64_t TPackedFileStream::Read(void* buffer, int64_t count)
{
    if (IsWriting())
        throw EReadError();
    int64_t done = 0;
    for (QByteArrayView piece; !(piece = ReadIntoInternalBuff(count - done)).isEmpty(); done += piece.size())
        std::ranges::copy(piece, static_cast<char*>(buffer) + done);
    return done;
}

/// Up to `count` bytes at the position, which moves past them; none at the end of the data.
QByteArrayView TPackedFileStream::ReadIntoInternalBuff(int64_t count)
{
    if (count <= 0 || (FUnpackedDataSize > 0 && FPosition >= FUnpackedDataSize) || !BringWindowToPosition(count))
        return {};
    const int64_t offset = FPosition - FWindowStart;
    const QByteArrayView piece(FWindow.constData() + offset, std::min(count, FWindowFill - offset));
    FUnpackedPos = FPosition += piece.size();
    return piece;
}

/// Makes the window hold the byte at the position, with up to `count` bytes from there unpacked.
/// False when the data ends before the position.
bool TPackedFileStream::BringWindowToPosition(int64_t count)
{
    if (FPosition < FWindowStart)
        SeekStart(false);
    // A skip forward unpacks no further than the position; only the read itself asks for more.
    for (int64_t end; (end = FWindowStart + FWindowFill) <= FPosition;) {
        if (!UnpackMore(end < FPosition ? FPosition - end : count)) {
            FUnpackedPos = end;
            return false;
        }
    }
    FUnpackedPos = FPosition;
    return true;
}

/// Unpacks `wanted` bytes rounded up to 16, as far as the current buffer has room.
bool TPackedFileStream::UnpackMore(int64_t wanted)
{
    if (FEnded)
        return false;
    if (FWindowFill == WindowSize) {
        // The newer half stays, for seeking back.
        char* const window = FWindow.data();
        std::copy_n(window + BufferSize, BufferSize, window);
        FWindowStart += BufferSize;
        FWindowFill = BufferSize;
    }
    const int room = BufferSize - FWindowFill % BufferSize;
    if (FUnpackedDataSize >= 0)
        wanted = std::min(wanted, FUnpackedDataSize - (FWindowStart + FWindowFill));
    const int given = int(std::min<int64_t>((std::clamp<int64_t>(wanted, 1, room) + 15) / 16 * 16, room));

    // After a failure zlib is ahead of the window, so the next read has to begin anew.
    CScopeExit forgetWindow([this] { FWindowStart = std::numeric_limits<int64_t>::max(); });

    int result = Z_OK;
    const auto inflateInto = [&](Bytef* output, uInt room) {
        FZlib->next_out = output;
        FZlib->avail_out = room;
        while (result == Z_OK && FZlib->avail_out > 0) {
            RefillInput();
            result = inflate(FZlib.get(), Z_NO_FLUSH);
        }
        return int(room - FZlib->avail_out);
    };
    FWindowFill += inflateInto(BytesOf(FWindow) + FWindowFill, uInt(given));

    // The last bytes are not handed out before the checksum behind them has been seen.
    int64_t unpacked = FWindowStart + FWindowFill;
    if (Bytef surplus; unpacked == FUnpackedDataSize)
        unpacked += inflateInto(&surplus, 1);
    CheckReadError(result, unpacked);

    FEnded = result == Z_STREAM_END;
    forgetWindow.Dismiss();
    return true;
}

void TPackedFileStream::RefillInput()
{
    if (FZlib->avail_in > 0)
        return;
    const int64_t left = FPackedSize > 0 ? FPackedSize - int64_t(FZlib->total_in) : BufferSize;
    FZlib->next_in = BytesOf(FInput);
    FZlib->avail_in = uInt(FStream->Read(FInput.data(), std::min<int64_t>(left, BufferSize)));
}

/// Also learns an unknown size, once zlib will give no more.
void TPackedFileStream::CheckReadError(int result, int64_t unpacked)
{
    const bool stopped = result != Z_OK;
    if (FUnpackedDataSize < 0) {
        if (stopped)
            FUnpackedDataSize = unpacked;
    } else if (unpacked > FUnpackedDataSize || (stopped && unpacked < FUnpackedDataSize) || result == Z_BUF_ERROR) {
        Raise("DecompressStream: bad uncompressed data lenght.");
    }

    if (result == Z_STREAM_ERROR)
        Raise("DecompressStream: stream state error.");
    if (result == Z_DATA_ERROR)
        Raise("DecompressStream: corrupt data.");
    if (stopped && result != Z_STREAM_END)
        Raise("DecompressStream: unknown error.");
}

void TPackedFileStream::DecompressTo(TStream& dest)
{
    if (IsWriting())
        throw EReadError();
    dest.SetPosition(0);
    SetPosition(0);
    for (QByteArrayView piece; !(piece = ReadIntoInternalBuff(WindowSize)).isEmpty();)
        dest.WriteBytes(piece);
}

int64_t TPackedFileStream::Write(const void* buffer, int64_t count)
{
    if (!IsWriting())
        throw EWriteError();
    int64_t done = 0;
    while (done < count) {
        const uInt piece = uInt(std::min<int64_t>(count - done, std::numeric_limits<uInt>::max()));
        FZlib->next_in = static_cast<Bytef*>(const_cast<void*>(buffer)) + done;
        FZlib->avail_in = piece;
        // The buffer is the caller's: nothing of it may be left for later.
        const CScopeExit dropInput([this] { FZlib->avail_in = 0; });
        while (FZlib->avail_in > 0)
            Deflate(Z_NO_FLUSH);
        FUnpackedDataSize += piece;
        done += piece;
    }
    return done;
}

void TPackedFileStream::Deflate(int flush)
{
    FZlib->next_out = BytesOf(FWindow);
    FZlib->avail_out = BufferSize;
    const int result = deflate(FZlib.get(), flush);
    CheckWriteError(result);
    FEnded = result == Z_STREAM_END;

    const int64_t produced = BufferSize - FZlib->avail_out;
    const int64_t written = produced > 0 ? FStream->Write(FWindow.constData(), produced) : 0;
    FPackedSize += written;
    if (written < produced)
        throw EWriteError(Localize("CompressStream: not all compressed data saved"));
}

void TPackedFileStream::CompressFrom(TStream& source)
{
    if (!IsWriting())
        throw EWriteError();
    source.SetPosition(0);
    for (int64_t count; (count = source.Read(FInput.data(), BufferSize)) > 0;)
        Write(FInput.constData(), count);
    FlushBuffers();
}

void TPackedFileStream::FlushBuffers()
{
    while (IsWriting() && !FEnded)
        Deflate(Z_FINISH);
}

void TPackedFileStream::Finish()
{
    if (std::exchange(FFinished, true))
        return;
    FlushBuffers();
    if (FHeaderPosition >= 0) {
        const qint64 sizes[] = {qToLittleEndian<qint64>(FPackedSize), qToLittleEndian<qint64>(FUnpackedDataSize)};
        FStream->SetPosition(FHeaderPosition + SizesOffset);
        FStream->WriteBuffer(sizes, sizeof sizes);
    }
}

std::unique_ptr<TPackedFileStream> CreatePackedFileStream(const QString& fileName, TFileMode mode)
{
    const bool create = (mode & fmCreate) == fmCreate;
    auto* file = create ? new TFileStream(fileName, fmCreate) : new TFileStream(fileName, fmOpenRead, fmShareDenyWrite);
    return CreatePackedFileStream(file, true, create ? fmCreate : mode);
}

std::unique_ptr<TPackedFileStream> CreatePackedFileStream(TStream* stream, bool ownsStream, TFileMode mode,
                                                          int64_t startPosition, int64_t sizeOrHeader)
{
    if (mode < fmCreate)
        return std::make_unique<TPackedFileStream>(stream, ownsStream, mode, startPosition, sizeOrHeader, -1);
    return std::make_unique<TPackedFileStream>(stream, ownsStream, mode, startPosition, sizeOrHeader);
}
