#pragma once

#include <QString>

/// Files that every user of the machine may change, and what this user may do. Failures give false.

/// Creates or replaces the file; after a failure an older file is still whole.
bool CreateFileForEveryone(const QString& fileName, const void* data, qsizetype size);
/// Missing parents get the usual rights, and a folder that exists keeps its own.
bool CreateDirForEveryone(const QString& folder);
bool CreateDirWithSecurity(const QString& folder, unsigned mode);

/// Rights to ask CheckFileAccess for.
constexpr unsigned FILE_READ_DATA = 0x1;
constexpr unsigned FILE_WRITE_DATA = 0x2;
constexpr unsigned FILE_ADD_FILE = 0x2;
constexpr unsigned FILE_ADD_SUBDIRECTORY = 0x4;
constexpr unsigned FILE_EXECUTE = 0x20;
constexpr unsigned FILE_WRITE_ATTRIBUTES = 0x100;
constexpr unsigned FILE_DELETE = 0x10000;

/// Whether the user has all these rights on an existing file or folder.
bool CheckFileAccess(const QString& path, unsigned desiredAccess);
/// Whether the user may write this file, or create it with its missing folders. False for a folder.
bool CheckFileWriteAccess(const QString& path);
