#include "Common/pack/DataPack.h"

#include "Common/pack/PackedDir.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text.h"
#include "platform/system/Folders.h"

#include <QTemporaryDir>

QString DataPackFileName()
{
    return ChangeFileExt(ProgramPath(), ".dtpz");
}

QByteArray ReadPackEntry(const QString& packFile, const QString& name, int tag)
{
    // Piece by piece: the size that the record claims is not to be trusted with an allocation.
    TMemoryStream content;
    TPackedDir(packFile).CreateReadStream(name, tag)->DecompressTo(content);
    return content.Bytes();
}

void WritePack(const QString& packFile, int dataVersion, const std::vector<CPackEntry>& entries)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw Exception(TranslateMessage("Can't create temporary directory in ") + SystemTempFolder());
    TPackedDir draft(folder.filePath(ExtractFileName(packFile)), dataVersion);
    for (const CPackEntry& entry : entries) {
        const auto stream = draft.CreateWriteStream(entry.Name, entry.Tag, entry.Date);
        stream->WriteBytes(entry.Content);
        stream->Finish();
    }
    SaveFile(packFile, LoadFile(draft.FileName));
}

void ReplacePackEntry(const QString& packFile, const QString& name, int tag, const QByteArray& content)
{
    TPackedDir pack(packFile);
    std::vector<CPackedFileInfo> infos;
    pack.GetFileInfos(infos);
    if (infos.empty())
        throw EStreamError("Can't open packed file " + name + " in " + packFile);

    std::vector<CPackEntry> entries;
    for (const CPackedFileInfo& info : infos) {
        if (!SameText(info.Name, name) || info.Tag != tag)
            entries.push_back({info.Name, info.Tag, ReadPackEntry(packFile, info.Name, info.Tag), info.Date});
    }
    entries.push_back({name, tag, content});
    WritePack(packFile, pack.DataVersion, entries);
}
