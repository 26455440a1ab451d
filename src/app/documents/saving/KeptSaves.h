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
/// the operator would look for and what tells the outcome, and no password. Every change is made under a lock that
/// all copies of the program that the user runs take, so that none loses what another kept.
namespace KeptSaves {

/// What the file holds; nothing when there is no file or it cannot be read.
std::vector<CKeptSave> Load();
/// Adds the save, or replaces the one of its key. Raises, saying why, when it cannot be kept.
void Put(const CKeptSave& save);
/// Takes the save of that key out of the file. False when another copy of the program has taken it already; true
/// also when the file cannot be changed, since the save is then better told twice than never.
bool Take(const QString& key);

} // namespace KeptSaves
