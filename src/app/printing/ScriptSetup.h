#pragma once

/// Makes the general functions known to every script engine, and chains the SQL, empty-document and stored-library
/// processors behind the head. Needs no database; a second call does nothing.
void RegisterScriptFunctions();
/// Checks, on a fresh instance of each processor that `RegisterScriptFunctions` chained, that what it registers in a
/// script it also removes, and says so when not. It registers every function of the processors, which takes a
/// while, so the program runs it once its first window is on the screen; a second call does nothing.
void CheckScriptFunctionRegistrations();
