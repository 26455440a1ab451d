/*
 * Reads connection, timeout, help and update settings from paths.ini. The accessors go through
 * CreateIniFile, which makes a new reader, so two calls may see different contents if the file
 * changes between them. Numbers are parsed with a default, so a malformed one does not raise;
 * ConnectionParameters is the one that raises when something it needs is absent.
 */
#include "Common/PathsIni.h"

#include "Common/localization/Localization.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Text.h"
#include "platform/system/Folders.h"

#include <set>

CPathsIni g_PathsIni;

namespace {

constexpr int MaxConnections = 32767;
constexpr int DefaultActivityTimeout = 30;
constexpr int MaxHelpSuffixLength = 255;

QString ConnectionSection(int index)
{
    return "FDConnection" + QString::number(index);
}

// A name that does not start with "/" is joined to `folder` as it is, so the folder must end with
// a delimiter. Addresses and an empty path are returned without their quotes but otherwise
// unchanged.
QString DocumentLocation(QString path, const QString& folder)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (path.size() > 1 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    if (path.isEmpty() || path.contains("://") || path.startsWith("mailto:", Qt::CaseInsensitive))
        return path;
    path = NormalizePath(path);
    return path.startsWith(u'/') ? path : folder + path;
}

} // namespace

CPathsIni::CPathsIni(const QString& folder) : FFolder(folder) {}

QString CPathsIni::Folder() const
{
    return FFolder.isEmpty() ? ProgramFolder() : IncludeTrailingPathDelimiter(FFolder);
}

std::unique_ptr<TCustomIniFile> CPathsIni::CreateIniFile() const
{
    return std::make_unique<TIniFile>(Folder() + "paths.ini");
}

QString CPathsIni::ReadString(const QString& section, const QString& key) const
{
    return CreateIniFile()->ReadString(section, key);
}

int CPathsIni::ConnectionCount() const
{
    // A missing or malformed count gives 0, as does a negative one; 40000 becomes 32767.
    return std::clamp(StrToIntDef(ReadString("Common", "FDConnectionsCount"), 0), 0, MaxConnections);
}

std::vector<CConnectionDefinition> CPathsIni::ConnectionDefinitions() const
{
    const auto ini = CreateIniFile();
    std::vector<CConnectionDefinition> definitions;
    // The index stored is the section's number, not the place in the result: with captions only in
    // sections 0 and 2, the two entries have the indexes 0 and 2. ConnectionParameters expects
    // that number.
    for (int index = 0, count = ConnectionCount(); index < count; ++index) {
        const QString caption = ini->ReadString(ConnectionSection(index), "Caption");
        if (!caption.isEmpty())
            definitions.push_back({index, caption});
    }
    return definitions;
}

CConnectionParameters CPathsIni::ConnectionParameters(int index) const
{
    // A negative index is accepted only when the file counts no definitions; the plain "DB"
    // section is read then. Index 2 reads "FDConnection2\DB".
    if (index < 0 && ConnectionCount() > 0)
        throw Exception(Localize("Не вказано до якої бази підключатися"));

    const auto ini = CreateIniFile();
    const QString section = index < 0 ? "DB" : ConnectionSection(index) + "\\DB";
    const CConnectionParameters parameters{ini->ReadString(section, "Server"), ini->ReadString(section, "Port"),
                                           ini->ReadString(section, "Database"), ini->ReadString(section, "Account")};
    if (parameters.Server.isEmpty() || parameters.Port.isEmpty() || parameters.Database.isEmpty())
        throw Exception(Localize("Відсутня необхідна початкова інформація для підключення."));
    return parameters;
}

QString CPathsIni::AccountKey() const
{
    return ReadString("Connection", "AccountKey");
}

int CPathsIni::ActivityTimeout() const
{
    return StrToIntDef(ReadString("Connection", "ActivityTimeout"), DefaultActivityTimeout);
}

bool CPathsIni::AllowWrongDBVersion() const
{
    return StrToIntDef(ReadString("Administrative", "AllowWrongDBVersion"), 0) != 0;
}

QStringList CPathsIni::UpdatePlaces() const
{
    return UpdatePlacesOf(CreateIniFile()->ReadSectionValues("Web"));
}

std::vector<CHelpEntry> CPathsIni::HelpEntries() const
{
    const QString prefix = "Title";
    const auto ini = CreateIniFile();
    std::vector<CHelpEntry> entries;
    for (const QString& key : ini->ReadSection("Help")) {
        // A bare "Title" is skipped, as it has no suffix. "Title5" has the suffix "5", which ties
        // it to Hint5, Path5, ShortCut5 and Context5.
        if (key.size() <= prefix.size() || !key.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString suffix = key.mid(prefix.size(), MaxHelpSuffixLength);
        const auto read = [&](const QString& name) { return ini->ReadString("Help", name + suffix); };
        // The title is read by its whole key, because the suffix may have been cut to its maximum
        // length.
        entries.push_back({ini->ReadString("Help", key), read("Hint"), DocumentLocation(read("Path"), Folder()),
                           read("ShortCut"), StrToIntDef(read("Context"), 0)});
    }
    return entries;
}

QStringList UpdatePlacesOf(const TStringList& pairs)
{
    const QString prefix = "UpdPlace";
    // Equal numbers go by the address, so that the order does not depend on that of the keys.
    std::multiset<std::pair<int, QString>> numbered;
    // Numbers are compared as integers, so UpdPlace10 follows UpdPlace2. The multiset keeps equal
    // pairs, so an address given twice under one number appears twice.
    for (int index = 0; index < pairs.GetCount(); ++index) {
        const QString name = Trim(pairs.GetName(index));
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            numbered.emplace(StrToIntDef(name.mid(prefix.size()), 0), Trim(pairs.GetValueFromIndex(index)));
    }
    QStringList places;
    for (const auto& [number, place] : numbered)
        places << place;
    return places;
}
