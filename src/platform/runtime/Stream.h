#pragma once

#include <QByteArray>
#include <cstdint>

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

/// Bytes with a position.
class TStream {
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    /// Both return how many bytes were moved.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    /// Returns the new position.
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
    /// By default found by seeking to the end and back.
    virtual int64_t GetSize();
    /// By default does nothing.
    virtual void SetSize(int64_t size);

    int64_t GetPosition() { return Seek(0, soCurrent); }
    void SetPosition(int64_t position) { Seek(position, soBeginning); }

    /// All or an exception: `EReadError`, `EWriteError`.
    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    void WriteBytes(QByteArrayView bytes) { WriteBuffer(bytes.data(), bytes.size()); }
    /// From the position to the end.
    QByteArray ReadToEnd();
    /// Copies `count` bytes from the source's position, or for 0 the whole source from its beginning.
    int64_t CopyFrom(TStream& source, int64_t count = 0);
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    /// Starts at position 0 of these bytes.
    explicit TMemoryStream(QByteArray bytes) : FBytes(std::move(bytes)) {}

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t GetSize() override { return FBytes.size(); }
    /// New bytes are zeros.
    void SetSize(int64_t size) override;

    void Clear() { SetSize(0); }
    const QByteArray& Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
    int64_t FPosition = 0;
};
