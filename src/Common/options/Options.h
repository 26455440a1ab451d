#pragma once

#include "platform/runtime/DateTime.h"

#include <QString>

class QObject;
class QWidget;
class TCustomIniFile;
class TStringList;

/// "section\subSection" of the trimmed parts, or the one that is not empty.
QString MakeSectionName(const QString& section, const QString& subSection);

/// How WriteBool spells a value.
enum TBoolStyle { BoolAsTrueFalse, BoolAsYesNo, BoolAsNumber };
enum TOptionValueKind { ValuePresent = 1, ValueMissing = 4 };

/// A store of settings in INI form. Its texts do not depend on regional settings, and a value that is missing or
/// cannot be read gives the default. All sections lie below the root path.
class TCustomOptions {
public:
    virtual ~TCustomOptions() = default;

    /// Dots in the path count as "\".
    virtual void SetRootPath(const QString& path);
    const QString& GetRootPath() const { return FRootPath; }

    virtual TCustomIniFile& GetIniFile() = 0;
    /// Makes what was written durable.
    virtual void Flush() {}
    /// Writes a store that is kept in memory to its file.
    virtual void UpdateFile() {}
    virtual void Clear() = 0;
    virtual void SaveToStrings(TStringList& lines) = 0;
    /// Replaces the whole content; raises when a root path is set.
    virtual void LoadFromStrings(const TStringList& lines) = 0;
    QString SaveToText();
    void LoadFromText(const QString& text);

    QString ReadString(const QString& section, const QString& ident, const QString& def);
    QString ReadString(const QString& section, const QString& subSection, const QString& ident, const QString& def);
    bool ReadBool(const QString& section, const QString& subSection, const QString& ident, bool def);
    int ReadInteger(const QString& section, const QString& subSection, const QString& ident, int def);
    double ReadFloat(const QString& section, const QString& subSection, const QString& ident, double def);
    TDateTime ReadDateTime(const QString& section, const QString& subSection, const QString& ident, TDateTime def);
    /// A list is its length under prefix + "Cnt" and its items under prefix + "_" + index.
    void ReadStrings(const QString& section, const QString& subSection, TStringList& lines, const QString& prefix);

    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteString(const QString& section, const QString& subSection, const QString& ident, const QString& value);
    void WriteBool(const QString& section, const QString& subSection, const QString& ident, bool value,
                   int style = BoolAsTrueFalse);
    /// Decimal, or "0x" and at least `hexDigits` digits.
    void WriteInteger(const QString& section, const QString& subSection, const QString& ident, int value,
                      int hexDigits = 0);
    void WriteFloat(const QString& section, const QString& subSection, const QString& ident, double value);
    void WriteDate(const QString& section, const QString& subSection, const QString& ident, TDateTime value);
    void WriteTime(const QString& section, const QString& subSection, const QString& ident, TDateTime value);
    void WriteDateTime(const QString& section, const QString& subSection, const QString& ident, TDateTime value);
    void WriteStrings(const QString& section, const QString& subSection, const TStringList& lines,
                      const QString& prefix);

    TOptionValueKind GetValueKind(const QString& section, const QString& subSection, const QString& ident);
    bool ValueExists(const QString& section, const QString& subSection, const QString& ident);
    void DeleteKey(const QString& section, const QString& subSection, const QString& ident);

    /// True when the section has a key.
    bool SectionExists(const QString& section, const QString& subSection = {});
    /// Names relative to the root, or to `section`, which itself is listed as the empty name.
    virtual void ReadSectionNames(TStringList& lines, bool recursive) = 0;
    void ReadSubSectionNames(const QString& section, TStringList& lines, bool recursive);
    /// The names of a section's keys.
    void ReadSection(const QString& section, TStringList& lines);
    void ReadSectionKeys(const QString& section, const QString& subSection, TStringList& lines);
    /// The section's key=value lines as the INI object gives them.
    void ReadSectionValues(const QString& section, TStringList& lines);
    /// The section's key=value lines with the values that ReadString gives.
    void ReadSectionValues(const QString& section, const QString& subSection, TStringList& lines);
    void WriteSectionValues(const QString& section, const QString& subSection, const TStringList& lines);
    void ReplaceSection(const QString& section, const QString& subSection, const TStringList& lines);
    void EraseSection(const QString& section, const QString& subSection = {});
    /// Erases the section and all below it.
    void EraseSectionTree(const QString& section);

    /// The three pairs below keep their values in the subsection named after the component.
    /// State is the property IniStrings, or else a standard widget's text, mark or selection.
    void ReadComponentState(const QString& section, QObject* component);
    void WriteComponentState(const QString& section, QObject* component);
    /// Without `always`, only what the user can change: a window's place, and a size that is not fixed.
    void ReadPlacement(const QString& section, QWidget* control, bool always = false);
    void WritePlacement(const QString& section, QWidget* control, bool always = false);
    /// The property Shortcuts, or else the shortcuts of an action list: the actions that a component holds or owns.
    void ReadShortcuts(const QString& section, QObject* component);
    void WriteShortcuts(const QString& section, QObject* component);

protected:
    /// Called before the INI object is used, and after the root path has changed.
    virtual void OnAccess(bool /*rootChanged*/) {}

private:
    QString FRootPath;
};

/// The workstation's settings and the logged-in operator's. Null before start-up and after FreeGlobalOptions.
extern TCustomOptions* g_IniOptions;
extern TCustomOptions* g_MemOptions;

/// Deletes both stores; may be called again.
void FreeGlobalOptions();
