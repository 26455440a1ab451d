#pragma once

#include <QString>

/// Where the program lies and where it may keep things. Folders come without a trailing separator unless stated.

/// The running executable. Works before the application object exists.
QString ProgramPath();
/// The executable's folder, with a trailing "/".
QString ProgramFolder();
/// Lets a test stand in for an installed copy, with its own paths.ini and data pack. Empty restores the real path.
void OverrideProgramPath(const QString& path);

/// The user's own application data.
QString UserDataFolder();
/// Creates the folder, with those above it, where it is missing, and makes it the user's alone: one of the user's own
/// that others may enter loses their rights. Raises, saying why, where that cannot be: the name is taken by something
/// that is not a folder, or the folder is another user's.
void MakeFolderPrivate(const QString& folder);
/// The user's own data that nobody else may enter, in a folder made private on demand. Raises where there can be none.
QString PrivateDataFolder();
/// The settings shared by all users of the machine where an administrator has made a folder for them, else the user's.
QString MachineSettingsFolder();
/// Where the system keeps configuration files; an older options file may lie there.
QString SystemConfigurationFolder();

QString SystemTempFolder();
/// A folder for temporary files that only this user can enter, created on demand. Raises when there can be none.
QString PrivateTempFolder();
