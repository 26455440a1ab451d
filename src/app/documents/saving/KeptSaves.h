#pragma once

#include "app/documents/saving/UnansweredSaves.h"

/// A save of unknown outcome as it is kept from one run of the program to the next.
struct CKeptSave {
    /// Tells the save apart from every other, in this run and in others.
    QString Key;
    CSaveOwner Owner;
    CWrittenDocument Written;
};

/// A file in the user's private folder, so that a crash or a kill forgets no save of unknown outcome. It holds what
/// the operator would look for and what tells the outcome, and no password.
namespace KeptSaves {

/// What the file holds; nothing when there is no file or it cannot be read.
std::vector<CKeptSave> Load();
/// Replaces the file's contents, written beside it and renamed; with nothing to keep the file goes. A failure costs
/// only the keeping: the saves are still settled while the program runs.
void Store(const std::vector<CKeptSave>& saves);

} // namespace KeptSaves
