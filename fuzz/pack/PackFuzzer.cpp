/*
 * Writes the input to a temporary file, opens it as a pack and reads each listed entry near its
 * end and then from its second byte onwards. An Exception raised on the way ends the run quietly.
 */
#include "Common/pack/PackedDir.h"
#include "platform/runtime/Exception.h"

#include <QTemporaryFile>

namespace {

void ReadEntry(TPackedDir& pack, const CPackedFileInfo& info)
{
    const auto stream = pack.CreateReadStream(info.Name, info.Tag);
    stream->AllowSeekBack = true;
    char buffer[5000];
    stream->Seek(std::min<int64_t>(stream->GetSize(), sizeof buffer), soEnd);
    stream->Read(buffer, sizeof buffer);
    stream->SetPosition(1);
    while (stream->Read(buffer, sizeof buffer) > 0) {
    }
}

} // namespace

/// Any file lists and reads as a pack, or raises.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryFile file;
    file.open();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    // The pack opens the file by name, so buffered bytes must be written out first.
    file.flush();
    try {
        TPackedDir pack(file.fileName());
        std::vector<CPackedFileInfo> infos;
        pack.GetFileInfos(infos);
        for (const CPackedFileInfo& info : infos)
            ReadEntry(pack, info);
    } catch (const Exception&) {
    }
    return 0;
}
