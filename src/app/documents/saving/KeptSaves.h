#pragma once

#include "app/documents/saving/UnansweredSaves.h"

/// A save of unknown outcome as it is kept from one run of the program to the next.
struct CKeptSave {
    /// Tells the save apart from every other, in this run and in others.
    QString Key;
    CSaveOwner Owner;
    CWrittenDocument Written;
    /// The copy of the program whose open card owns the save (`KeptSaves::ThisCopy`), empty once no card does. Only
    /// that copy tells it while it lives.
    QString Card = {};
};

/// A kept file that did not read whole, set aside under another name.
struct CSetAsideFile {
    QString Path;
    /// The saves read from it, which the file in its place now holds.
    int SavesRead = 0;
};

/// How taking a save out of the file went.
struct CTaking {
    /// False when another copy of the program has taken it already, and so has told it.
    bool Here = true;
    /// Why the file could not be changed, so that the next start finds the save again; empty when it was.
    QString NotForgotten = {};
};

/// A file in the user's private folder, so that a crash or a kill forgets no save of unknown outcome. It holds what
/// the operator would look for and what tells the outcome, and no password. Every change is made under a lock that
/// all copies of the program that the user runs take, so that none loses what another kept. A file that does not read
/// whole is set aside beside it, and what could be read of it goes on in a new one.
namespace KeptSaves {

/// What the file holds, apart from the saves that the open cards of other live copies own; nothing when there is no
/// file or it cannot be read.
std::vector<CKeptSave> Load();
/// Adds the save, or replaces the one of its key. Raises, saying why, when it cannot be kept.
void Put(const CKeptSave& save);
/// Takes the save of that key out of the file. A save that cannot be taken out is taken all the same, since it is
/// better told twice than never.
CTaking Take(const QString& key);

/// The mark of this copy of the program, which other copies find held while it lives and free once it has ended,
/// however it ended. Empty where it cannot be made.
QString ThisCopy();
/// The files set aside since the last call.
std::vector<CSetAsideFile> TakeSetAside();

} // namespace KeptSaves
