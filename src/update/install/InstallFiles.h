#pragma once

#include <QString>

/// Brings the program folder to the version whose file list and changed files lie in the download folder.
/// Every file is first copied beside its place and verified there; only then are they all renamed in. After a failure,
/// which raises, the folder is as it was.
void InstallFiles(const QString& programFolder, const QString& downloadFolder);
