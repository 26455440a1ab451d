#pragma once

/// Makes the general functions known to every script engine, and chains the SQL, empty-document and stored-library
/// processors behind the head. Needs no database; a second call does nothing.
void RegisterScriptFunctions();
