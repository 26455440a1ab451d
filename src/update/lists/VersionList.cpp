/*
 * Reads the published versions and words them for display. ReadVersionList splits each line into
 * upload time, folder name and flags, and leaves the texts as they are. DisplayLine interprets
 * them only when asked, and a folder name or time that does not fit the expected pattern is shown
 * unchanged instead of failing.
 */
#include "update/lists/VersionList.h"

#include "Common/ApplicationVersion.h"
#include "Common/localization/Localization.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

#include <cstdio>

namespace {

/// "3_001_002_003" is 3.1.2 (3): a first number, then two or three groups of four characters.
QString VersionTextOf(const QString& folder)
{
    constexpr int groupLength = 4;
    // Taking one character off first leaves at least one for the leading number: "3_001_002_003"
    // has 13 characters, (13 - 1) / 4 gives 3 groups, and 13 - 12 leaves "3". An empty name gives
    // 0 groups and is returned as it is.
    const int groups = static_cast<int>((folder.size() - 1) / groupLength);
    if (groups != 2 && groups != 3)
        return folder;
    const qsizetype first = folder.size() - groups * groupLength;
    // Numbers that are not filled in stay 0, so a name with two groups gets 0 as its fourth.
    std::array<int, 4> numbers{ParseVersionGroup(folder.left(first))};
    for (int group = 0; group < groups; ++group)
        numbers[group + 1] = ParseVersionGroup(folder.mid(first + group * groupLength, groupLength));
    // ParseVersionGroup gives -1 for a group that is no number, and a single one makes the whole
    // name unfit.
    if (*std::min_element(numbers.begin(), numbers.end()) < 0)
        return folder;
    return CApplicationVersion(numbers[0], numbers[1], numbers[2], numbers[3]).GetVersionString();
}

QString TimeTextOf(const QString& uploadTime)
{
    int year, month, day, hour, minute, second, millisecond;
    // All seven numbers must be read: "2026-03-05 14-07-09.123" becomes "05/03/2026 14:07", while
    // a text without milliseconds yields six and is returned unchanged.
    if (std::sscanf(qPrintable(uploadTime), "%04d-%02d-%02d %02d-%02d-%02d.%03d", &year, &month, &day, &hour, &minute,
                    &second, &millisecond) != 7)
        return uploadTime;
    return Format("%.2d/%.2d/%.4d %.2d:%.2d", day, month, year, hour, minute);
}

} // namespace

QString CListedVersion::DisplayLine() const
{
    return VersionTextOf(Folder) + " (" + TimeTextOf(UploadTime) + ") " + (Stable ? Localize("Stable") : QString());
}

std::vector<CListedVersion> ReadVersionList(const QString& path)
{
    std::vector<CListedVersion> versions;
    // The file is loaded before the first version is added, so a stream error leaves the list
    // empty. Other exceptions reach the caller.
    try {
        for (const QString& line : SplitLines(DecodeTextFile(LoadFile(path)))) {
            const QStringList fields = line.split(u';');
            // Only the lowest bit of the third field means stable: 1 and 3 do, 2 does not, and a
            // missing or unreadable field counts as 0.
            versions.push_back({fields[0], fields.value(1), (StrToIntDef(fields.value(2), 0) & 1) != 0});
        }
    } catch (const EStreamError&) {
    }
    return versions;
}

int ParseVersionGroup(QStringView text)
{
    // Without this "-5" would be read as a negative number; now "_001" gives 1 and "-5" gives 5.
    while (text.startsWith(u'_') || text.startsWith(u'-'))
        text = text.mid(1);
    return StrToIntDef(text, -1);
}
