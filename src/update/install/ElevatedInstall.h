#pragma once

#include <QString>

/// The program that asks for an administrator's rights and then runs the command that follows its name.
inline const QString DefaultElevationLauncher = "pkexec";

/// Has the updater's installing part ("UPDATER --install PROGRAM_FOLDER DOWNLOAD_FOLDER") run with an administrator's
/// rights, for a program folder that the user may not change. Raises with a message for the user when that did not
/// happen or failed; the program folder is then as it was, and the download folder is kept.
void InstallElevated(const QString& programFolder, const QString& downloadFolder, const QString& updater,
                     const QString& launcher = DefaultElevationLauncher);
