#pragma once

#include <QStringList>
#include <memory>
#include <vector>

class TCustomIniFile;
class TStringList;

/// A database that the login dialog offers.
struct CConnectionDefinition {
    int Index = 0; ///< its number in the file
    QString Caption;
};

struct CConnectionParameters {
    QString Server;
    QString Port;
    QString Database;
    QString Account; ///< a shared account in the data pack; empty to connect under the operator's own name
};

/// One line of the help and document menu.
struct CHelpEntry {
    QString Title; ///< "-" is a separator, "/Name" opens a submenu and "/" closes it
    QString Hint;
    QString Path; ///< an address or an absolute file name
    QString ShortCut;
    int Context = 0;
};

/// The read-only paths.ini beside the executable. Every call reads the file anew; a missing one counts as empty.
class CPathsIni {
public:
    /// An empty folder means the program's.
    explicit CPathsIni(const QString& folder = {});

    QString ReadString(const QString& section, const QString& key) const;
    std::unique_ptr<TCustomIniFile> CreateIniFile() const;

    /// The number of definitions, those without a caption included.
    int ConnectionCount() const;
    /// The definitions that have a caption.
    std::vector<CConnectionDefinition> ConnectionDefinitions() const;
    /// The parameters of a definition, -1 meaning that none is chosen. Raises, in words for the operator, when one
    /// must be chosen or a required value is missing.
    CConnectionParameters ConnectionParameters(int index) const;
    /// The key of the scrambled passwords in the data pack's account list.
    QString AccountKey() const;

    /// Idle minutes before the operator is disconnected; negative for never.
    int ActivityTimeout() const;
    bool AllowWrongDBVersion() const;
    /// The update servers in the order of their numbers, empty ones included.
    QStringList UpdatePlaces() const;
    std::vector<CHelpEntry> HelpEntries() const;

private:
    QString Folder() const;

    QString FFolder;
};

extern CPathsIni g_PathsIni;

/// The trimmed values of the name=value pairs whose names begin with "UpdPlace", empty ones included, in the order of
/// the numbers that follow in the names (0 for none).
QStringList UpdatePlacesOf(const TStringList& pairs);
