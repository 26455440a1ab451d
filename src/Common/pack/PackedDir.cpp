#include "Common/pack/PackedDir.h"

#include "Common/localization/Localization.h"
#include "Common/streams/TypedStreams.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Text.h"

#include <QtEndian>
#include <bit>

namespace {

using TMagic = std::array<char, 4>;
constexpr TMagic HeaderMagic = {'p', 'd', '#', 'a'};
constexpr TMagic RecordMagic = {'q', 'd', '#', 'a'};
constexpr quint32 FormatVersion = 3;

/// A little-endian number that may lie at any address.
template <class Number>
struct CUnaligned {
    operator Number() const { return qFromLittleEndian<Number>(Bytes); }
    void operator=(Number value) { qToLittleEndian(value, Bytes); }

    char Bytes[sizeof(Number)];
};

struct CHeader {
    TMagic Magic;
    quint32_le Version;
    quint32_le HeaderSize;
    quint32_le Reserved1;
    qint32_le DataVersion;
    quint32_le Reserved2;
};

/// The entry's name and its packed data follow.
struct CRecordHead {
    TMagic Magic;
    CUnaligned<qint64> PackedSize;
    CUnaligned<qint64> UnpackedSize;
    qint32_le Tag;
    CUnaligned<quint64> DateBits;
};
static_assert(sizeof(CHeader) == 24 && sizeof(CRecordHead) == 32);

void WriteHeader(TStream& file, int dataVersion)
{
    CHeader header{};
    header.Magic = HeaderMagic;
    header.Version = FormatVersion;
    header.HeaderSize = sizeof header;
    header.DataVersion = dataVersion;
    file.WriteBuffer(&header, sizeof header);
}

bool ReadFileRecord(TStream& file, CPackedFileInfo& info)
{
    CRecordHead head;
    if (file.Read(&head, sizeof head) != sizeof head || head.Magic != RecordMagic || head.PackedSize < 0 ||
        !LoadFromStreamUnicodeString(file, info.Name))
        return false;
    info.Tag = head.Tag;
    info.Date = TDateTime(std::bit_cast<double>(quint64(head.DateBits)));
    info.DataPosition = file.GetPosition();
    info.PackedSize = head.PackedSize;
    info.UnpackedSize = head.UnpackedSize;
    return true;
}

/// The sizes stay 0 until the entry's stream is finished.
bool WriteFileRecord(TStream& file, const CPackedFileInfo& info)
{
    CRecordHead head{};
    head.Magic = RecordMagic;
    head.Tag = info.Tag;
    head.DateBits = std::bit_cast<quint64>(info.Date.Val);
    return file.Write(&head, sizeof head) == sizeof head && SaveToStreamUnicodeString(file, info.Name);
}

/// Reads on from the header; true when the records are complete and fill the file exactly.
bool ReadRecords(TStream& file, std::vector<CPackedFileInfo>& infos)
{
    const int64_t size = file.GetSize();
    while (file.GetPosition() < size) {
        CPackedFileInfo info;
        if (!ReadFileRecord(file, info))
            return false;
        infos.push_back(info);
        if (info.PackedSize == 0 || info.PackedSize > size - info.DataPosition)
            return false;
        file.SetPosition(info.DataPosition + info.PackedSize);
    }
    return true;
}

} // namespace

/// Null when the file cannot be opened; otherwise it stands behind the header.
std::unique_ptr<TFileStream> TPackedDir::Open(bool append)
{
    std::unique_ptr<TFileStream> file;
    try {
        const TFileMode mode = !append ? fmOpenRead : FileExists(FileName) ? fmOpenReadWrite : fmCreate;
        file = std::make_unique<TFileStream>(FileName, mode, append ? fmShareExclusive : fmShareDenyWrite);
    } catch (const EFileStreamError&) {
        return nullptr;
    }
    if (append && file->GetSize() == 0)
        WriteHeader(*file, DataVersion);
    else
        CheckHeader(*file, append);
    return file;
}

void TPackedDir::CheckHeader(TStream& file, bool append)
{
    CHeader header;
    if (file.Read(&header, sizeof header) != sizeof header || header.Magic != HeaderMagic ||
        header.Version != FormatVersion)
        throw EStreamError(Localize("Error open ") + FileName + Localize(" - Bad file header"));
    if (append && header.DataVersion != DataVersion)
        throw EStreamError(Localize("Error append ") + FileName +
                           Localize(" - DataVersion differ from stored in file"));
    DataVersion = header.DataVersion;
}

/// Returns the open file, standing at its end. When reading, `info` is the entry found.
std::unique_ptr<TFileStream> TPackedDir::SearchFileRecord(CPackedFileInfo& info, const QString& name, int tag,
                                                          bool append)
{
    auto file = Open(append);
    if (!file)
        throw EStreamError("Can't open packed file " + name + " in " + FileName);
    std::vector<CPackedFileInfo> matches;
    if (!ReadRecords(*file, matches))
        throw EReadError();
    std::erase_if(matches, [&](const CPackedFileInfo& entry) {
        return !SameText(entry.Name, name) || (entry.Tag != tag && entry.Tag != 0 && tag != 0);
    });

    const auto refusal = [&](const char* action, const char* reason) {
        return EStreamError(Localize(action) + name + Localize(reason) + FileName);
    };
    if (append) {
        if (!matches.empty())
            throw refusal("Error append ", " - File already exists in PackedDir ");
    } else if (matches.size() > 1) {
        throw refusal("Can't find ", " - File name and tag not unique in PackedDir ");
    } else if (matches.empty()) {
        throw refusal("Can't find ", " - File by name and tag not found in PackedDir ");
    } else {
        info = matches.front();
    }
    return file;
}

void TPackedDir::GetFileInfos(std::vector<CPackedFileInfo>& infos)
{
    infos.clear();
    if (const auto file = Open(false))
        ReadRecords(*file, infos);
}

bool TPackedDir::IsWhole()
{
    std::vector<CPackedFileInfo> infos;
    const auto file = Open(false);
    return file && ReadRecords(*file, infos);
}

void TPackedDir::GetFileNames(TStringList& list)
{
    std::vector<CPackedFileInfo> infos;
    GetFileInfos(infos);
    for (const CPackedFileInfo& info : infos)
        list.Add(info.Name, info.Tag);
}

CPackedFileInfo TPackedDir::GetFileInfo(const QString& name, int tag)
{
    CPackedFileInfo info;
    SearchFileRecord(info, name, tag, false);
    return info;
}

std::unique_ptr<TPackedFileStream> TPackedDir::CreateReadStream(const QString& name, int tag)
{
    CPackedFileInfo info;
    auto file = SearchFileRecord(info, name, tag, false);
    return std::make_unique<TPackedFileStream>(file.release(), true, fmOpenRead, info.DataPosition, info.PackedSize,
                                               info.UnpackedSize);
}

std::unique_ptr<TPackedFileStream> TPackedDir::CreateWriteStream(const QString& name, int tag, TDateTime date)
{
    CPackedFileInfo info{name, tag, date};
    auto file = SearchFileRecord(info, name, tag, true);
    const int64_t recordPosition = file->GetPosition();
    if (!WriteFileRecord(*file, info))
        throw EWriteError();
    const int64_t dataPosition = file->GetPosition();
    return std::make_unique<TPackedFileStream>(file.release(), true, fmCreate, dataPosition, recordPosition);
}

void TPackedDir::Delete()
{
    if (!FileName.isEmpty())
        DeleteFile(FileName);
}
