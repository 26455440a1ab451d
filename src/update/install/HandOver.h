#pragma once

#include "update/loader/UpdateJob.h"

#include <memory>

/// Leaves in the download folder only the two lists and the files that are to be installed, and verifies those and
/// the technical files. Returns the path of one that does not match the list, or an empty text.
QString PrepareHandOver(const TFileList& files, const CUpdateFolders& folders);

/// Starts the updater: the listed one, or the copy beside the program when the list names none. It waits until the
/// returned hold is released or this process has ended. Raises when it cannot be started.
std::shared_ptr<void> RunUpdater(const TFileList& files, const CUpdateFolders& folders);
