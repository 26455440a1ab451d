#pragma once

#include "platform/runtime/DateTime.h"

#include <QString>

/// A program's version as numbers, as display text and as one comparable number.
class CApplicationVersion {
public:
    static constexpr unsigned PreReleaseFlag = 2;

    /// An empty name means this program. Its version is compiled in; other files have none and are not valid.
    explicit CApplicationVersion(const QString& fileName = {});
    CApplicationVersion(int major, int minor, int release, int build);

    bool IsValid() const;
    /// Such as "2.3.15 (412) beta"; "-.-.-" when not valid.
    QString GetVersionString() const;
    /// major * 10000000 + minor * 10000 + release; -1 when there is no version.
    int GetVersionNumber() const;

    int Major = -1;
    int Minor = -1;
    int Release = -1;
    int Build = -1;
    unsigned FileFlags = 0;
    TDateTime FileTime{}; ///< when the file was last changed; 0 when unknown
};

extern const CApplicationVersion g_ApplicationVersion;
