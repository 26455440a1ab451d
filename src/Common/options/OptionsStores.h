#pragma once

#include "Common/options/Options.h"

#include <memory>

class TIniFileEx;
class TMemIniFileEx;

/// Options in a file that several copies of the program may share. Every write reaches the disk.
class TOptionsIniFile : public TCustomOptions {
public:
    /// The name goes through GetOptionsFileName.
    explicit TOptionsIniFile(const QString& name);
    ~TOptionsIniFile() override;

    void SetRootPath(const QString& path) override;
    TCustomIniFile& GetIniFile() override;
    void Flush() override;
    /// Deletes the file.
    void Clear() override;
    void SaveToStrings(TStringList& lines) override;
    void LoadFromStrings(const TStringList& lines) override;
    void ReadSectionNames(TStringList& lines, bool recursive) override;

private:
    std::unique_ptr<TIniFileEx> FIni;
};

/// Options held in memory. With a name they start as that file's, and with `keepFileName` they go back to it.
class TOptionsMemory : public TCustomOptions {
public:
    explicit TOptionsMemory(const QString& name = {}, bool keepFileName = false);
    ~TOptionsMemory() override;

    void SetRootPath(const QString& path) override;
    TCustomIniFile& GetIniFile() override;
    void UpdateFile() override;
    /// Also resets the root path.
    void Clear() override;
    void SaveToStrings(TStringList& lines) override;
    void LoadFromStrings(const TStringList& lines) override;
    void ReadSectionNames(TStringList& lines, bool recursive) override;

private:
    std::unique_ptr<TMemIniFileEx> FIni;
};

/// An empty or absolute name stays as it is. Any other is placed in the machine's settings folder, where the file is
/// created or converted to UTF-16. Raises when that folder cannot be made.
QString GetOptionsFileName(const QString& name);
