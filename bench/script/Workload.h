#pragma once

/// One shape of script work: the same algorithm as a script of ours, in Python and in Lua. Each defines a function
/// `Run`/`run` of a number of steps that gives a text, which must be the same in all three.
struct CWorkload {
    const char* Name;
    const char* Pascal;
    const char* Python;
    const char* Lua;
    int Steps;
    double PythonLimit;
    double LuaLimit;
};

/// Arithmetic, calls and text building in one loop.
extern const CWorkload LoopWorkload;
/// Words made, changed and searched: `Copy`, `Pos`, `UpperCase` and an array of texts.
extern const CWorkload TextWorkload;
/// Routines with locals, `var` parameters and recursion.
extern const CWorkload CallsWorkload;
