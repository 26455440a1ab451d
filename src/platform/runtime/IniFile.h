#pragma once

#include "platform/runtime/StringList.h"

#include <functional>

/// Sections of key=value lines. Order is kept, names ignore letter case, and "\" in a section name is literal.
class TCustomIniFile {
public:
    explicit TCustomIniFile(const QString& fileName);
    virtual ~TCustomIniFile() = default;

    virtual QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) = 0;
    virtual void WriteString(const QString& section, const QString& key, const QString& value) = 0;
    /// The key names.
    virtual QStringList ReadSection(const QString& section) = 0;
    /// The key=value lines.
    virtual TStringList ReadSectionValues(const QString& section) = 0;
    virtual QStringList ReadSections() = 0;
    virtual void EraseSection(const QString& section) = 0;
    virtual void DeleteKey(const QString& section, const QString& key) = 0;
    virtual void UpdateFile() = 0;
    /// Whether `ReadSection` lists the key.
    virtual bool ValueExists(const QString& section, const QString& key);

    /// Whether the section has a key.
    bool SectionExists(const QString& section);
    const QString& GetFileName() const { return FFileName; }

protected:
    QString FFileName;
};

/// INI text held in memory; values are kept as they stand, quotes included. Comment lines (";") are dropped.
/// None of its methods calls an overridable one, so a derived class may put a prefix before section names.
class TMemIniFile : public TCustomIniFile {
public:
    /// Loads the file when it exists.
    explicit TMemIniFile(const QString& fileName = {});

    QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) override;
    void WriteString(const QString& section, const QString& key, const QString& value) override;
    QStringList ReadSection(const QString& section) override;
    TStringList ReadSectionValues(const QString& section) override;
    QStringList ReadSections() override;
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& key) override;
    /// Writes the text to the file, if it has one, as UTF-16 with a mark.
    void UpdateFile() override;

    void Clear() { FSections.clear(); }
    /// Changes the file name without loading.
    void Rename(const QString& fileName);
    /// For each section "[name]", its lines and an empty line.
    TStringList GetStrings() const;
    void SetStrings(const TStringList& lines);

private:
    struct CSection {
        QString Name;
        TStringList Lines;
    };

    CSection* Find(const QString& name);
    CSection& FindOrAdd(const QString& name);

    std::vector<CSection> FSections;
};

/// An INI file that several running programs share. A read sees the file as it is now; each change re-reads it and
/// replaces it at once, as UTF-16 with a mark, or raises `EIniFileException`; a key that cannot be deleted stays
/// without a report. Reading strips one pair of quotes.
/// An unreadable file counts as empty. None of its methods calls an overridable one.
class TIniFile : public TCustomIniFile {
public:
    using TCustomIniFile::TCustomIniFile;

    QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) override;
    void WriteString(const QString& section, const QString& key, const QString& value) override;
    QStringList ReadSection(const QString& section) override;
    TStringList ReadSectionValues(const QString& section) override;
    QStringList ReadSections() override;
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& key) override;
    /// Nothing waits to be written.
    void UpdateFile() override {}

private:
    TMemIniFile& Current();
    void Change(const std::function<void(TMemIniFile&)>& change);

    QByteArray FParsedBytes;
    TMemIniFile FContent;
};
