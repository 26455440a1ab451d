#pragma once

#include "platform/runtime/IniFile.h"

/// Reduces section names to those at or below `parent`, relative to it and each once; `parent` itself becomes the
/// empty name. Unless `recursive`, only their first level is kept.
void FilterSubSections(QStringList& names, const QString& parent, bool recursive);

/// An INI object whose sections all lie below a prefix, and whose values keep their outer blanks and quotes.
template <class IniFile>
class TPrefixedIniFile : public IniFile {
public:
    using IniFile::IniFile;

    QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) override;
    void WriteString(const QString& section, const QString& key, const QString& value) override;
    QStringList ReadSection(const QString& section) override;
    TStringList ReadSectionValues(const QString& section) override;
    QStringList ReadSections() override { return ReadSections({}, true); }
    /// The sections at or below `section`, as FilterSubSections gives them.
    QStringList ReadSections(const QString& section, bool recursive);
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& key) override;

    QString Prefix;
};

class TIniFileEx : public TPrefixedIniFile<TIniFile> {
public:
    using TPrefixedIniFile::TPrefixedIniFile;
};

/// Writes itself to its file, if it has one, when it is destroyed.
class TMemIniFileEx : public TPrefixedIniFile<TMemIniFile> {
public:
    using TPrefixedIniFile::TPrefixedIniFile;
    ~TMemIniFileEx() override;

    QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) override;
    /// Drops a write that holds a zero character.
    void WriteString(const QString& section, const QString& key, const QString& value) override;
};
