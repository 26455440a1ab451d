#include "platform/runtime/Exception.h"
#include "update/lists/FileList.h"
#include "update/lists/VersionList.h"

#include <QDir>
#include <QTemporaryFile>

/// Any bytes read as either list or are refused, and no accepted name leads out of its folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryFile list;
    list.open();
    list.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    list.flush();

    for (const CListedVersion& version : ReadVersionList(list.fileName()))
        version.DisplayLine();
    try {
        for (const CListedFile& file : ReadFileList(list.fileName()))
            if (!QDir::cleanPath(file.PathIn("/program")).startsWith("/program/"))
                std::abort();
    } catch (const Exception&) {
    }
    return 0;
}
