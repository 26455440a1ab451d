/*
 * Reads facts about the computer from the processor, the kernel and the mount table. The functions
 * share no state, and those that look at disks report failure by an empty or false result.
 */
#include "platform/system/Machine.h"

#include <QVersionNumber>
#include <chrono>
#include <dirent.h>
#include <time.h>

std::uint64_t ReadProcessorTicks()
{
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_ia32_rdtsc();
#else
    return std::chrono::steady_clock::now().time_since_epoch().count();
#endif
}

std::int64_t MillisecondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

unsigned SystemVersion()
{
    const QVersionNumber version = QVersionNumber::fromString(QSysInfo::kernelVersion());
    // Kernel 5.4 gives 54 and 6.12 gives 69; the cap keeps a high minor from running into the next
    // major.
    return version.majorVersion() * 10 + std::min(version.minorVersion(), 9);
}

QString RemovableDriveOf(const QString& path)
{
    // Desktops mount removable and optical disks below these folders. The mount table is read as text, because
    // asking a disk that has been pulled out about itself fails.
    QFile mounts("/proc/self/mounts");
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        // The second field is the mount point, in which the table writes a space as `\040`. The
        // empty last line gives an empty text.
        const QString mountPoint = QFile::decodeName(line.split(' ').value(1)).replace("\\040", " ");
        const bool removable = mountPoint.startsWith("/media/") || mountPoint.startsWith("/run/media/");
        // The added slashes keep `/media/disk2` from passing for a path on `/media/disk`.
        if (removable && (path + u'/').startsWith(mountPoint + u'/'))
            return mountPoint;
    }
    return {};
}

bool IsDriveReadable(const QString& mountPoint)
{
    DIR* folder = opendir(QFile::encodeName(mountPoint).constData());
    if (!folder)
        return false;
    const bool readable = readdir(folder) != nullptr;
    closedir(folder);
    return readable;
}
