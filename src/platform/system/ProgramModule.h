#pragma once

/// Work that few sessions do, and whose libraries would cost every start of the program, lies in modules of the
/// program's own: shared libraries installed beside it, each with one plain entry function.

/// The entry `entry` of the module `fileName` in the program's folder. The module is loaded the first time and stays
/// loaded; its entry is looked up once for that folder. A module that is missing, fails to load or lacks the entry
/// raises `Exception` that names it and gives the reason, at each call, so that the rest of the program works on.
void* FindProgramModuleEntry(const char* fileName, const char* entry);

template <class Function>
Function* FindProgramModuleEntry(const char* fileName, const char* entry)
{
    return reinterpret_cast<Function*>(FindProgramModuleEntry(fileName, entry));
}
