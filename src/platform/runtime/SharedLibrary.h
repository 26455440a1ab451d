#pragma once

/// A shared library that the program loads when it is first needed rather than at its start, for one that only
/// some of the work needs and that costs the start much: with the libraries that it draws in it would otherwise be
/// loaded and bound every time. The library stays loaded until the program ends.
class CSharedLibrary {
public:
    /// `name` is the library's installed name, such as "libz.so.1". One that cannot be loaded raises `Exception`.
    explicit CSharedLibrary(const char* name);

    /// Sets `function` to the library's function of that name; a missing one raises `Exception`.
    template <class Function>
    void Resolve(const char* symbol, Function& function) const
    {
        function = reinterpret_cast<Function>(Symbol(symbol));
    }

private:
    void* Symbol(const char* symbol) const;

    const char* FName;
    void* FHandle;
};
