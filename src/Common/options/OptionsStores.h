#pragma once

#include "Common/options/Options.h"

#include <memory>

class TIniFileEx;
class TMemIniFileEx;

/// A store over an INI object whose sections lie below the root path.
template <class IniFile>
class TPrefixedOptions : public TCustomOptions {
public:
    ~TPrefixedOptions() override;

    void SetRootPath(const QString& path) override;
    TCustomIniFile& GetIniFile() override;
    void ReadSectionNames(TStringList& lines, bool recursive) override;

protected:
    /// The name goes through GetOptionsFileName.
    explicit TPrefixedOptions(const QString& name);

    std::unique_ptr<IniFile> FIni;
};

extern template class TPrefixedOptions<TIniFileEx>;
extern template class TPrefixedOptions<TMemIniFileEx>;

/// Options in a file that several copies of the program may share. Every write reaches the disk.
class TOptionsIniFile : public TPrefixedOptions<TIniFileEx> {
public:
    explicit TOptionsIniFile(const QString& name) : TPrefixedOptions(name) {}

    void Flush() override;
    /// Deletes the file.
    void Clear() override;
    void SaveToStrings(TStringList& lines) override;
    void LoadFromStrings(const TStringList& lines) override;
};

/// Options held in memory. With a name they start as that file's, and with `keepFileName` they go back to it.
class TOptionsMemory : public TPrefixedOptions<TMemIniFileEx> {
public:
    explicit TOptionsMemory(const QString& name = {}, bool keepFileName = false);

    void UpdateFile() override;
    /// Also resets the root path.
    void Clear() override;
    void SaveToStrings(TStringList& lines) override;
    void LoadFromStrings(const TStringList& lines) override;
};

/// An empty or absolute name stays as it is. Any other is placed in the machine's settings folder, where the file is
/// created or converted to UTF-16. Raises when that folder cannot be made.
QString GetOptionsFileName(const QString& name);
