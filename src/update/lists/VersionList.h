#pragma once

#include <QString>
#include <vector>

/// One published version: a line of versions.txt, where the newest comes first.
struct CListedVersion {
    QString UploadTime;
    QString Folder;
    bool Stable = false;

    /// Such as "3.1.2 (05/03/2026 14:07) Stable".
    QString DisplayLine() const;
};

/// A file that cannot be read lists nothing.
std::vector<CListedVersion> ReadVersionList(const QString& path);

/// The number behind any leading "_" and "-"; -1 when it is none.
int ParseVersionGroup(QStringView text);
