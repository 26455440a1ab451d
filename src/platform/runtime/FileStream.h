#pragma once

#include "platform/runtime/Stream.h"

#include <QString>

enum TFileMode : int {
    fmOpenRead = 0,
    fmOpenWrite = 1,
    fmOpenReadWrite = 2,
    fmCreate = 0xFF00,
};

/// Sharing is an advisory lock, so it binds only those who open the file through this class.
enum TFileShare { fmShareDenyNone, fmShareDenyWrite, fmShareExclusive };

/// An unbuffered file. Opening raises `EFOpenError` or `EFCreateError`; a failed write raises `EWriteError` with the
/// system's reason.
class TFileStream : public TStream {
public:
    TFileStream(const QString& fileName, TFileMode mode, TFileShare share = fmShareDenyNone);
    ~TFileStream() override;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t size) override;

    const QString& GetFileName() const { return FFileName; }
    int GetHandle() const { return FHandle; }

protected:
    TFileStream(QString fileName, int handle) : FFileName(std::move(fileName)), FHandle(handle) {}
    [[noreturn]] void RaiseWriteError() const;

private:
    QString FFileName;
    int FHandle;
};

/// Writes beside a file and takes its place, and its mode, at `Commit`. Without that the file stays as it was.
class TReplacingFileStream : public TFileStream {
public:
    explicit TReplacingFileStream(const QString& fileName);
    ~TReplacingFileStream() override;

    void Commit();

private:
    TReplacingFileStream(const QString& fileName, QString draftName);

    QString FDraftName;
};

QByteArray LoadFile(const QString& fileName);
/// Through a `TReplacingFileStream`.
void SaveFile(const QString& fileName, QByteArrayView bytes);
