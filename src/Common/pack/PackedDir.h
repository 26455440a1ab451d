#pragma once

#include "Common/pack/PackedFileStream.h"
#include "platform/runtime/DateTime.h"

#include <vector>

class TStringList;

/// One entry of a pack.
struct CPackedFileInfo {
    QString Name;
    int Tag = 0;
    TDateTime Date;
    int64_t DataPosition = 0;
    int64_t PackedSize = 0;
    int64_t UnpackedSize = 0;
};

/// A file of named, tagged and packed entries that only grows. Names match without regard to case, and tag 0 on
/// either side matches any tag. Any number may read it at a time; appending excludes all others.
class TPackedDir {
public:
    explicit TPackedDir(const QString& fileName, int dataVersion = 0) : FileName(fileName), DataVersion(dataVersion) {}
    void SetFileName(const QString& name) { FileName = name; }

    /// Both list up to the first record that cannot be read, and nothing for a file that cannot be opened.
    /// GetFileNames appends, with each tag as the object.
    void GetFileNames(TStringList& list);
    void GetFileInfos(std::vector<CPackedFileInfo>& infos);
    /// True when the header is right and the records fill the file exactly; a damaged header raises.
    bool IsWhole();

    /// Both raise unless exactly one entry matches and the file is whole.
    CPackedFileInfo GetFileInfo(const QString& name, int tag);
    std::unique_ptr<TPackedFileStream> CreateReadStream(const QString& name, int tag = 0);
    /// Appends an entry, which is complete once the stream is finished. Raises when one matches already.
    std::unique_ptr<TPackedFileStream> CreateWriteStream(const QString& name, int tag, TDateTime date);

    void Delete();

    QString FileName;
    /// Reading takes it from the file; appending requires the file to have it.
    int DataVersion;

private:
    std::unique_ptr<TFileStream> Open(bool append);
    void CheckHeader(TStream& file, bool append);
    std::unique_ptr<TFileStream> SearchFileRecord(CPackedFileInfo& info, const QString& name, int tag, bool append);
};
