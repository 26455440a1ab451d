/*
 * Holds a program's version and derives its display text and a single number for comparison. Only
 * the running program gets version numbers from its file name; any other file gets just its
 * modification time and stays invalid.
 */
#include "Common/ApplicationVersion.h"

#include "platform/system/Folders.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

TDateTime ModificationTime(const QString& fileName)
{
    const QDateTime changed = QFileInfo(fileName).lastModified();
    if (!changed.isValid())
        return {};
    constexpr double MillisecondsADay = 24 * 60 * 60 * 1000;
    // Whole days since 30 December 1899 plus the fraction of the day: 1 January 1900 at 06:00
    // gives 2.25.
    return TDateTime(QDate(1899, 12, 30).daysTo(changed.date()) +
                     changed.time().msecsSinceStartOfDay() / MillisecondsADay);
}

} // namespace

const CApplicationVersion g_ApplicationVersion;

CApplicationVersion::CApplicationVersion(const QString& fileName)
{
    const bool isThisProgram = fileName.isEmpty() || fileName == ProgramPath();
    if (isThisProgram)
        *this = CApplicationVersion(MORVEK_VERSION, 0);
    // Set last, because the assignment above replaces the whole object, FileTime included.
    FileTime = ModificationTime(isThisProgram ? ProgramPath() : fileName);
}

CApplicationVersion::CApplicationVersion(int major, int minor, int release, int build)
    : Major(major), Minor(minor), Release(release), Build(build)
{
}

bool CApplicationVersion::IsValid() const
{
    return Major >= 0 && Minor >= 0 && Release >= 0;
}

QString CApplicationVersion::GetVersionString() const
{
    if (!IsValid())
        return "-.-.-";
    QString text = QString::asprintf("%d.%d.%d", Major, Minor, Release);
    if (Build > 0)
        text += QString::asprintf(" (%d)", Build);
    if (FileFlags & PreReleaseFlag)
        text += " beta";
    return text;
}

int CApplicationVersion::GetVersionNumber() const
{
    // Version 2.3.15 gives 20030015. Numbers sort like versions only while the minor part stays
    // below 1000 and the release below 10000.
    if (Major == -1 && Minor == -1 && Release == -1)
        return -1;
    // The numbers may come from an update server, so the sum is kept from overflowing.
    return int(std::clamp<qint64>(Major * 10000000LL + Minor * 10000LL + Release, INT_MIN, INT_MAX));
}
